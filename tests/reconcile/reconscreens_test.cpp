// The three reconciliation screens driven by keys and clicks: the entry
// screen's boxes and their keys, a whole pass from the closing day to the
// written file, a second pass that adds a check by hand, Change, help and
// Cancel.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "codes/screenkeys.h"
#include "core/amounts.h"
#include "help/helpscreen.h"
#include "reconcile/bankreconscreen.h"
#include "reconcile/reconbook.h"
#include "reconcile/bankrecrepscreen.h"
#include "reconcile/outchecksscreen.h"
#include "reconcile/reconreport.h"
#include "reconcile/reconui.h"
#include "support/closeways.h"
#include "support/testsupport.h"
#include "support/widgets.h"
#include "platform/qt/accesscheck.h"

namespace pw {
namespace {

using test::Child;
using test::FocusName;

using test::Crlf;
using test::GTestPrompter;
using Lines = std::vector<std::string>;

Currency M(const char* text) { return AmountValue(text); }

// The box's text with one byte per character, ready to compare with the book's strings.
std::string Text(QWidget* screen, const char* name) {
  return Child<QLineEdit>(screen, name)->text().toLatin1().toStdString();
}
// A mouse click instead of a call of click(), so that the box being typed in loses the focus as it
// does for a user.
void Click(QWidget* screen, const char* name) { QTest::mouseClick(Child<QPushButton>(screen, name), Qt::LeftButton); }

// The month begins with 1205.00 and has three checks, on the 3rd, the 10th and the 20th. A
// statement closing on the 15th covers the first two: 1205 - 150 - 55 = 1000.00, the checkbook
// balance the tests count on. The 99 of check 103 falls after the close.
class ReconScreensTest : public test::ReconcileBookTest {
 protected:
  ReconScreensTest() : ReconcileBookTest("1205") {
    Row(3, "101", "150");
    Row(10, "102", "55");
    Row(20, "103", "99");
  }

