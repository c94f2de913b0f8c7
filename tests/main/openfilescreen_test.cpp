// The Open File screen driven by keys: the proposal, type-over, the drive
// field, refusals, notices and how the screen ends.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/datafiles.h"
#include "main/openfilescreen.h"
#include "platform/diskfolderlocks.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::GTestPrompter;

// These tests drive a real OpenFileScreen over the fixture's shared ctx and book: keys and clicks
// go to child widgets found by object name, and the outcome is read back from the widgets,
// result(), noticeLine() and the book. Show() builds the screen and waits until its window is
// active, because the key tests depend on focus. Whatever the screen reads or asks, such as the
// options file, month files, folder locks and prompter answers, has to be in place before the step
// that uses it. One test builds its screen itself, since it needs its own prompter.
class OpenFileScreenTest : public test::ScreenTest {
 protected:
  Screens screens;

  std::unique_ptr<OpenFileScreen> Show() {
    auto s = std::make_unique<OpenFileScreen>(ctx, screens);
    s->show();
    s->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
    return s;
  }
  // findChild gives null for a name no child has, and the callers use the result at once, so these
  // names must match the screen's object names.
  static QLineEdit* Field(OpenFileScreen& s, const char* name) { return s.findChild<QLineEdit*>(name); }
  static QPushButton* Button(OpenFileScreen& s, const char* name) { return s.findChild<QPushButton*>(name); }
  // Gives the field the focus and types the text into it; returns the field.
  static QLineEdit* TypeInto(OpenFileScreen& s, const char* name, const char* text) {
    QLineEdit* field = Field(s, name);
    field->setFocus();
    QTest::keyClicks(field, text);
    return field;
  }
};

TEST_F(OpenFileScreenTest, ProposesThisMonthAndTheSavedDrive) {
  // The options file is written before the screen is built, so that its drive and country code are
  // there for the opening proposal.
  test::WriteBytes(dir / "pursew.opt", "\"a:\",\"B\",,\r\n");
  auto s = Show();
  EXPECT_EQ(Field(*s, "Text1")->text(), "302");
  EXPECT_EQ(Field(*s, "Text2")->text(), "a:");
  EXPECT_EQ(book.countryCode, "B");
  EXPECT_EQ(s->windowTitle(), "Open File");
  EXPECT_FALSE(Button(*s, "cmdContinue")->isVisible());
}

TEST_F(OpenFileScreenTest, FirstKeyReplacesTheProposal) {
  auto s = Show();
  // The first key must drop "302" whole. Were the text merely appended, the field would fill up at
  // "3020" and the remaining keys would be lost.
  QLineEdit* t1 = TypeInto(*s, "Text1", "0402");
  EXPECT_EQ(t1->text(), "0402");
  QTest::keyClicks(t1, "9");
  EXPECT_EQ(t1->text(), "0402") << "at most four characters";
}

TEST_F(OpenFileScreenTest, RightArrowEditsInsteadOfReplacing) {
  auto s = Show();
  QLineEdit* t1 = Field(*s, "Text1");
  t1->setFocus();
  // End moves the cursor by a key event, which ends the type-over. Backspace then takes only the
  // last character, "302" to "30", and the 3 makes "303".
  QTest::keyClick(t1, Qt::Key_End);
  QTest::keyClick(t1, Qt::Key_Backspace);
  QTest::keyClicks(t1, "3");
  EXPECT_EQ(t1->text(), "303");
}

TEST_F(OpenFileScreenTest, BackspaceAsTheFirstKeyEmptiesTheMonth) {
  auto s = Show();
  QLineEdit* t1 = Field(*s, "Text1");
  t1->setFocus();
  // Moving the cursor by a call sends no key event, so Backspace is still the first key the field
  // gets. An ordinary line edit would leave "30" here.
  t1->end(false);  // the cursor after the proposal, nothing selected
  QTest::keyClick(t1, Qt::Key_Backspace);
  EXPECT_EQ(t1->text(), "");
  QTest::keyClicks(t1, "402");
  EXPECT_EQ(t1->text(), "402");
}

