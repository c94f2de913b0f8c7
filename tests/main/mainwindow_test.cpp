// The main window: its boxes, the guards against losing unsaved changes, and
// the commands that are there and those that are not.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "main/mainwindow.h"
#include "main/menucommands.h"
#include "platform/qt/qtsupport.h"
#include "main/openfilescreen.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::FaultyFileStore;
using test::GTestPrompter;
using test::TempDir;

// Tests the main window on a book with March 2002 open: its boxes, menu items, picture buttons and
// the questions that protect unsaved changes. Each test prepares the book and the screen
// callbacks, builds the window through the fixture, queues the expected questions with their
// answers, and then triggers a command. The results are read from the book, the window, the
// temporary folder and the count of quit requests. Saves go through a store that can be told to
// fail, so a failed write can be checked as well as a good one.
Book OpenBook() {
  Book b = test::MonthBook("0302", {"hou"}, {});
  b.monthSeq = 3;
  b.lastMonth = 3;
  b.checkbookBal = AmountValue("1250");
  return b;
}

// Callbacks go into screens before Make, because a command whose screen is missing is unavailable
// in the window. The order of the members matters: files wraps disk, and ctx is built from the
// book, prompter, store, clock and print service above it.
class MainWindowTest : public ::testing::Test {
 protected:
  TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  // Writes reach the real folder through this layer unless FailWrites has named the file and how
  // often it should fail.
  FaultyFileStore files{disk};
  GTestPrompter prompter;
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  Book book = OpenBook();
  AppContext ctx{book, prompter, files, clock, printing};
  Screens screens;
  int quits = 0;

  std::unique_ptr<MainWindow> Make() {
    auto w = std::make_unique<MainWindow>(ctx, screens);
    // Quitting is only a signal here, so the tests count it and the test program itself keeps
    // running.
    QObject::connect(w.get(), &MainWindow::quitRequested, [this] { ++quits; });
    return w;
  }
  QAction* Item(MainWindow& w, const char* name) { return w.findChild<QAction*>(name); }
};

TEST_F(MainWindowTest, BoxesShowTheMonthAndTheBalanceWithItsSign) {
  auto w = Make();
  EXPECT_EQ(w->fileText(), "0302");
  EXPECT_EQ(w->balanceText(), "$ 1250.00");
  book.countryCode = "B";
  w->Refresh();
  // The byte A3 alone is not valid UTF-8, so the expected text has to be built from Latin-1.
  EXPECT_EQ(w->balanceText(), QString::fromLatin1("\xA3 1250.00"));
  EXPECT_EQ(book.currencySign, "\xA3");
}

TEST_F(MainWindowTest, BalanceBoxFitsTheWidestBalance) {
  book.countryCode = "B";
  // Rounding to two decimals carries through all the nines: -999999999.9999 becomes
  // -1000000000.00, one digit longer than the amount that was stored.
  book.checkbookBal = AmountValue("-999999999.9999");
  auto w = Make();
  // The label gets its real width from the layout once the window is on the screen, so the test
  // waits for that before measuring.
  w->showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  auto* bal = w->findChild<QLabel*>("picBal");
  EXPECT_EQ(bal->text(), QString::fromLatin1("\xA3 -1000000000.00"));
  EXPECT_LE(LabelWidthFor(bal, bal->text()), bal->width());
}

TEST_F(MainWindowTest, QuitAsksBothQuestionsInOrder) {
  book.transDirty = true;
  book.budgetDirty = true;
  int budgetSaves = 0;
  // Returning true reports the budget as saved, which lets the quit go on.
  screens.saveBudget = [&](AppContext&) { ++budgetSaves; return true; };
  auto w = Make();
  // The three questions are queued in the order they must come: the quit itself, then the
  // transactions, then the budget.
  prompter.ExpectMessage("Are you sure?", Answer::Yes, Buttons::YesNo, Icon::None, std::string("Quit"))
      .ExpectMessage("Transactions have not been saved.  Save them now?", Answer::Yes, Buttons::YesNoCancel,
                     Icon::Question)
      .ExpectMessage("Budget transactions have not been saved.  Save them now?", Answer::Yes, Buttons::YesNoCancel,
                     Icon::Question);
  Item(*w, "quit")->trigger();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(budgetSaves, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "0302.dat"));
  EXPECT_FALSE(book.transDirty);
}