  // Builds a new screen on the shared ctx, dropping a former one, and waits until its window is
  // active, since the focus and the typed keys depend on that. A failed ASSERT in here ends only
  // Open, not the test that called it.
  void Open() {
    screen = std::make_unique<BankreconScreen>(ctx);
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  }
  void Type(const std::string& text) { test::TypeText(screen.get(), text); }
  void Enter() { test::PressEnter(screen.get()); }
  std::string Balance() const { return Child<QLabel>(screen.get(), "Picture3")->text().toLatin1().toStdString(); }
  // Fills the boxes of the usual statement: day 15, bank 1000.00, 200.00
  // not credited, 5.00 charges; the focus is left in the charges box.
  void TypeStatement() {
    // Amounts are typed without a point: their last two digits become the cents when the box is
    // left, so 100000 gives 1000.00.
    Type("15");
    Enter();
    Type("100000");
    Enter();
    Type("20000");
    Enter();
    // No Enter follows, because Enter in this box presses OK. Each caller decides how to go on
    // from here.
    Type("500");
  }
  std::unique_ptr<BankreconScreen> screen;
};

TEST_F(ReconScreensTest, OpensOnTheClosingDayOfTheOpenMonth) {
  Open();
  EXPECT_EQ(screen->objectName(), QStringLiteral("Bankrecon"));
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("Bank Reconciliation (First Bank,  Acct #12-345)"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "picMonth")->text(), QStringLiteral("Mar"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "picYear")->text(), QStringLiteral("02"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "Label1")->text(), QStringLiteral("Enter closing date of bank statement:"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "Label2")->text(), QStringLiteral("Enter bank balance:"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "Label3")->text(), QStringLiteral("Enter Deposits not credited by bank:"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "Label4")->text(), QStringLiteral("Enter bank charges not in checkbook:"));
  EXPECT_EQ(Child<QLabel>(screen.get(), "Label5")->text(), QStringLiteral("Checkbook balance is:"));
  EXPECT_EQ(Child<QPushButton>(screen.get(), "cmdOk")->text(), QStringLiteral("&Ok"));
  EXPECT_EQ(Child<QPushButton>(screen.get(), "cmdCancel")->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(Child<QPushButton>(screen.get(), "cmdHelp")->text(), QStringLiteral("&Help"));
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
  // Once the screen is open the book has room for 150 entries and names the month being
  // reconciled, 0302 for the Mar 02 shown.
  EXPECT_EQ(book.outCap, 150);
  EXPECT_EQ(book.reconMmyy, "0302");
  test::SaveScreenshots(*screen, "bankrecon");
}

// One run through the boxes, in which each step builds on the text and the focus left by the one
// before.
TEST_F(ReconScreensTest, TheKeysMoveThroughTheBoxesAndInsertTheDecimalPoint) {
  Open();
  Enter();  // an empty day does not move on
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
  // The x is dropped, so only the digits reach the day.
  Type("1x5");
  EXPECT_EQ(Text(screen.get(), "txtDate"), "15");
  test::PressSpecial(screen.get(), Qt::Key_Down);
  EXPECT_EQ(FocusName(screen.get()), "txtBankbal");
  EXPECT_EQ(book.closingDay, 15);
  EXPECT_EQ(Balance(), "1000.00");  // the check of the 20th is after the close
  Type(".4");
  Enter();  // reads as 0: stays, and counts as a typed key
  EXPECT_EQ(FocusName(screen.get()), "txtBankbal");
  test::PressSpecial(screen.get(), Qt::Key_Up);
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
  // Leaving the box with Up still formats the entry, .4 becoming .40, although Enter had refused
  // to move on with it.
  EXPECT_EQ(Text(screen.get(), "txtBankbal"), ".40");
  // The day is still 15, so Enter goes on to the bank balance box, which holds the .40.
  Enter();
  Type("123456");  // the first key replaces the text
  Enter();
  EXPECT_EQ(Text(screen.get(), "txtBankbal"), "1234.56");
  EXPECT_EQ(book.bankBalText, "1234.56");
  EXPECT_EQ(FocusName(screen.get()), "txtNobank");
  // The letter is dropped, but a minus sign is taken even behind the digit, and the box can be
  // left with it.
  Type("5a-");
  EXPECT_EQ(Text(screen.get(), "txtNobank"), "5-");
  test::PressSpecial(screen.get(), Qt::Key_Down);
  EXPECT_EQ(FocusName(screen.get()), "txtNocheckbook");
}

// A keypad's comma is the decimal point in every amount box; a second
// separator beeps; the day takes no comma.
TEST_F(ReconScreensTest, ACommaIsTheDecimalPointOfEveryAmountBox) {
  Open();
  // The day drops the comma silently: the single beep counted at the end belongs to the charges
  // box.
  Type("1,5");
  EXPECT_EQ(Text(screen.get(), "txtDate"), "15");
  Enter();
  // A separator typed by hand replaces the inserted point: 1000,5 is read as 1000.50, not as
  // 100.05.
  Type("1000,5");
  Enter();
  EXPECT_EQ(book.bankBalText, "1000.50");
  Type("20,");
  Enter();
  EXPECT_EQ(Text(screen.get(), "txtNobank"), "20.00");
  // The second comma is refused with a beep, but the digit after it still counts, which gives
  // 5.25.
  Type("5,2,5");
  EXPECT_EQ(Text(screen.get(), "txtNocheckbook"), "5.25");
  EXPECT_EQ(prompter.beeps(), 1);
}

TEST_F(ReconScreensTest, ADayAbove31IsClearedAndShowsTheBeginningBalance) {
  Open();
  Type("35");
  Enter();
  // Lets events that are still queued be handled before the box and the focus are looked at.
  QApplication::processEvents();
  EXPECT_EQ(Text(screen.get(), "txtDate"), "");
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
  EXPECT_EQ(book.closingDay, 0);
  // With the day back at 0 no check is deducted, so the balance is the 1205.00 the month began
  // with.
  EXPECT_EQ(Balance(), "1205.00");
}

TEST_F(ReconScreensTest, OkWithoutABankBalanceGoesToItsBox) {
  Open();
  Type("15");
  // No question is announced to the prompter: OK has to stop at the empty balance before it asks
  // anything.
  Click(screen.get(), "cmdOk");
  EXPECT_EQ(FocusName(screen.get()), "txtBankbal");
  EXPECT_TRUE(screen->isVisible());
}

// The screens open on top of one another, and the click or key that opens one returns only when it
// has closed. The handler for a screen is therefore set before the step that opens it, the
// report's inside the list's, and what they see is kept in locals to be checked at the end.
TEST_F(ReconScreensTest, AWholePassMarksTwoChecksAndWritesTheFile) {
  Open();
  TypeStatement();
  // The questions come in this order: last month's reconciliation before the check list, then
  // remarks, printing and another pass after the report's OK.
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No, Buttons::YesNo, Icon::Question)
      .ExpectMessage("Add remarks?", Answer::No, Buttons::YesNo, Icon::Question)
      .ExpectMessage("Print on Printer?", Answer::Yes, Buttons::YesNo, Icon::Question)
      .ExpectMessage("Another Bank Reconciliation?", Answer::No, Buttons::YesNo, Icon::Question);
  Lines listed, marked, report;
  // These start values fail the checks below if the report's handler does not run.
  QStringList unread = {"not walked"};
  QString readOnOk;
  bool congratulated = false, helpShown = true;
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    listed = out->ListLines();
    auto* list = Child<QListWidget>(out, "List1");
    list->setFocus();
    // The o marks 101 and moves the selection on to 102, so the blank marks the second check
    // without an arrow key.
    test::PressKey(list, Qt::Key_O, QStringLiteral("o"));
    test::PressKey(list, Qt::Key_Space, QStringLiteral(" "));
    marked = out->ListLines();
    test::WhenModal<BankrecrepScreen>([&](BankrecrepScreen* rep) {
      report = rep->lines();
      // With both checks marked the account balances, 1000.00 + 200.00 + 5.00 - 205.00 against
      // 1000.00, so the congratulation shows and Help is hidden.
      congratulated = Child<QLabel>(rep, "Label1")->isVisible() && Child<QLabel>(rep, "Image1")->isVisible();
      helpShown = Child<QPushButton>(rep, "cmdHelp")->isVisible();
      EXPECT_EQ(rep->windowTitle(), QStringLiteral("Bank Reconciliation - Mar 15, 02"));
      test::SaveScreenshots(*rep, "bankrecrep");
      unread = test::ReadingFaults(rep);
      // The report's figures are expected in what is read out for the OK button, not only in the
      // lines on the screen.
      readOnOk = test::ReadAs(Child<QPushButton>(rep, "cmdOk"));
      Click(rep, "cmdOk");
    });
    Click(out, "cmdOk");
  });
  Enter();  // Enter in the charges box presses OK
  // Check 103 is not offered, because the 20th is later than the closing day.
  EXPECT_EQ(listed, (Lines{"101        150.00     ", "102         55.00     "}));
  EXPECT_EQ(marked, (Lines{"101        150.00     O", "102         55.00     O"}));
  EXPECT_EQ(report[5], "     Adjusted bank balance            1000.00");
  EXPECT_EQ(report[8], "     Difference (identify & adjust)       .00");
  EXPECT_TRUE(congratulated);
  EXPECT_FALSE(helpShown);
  EXPECT_EQ(unread, QStringList()) << "the report's figures are read";
  EXPECT_TRUE(readOnOk.contains("Adjusted bank balance 1000.00")) << readOnOk.toStdString();
  EXPECT_FALSE(screen->isVisible());
  // The file holds the closing day first and then one line for each marked check, the number in
  // quotes and the amount bare.
  EXPECT_EQ(test::ReadBytes(dir / "outc0302.dat"), Crlf({"15", "\"101\",150", "\"102\",55"}));
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[2], "     BANK RECONCILIATION - Mar 15, 02");
  // No further pass was wanted, so the check list and the closing day are cleared from the book.
  EXPECT_EQ(book.outCount, 0);
  EXPECT_EQ(book.closingDay, 0);
}

