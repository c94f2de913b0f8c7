// The title screen: its texts, Help, and Continue leading to the Open File
// screen, whose Cancel before any month is open ends the program.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/datafiles.h"
#include "main/openfilescreen.h"
#include "main/startup.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

// Exercises the title screen through its Continue button and the two signals that report the
// result. Continue opens the Open File screen as a modal dialog, so its click does not return
// until that dialog is done; the code that operates the dialog therefore has to be registered
// beforehand with WhenModal. A month that opens gives monthOpened, Cancel gives quitRequested, and
// a cancelled set-up gives neither. Callbacks in screens stand in for the help and set-up screens.
class IntroTest : public test::ScreenTest {
 protected:
  Screens screens;
};

TEST_F(IntroTest, TextsAndHelp) {
  int topic = 0;
  // The topic is copied out while the callback runs, which shows that it was set before help was
  // called.
  screens.help = [&](AppContext& c, QWidget*) { topic = c.book.helpTopic; };
  IntroScreen intro(ctx, screens);
  intro.show();
  EXPECT_EQ(intro.windowTitle(), " ");
  EXPECT_EQ(intro.findChild<QLineEdit*>("Text1")->text(), "   PURSEWELL ");
  EXPECT_EQ(intro.findChild<QPushButton*>("cmdContinue")->text(), "&Continue");
  // The key is sent to the button, so F1 has to work while a child of the screen has the focus.
  QTest::keyClick(intro.findChild<QPushButton*>("cmdContinue"), Qt::Key_F1);
  EXPECT_EQ(topic, 1);
}

TEST_F(IntroTest, CancelOnTheOpenFileScreenEndsTheProgram) {
  IntroScreen intro(ctx, screens);
  intro.show();
  QSignalSpy quit(&intro, &IntroScreen::quitRequested);
  QSignalSpy opened(&intro, &IntroScreen::monthOpened);
  test::WhenModal<OpenFileScreen>([](OpenFileScreen* s) {
    // The proposed month has no leading zero. The next test accepts it unchanged and is asked
    // about 0302, so the zero is added on OK.
    EXPECT_EQ(s->findChild<QLineEdit*>("Text1")->text(), "302");
    s->findChild<QPushButton*>("cmdCancel")->click();
  });
  intro.findChild<QPushButton*>("cmdContinue")->click();
  EXPECT_EQ(quit.count(), 1);
  EXPECT_EQ(opened.count(), 0);
}

TEST_F(IntroTest, NewBookWhoseSetUpIsCancelledReturnsToTheTitle) {
  bool chainRan = false;
  screens.setupChain = [&](AppContext& c, bool newYear, QWidget*) {
    chainRan = true;
    EXPECT_FALSE(newYear);
    EXPECT_EQ(c.book.trCap, 150);
    // False reports the set-up as cancelled, which must bring the user back to the title without
    // either signal.
    return false;
  };
  prompter.ExpectMessage("File for 0302, nor it's previous month, are on disk.\n\nIs this first input to the program?",
                         Answer::Yes);
  IntroScreen intro(ctx, screens);
  intro.show();
  QSignalSpy quit(&intro, &IntroScreen::quitRequested);
  QSignalSpy opened(&intro, &IntroScreen::monthOpened);
  test::WhenModal<OpenFileScreen>([](OpenFileScreen* s) { s->findChild<QPushButton*>("cmdOK")->click(); });
  intro.findChild<QPushButton*>("cmdContinue")->click();
  EXPECT_TRUE(chainRan);
  EXPECT_EQ(quit.count(), 0);
  EXPECT_EQ(opened.count(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is written";
}

TEST_F(IntroTest, ContinueIsGoneOnceAMonthIsOpen) {
  // A separate book is written to disk, so the 0302 found in the fixture's book at the end should
  // come from opening the file.
  Book m = test::MonthBook("0302");
  m.monthSeq = 1;
  test::WriteMonthFiles(dir.path(), m);
  IntroScreen intro(ctx, screens);
  intro.show();
  QSignalSpy opened(&intro, &IntroScreen::monthOpened);
  test::WhenModal<OpenFileScreen>([](OpenFileScreen* s) { s->findChild<QPushButton*>("cmdOK")->click(); });
  auto* cmdContinue = intro.findChild<QPushButton*>("cmdContinue");
  cmdContinue->click();
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(book.curMmyy, "0302");
  // The title screen stays as the backdrop, but a second Open File screen
  // from it would replace the open month without the main window's guards.
  EXPECT_FALSE(cmdContinue->isEnabled());
}

}  // namespace
}  // namespace pw