TEST_F(OpenFileScreenTest, BackspaceInTheDriveFieldClearsTheDrive) {
  test::WriteBytes(dir / "pursew.opt", "\"a:\",\"U\",,\r\n");
  auto s = Show();
  QLineEdit* t1 = Field(*s, "Text1");
  QLineEdit* t2 = Field(*s, "Text2");
  t2->setFocus();
  t2->end(false);
  QTest::keyClick(t2, Qt::Key_Backspace);
  EXPECT_EQ(t2->text(), ":") << "emptied, and the colon on leaving";
  EXPECT_TRUE(t1->hasFocus());
}

TEST_F(OpenFileScreenTest, DriveFieldTakesAOrBAndSpaceClearsIt) {
  auto s = Show();
  QLineEdit* t1 = Field(*s, "Text1");
  QLineEdit* t2 = TypeInto(*s, "Text2", "B");
  EXPECT_EQ(t2->text(), "b:") << "the key, lower case, and the colon on leaving";
  EXPECT_TRUE(t1->hasFocus());
  // The accepted key sent the focus to Text1, so the drive field must be focused again before
  // another key can reach it.
  t2->setFocus();
  QTest::keyClicks(t2, "x");
  EXPECT_EQ(t2->text(), ":");
  t2->setFocus();
  QTest::keyClicks(t2, " ");
  EXPECT_EQ(t2->text(), ":");
  EXPECT_EQ(book.dataPath, "") << "the Book takes the drive only when a month opens";
}

TEST_F(OpenFileScreenTest, MonthOutsideTheYearEmptiesTheField) {
  auto s = Show();
  QLineEdit* t1 = TypeInto(*s, "Text1", "13");
  QTest::keyClick(t1, Qt::Key_Return);
  EXPECT_EQ(t1->text(), "");
  EXPECT_TRUE(s->isVisible());
}

TEST_F(OpenFileScreenTest, MissingSamplePrintsTheNoticeAndOffersContinue) {
  auto s = Show();
  // The temporary folder holds no test.dat, so the sample cannot be found. The notice then leaves
  // Continue as the way on, and its result asks for the screen to be shown again.
  QLineEdit* t1 = TypeInto(*s, "Text1", "test");
  QTest::mouseClick(Button(*s, "cmdOK"), Qt::LeftButton);
  EXPECT_EQ(s->noticeLine(), "File for test is not on disk.");
  EXPECT_FALSE(t1->isEnabled());
  EXPECT_FALSE(Button(*s, "cmdOK")->isEnabled());
  EXPECT_FALSE(Button(*s, "cmdCancel")->isEnabled());
  EXPECT_TRUE(Button(*s, "cmdContinue")->isVisible());
  EXPECT_FALSE(Button(*s, "cmdHelp2")->isVisible());
  QTest::mouseClick(Button(*s, "cmdContinue"), Qt::LeftButton);
  EXPECT_EQ(s->result(), OpenFileScreen::Result::ShowAgain);
  EXPECT_FALSE(book.testMode);
}

TEST_F(OpenFileScreenTest, ANoticeLeavesTheDriveFieldAsItWas) {
  auto s = Show();
  QLineEdit* t1 = TypeInto(*s, "Text1", "test");
  QTest::keyClick(t1, Qt::Key_Return);
  ASSERT_EQ(s->noticeLine(), "File for test is not on disk.");
  EXPECT_FALSE(Field(*s, "Text2")->isEnabled());
  // With no saved drive the field holds one space. Disabling fields can move the focus, and the
  // colon that is added on leaving the field must not appear because of that.
  EXPECT_EQ(Field(*s, "Text2")->text(), " ") << "a drive the user never typed";
}

// A prompter that looks at the screen while each question is asked.
class ObservingPrompter : public GTestPrompter {
 public:
  // The default does nothing, so Message can call the hook even when a test sets none.
  std::function<void()> onAsk = [] {};
  Answer Message(const MessageSpec& spec) override {
    onAsk();
    return GTestPrompter::Message(spec);
  }
};