TEST_F(ReconScreensTest, ASecondPassAddsACheckByHandThatStaysForTheNextPass) {
  Open();
  TypeStatement();
  // OK on the entry screen asks about last month in each of the three passes. OK on the check list
  // asks for more checks from the second pass on, so the first pass has one question and the
  // others have two.
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No)
      .ExpectMessage("Did you do Bank Recon last month?", Answer::No)
      .ExpectMessage("Add more outstanding checks?", Answer::Yes, Buttons::YesNo, Icon::Question)
      .ExpectMessage("Did you do Bank Recon last month?", Answer::No)
      .ExpectMessage("Add more outstanding checks?", Answer::No);
  // First pass: mark 102, then Change from the report.
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    auto* list = Child<QListWidget>(out, "List1");
    list->setCurrentRow(1);
    test::PressKey(list, Qt::Key_O, QStringLiteral("O"));
    // Change leaves both the report and the list for the entry screen, so nothing is asked about
    // remarks or printing.
    test::WhenModal<BankrecrepScreen>([&](BankrecrepScreen* rep) { Click(rep, "cmdChange"); });
    Click(out, "cmdOk");
  });
  Click(screen.get(), "cmdOk");
  ASSERT_TRUE(screen->isVisible());
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
  // The count of typed keys starts again at 0 for the new pass.
  EXPECT_EQ(book.keysTyped, 0);

  // Second pass, the same day: add check 77 of 20.00 by hand.
  Lines afterAdding;
  std::string amountShown;
  bool frameShown = false;
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    // Yes to the question opens the frame for entering a check instead of going on to the report.
    Click(out, "cmdOk");
    frameShown = Child<QGroupBox>(out, "Frame1")->isVisible();
    EXPECT_EQ(FocusName(out), "txtCheck");
    test::TypeText(out, "77");
    test::PressEnter(out);
    // The point is inserted as on the entry screen, 2000 becoming 20.00, and Enter then puts the
    // focus on the frame's own OK.
    test::TypeText(out, "2000");
    test::PressEnter(out);
    amountShown = Text(out, "txtAmount");
    EXPECT_EQ(FocusName(out), "cmdOk2");
    test::PressEnter(out);  // Enter on the focused OK
    afterAdding = out->ListLines();
    test::SaveScreenshots(*out, "outchecks");
    // The number box is empty and has the focus again, ready for another check.
    EXPECT_EQ(Text(out, "txtCheck"), "");
    EXPECT_EQ(FocusName(out), "txtCheck");
    // The frame's cmdExit goes on to the report, so the report's handler has to be in place before
    // that click.
    test::WhenModal<BankrecrepScreen>([&](BankrecrepScreen* rep) { Click(rep, "cmdChange"); });
    Click(out, "cmdExit");
  });
  Click(screen.get(), "cmdOk");
  EXPECT_TRUE(frameShown);
  EXPECT_EQ(amountShown, "20.00");
  // The new check comes in already marked and stands ahead of the checks taken from the checkbook.
  // 102 keeps its mark from the first pass.
  EXPECT_EQ(afterAdding, (Lines{"77          20.00     O", "101        150.00     ", "102         55.00     O"}));

  // Third pass: the hand-added check and both marks are still there.
  Lines third;
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    third = out->ListLines();
    test::WhenModal<BankrecrepScreen>([&](BankrecrepScreen* rep) {
      // Checks 77 and 102 are marked: 20.00 + 55.00 = 75.00.
      EXPECT_EQ(rep->lines()[4], "      Less outstanding checks       -   75.00");
      rep->reject();  // the close box: back to the list
    });
    Click(out, "cmdOk");
    // Closing the report went back to the list, which is still open. Unless it is closed too, the
    // click on the entry screen's OK does not return.
    out->reject();  // the close box: back to the entry screen
  });
  Click(screen.get(), "cmdOk");
  EXPECT_EQ(third, afterAdding);
  EXPECT_TRUE(screen->isVisible());
  test::PressSpecial(screen.get(), Qt::Key_Escape);
  EXPECT_FALSE(screen->isVisible());
}

