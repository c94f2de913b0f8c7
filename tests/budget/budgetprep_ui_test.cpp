// The budget start screen and the budget screen: typing amounts, the keys
// that move between lines, the copy to later months, and every way out.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "budget/budgetfile.h"
#include "budget/budgetprepscreen.h"
#include "budget/budgetstartscreen.h"
#include "budgetbooks.h"
#include "codes/screenkeys.h"
#include "platform/qt/colours.h"
#include "support/testsupport.h"
#include "support/widgets.h"
#include "platform/qt/accesscheck.h"

namespace pw {
namespace {

using test::Child;

using test::Cell;
using test::Crlf;
using test::GTestPrompter;
using test::PressKey;
using test::SetCode;

std::string Latin1(const QString& s) { return s.toLatin1().toStdString(); }

// The screens run on a real temporary directory behind a store that can be made to fail, with a
// prompter that holds the expected questions and their answers. The budget month, April, differs
// from the open month, March, so a test can tell whether the book got its month back on leaving.
class BudgetScreenTest : public ::testing::Test {
 protected:
  BudgetScreenTest() {
    book.curMonth = 4;  // the budget month; the open month is March
    // The name is kept beside the number and does not follow it by itself, so this call belongs
    // after every change of curMonth in these tests.
    book.SetMonthName();
  }

  QLineEdit* Box(QWidget& s, const char* name = "txtPayments") { return Child<QLineEdit>(s, name); }
  QListWidget* List(QWidget& s, const char* name = "lstPayments") { return Child<QListWidget>(s, name); }
  std::vector<std::string> Lines(QWidget& s, const char* name = "lstPayments") {
    std::vector<std::string> out;
    // Reads what the list shows, not what the table holds, so a line that was not redrawn after a
    // change is noticed.
    for (int i = 0; i < List(s, name)->count(); ++i) out.push_back(Latin1(List(s, name)->item(i)->text()));
    return out;
  }
  std::string Total(QWidget& s, const char* name) { return Latin1(Child<QLabel>(s, name)->text()); }
  void Type(QWidget* box, const std::string& text) {
    for (char c : text) {
      // Anything but '.' and '-' is taken as an offset from the 0 key. For digits that is plain; a
      // comma is four below '0' in ASCII, and Key_0 less four is Key_Comma.
      const int key = c == '.' ? Qt::Key_Period : c == '-' ? Qt::Key_Minus : Qt::Key_0 + (c - '0');
      PressKey(box, key, QString(QChar(c)));
    }
  }
  void Enter(QWidget* box) { PressKey(box, Qt::Key_Return, QStringLiteral("\r")); }
  void ExpectExitQuestions(Answer print, Answer next, Answer save) {
    // The questions in the order Exit asks them. After a Yes to printing nothing more is queued,
    // and the test adds what follows itself.
    prompter.ExpectMessage("Print budget on printer?", print, Buttons::YesNo, Icon::Question, "");
    if (print == Answer::Yes) return;
    // Cancel is not an answer to this question; it stands for the question not being asked.
    if (next != Answer::Cancel)
      prompter.ExpectMessage("Prepare/Change budget for next month?", next, Buttons::YesNo, Icon::Question, "");
    // The screen goes on with the next month, so there is no save question yet and the save
    // argument is not used.
    if (next == Answer::Yes) return;
    prompter.ExpectMessage("Save changes to Budget now?", save, Buttons::YesNoCancel, Icon::Question, "");
  }
  // Exit clicked, its questions answered so.
  void ExitWith(QWidget& s, Answer print, Answer next, Answer save) {
    // Queued before the click, because the click returns only after the questions have been
    // answered.
    ExpectExitQuestions(print, next, save);
    Child<QPushButton>(s, "cmdExit")->click();
  }
  std::string FileBytes() { return test::ReadBytes(dir / "BU02.dat"); }