TEST_F(MainWindowTest, CancelAtEitherQuestionKeepsRunning) {
  book.transDirty = true;
  book.budgetDirty = true;
  auto w = Make();
  // Cancel at the second question ends the sequence, so no budget question is queued for this
  // round.
  prompter.ExpectMessage("Are you sure?", Answer::Yes)
      .ExpectMessage("Transactions have not been saved.  Save them now?", Answer::Cancel);
  EXPECT_FALSE(w->QuitSequence());
  // Backing out at a save question leaves 10 here, whereas No at the first question leaves 0, as
  // the close box test shows.
  EXPECT_EQ(book.uiState, 10);
  // The second round answers No for the transactions to get as far as the budget question. That No
  // does not clear the dirty flag, so the changes can still be saved after the Cancel.
  prompter.ExpectMessage("Are you sure?", Answer::Yes)
      .ExpectMessage("Transactions have not been saved.  Save them now?", Answer::No)
      .ExpectMessage("Budget transactions have not been saved.  Save them now?", Answer::Cancel);
  EXPECT_FALSE(w->QuitSequence());
  EXPECT_TRUE(book.transDirty);
  EXPECT_EQ(quits, 0);
}

TEST_F(MainWindowTest, AFailedSaveAtQuitKeepsTheProgramAndTheChanges) {
  book.transDirty = true;
  // The failure is set for the year file: a save counts as done only when that file is written
  // too, not just the month file.
  files.FailWrites("PW02.dat", FileStatus::DiskFull, 1);
  auto w = Make();
  prompter.ExpectMessage("Are you sure?", Answer::Yes)
      .ExpectMessage("Transactions have not been saved.  Save them now?", Answer::Yes)
      .ExpectMessage("Disk is full or write protected", Answer::Cancel);
  Item(*w, "quit")->trigger();
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(book.transDirty);
}

TEST_F(MainWindowTest, SaveFileClearsTheFlagOnlyWhenSaved) {
  book.transDirty = true;
  auto w = Make();
  // Fails a single time, so the second trigger below goes through without a message and clears the
  // flag.
  files.FailWrites("0302.dat", FileStatus::NotReady, 1);
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel);
  Item(*w, "savefile")->trigger();
  EXPECT_TRUE(book.transDirty);
  Item(*w, "savefile")->trigger();
  EXPECT_FALSE(book.transDirty);
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), MonthFileBytes(book).bytes());
}

TEST_F(MainWindowTest, CloseBoxWithNoKeepsTheWindow) {
  auto w = Make();
  w->show();
  prompter.ExpectMessage("Are you sure?", Answer::No);
  // close() returns false when the window refuses the close event, which is how a No keeps it
  // open.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(book.uiState, 0);
  EXPECT_EQ(quits, 0);
}

TEST_F(MainWindowTest, NewMonthInSampleModeOnlyRefuses) {
  book.testMode = true;
  // With unsaved changes as well, the single queued message shows that the sample check comes
  // before the save question.
  book.transDirty = true;
  auto w = Make();
  prompter.ExpectMessage("Keep the same month while using \"test\".", Answer::Ok, Buttons::Ok, Icon::None,
                         std::string("New Month"));
  Item(*w, "newmonth")->trigger();
  EXPECT_EQ(book.menuCmd, 0);
  EXPECT_EQ(book.curMmyy, "0302");
}

TEST_F(MainWindowTest, NewMonthCancelledAtTheQuestionKeepsEverything) {
  book.transDirty = true;
  auto w = Make();
  prompter.ExpectMessage(
      "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved before change to new "
      "month.",
      Answer::Cancel, Buttons::YesNoCancel, Icon::Question);
  Item(*w, "newmonth")->trigger();
  EXPECT_TRUE(book.transDirty);
  // Cancel comes before the command is recorded. Answering No instead records 8, even if the Open
  // File screen is then cancelled.
  EXPECT_EQ(book.menuCmd, 0);
}

TEST_F(MainWindowTest, CommandsWithoutScreensAreUnavailable) {
  bool ran = false;
  screens.checkreg = [&](AppContext&, QWidget*) { ran = true; };
  // Having a screen is not enough for this command: it also needs at least one class code, so it
  // stays off until classCount is 1 and Refresh has run.
  screens.repclass = [&](AppContext&, QWidget*) {};
  auto w = Make();
  EXPECT_TRUE(Item(*w, "checkreg")->isEnabled());
  EXPECT_FALSE(Item(*w, "Bankrec")->isEnabled());
  EXPECT_FALSE(Item(*w, "preparebud")->isEnabled());
  EXPECT_TRUE(Item(*w, "savefile")->isEnabled());
  EXPECT_FALSE(Item(*w, "repclass")->isEnabled()) << "no class codes yet";
  Item(*w, "checkreg")->trigger();
  EXPECT_TRUE(ran);
  book.classCount = 1;
  w->Refresh();
  EXPECT_TRUE(Item(*w, "repclass")->isEnabled());
  // Image2 has no screen behind it, while Image3 belongs to checkreg, which was given one above.
  EXPECT_FALSE(w->findChild<QToolButton*>("Image2")->isEnabled());
  EXPECT_TRUE(w->findChild<QToolButton*>("Image3")->isEnabled());
}