TEST_F(ReconScreensTest, HelpOfAReportOutOfBalanceIsTopic12WhenTheCheckbookShowsMore) {
  Open();
  Type("15");
  Enter();
  Type("98000");  // 980.00 against a checkbook of 1000.00
  // No check gets marked and no deposit or charge is entered, so the adjusted balance stays 980.00
  // and the difference is 980.00 - 1000.00 = -20.00.
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No);
  int topic = 0;
  bool helpVisible = false;
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    test::WhenModal<BankrecrepScreen>([&](BankrecrepScreen* rep) {
      helpVisible = Child<QPushButton>(rep, "cmdHelp")->isVisible();
      EXPECT_FALSE(Child<QLabel>(rep, "Label1")->isVisible());
      // Help opens above the list and the report. Its handler notes the topic and closes it, which
      // lets the click on Help return.
      test::WhenModal<HelpScreen>([&](HelpScreen* help) {
        topic = help->topic();
        help->accept();
      });
      Click(rep, "cmdHelp");
      EXPECT_EQ(FocusName(rep), "cmdOk");
      Click(rep, "cmdChange");  // back to the entry screen
    });
    Click(out, "cmdOk");
  });
  Click(screen.get(), "cmdOk");
  EXPECT_TRUE(helpVisible);
  EXPECT_EQ(topic, 12);
  // The book keeps the topic after help has closed.
  EXPECT_EQ(book.helpTopic, 12);
}