  Book book = test::BudgetBook();
  GTestPrompter prompter;
  test::TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  // Declared after disk, which it wraps, and before ctx, which is given this store and not the
  // plain one.
  test::FaultyFileStore files{disk};
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  AppContext ctx{book, prompter, files, clock, printing};
};

TEST_F(BudgetScreenTest, OpensOnTheMonthWithItsLinesAndTotals) {
  Cell(book, 4, 1) = "800.00";
  Cell(book, 4, 2) = " 150";
  Cell(book, 4, 3) = "100.00";
  Cell(book, 4, 42) = "2000.00";
  // The constructor alone fills the lists, the totals and the amount box; these checks are made
  // before the screen is shown.
  BudgetprepScreen s(ctx);
  EXPECT_EQ(s.objectName(), QStringLiteral("Budgetprep"));
  EXPECT_EQ(s.windowTitle(), QStringLiteral("Budget - Apr 02"));
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"rent     800.00", "car:           ", "gas      100.00",
                                                "ins            ", "food           "}));
  EXPECT_EQ(Lines(s, "lstDeposits"), (std::vector<std::string>{"sal     2000.00", "int            "}));
  // 800.00 + 100.00, without the 150 of the control code. The balance is 2000.00 - 900.00 =
  // 1100.00.
  EXPECT_EQ(Total(s, "picPayments"), "900.00");
  EXPECT_EQ(Total(s, "picIncome"), "2000.00");
  EXPECT_EQ(Total(s, "picBalance"), "1100.00");
  EXPECT_EQ(Cell(book, 4, 2), "") << "the control code's cell of the month shown is emptied";
  EXPECT_EQ(List(s)->currentRow(), 0);
  EXPECT_EQ(Latin1(Box(s)->text()), "800.00");
  EXPECT_EQ(s.focusWidget(), Box(s));
  EXPECT_EQ(Child<QLineEdit>(s, "Text1")->text(), QStringLiteral("Alt + C copies to rest of months"));
  EXPECT_EQ(Child<QPushButton>(s, "cmdExit")->text(), QStringLiteral("&Exit"));
  EXPECT_EQ(Child<QPushButton>(s, "cmdCancel")->text(), QStringLiteral("C&ancel"));
  s.show();
  test::SaveScreenshots(s, "budgetprep");
  s.hide();
}

TEST_F(BudgetScreenTest, TheAmountBoxIsNamedAfterItsCodeAndTheTotalsAfterTheirCaptions) {
  Cell(book, 4, 1) = "800.00";
  BudgetprepScreen s(ctx);
  s.show();
  // The check returns a list of what it finds, so comparing with an empty list prints the findings
  // when it fails.
  EXPECT_EQ(test::ReadingFaults(&s), QStringList());
  EXPECT_EQ(test::ReadAs(Box(s)), "Payments for rent");
  // The box's name must follow the selected line: it gets a code's name where an amount can be
  // typed, and loses it again on a control code.
  List(s)->setCurrentRow(1);  // car:, a control code: nothing to budget
  EXPECT_EQ(test::ReadAs(Box(s)), "Payments");
  List(s)->setCurrentRow(2);
  EXPECT_EQ(test::ReadAs(Box(s)), "Payments for gas");
  List(s, "lstDeposits")->setCurrentRow(0);
  EXPECT_EQ(test::ReadAs(Box(s, "txtDeposits")), "Deposits for sal");
  EXPECT_EQ(test::ReadAs(Child<QLabel>(s, "picPayments")), "Total Payments 800.00");
  // Compared with the label's own text, so the test does not settle how an income of nothing is
  // written.
  EXPECT_EQ(test::ReadAs(Child<QLabel>(s, "picIncome")), "Total Income " + Child<QLabel>(s, "picIncome")->text());
  EXPECT_EQ(test::ReadAs(Child<QLabel>(s, "picBalance")), "Balance -800.00");
  s.hide();
}

TEST_F(BudgetScreenTest, AControlCodeInSlotOneStartsOnTheSecondLine) {
  // A control code takes no amount, so the screen cannot start on the first line here; row 1 is
  // its first subsidiary.
  SetCode(book, 1, "home", "Home", "C");
  SetCode(book, 2, "rent", "Rent", " 1");
  SetCode(book, 3, "tax", "Tax", " 1");
  BudgetprepScreen s(ctx);
  EXPECT_EQ(List(s)->currentRow(), 1);
}