TEST_F(OpenFileScreenTest, FieldsAreDisabledWhileFirstInputIsAsked) {
  ObservingPrompter asking;
  AppContext askingCtx{book, asking, files, clock, printing};
  OpenFileScreen s(askingCtx, screens);
  s.show();
  QLineEdit* t1 = Field(s, "Text1");
  std::vector<bool> enabled;
  asking.onAsk = [&] {
    for (QWidget* w : std::initializer_list<QWidget*>{t1, Field(s, "Text2"), Button(s, "cmdOK"), Button(s, "cmdCancel"),
                                                      Button(s, "cmdHelp")})
      enabled.push_back(w->isEnabled());
  };
  asking.ExpectMessage("File for 0402, nor it's previous month, are on disk.\n\nIs this first input to the program?",
                       Answer::Yes, Buttons::YesNo, Icon::Question);
  t1->setFocus();
  QTest::keyClicks(t1, "0402");
  QTest::mouseClick(Button(s, "cmdOK"), Qt::LeftButton);
  // Five entries, one for each widget in the list, also prove that the question was asked exactly
  // once: a second one would have made ten.
  EXPECT_EQ(enabled, std::vector<bool>(5, false));
  EXPECT_EQ(s.result(), OpenFileScreen::Result::SetupNewBook);
}

TEST_F(OpenFileScreenTest, ExistingMonthOpens) {
  Book m = test::MonthBook("0302");
  m.monthSeq = 1;
  test::WriteMonthFiles(dir.path(), m);
  auto s = Show();
  // Return on the untouched proposal "302" has to find the file of month 0302, with the leading
  // zero filled in.
  QTest::keyClick(Field(*s, "Text1"), Qt::Key_Return);
  EXPECT_EQ(s->result(), OpenFileScreen::Result::Opened);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(book.curMmyy, "0302");
}

// Another copy of the program works on the book on a:: the screen says so
// and stays as it was, and nothing of a: is read.
TEST_F(OpenFileScreenTest, ADriveAnotherCopyWorksInIsNotOpened) {
  test::TempDir stick;
  files.SetDrives({stick.path().string(), ""});
  Book m = test::MonthBook("0302");
  m.monthSeq = 1;
  test::WriteMonthFiles(stick.path(), m);
  DiskFolderLocks mine(files, dir.path());
  ctx.locks = &mine;
  DiskFolderLocks otherCopy(files, dir.path());
  // The other copy must hold a: before the screen tries, so that the hold through ctx.locks is the
  // one refused.
  ASSERT_EQ(otherCopy.Hold("a:"), LockState::Held);
  auto s = Show();
  TypeInto(*s, "Text2", "a");
  prompter.ExpectMessage("The book in a: (" + stick.path().string() +
                             ") is open in another window of Pursewell.\n\nGo on working in that window, or choose "
                             "another drive.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  QTest::keyClick(Field(*s, "Text1"), Qt::Key_Return);
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(book.curMmyy, "");
  EXPECT_EQ(Field(*s, "Text1")->text(), "302");
  EXPECT_FALSE(mine.Holds("a:"));
  // ctx belongs to the fixture and outlives the local lock object, so its pointer is cleared here,
  // after the screen that works with ctx is gone.
  s.reset();
  ctx.locks = nullptr;
}

TEST_F(OpenFileScreenTest, EscCancels) {
  auto s = Show();
  QTest::keyClick(Field(*s, "Text1"), Qt::Key_Escape);
  EXPECT_EQ(s->result(), OpenFileScreen::Result::Cancelled);
  EXPECT_FALSE(s->isVisible());
}

TEST_F(OpenFileScreenTest, CancelCanBeTakenAway) {
  auto s = Show();
  s->DisableCancel();
  QTest::keyClick(Field(*s, "Text1"), Qt::Key_Escape);
  EXPECT_TRUE(s->isVisible());
}

TEST_F(OpenFileScreenTest, HelpShowsTopicTwo) {
  int topic = 0;
  // The stub reads helpTopic at the moment it is called. The topic starts at 0, so a 2 also proves
  // that the click reached the help screen.
  screens.help = [&](AppContext& c, QWidget*) { topic = c.book.helpTopic; };
  auto s = Show();
  QTest::mouseClick(Button(*s, "cmdHelp"), Qt::LeftButton);
  EXPECT_EQ(topic, 2);
  EXPECT_TRUE(Field(*s, "Text1")->hasFocus());
}

}  // namespace
}  // namespace pw