TEST_F(ReconScreensTest, RemarksAreAskedForAndPrinted) {
  Open();
  TypeStatement();
  // Nothing is marked in this pass, so the report is out by 1205.00 - 1000.00 = 205.00. OK leads
  // on to the remarks and the printing all the same.
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No)
      .ExpectMessage("Add remarks?", Answer::Yes)
      .ExpectMessage("Print on Printer?", Answer::Yes)
      .ExpectMessage("Another Bank Reconciliation?", Answer::Yes);
  bool remarksShown = false;
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    test::WhenModal<BankrecrepScreen>([&](BankrecrepScreen* rep) {
      // After Yes to the remarks the report stays open and shows its text box; cmdExit then goes
      // on to the question about printing.
      Click(rep, "cmdOk");
      remarksShown = Child<QPlainTextEdit>(rep, "txtRemarks")->isVisible() &&
                     Child<QLabel>(rep, "lblRemarks")->isVisible() && Child<QPushButton>(rep, "cmdExit")->isVisible();
      EXPECT_EQ(FocusName(rep), "txtRemarks");
      Child<QPlainTextEdit>(rep, "txtRemarks")->setPlainText("Two checks\nstill out");
      Click(rep, "cmdExit");
    });
    Click(out, "cmdOk");
  });
  Click(screen.get(), "cmdOk");
  EXPECT_TRUE(remarksShown);
  EXPECT_TRUE(screen->isVisible());  // another pass
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
  ASSERT_EQ(printing.jobs().size(), 1u);
  const Lines page = printing.jobs()[0]->Texts(0);
  // Five heading lines, the bank balance and seven lines of figures come first, 5 + 1 + 7 = 13, so
  // the remarks block starts at index 13.
  EXPECT_EQ(Lines(page.begin() + 13, page.begin() + 17),
            (Lines{"", "     Remarks:", "     Two checks", "     still out"}));
}

