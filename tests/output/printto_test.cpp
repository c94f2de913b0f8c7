// The output destination screen: the answer it leaves in outputDest and
// printMemo, shown or only through its OK action.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "output/printtoscreen.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "support/widgets.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::Child;

// Each test puts a screen, or the bare OK action, over the same ctx and then reads the result from
// book: outputDest ends as 1 for the screen, 2 for the printer and 3 for no output. GoogleTest
// builds a new fixture for each test, so no answer or queued dialog carries over.
class PrinttoTest : public ::testing::Test {
 protected:
  // 0 is none of the three answers, so a test that finds 1, 2 or 3 knows the code under test wrote
  // it, and one that still finds 0 knows nothing was answered.
  PrinttoTest() { book.outputDest = 0; }

  Book book;
  test::GTestPrompter prompter;
  test::NoFiles files;  // the screen never touches a data file
  FixedClock clock{Today{3, 1999}};
  RecordingPrintService printing;
  // Stays last: members are initialised in the order they are declared, and ctx is built from all
  // of those above.
  AppContext ctx{book, prompter, files, clock, printing};
};

TEST_F(PrinttoTest, OpensWithNeitherOptionAndFocusOnScreenDisplay) {
  PrinttoScreen screen(ctx);
  screen.show();
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Print to:"));
  EXPECT_EQ(screen.size(), QSize(309, 117));
  auto* optScreen = Child<QRadioButton>(screen, "optScreen");
  auto* optPrinter = Child<QRadioButton>(screen, "optPrinter");
  auto* cmdOk = Child<QPushButton>(screen, "cmdOk");
  auto* cmdCancel = Child<QPushButton>(screen, "cmdCancel");
  auto* chkMemo = Child<QCheckBox>(screen, "chkMemo");
  // Ends the test here if a control is missing, because the checks below dereference these
  // pointers.
  ASSERT_TRUE(optScreen && optPrinter && cmdOk && cmdCancel && chkMemo);
  EXPECT_EQ(optScreen->text(), QStringLiteral("&Screen Display"));
  EXPECT_EQ(optPrinter->text(), QStringLiteral("&Printer"));
  EXPECT_EQ(cmdOk->text(), QStringLiteral("&OK"));
  EXPECT_EQ(cmdCancel->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(chkMemo->text(), QStringLiteral("Print &Memo field on listing"));
  EXPECT_FALSE(optScreen->isChecked());
  EXPECT_FALSE(optPrinter->isChecked());
  EXPECT_FALSE(chkMemo->isChecked());
  EXPECT_FALSE(chkMemo->isVisible());
  // focusWidget() gives the child that holds the focus within this window, even when the window
  // itself is not the active one.
  EXPECT_EQ(screen.focusWidget(), optScreen);
  // Tab order: the options, OK, Cancel.
  EXPECT_EQ(optScreen->nextInFocusChain(), optPrinter);
  EXPECT_EQ(optPrinter->nextInFocusChain(), cmdOk);
  EXPECT_EQ(cmdOk->nextInFocusChain(), cmdCancel);
  test::SaveScreenshot(screen, "printto");
}

TEST_F(PrinttoTest, ScreenDisplayAnswersOneAndCloses) {
  PrinttoScreen screen(ctx);
  screen.show();
  Child<QRadioButton>(screen, "optScreen")->click();
  // Clicking the option has moved the focus on from the option to OK.
  EXPECT_EQ(screen.focusWidget(), Child<QPushButton>(screen, "cmdOk"));
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(book.outputDest, 1);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(printing.dialogs(), 0);
}

TEST_F(PrinttoTest, PrinterAnswersTwoAfterTheDialog) {
  PrinttoScreen screen(ctx);
  screen.show();
  Child<QRadioButton>(screen, "optPrinter")->click();
  EXPECT_EQ(screen.focusWidget(), Child<QPushButton>(screen, "cmdOk"));
  // Queued before the click, since the dialog is opened and answered while the click is handled.
  // The 2 is the number of copies, not the destination: a choice of one copy also ends in
  // outputDest 2.
  printing.QueueChoice({PrinterDialogResult::Ready, 2});
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(printing.dialogs(), 1);
  EXPECT_EQ(book.outputDest, 2);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_FALSE(screen.isVisible());
}

// With neither option chosen OK takes the printer path. Nothing is queued here, so the recording
// service's own default answer leads to 2.
TEST_F(PrinttoTest, OkWithNoOptionOpensThePrinterDialog) {
  PrinttoScreen screen(ctx);
  screen.show();
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(printing.dialogs(), 1);
  EXPECT_EQ(book.outputDest, 2);
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(PrinttoTest, NoCopiesAnswersThreeAndCloses) {
  PrinttoScreen screen(ctx);
  screen.show();
  // The dialog is accepted but with zero copies, so there is nothing to print. The answer is 3 as
  // for a cancelled dialog, but here the screen closes.
  printing.QueueChoice({PrinterDialogResult::Ready, 0});
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_FALSE(screen.isVisible());
}

struct StayCase {
  const char* name;
  PrinterDialogResult result;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one PrinttoTest already has.
class PrinttoStays : public PrinttoTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(PrinttoStays, CancelledOrNoPrinterAnswersThreeAndTheScreenStays) {
  PrinttoScreen screen(ctx);
  screen.show();
  Child<QRadioButton>(screen, "optPrinter")->click();
  printing.QueueChoice({GetParam().result, 0});
  Child<QPushButton>(screen, "cmdOk")->click();
  // This 3 is provisional while the screen stays open: the second OK below replaces it with 1.
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_TRUE(screen.isVisible());
  // The user can choose again.
  Child<QRadioButton>(screen, "optScreen")->click();
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(book.outputDest, 1);
  EXPECT_FALSE(screen.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinttoStays,
                         ::testing::Values(StayCase{"Cancelled", PrinterDialogResult::Cancelled},
                                           StayCase{"NoPrinter", PrinterDialogResult::NoPrinter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinttoTest, FailureAskedThenOkRetriesTheDialog) {
  PrinttoScreen screen(ctx);
  screen.show();
  // The choices are used in the order queued: the first dialog fails, Ok to the question opens a
  // second, and that one is ready with one copy. Hence two dialogs, one question and the answer 2.
  printing.QueueChoice({PrinterDialogResult::Failed, 0});
  printing.QueueChoice({PrinterDialogResult::Ready, 1});
  prompter.ExpectMessage(kPrinterProblem, Answer::Ok, Buttons::OkCancel, Icon::Question, std::string());
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(printing.dialogs(), 2);
  EXPECT_EQ(book.outputDest, 2);
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(PrinttoTest, FailureAskedThenCancelAnswersThreeAndTheScreenStays) {
  PrinttoScreen screen(ctx);
  screen.show();
  printing.QueueChoice({PrinterDialogResult::Failed, 0});
  // The text is written out here instead of using kPrinterProblem, so a change to the constant's
  // wording makes this test fail.
  prompter.ExpectMessage("There was a problem printing to your printer.\n\n"
                         "Make sure your printer is on and ready to print.",
                         Answer::Cancel, Buttons::OkCancel, Icon::Question, std::string());
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(printing.dialogs(), 1);
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(prompter.messages().at(0).defaultButton, 1);
}

TEST_F(PrinttoTest, TickingThenClearingTheMemoBoxLeavesPrintMemoFalse) {
  PrinttoScreen screen(ctx);
  // The box is hidden unless asked for, as the opening test checks, so it is made visible first.
  screen.SetMemoVisible(true);
  screen.show();
  auto* chkMemo = Child<QCheckBox>(screen, "chkMemo");
  EXPECT_TRUE(chkMemo->isVisible());
  chkMemo->click();
  // printMemo follows the box at each click; OK is not pressed in this test.
  EXPECT_TRUE(book.printMemo);
  chkMemo->click();
  EXPECT_FALSE(book.printMemo);
  test::SaveScreenshot(screen, "printto-memo");
}

TEST_F(PrinttoTest, TickedMemoBoxSetsPrintMemo) {
  PrinttoScreen screen(ctx);
  screen.SetMemoVisible(true);
  screen.show();
  Child<QCheckBox>(screen, "chkMemo")->click();
  Child<QRadioButton>(screen, "optScreen")->click();
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(book.outputDest, 1);
  EXPECT_TRUE(book.printMemo);
}

TEST_F(PrinttoTest, CloseBoxAnswersThree) {
  PrinttoScreen screen(ctx);
  screen.show();
  Child<QRadioButton>(screen, "optScreen")->click();
  // Both the chosen option and this value set by hand point to the screen, yet closing must
  // overwrite them with 3.
  book.outputDest = 1;
  EXPECT_TRUE(screen.close());
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_EQ(book.uiState, 0);
}

TEST_F(PrinttoTest, CloseBoxAnswersThreeAfterAnEarlierScreenLeftUiStateTen) {
  // A declined quit leaves uiState at 10; the report asked for next must not
  // take the close box for OK and go to the last destination chosen.
  book.uiState = 10;
  book.outputDest = 2;
  // Set up before Ask, which does not return until the screen has been closed.
  test::WhenModal<PrinttoScreen>([&](PrinttoScreen* screen) { screen->close(); });
  EXPECT_EQ(PrinttoScreen::Ask(ctx, false), 3);
  EXPECT_EQ(book.uiState, 0);
  // No dialog shows that the leftover 10 and 2 did not send the close box down the OK path to the
  // printer.
  EXPECT_EQ(printing.dialogs(), 0);
}

TEST_F(PrinttoTest, CancelAnswersThree) {
  PrinttoScreen screen(ctx);
  screen.show();
  Child<QPushButton>(screen, "cmdCancel")->click();
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(printing.dialogs(), 0);
}

TEST_F(PrinttoTest, EscPressesCancel) {
  PrinttoScreen screen(ctx);
  screen.show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the result can be checked at once. The key
  // goes to the screen itself, not to a focused button.
  QApplication::sendEvent(&screen, &esc);
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(PrinttoTest, EnterOnAnOptionPressesNothing) {
  PrinttoScreen screen(ctx);
  screen.show();
  // setChecked selects the option without the clicked signal a user's click would send.
  Child<QRadioButton>(screen, "optScreen")->setChecked(true);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&screen, &enter);
  EXPECT_TRUE(screen.isVisible());
  // Still the fixture's 0; had Enter pressed OK with this option chosen, it would be 1.
  EXPECT_EQ(book.outputDest, 0);
}

TEST_F(PrinttoTest, OkActionWithoutTheScreenOpensTheDialogAndKeepsPrintMemo) {
  book.printMemo = true;
  printing.QueueChoice({PrinterDialogResult::Ready, 1});
  // The return value and book.outputDest carry the same answer, and printMemo, set beforehand,
  // must come through unchanged.
  EXPECT_EQ(PrinterOkAction(ctx), 2);
  EXPECT_EQ(book.outputDest, 2);
  EXPECT_TRUE(book.printMemo);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_EQ(printing.dialogs(), 1);
}

TEST_F(PrinttoTest, OkActionWithoutTheScreenCancelledAnswersThree) {
  printing.QueueChoice({PrinterDialogResult::Cancelled, 0});
  EXPECT_EQ(PrinterOkAction(ctx), 3);
  EXPECT_FALSE(book.printMemo);
  EXPECT_EQ(book.uiState, 0);
}

TEST_F(PrinttoTest, OkActionWithoutTheScreenFailureThenCancel) {
  printing.QueueChoice({PrinterDialogResult::Failed, 0});
  prompter.ExpectMessage(kPrinterProblem, Answer::Cancel, Buttons::OkCancel, Icon::Question, std::string());
  EXPECT_EQ(PrinterOkAction(ctx), 3);
}

TEST_F(PrinttoTest, ScreenOptionCanBeClearedAgain) {
  PrinttoScreen screen(ctx);
  screen.SetScreenOption(true);
  EXPECT_TRUE(Child<QRadioButton>(screen, "optScreen")->isChecked());
  // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing is a
  // case of its own. With both options clear, OkAction goes to the printer dialog, as OK does with
  // no option chosen.
  screen.SetScreenOption(false);
  EXPECT_FALSE(Child<QRadioButton>(screen, "optScreen")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(screen, "optPrinter")->isChecked());
  screen.OkAction();
  EXPECT_EQ(printing.dialogs(), 1);
  EXPECT_EQ(book.outputDest, 2);
}

TEST_F(PrinttoTest, AskShowsTheScreenModally) {
  bool memoVisible = false;
  test::WhenModal<PrinttoScreen>([&](PrinttoScreen* screen) {
    // Read inside the callback because isVisible() is true only while the screen is up; by the
    // time Ask returns it has closed.
    memoVisible = screen->findChild<QCheckBox*>("chkMemo")->isVisible();
    screen->findChild<QRadioButton*>("optScreen")->click();
    screen->findChild<QPushButton*>("cmdOk")->click();
  });
  // The second argument decides whether the memo box is shown.
  EXPECT_EQ(PrinttoScreen::Ask(ctx, true), 1);
  EXPECT_TRUE(memoVisible);
  EXPECT_EQ(book.uiState, 0);
}

// The plain case of the close box under Ask: uiState and outputDest hold nothing from an earlier
// screen.
TEST_F(PrinttoTest, AskClosedByTheCloseBoxAnswersThree) {
  test::WhenModal<PrinttoScreen>([&](PrinttoScreen* screen) { screen->close(); });
  EXPECT_EQ(PrinttoScreen::Ask(ctx, false), 3);
}

}  // namespace
}  // namespace pw