TEST_F(MainWindowTest, OptionsCommandsSetMenuCmd17) {
  Integer seen = 0;
  // The value is read inside the callback, so it must be set before the screen opens; the country
  // screen relies on 17 to ask about saving.
  screens.countrycode = [&](AppContext& c, QWidget*) { seen = c.book.menuCmd; };
  auto w = Make();
  Item(*w, "countrycode")->trigger();
  EXPECT_EQ(seen, 17);
}

TEST_F(MainWindowTest, PictureButtonsRunTheirCommands) {
  bool ran = false;
  screens.repmonytd = [&](AppContext&, QWidget*) { ran = true; };
  book.transDirty = true;
  auto w = Make();
  // Picture 4 runs the repmonytd callback and picture 6 saves the file, which clears the flag and
  // writes PW02.dat.
  w->PictureClicked(4);
  EXPECT_TRUE(ran);
  w->PictureClicked(6);
  EXPECT_FALSE(book.transDirty);
  EXPECT_TRUE(std::filesystem::exists(dir / "PW02.dat"));
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST_F(MainWindowTest, HoverLabelShowsAfterTheTimerAndHidesOffTheButtons) {
  auto w = Make();
  w->show();
  auto* image6 = w->findChild<QToolButton*>("Image6");
  auto* text6 = w->findChild<QLabel*>("Text6");
  auto* timer = w->findChild<QTimer*>("Timer1");
  ASSERT_TRUE(image6 && text6 && timer);
  EXPECT_EQ(text6->text(), "Save");
  EXPECT_EQ(timer->interval(), 500);
  EXPECT_FALSE(timer->isActive());
  // The move is sent straight to the widget, so the test does not depend on where the real pointer
  // is.
  QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(image6, &over);
  EXPECT_EQ(w->hoveredPicture(), 6);
  EXPECT_EQ(book.uiState, kUiIdle) << "the hovered picture is the window's own";
  EXPECT_TRUE(timer->isActive());
  EXPECT_FALSE(text6->isVisible());
  // The timer runs for 500 ms, so 700 leaves a margin of 200 for the label to appear.
  QTest::qWait(700);
  EXPECT_TRUE(text6->isVisible());
  // The button's bottom edge is converted to the central widget's coordinates, so that it can be
  // compared with the label's y.
  EXPECT_GE(text6->y(), image6->mapTo(w->centralWidget(), QPoint(0, image6->height())).y());
  // A move on the strip itself, away from the buttons, must hide the label and stop the timer at
  // once, without another wait.
  QMouseEvent strip(QEvent::MouseMove, QPointF(700, 5), QPointF(700, 5), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w->findChild<QWidget*>("Picture1"), &strip);
  EXPECT_FALSE(text6->isVisible());
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST_F(MainWindowTest, NewMonthNoThenCancelKeepsTheUnsavedMonth) {
  book.transDirty = true;
  book.trCount = 1;
  // Transactions are counted from 1, so the single entry sits at index 1 and trCount is 1.
  book.tr[1] = Transaction{3, 1, 0, "typed, not saved", "101", AmountValue("12.5"), {}, ""};
  auto w = Make();
  w->show();
  prompter.ExpectMessage(
      "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved before change to new "
      "month.",
      Answer::No);
  // Proves that the dialog really opened; the checks inside the lambda would otherwise be skipped
  // without a trace.
  bool sawOpenFile = false;
  test::WhenModal<OpenFileScreen>([&](OpenFileScreen* s) {
    sawOpenFile = true;
    EXPECT_EQ(s->findChild<QLineEdit*>("Text1")->text(), " ") << "no proposal while a month is open";
    s->findChild<QPushButton*>("cmdCancel")->click();
  });
  Item(*w, "newmonth")->trigger();
  EXPECT_TRUE(sawOpenFile);
  // The command stays recorded after the Cancel, but the open month and its unsaved entry must be
  // untouched.
  EXPECT_EQ(book.menuCmd, 8);
  EXPECT_TRUE(book.transDirty) << "the changes are still there to be saved";
  EXPECT_EQ(book.curMmyy, "0302");
  EXPECT_EQ(book.tr[1].trPayto, "typed, not saved");
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST_F(MainWindowTest, EachPictureIsAvailableExactlyWhenItsItemIs) {
  screens.checkreg = [](AppContext&, QWidget*) {};
  screens.repmonytd = [](AppContext&, QWidget*) {};
  auto w = Make();  // no entry screen, search or budget analysis in this build
  for (int n = 1; n <= 7; ++n) {
    auto* image = w->findChild<QToolButton*>(QString("Image%1").arg(n));
    ASSERT_TRUE(image) << n;
    // Follows picture number to command to menu item name, and compares the two enabled states.
    EXPECT_EQ(image->isEnabled(), Item(*w, CommandRow(PictureOf(n).command).name)->isEnabled()) << "Image" << n;
  }
  // Equal states would also be found if both sides were wrongly enabled, so two pictures without a
  // screen are checked directly.
  EXPECT_FALSE(w->findChild<QToolButton*>("Image2")->isEnabled());
  EXPECT_FALSE(w->findChild<QToolButton*>("Image5")->isEnabled());
  // It follows the item when the item changes.
  Item(*w, "checkreg")->setEnabled(false);
  EXPECT_FALSE(w->findChild<QToolButton*>("Image3")->isEnabled());
  Item(*w, "checkreg")->setEnabled(true);
  EXPECT_TRUE(w->findChild<QToolButton*>("Image3")->isEnabled());
}

TEST_F(MainWindowTest, AnUnavailablePictureLooksGreyShowsNoHoverLabelAndDoesNothing) {
  auto w = Make();  // Search Transactions is not in this build
  w->show();
  auto* image2 = w->findChild<QToolButton*>("Image2");
  auto* image6 = w->findChild<QToolButton*>("Image6");
  auto* text2 = w->findChild<QLabel*>("Text2");
  auto* timer = w->findChild<QTimer*>("Timer1");
  // Same size, same kind of button: only the greyed look tells them apart
  // from an available one drawn with the same picture.
  const QImage grey = image2->grab().toImage();
  // Enabled just long enough to take a picture of the normal look, then disabled again for the
  // rest of the test.
  image2->setEnabled(true);
  const QImage live = image2->grab().toImage();
  image2->setEnabled(false);
  EXPECT_NE(grey, live);

  QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(image6, &over);  // the Save label is on its way
  EXPECT_TRUE(timer->isActive());
  // Moving from a live picture to a disabled one must cancel the label that was waiting, so
  // neither label may show after the 700 ms wait.
  QApplication::sendEvent(image2, &over);
  EXPECT_FALSE(timer->isActive());
  QTest::qWait(700);
  EXPECT_FALSE(text2->isVisible());
  EXPECT_FALSE(w->findChild<QLabel*>("Text6")->isVisible());
  QTest::mouseClick(image2, Qt::LeftButton);
  EXPECT_FALSE(text2->isVisible());
  EXPECT_FALSE(timer->isActive());
}

TEST_F(MainWindowTest, PicturesAreReachedWithTabAndPressedWithSpace) {
  int reports = 0;
  screens.checkreg = [&](AppContext&, QWidget*) { ++reports; };
  book.transDirty = true;
  auto w = Make();
  w->show();
  // Keyboard focus belongs to the active window, so without this the hasFocus check could fail.
  QApplication::setActiveWindow(w.get());
  auto* image3 = w->findChild<QToolButton*>("Image3");
  auto* image6 = w->findChild<QToolButton*>("Image6");
  image3->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(image3->hasFocus());
  QTest::keyClick(image3, Qt::Key_Space);
  EXPECT_EQ(reports, 1);
  // Tab passes over the unavailable Monthly/YTD and Budget Analysis pictures.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // No callbacks were set for pictures 4 and 5, so they are disabled and Tab goes from 3 straight
  // to 6.
  EXPECT_EQ(QApplication::focusWidget(), image6);
  QTest::keyClick(image6, Qt::Key_Space);
  EXPECT_FALSE(book.transDirty) << "saved";
  for (int n = 1; n <= 7; ++n) {
    auto* image = w->findChild<QToolButton*>(QString("Image%1").arg(n));
    // The buttons carry pictures, so a screen reader needs this name; tying it to the hover label
    // keeps the two texts the same.
    EXPECT_EQ(image->accessibleName(), w->findChild<QLabel*>(QString("Text%1").arg(n))->text())
        << "read by its hover label's text";
  }
}

}  // namespace
}  // namespace pw