// The mouse, the access key, Esc and the close box all leave the box being
// typed in.
TEST_F(ReconScreensTest, CancelKeepsTheDayAndBankBalanceForTheNextOpening) {
  // The functions capture by reference and look at screen when they are called, so one list serves
  // for each new screen that Open makes.
  const std::vector<std::function<void()>> cancels = {
      [&] { Click(screen.get(), "cmdCancel"); },
      [&] {
        // The access key's click comes after the button's short press.
        QTest::keyClick(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isVisible(); }, 2000));
      },
      [&] { test::PressSpecial(screen.get(), Qt::Key_Escape); },
      [&] { EXPECT_TRUE(test::CloseScreen(*screen, test::CloseWay::kCloseBox)); },
  };
  for (std::size_t way = 0; way < cancels.size(); ++way) {
    // Each way starts from a fresh book. It is assigned in place, so the object keeps its address
    // and references to it stay valid.
    book = Book{};
    book.SetCurMmyy("0302");
    book.ResetTransactions(150);
    Open();
    Type("15");
    Enter();
    Type("100000");
    Enter();
    Type("200");
    Enter();
    // The charges box still has the focus and its plain 500 when the screen is left.
    Type("500");
    cancels[way]();
    EXPECT_FALSE(screen->isVisible()) << way;
    // The entry is taken into the book although the screen was cancelled, with its point inserted.
    EXPECT_EQ(book.chargesText, "5.00") << way;
    Open();
    EXPECT_EQ(Text(screen.get(), "txtDate"), "15") << way;
    EXPECT_EQ(Text(screen.get(), "txtBankbal"), "1000.00") << way;
    // Only the day and the bank balance come back; the deposits box opens empty although 2.00 was
    // entered, and so does the charges box.
    EXPECT_EQ(Text(screen.get(), "txtNobank"), "") << way;
    EXPECT_EQ(Text(screen.get(), "txtNocheckbook"), "") << way;
    screen->reject();
  }
}