TEST_F(BudgetScreenTest, DigitsThenEnterStoreTheAmountAndMoveTheTotals) {
  BudgetprepScreen s(ctx);
  // Digits without a point count as cents: 12500 is 125.00.
  Type(Box(s), "12500");
  Enter(Box(s));
  EXPECT_EQ(Lines(s)[0], "rent     125.00");
  EXPECT_EQ(Cell(book, 4, 1), "125.00");
  EXPECT_EQ(Latin1(Box(s)->text()), "125.00");
  EXPECT_EQ(List(s)->currentRow(), 0) << "Enter selects the same line again";
  EXPECT_EQ(Total(s, "picPayments"), "125.00");
  EXPECT_EQ(Total(s, "picBalance"), "-125.00");
  // With no income the balance is -125.00, and a negative balance is white on red. 4.5 is the
  // contrast that WCAG level AA asks for in normal text.
  const QPalette red = Child<QLabel>(s, "picBalance")->palette();
  EXPECT_EQ(red.color(QPalette::Window), kCheckRed);
  EXPECT_EQ(red.color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_GE(ContrastRatio(red.color(QPalette::WindowText), red.color(QPalette::Window)), 4.5);
  // Typing over the amount shown: the first key replaces it.
  Type(Box(s), "5");
  EXPECT_EQ(Latin1(Box(s)->text()), "5");
  PressKey(Box(s), Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(Latin1(Box(s)->text()), "5") << "only digits, '.', '-' and Backspace";
  // The box now holds "50.". With the point typed the digits before it are whole units, so this is
  // 50.00 and not .50.
  Type(Box(s), "0.");
  Enter(Box(s));
  EXPECT_EQ(Cell(book, 4, 1), "50.00");
}

TEST_F(BudgetScreenTest, ACommaIsTheDecimalPoint) {
  BudgetprepScreen s(ctx);
  // The first comma goes into the box as a point. The second is refused with a beep, since the
  // amount already has one, which leaves 12.5.
  Type(Box(s), "12,5,");
  EXPECT_EQ(Latin1(Box(s)->text()), "12.5");
  EXPECT_EQ(prompter.beeps(), 1);
  Enter(Box(s));
  EXPECT_EQ(Cell(book, 4, 1), "12.50");
  EXPECT_EQ(Lines(s)[0], "rent      12.50");
}

TEST_F(BudgetScreenTest, ABalanceOfZeroIsBlackOnWhite) {
  Cell(book, 4, 1) = "100.00";
  Cell(book, 4, 42) = "100.00";
  BudgetprepScreen s(ctx);
  // 100.00 - 100.00 is written without a zero before the point. Zero does not count as negative,
  // so the red stays away.
  EXPECT_EQ(Total(s, "picBalance"), ".00");
  const QPalette pal = Child<QLabel>(s, "picBalance")->palette();
  EXPECT_EQ(pal.color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(pal.color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(BudgetScreenTest, UpAndDownStoreTheAmountAndSkipControlCodes) {
  BudgetprepScreen s(ctx);
  // All five payment slots are in use, so row 0 is slot 1 and row 2 is slot 3. Down and Up store
  // what was typed, as Enter does, before they move.
  Type(Box(s), "1000");
  PressKey(Box(s), Qt::Key_Down);
  EXPECT_EQ(Cell(book, 4, 1), "10.00");
  EXPECT_EQ(List(s)->currentRow(), 2) << "Down from the line above the control code goes to its first subsidiary";
  Type(Box(s), "200");
  PressKey(Box(s), Qt::Key_Up);
  EXPECT_EQ(Cell(book, 4, 3), "2.00");
  EXPECT_EQ(List(s)->currentRow(), 0) << "Up from the first subsidiary skips the control code";
  PressKey(Box(s), Qt::Key_Up);
  EXPECT_EQ(List(s)->currentRow(), 0) << "nothing above the first line";
  // Down on the last line enters the amount and stays there.
  List(s)->setCurrentRow(4);
  // Selecting a line that takes an amount moves the focus to the box, so typing can go on at once.
  EXPECT_EQ(s.focusWidget(), Box(s));
  Type(Box(s), "700");
  PressKey(Box(s), Qt::Key_Down);
  EXPECT_EQ(Cell(book, 4, 5), "7.00");
  EXPECT_EQ(List(s)->currentRow(), 4);
  // 10.00 + 2.00 + 7.00, the three amounts stored by the arrow keys.
  EXPECT_EQ(Total(s, "picPayments"), "19.00");
}

TEST_F(BudgetScreenTest, ClickingAControlCodeLeavesTheBoxEmptyAndTheFocusInTheList) {
  BudgetprepScreen s(ctx);
  // There is nothing to type on a control code, so the focus is not passed on to the box as it is
  // for the other lines.
  List(s)->setCurrentRow(1);
  EXPECT_EQ(Latin1(Box(s)->text()), "");
  EXPECT_EQ(s.focusWidget(), List(s));
}

TEST_F(BudgetScreenTest, RightArrowMakesTheNextKeyEditInsteadOfReplace) {
  Cell(book, 4, 1) = "12.00";
  BudgetprepScreen s(ctx);
  // Moving the cursor ends the state in which the next key replaces the whole amount. The 5 is
  // added behind 12.00 and gives 12.005, where it would otherwise have left just 5.
  PressKey(Box(s), Qt::Key_End);
  Type(Box(s), "5");
  EXPECT_EQ(Latin1(Box(s)->text()), "12.005");
}

TEST_F(BudgetScreenTest, AltCInOctoberCopiesTheStoredAmountToNovemberAndDecember) {
  book.curMonth = 10;
  book.SetMonthName();
  Cell(book, 10, 1) = "125.00";
  Cell(book, 9, 1) = "1.00";
  BudgetprepScreen s(ctx);
  Type(Box(s), "99");  // typed, not entered: the stored amount is copied
  // Alt+C works from the cell and not from the box, so the 99 must not turn up in November or
  // December. September shows that earlier months are left alone.
  PressKey(Box(s), Qt::Key_C, QStringLiteral("c"), Qt::AltModifier);
  EXPECT_EQ(Cell(book, 11, 1), "125.00");
  EXPECT_EQ(Cell(book, 12, 1), "125.00");
  EXPECT_EQ(Cell(book, 9, 1), "1.00");
  EXPECT_EQ(s.copyMessage(), "$125.00 copied to rest of months");
  // The message can be read from the screen object and from its label, and the two must agree.
  EXPECT_EQ(Child<QLabel>(s, "copyMessage")->text(), QStringLiteral("$125.00 copied to rest of months"));
  List(s)->setCurrentRow(2);
  EXPECT_EQ(s.copyMessage(), "") << "selecting a line erases the message";
}

TEST_F(BudgetScreenTest, AltCInDecemberDoesNothing) {
  book.curMonth = 12;
  book.SetMonthName();
  Cell(book, 12, 1) = "125.00";
  // The whole table is compared, so a copy that ran past December or wrapped round to January
  // would show too. The control cells are empty already, so opening the month changes nothing in
  // it.
  const auto before = book.budget;
  BudgetprepScreen s(ctx);
  PressKey(Box(s), Qt::Key_C, QStringLiteral("c"), Qt::AltModifier);
  EXPECT_EQ(book.budget, before);
  EXPECT_EQ(s.copyMessage(), "");
}

TEST_F(BudgetScreenTest, TheDepositsBoxStartsAtItsFirstLineWhenEnteredFromThePayments) {
  Cell(book, 4, 42) = "2000.00";
  BudgetprepScreen s(ctx);
  s.show();
  s.activateWindow();
  // The deposits box has to receive a true change of focus, for which the window must be shown and
  // active.
  QApplication::setActiveWindow(&s);
  Box(s)->setFocus();
  List(s)->setCurrentRow(2);
  // Nothing has been selected in the deposits by the test, so it is the focus coming from the
  // payments box that picks the first line and loads its amount.
  Box(s, "txtDeposits")->setFocus();
  EXPECT_EQ(List(s, "lstDeposits")->currentRow(), 0);
  EXPECT_EQ(Latin1(Box(s, "txtDeposits")->text()), "2000.00");
  // The first key replaces 2000.00 here as well, and 300000 without a point is 3000.00.
  Type(Box(s, "txtDeposits"), "300000");
  Enter(Box(s, "txtDeposits"));
  EXPECT_EQ(Cell(book, 4, 42), "3000.00");
  EXPECT_EQ(Lines(s, "lstDeposits")[0], "sal     3000.00");
  EXPECT_EQ(Total(s, "picIncome"), "3000.00");
  s.hide();
}

TEST_F(BudgetScreenTest, ExitNoNoNoKeepsTheAmountsUnsavedAndGivesTheMonthBack) {
  Cell(book, 4, 3) = "100.00";
  Cell(book, 4, 4) = "50.00";
  BudgetprepScreen s(ctx);
  Type(Box(s), "12500");
  Enter(Box(s));
  ExitWith(s, Answer::No, Answer::No, Answer::No);
  ASSERT_FALSE(prompter.messages().empty());
  // The default button is counted from 1, so 2 is the No of a Yes/No question.
  EXPECT_EQ(prompter.messages()[0].defaultButton, 2) << "No is the default of the print question";
  EXPECT_EQ(s.result(), QDialog::Accepted);
  // Leaving without saving ends the screen but not the changes: the amounts stay in the table, and
  // the flag is what tells later commands to use them instead of the file.
  EXPECT_TRUE(book.budgetDirty);
  EXPECT_EQ(book.curMonth, 3);
  EXPECT_EQ(book.curMonthName, "Mar");
  EXPECT_EQ(Cell(book, 4, 1), "125.00");
  // Opening April emptied this cell, so the sum, 100.00 + 50.00, must be made again on the way out
  // even though nothing is saved.
  EXPECT_EQ(Cell(book, 4, 2), " 150") << "the control code's sum is back for the analysis of the unsaved budget";
  EXPECT_FALSE(std::filesystem::exists(dir / "BU02.dat"));
  EXPECT_EQ(book.uiState, 0);

  // The next Prepare Budget keeps the amounts instead of reading the file.
  test::WriteBytes(dir / "BU02.dat", "not read");
  // The text now in BU02.dat is no twelve-month budget and could not be read as one, so the start
  // screen can only accept if it passes the file by.
  BudgetstartScreen start(ctx);
  Child<QPushButton>(start, "cmdOk")->click();
  EXPECT_EQ(start.result(), QDialog::Accepted);
  EXPECT_EQ(Cell(book, 4, 1), "125.00");
}

TEST_F(BudgetScreenTest, ExitWithYesSavesTheRolledUpBudget) {
  Cell(book, 4, 3) = "100.00";
  Cell(book, 4, 4) = "50.00";
  BudgetprepScreen s(ctx);
  ExitWith(s, Answer::No, Answer::No, Answer::Yes);
  EXPECT_FALSE(book.budgetDirty);
  // Read back into a fresh book, so that the sum and the amounts can only have come from the file.
  Book read = test::BudgetBook();
  ASSERT_TRUE(ReadBudgetFile(read, files).ok());
  EXPECT_EQ(Cell(read, 4, 2), " 150");
  EXPECT_EQ(Cell(read, 4, 3), "100.00");
}

TEST_F(BudgetScreenTest, AFailedSaveAtExitKeepsTheChangesMarkedUnsaved) {
  BudgetprepScreen s(ctx);
  files.FailWrites("BU02.dat", FileStatus::DiskFull, 1);
  // The questions are queued by hand instead of through ExitWith, because the disk question comes
  // up within the same click and has to be queued before it.
  ExpectExitQuestions(Answer::No, Answer::No, Answer::Yes);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel);
  Child<QPushButton>(s, "cmdExit")->click();
  // The flag may be cleared only after a save that succeeded; otherwise the next Prepare Budget
  // would read the old file over these amounts.
  EXPECT_TRUE(book.budgetDirty);
}

TEST_F(BudgetScreenTest, ExitThenNextMonthOpensTheNextMonthsBudget) {
  Cell(book, 5, 2) = " 90";
  Cell(book, 5, 1) = "10.00";
  BudgetprepScreen s(ctx);
  // The same screen object goes on with May: title, lines and box are filled anew, and May's
  // control cell is emptied as at any opening of a month.
  ExitWith(s, Answer::No, Answer::Yes, Answer::Cancel);
  EXPECT_EQ(book.curMonth, 5);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("Budget - May 02"));
  EXPECT_EQ(Lines(s)[0], "rent      10.00");
  EXPECT_EQ(Cell(book, 5, 2), "");
  EXPECT_EQ(Latin1(Box(s)->text()), "10.00");
  // Cancel at the save question: the screen stays.
  ExitWith(s, Answer::No, Answer::No, Answer::Cancel);
  // No result has been set, so the screen is still open. It stays on May, with the focus back in
  // the amount box.
  EXPECT_EQ(s.result(), 0);
  EXPECT_EQ(book.curMonth, 5);
  EXPECT_EQ(s.focusWidget(), Box(s));
}

TEST_F(BudgetScreenTest, ExitInDecemberDoesNotOfferTheNextMonth) {
  book.curMonth = 12;
  book.SetMonthName();
  BudgetprepScreen s(ctx);
  // Queued without the question about the next month: after December there is none in this budget
  // year.
  prompter.ExpectMessage("Print budget on printer?", Answer::No)
      .ExpectMessage("Save changes to Budget now?", Answer::No);
  Child<QPushButton>(s, "cmdExit")->click();
  EXPECT_TRUE(book.budgetDirty);
}

TEST_F(BudgetScreenTest, ExitPrintsTheMonthsBudget) {
  Cell(book, 4, 1) = "800.00";
  BudgetprepScreen s(ctx);
  // Only the print question is queued by this call. After the printing Exit goes on with the other
  // two questions, and they are added below.
  ExpectExitQuestions(Answer::Yes, Answer::No, Answer::No);
  prompter.ExpectMessage("Prepare/Change budget for next month?", Answer::No)
      .ExpectMessage("Save changes to Budget now?", Answer::No);
  Child<QPushButton>(s, "cmdExit")->click();
  ASSERT_EQ(printing.jobs().size(), 1u);
  const auto lines = printing.jobs()[0]->Texts(0);
  // Guards the fixed places read below; the title is the second line because the printout starts
  // with an empty one.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "  BUDGET - Apr 02");
  EXPECT_EQ(lines[2], "    rent      800.00");
  // No income less 800.00 of payments.
  EXPECT_EQ(lines.back(), "  Balance    -800.00");
}

TEST_F(BudgetScreenTest, ACancelledPrinterLeavesTheScreenOpenWithNothingPrinted) {
  BudgetprepScreen s(ctx);
  // Cancelling the printer breaks off the whole Exit, so neither the next month nor the save is
  // asked about, and the budget month stays April.
  printing.QueueChoice({PrinterDialogResult::Cancelled, 1});
  prompter.ExpectMessage("Print budget on printer?", Answer::Yes);
  Child<QPushButton>(s, "cmdExit")->click();
  EXPECT_TRUE(printing.jobs().empty());
  EXPECT_EQ(s.result(), 0);
  EXPECT_EQ(book.curMonth, 4);
}

TEST_F(BudgetScreenTest, CancelWithYesDropsNothingToTheFileAndClearsTheFlag) {
  // Set beforehand, so the test shows that Cancel clears a flag left by earlier unsaved work too.
  book.budgetDirty = true;
  BudgetprepScreen s(ctx);
  Type(Box(s), "12500");
  Enter(Box(s));
  prompter.ExpectMessage("Budget changes will be deleted.\n\nIs this what you want?", Answer::Yes, Buttons::YesNo,
                         Icon::Question, "Cancel changes");
  Child<QPushButton>(s, "cmdCancel")->click();
  EXPECT_FALSE(std::filesystem::exists(dir / "BU02.dat"));
  EXPECT_FALSE(book.budgetDirty);
  EXPECT_EQ(book.curMonth, 3);
  // Cancel ends this screen with a result other than 0, which is how these tests tell it from a
  // screen that is still open.
  EXPECT_NE(s.result(), 0);
}

TEST_F(BudgetScreenTest, CancelWithNoSavesAndSaysSo) {
  BudgetprepScreen s(ctx);
  // No to deleting means keeping, so the budget is saved and the screen then closes. The notice is
  // asked for only after a save that worked.
  prompter.ExpectMessage("Budget changes will be deleted.\n\nIs this what you want?", Answer::No)
      .ExpectMessage("Budget changes have been saved", Answer::Ok, Buttons::Ok, Icon::None, "");
  Child<QPushButton>(s, "cmdCancel")->click();
  EXPECT_TRUE(std::filesystem::exists(dir / "BU02.dat"));
  EXPECT_FALSE(book.budgetDirty);
}

TEST_F(BudgetScreenTest, CancelWithNoAndAFailedSaveDoesNotSayItWasSaved) {
  BudgetprepScreen s(ctx);
  // The commit fails, not the write, so the failure shows at the very last step of the save. The
  // one message expected after the question is the failure's, not the notice of a save.
  files.FailCommits("BU02.dat", 1);
  prompter.ExpectMessage("Budget changes will be deleted.\n\nIs this what you want?", Answer::No)
      .ExpectMessage("BU02.dat could not be written.\n\ninjected fault", Answer::Ok);
  Child<QPushButton>(s, "cmdCancel")->click();
  EXPECT_TRUE(book.budgetDirty) << "the changes are still only in memory";
  // The screen closes even so; the amounts are kept by the flag and not by the screen staying
  // open.
  EXPECT_NE(s.result(), 0);
}

TEST_F(BudgetScreenTest, TheCloseBoxAndEscAskLikeCancel) {
  for (bool esc : {false, true}) {
    // A new screen for each way out, since the first one has been closed by the time the second is
    // tried.
    BudgetprepScreen s(ctx);
    s.show();
    prompter.ExpectMessage("Budget changes will be deleted.\n\nIs this what you want?", Answer::Yes);
    if (esc)
      PressKey(Box(s), Qt::Key_Escape);
    else
      s.close();
    EXPECT_FALSE(s.isVisible()) << esc;
    EXPECT_EQ(book.curMonth, 3);
    // Closing gave the book March back, so April is set again for the second pass.
    book.curMonth = 4;
    book.SetMonthName();
  }
}

TEST_F(BudgetScreenTest, StartScreenRefusesAMonthOutsideTheYear) {
  // January holds 1 to 5, the marker, then 6 and 7; the other months have the same eight lines
  // with empty cells. Values in the first and last line of a month show that both sections reach
  // their slots.
  test::WriteBytes(dir / "BU02.dat", Crlf({"\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"end\"", "\"6\"", "\"7\""}) +
                                         [] {
                                           std::string rest;
                                           for (int m = 2; m <= 12; ++m)
                                             rest += Crlf({"\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"end\"", "\"\"",
                                                           "\"\""});
                                           return rest;
                                         }());
  // Takes back the April set by the fixture: the start screen offers the book's current month,
  // here 3.
  book.SetCurMmyy("0302");
  BudgetstartScreen start(ctx);
  EXPECT_EQ(start.windowTitle(), QStringLiteral("Prepare/Change Budget"));
  EXPECT_EQ(Latin1(Child<QLineEdit>(start, "Text1")->text()), "3");
  QLineEdit* text1 = Child<QLineEdit>(start, "Text1");
  // Above the range, below it and not a number. Each is refused by putting the 3 back, without a
  // message, and the screen stays open.
  for (const char* typed : {"13", "0", "x"}) {
    text1->setText(QString::fromLatin1(typed));
    Child<QPushButton>(start, "cmdOk")->click();
    EXPECT_EQ(Latin1(text1->text()), "3") << typed;
    EXPECT_EQ(start.result(), 0);
  }
  // Type-over: the first key replaces the month shown.
  book.keysTyped = 0;
  PressKey(text1, Qt::Key_1, QStringLiteral("1"));
  PressKey(text1, Qt::Key_1, QStringLiteral("1"));
  EXPECT_EQ(Latin1(text1->text()), "11");
  Child<QPushButton>(start, "cmdOk")->click();
  EXPECT_EQ(start.result(), QDialog::Accepted);
  // The month is taken over and the file read only once the entry has been accepted.
  EXPECT_EQ(book.curMonth, 11);
  EXPECT_EQ(book.curMonthName, "Nov");
  EXPECT_EQ(Cell(book, 1, 1), "1") << "the budget file was read";
  EXPECT_EQ(Cell(book, 1, 43), "7");
}

TEST_F(BudgetScreenTest, ADamagedBudgetFileIsReportedAndTheBudgetNotOpened) {
  // Two lines cannot be divided into twelve months, and the last line, 2, is the one named in the
  // message.
  test::WriteBytes(dir / "BU02.dat", Crlf({"\"1\"", "\"end\""}));
  BudgetstartScreen start(ctx);
  prompter.ExpectMessage(
      "The file BU02.dat is damaged and cannot be opened.\n\nLine 2: its 2 lines are not twelve months of equal length.",
      Answer::Ok, Buttons::Ok, Icon::Exclamation);
  Child<QPushButton>(start, "cmdOk")->click();
  EXPECT_EQ(start.result(), QDialog::Rejected);
  // Reading must leave a damaged file exactly as it was found, so that nothing in it is lost.
  EXPECT_EQ(test::ReadBytes(dir / "BU02.dat"), Crlf({"\"1\"", "\"end\""}));
}

}  // namespace
}  // namespace pw