TEST_F(ReconScreensTest, HelpOfTheEntryScreenIsTopic9) {
  Open();
  int topic = 0;
  test::WhenModal<HelpScreen>([&](HelpScreen* help) {
    topic = help->topic();
    help->accept();
  });
  Click(screen.get(), "cmdHelp");
  EXPECT_EQ(topic, 9);
  // Closing help gives the focus back to the box that had it.
  EXPECT_EQ(FocusName(screen.get()), "txtDate");
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST_F(ReconScreensTest, TheMenuCommandOpensTheScreenAndLeavesNoMarkBehind) {
  // The closing day is already in the book, so clicking Help leaves the day box without a change.
  book.closingDay = 15;
  book.prevOutMmyy = "0202";
  book.reconMmyy = "0302";
  bool opened = false;
  // BankrecCommand returns only when its screen has closed, so the handlers carry the whole
  // course. The first one clicks Help; help's handler checks the mark, closes help and sets up the
  // Cancel that ends the screen.
  test::WhenModal<BankreconScreen>([&](BankreconScreen* s) {
    opened = true;
    s->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(s));
    Click(s, "cmdHelp");  // leaving the unchanged day marks it (uiState 2)...
  });
  test::WhenModal<HelpScreen>([&](HelpScreen* help) {
    EXPECT_EQ(book.uiState, 2);
    help->accept();
    test::WhenModal<BankreconScreen>([&](BankreconScreen* s) { Click(s, "cmdCancel"); });
  });
  BankrecCommand(ctx, nullptr);
  EXPECT_TRUE(opened);
  EXPECT_EQ(book.uiState, 0);  // ...which the main window does not get
  EXPECT_EQ(book.closingDay, 15);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// Starts from a ready check list instead of a pass through the entry screen. Entry 2 has no number
// and is not listed, so rows 0 and 1 stand for entries 1 and 3: a row number cannot simply be
// raised by one to find its entry.
class OutchecksScreenTest : public ReconScreensTest {
 protected:
  OutchecksScreenTest() {
    ResetCheckList(book);
    AppendCheck(book, "101", M("150"));
    AppendCheck(book, "", M("9"));  // not a check: not listed, keeps its place
    AppendCheck(book, "102", M("55"), "O");
  }
};

TEST_F(OutchecksScreenTest, OAndSpaceToggleTheSelectedLineAndMoveOn) {
  OutchecksScreen out(ctx);
  out.show();
  EXPECT_EQ(out.windowTitle(), QStringLiteral("Outsanding Checks"));
  auto* list = Child<QListWidget>(&out, "List1");
  EXPECT_EQ(out.ListLines(), (Lines{"101        150.00     ", "102         55.00     O"}));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_FALSE(Child<QGroupBox>(&out, "Frame1")->isVisible());
  test::PressKey(list, Qt::Key_X, QStringLiteral("x"));  // other keys do nothing here
  EXPECT_EQ(list->currentRow(), 0);
  test::PressKey(list, Qt::Key_O, QStringLiteral("O"));
  EXPECT_EQ(list->currentRow(), 1);
  test::PressKey(list, Qt::Key_Space, QStringLiteral(" "));  // the last line: the selection stays
  EXPECT_EQ(list->currentRow(), 1);
  // Each key turned its line's mark over, so 101 gained one and 102 lost the one it had.
  EXPECT_EQ(out.ListLines(), (Lines{"101        150.00     O", "102         55.00     "}));
  EXPECT_EQ(book.outStatus[1], "O");
  // Row 1 is entry 3 of the book, beyond the entry without a number.
  EXPECT_EQ(book.outStatus[3], "");
  list->setCurrentRow(0);
  test::PressKey(list, Qt::Key_O, QStringLiteral("o"));
  EXPECT_EQ(out.ListLines()[0], "101        150.00     ");
  EXPECT_EQ(book.outStatus[1], "");
}

TEST_F(OutchecksScreenTest, TheHeadingAndInstructionsAreReadAndAMarkIsACheckedState) {
  OutchecksScreen out(ctx);
  out.show();
  EXPECT_EQ(test::ReadingFaults(&out), QStringList());
  auto* list = Child<QListWidget>(&out, "List1");
  EXPECT_TRUE(test::ReadAs(list).contains("Check# Amount Status")) << test::ReadAs(list).toStdString();
  // simplified() turns line breaks and runs of blanks into single blanks, the form in which the
  // hint is looked for in the text read out.
  EXPECT_TRUE(test::ReadAs(list).contains(QString::fromLatin1(kOutchecksHint1).simplified()));
  // The marks are read through Qt's accessibility table, as a screen reader would get them. The
  // pointer is null for a widget without a table, hence the assert before it is used.
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_NE(table, nullptr);
  // Asks for the cell anew on each call, so the answer is current after the keys as well.
  auto checked = [&](int row) { return table->cellAt(row, 0)->state().checked != 0; };
  EXPECT_FALSE(checked(0));
  EXPECT_TRUE(checked(1));
  test::PressKey(list, Qt::Key_O, QStringLiteral("O"));
  test::PressKey(list, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(out.ListLines(), (Lines{"101        150.00     O", "102         55.00     "}));
  EXPECT_TRUE(checked(0));
  EXPECT_FALSE(checked(1));
}

TEST_F(OutchecksScreenTest, EnterInTheListPressesTheDefaultOk) {
  book.uiState = 2;  // a second pass: OK asks first
  OutchecksScreen out(ctx);
  out.show();
  auto* list = Child<QListWidget>(&out, "List1");
  ASSERT_TRUE(Child<QPushButton>(&out, "cmdOk")->isDefault());
  list->setFocus();
  prompter.ExpectMessage("Add more outstanding checks?", Answer::Yes);
  // That the frame appears shows that Return reached OK from the list, since the frame opens on
  // the Yes to OK's question.
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(Child<QGroupBox>(&out, "Frame1")->isVisible());
  EXPECT_EQ(FocusName(&out), "txtCheck");
  // Enter marks nothing.
  EXPECT_EQ(out.ListLines(), (Lines{"101        150.00     ", "102         55.00     O"}));
}

// Esc and the close box of the check list and of the report go back to the
// screen that opened them, the marks as they are and nothing written; the
// report's Change goes back to the entry screen.
TEST_F(OutchecksScreenTest, EachWayOutOfTheCheckListAndTheReportGoesBack) {
  using test::CloseWay;
  // A way out of one of the two screens with the result it must give: kReconBack for a step back
  // to the opener, kReconAgain for a return to the entry screen.
  struct Case {
    bool report;  // else the check list
    test::CloseCase close;
  };
  const Case cases[] = {
      {false, {CloseWay::kEsc, "", kReconBack}},
      {false, {CloseWay::kCloseBox, "", kReconBack}},
      {true, {CloseWay::kCommand, "cmdChange", kReconAgain}},
      {true, {CloseWay::kEsc, "", kReconBack}},
      {true, {CloseWay::kCloseBox, "", kReconBack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report ? "Bankrecrep " : "Outchecks ") + test::CloseCaseName(c.close));
    // Both screens are dialogs, so one pointer to the base lets the same checks serve for either.
    std::unique_ptr<QDialog> screen;
    if (c.report) screen = std::make_unique<BankrecrepScreen>(ctx);
    else screen = std::make_unique<OutchecksScreen>(ctx);
    test::ExpectCloses(*screen, c.close);
    // The cases share one book, so a mark or a state changed by one way out would carry over into
    // the next.
    EXPECT_EQ(book.uiState, kUiIdle);
    EXPECT_EQ(book.outCount, 3);
    EXPECT_EQ(book.outStatus[3], "O");
    // A finished pass writes its checks to a file named like outc0302.dat, so a name starting with
    // outc would mean that something was written.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(entry.path().filename().string().substr(0, 4), "outc") << entry.path();
  }
}

TEST_F(OutchecksScreenTest, HelpShowsTopic10AndTheFramesHelpTopic11) {
  // State 2 makes OK ask about more checks, and Yes to that is the way to the frame and its own
  // Help.
  book.uiState = 2;
  OutchecksScreen out(ctx);
  out.show();
  std::vector<int> topics;
  // Prepares for one help screen. It is called before each click on Help, because the click does
  // not return until help has closed.
  auto answer = [&] {
    test::WhenModal<HelpScreen>([&](HelpScreen* help) {
      topics.push_back(help->topic());
      help->accept();
    });
  };
  answer();
  Child<QPushButton>(&out, "cmdHelp")->click();
  EXPECT_EQ(FocusName(&out), "List1");
  prompter.ExpectMessage("Add more outstanding checks?", Answer::Yes);
  Child<QPushButton>(&out, "cmdOk")->click();
  answer();
  Child<QPushButton>(&out, "cmdHelp2")->click();
  EXPECT_EQ(FocusName(&out), "txtCheck");
  EXPECT_EQ(topics, (std::vector<int>{10, 11}));
  // An empty check number or amount only takes the focus to its box.
  Child<QPushButton>(&out, "cmdOk2")->click();
  EXPECT_EQ(FocusName(&out), "txtCheck");
  Child<QLineEdit>(&out, "txtCheck")->setText("88");
  Child<QPushButton>(&out, "cmdOk2")->click();
  EXPECT_EQ(FocusName(&out), "txtAmount");
  // Neither try added an entry: the first lacked the number, the second the amount.
  EXPECT_EQ(book.outCount, 3);
}

}  // namespace
}  // namespace pw
