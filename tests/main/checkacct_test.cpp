// The account screen: its fields and keys, the balance only in the first
// month, the correction of the balance from the Options menu, and what its
// closing leaves in transDirty.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "codes/screenkeys.h"
#include "core/amounts.h"
#include "main/checkacctscreen.h"
#include "support/testsupport.h"
#include "support/widgets.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::Child;
using test::FocusName;

using test::GTestPrompter;

// Drives the account screen with simulated keys and clicks, then checks both what its widgets show
// and what the shared book holds afterwards. Each test prepares the book first and builds the
// screen from it, so the order matters. Typing marks the book unsaved at once, OK copies the
// fields into the book, and Cancel leaves the account as it was. With menu command 17, OK after a
// change also asks whether to save, and the tests queue the expected messages and their answers
// before the click that raises them.
Currency M(const char* text) { return AmountValue(text); }

// Each test starts in January 2002 with a named account. As monthSeq is 1, the balance field is
// shown unless a test moves to a later month.
class CheckacctTest : public test::ScreenTest {
 protected:
  CheckacctTest() {
    clock.Set(Today{1, 2002});
    book.SetCurMmyy("0102");
    book.ResetTransactions(150);
    book.monthSeq = 1;
    book.acctName = "Home";
    book.bankName = "First Bank";
    book.acctNumber = "12-345";
  }

  // The Options menu's Checkbook Balance with this balance and January's
  // beginning balance.
  void FromTheOptionsMenu(const char* balance, const char* januaryBeginning) {
    book.menuCmd = 17;
    // The old balance matters as well as the new one: on this route OK moves the beginning balance
    // by the difference. monthBegBal is indexed by calendar month, so 1 is January.
    book.checkbookBal = M(balance);
    book.monthBegBal[1] = M(januaryBeginning);
  }
  // Gives the field's text as Latin-1, one byte per character, so an expected value beyond ASCII
  // must be written that way and not as UTF-8.
  static std::string Text(QWidget& screen, const char* name) {
    return Child<QLineEdit>(screen, name)->text().toLatin1().toStdString();
  }
};

TEST_F(CheckacctTest, ShowsTheAccountAndTheBalanceInTheFirstMonth) {
  book.checkbookBal = M("1250.5");
  CheckacctScreen screen(ctx);
  screen.show();
  EXPECT_EQ(screen.objectName(), QStringLiteral("Checkacct"));
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Create/Verify Checking Account"));
  EXPECT_EQ(Text(screen, "txtNameacct"), "Home");
  EXPECT_EQ(Text(screen, "txtBank"), "First Bank");
  EXPECT_EQ(Text(screen, "txtAcct"), "12-345");
  EXPECT_EQ(Text(screen, "txtBal"), "1250.50");
  // isVisible() is true only once the window itself is shown, so these checks need the show()
  // above.
  EXPECT_TRUE(Child<QLineEdit>(screen, "txtBal")->isVisible());
  // Label5 is the warning about changing the balance. It stays hidden here because the screen was
  // not opened through the Options menu.
  EXPECT_FALSE(Child<QLabel>(screen, "Label5")->isVisible());
  EXPECT_EQ(Child<QLabel>(screen, "Label1")->text(), QStringLiteral("Name of Account:"));
  EXPECT_EQ(Child<QLabel>(screen, "Label2")->text(), QStringLiteral("Name of Bank:"));
  EXPECT_EQ(Child<QLabel>(screen, "Label3")->text(), QStringLiteral("Account Number:"));
  EXPECT_EQ(Child<QLabel>(screen, "Label4")->text(), QStringLiteral("Checkbook Balance:"));
  EXPECT_EQ(Child<QPushButton>(screen, "cmdOk")->text(), QStringLiteral("&OK"));
  EXPECT_EQ(Child<QPushButton>(screen, "cmdCancel")->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(FocusName(screen), "txtNameacct");
  test::SaveScreenshots(screen, "checkacct-setup");
  screen.hide();
}

TEST_F(CheckacctTest, AZeroBalanceShowsAnEmptyField) {
  // The text is filled in while the screen is built, so this test needs no show().
  CheckacctScreen screen(ctx);
  EXPECT_EQ(Text(screen, "txtBal"), "");
}

TEST_F(CheckacctTest, TypedBalanceGetsItsDecimalPointOnEnter) {
  CheckacctScreen screen(ctx);
  screen.show();
  // Three Enters go from the name through the bank and the number to the balance. The assertion
  // then stops the test if the digits would land in another field.
  test::PressEnter(&screen);
  test::PressEnter(&screen);
  test::PressEnter(&screen);
  ASSERT_EQ(FocusName(screen), "txtBal");
  test::TypeText(&screen, "15000");
  EXPECT_EQ(Text(screen, "txtBal"), "15000");
  test::PressEnter(&screen);
  // Digits without a separator are read as hundredths when Enter leaves the field: 15000 becomes
  // 150.00.
  EXPECT_EQ(Text(screen, "txtBal"), "150.00");
  EXPECT_EQ(FocusName(screen), "cmdOk");
  EXPECT_TRUE(book.transDirty);
  test::PressEnter(&screen);  // Enter on OK presses it
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_EQ(book.checkbookBal, M("150"));
  // Outside the Options menu the beginning balance is set equal to the entered balance, not moved
  // by a difference.
  EXPECT_EQ(book.monthBegBal[1], M("150"));
  EXPECT_EQ(book.uiState, 0);
  EXPECT_TRUE(book.transDirty);  // the set-up's save prompt comes later
}

TEST_F(CheckacctTest, TheBalanceFieldTakesOnlyAmountKeys) {
  CheckacctScreen screen(ctx);
  screen.show();
  Child<QLineEdit>(screen, "txtBal")->setFocus();
  test::TypeText(&screen, "x1a2.b5-");
  // The letters x, a and b are dropped, while the digits, the point and the minus after them stay.
  EXPECT_EQ(Text(screen, "txtBal"), "12.5-");
}

// A keypad's comma is the decimal point; a second separator beeps.
TEST_F(CheckacctTest, ACommaInTheBalanceIsTheDecimalPoint) {
  CheckacctScreen screen(ctx);
  screen.show();
  Child<QLineEdit>(screen, "txtBal")->setFocus();
  test::TypeText(&screen, "12,5,");
  EXPECT_EQ(Text(screen, "txtBal"), "12.5");
  EXPECT_EQ(prompter.beeps(), 1);
  test::PressEnter(&screen);
  // The text already has a separator, so Enter only fills up the decimals and does not take the
  // last two digits as hundredths.
  EXPECT_EQ(Text(screen, "txtBal"), "12.50");
  test::PressEnter(&screen);
  EXPECT_EQ(book.checkbookBal, M("12.50"));
}

TEST_F(CheckacctTest, TheFirstKeyReplacesTheTextRightOrEndEditIt) {
  CheckacctScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "Ho");
  EXPECT_EQ(Text(screen, "txtNameacct"), "Ho");
  test::PressEnter(&screen);
  // End comes before any typing, so the next key adds to First Bank instead of replacing it.
  test::PressSpecial(&screen, Qt::Key_End);
  test::TypeText(&screen, " Ltd");
  EXPECT_EQ(Text(screen, "txtBank"), "First Bank Ltd");
  test::PressEnter(&screen);
  test::TypeText(&screen, "9");
  EXPECT_EQ(Text(screen, "txtAcct"), "9");
  // a double quote is never typed
  test::TypeText(&screen, "\"8");
  EXPECT_EQ(Text(screen, "txtAcct"), "98");
}

TEST_F(CheckacctTest, UpAndDownWalkTheFields) {
  CheckacctScreen screen(ctx);
  screen.show();
  test::PressSpecial(&screen, Qt::Key_Up);
  EXPECT_EQ(FocusName(screen), "txtNameacct");
  const std::vector<std::string> down = {"txtBank", "txtAcct", "txtBal", "cmdOk"};
  for (const std::string& name : down) {
    test::PressSpecial(&screen, Qt::Key_Down);
    EXPECT_EQ(FocusName(screen), name);
    // Stops at the balance so that keysTyped can be set before the step to OK.
    if (name == "txtBal") break;
  }
  // A non-zero count shows which moves reset it: Down from the balance keeps the 5, Up sets it to
  // 0.
  book.keysTyped = 5;
  test::PressSpecial(&screen, Qt::Key_Down);  // from the balance: no reset
  EXPECT_EQ(FocusName(screen), "cmdOk");
  EXPECT_EQ(book.keysTyped, 5);
  Child<QLineEdit>(screen, "txtBal")->setFocus();
  test::PressSpecial(&screen, Qt::Key_Up);
  EXPECT_EQ(FocusName(screen), "txtAcct");
  EXPECT_EQ(book.keysTyped, 0);
  test::PressSpecial(&screen, Qt::Key_Up);
  EXPECT_EQ(FocusName(screen), "txtBank");
  test::PressSpecial(&screen, Qt::Key_Up);
  EXPECT_EQ(FocusName(screen), "txtNameacct");
}

TEST_F(CheckacctTest, LaterMonthsShowNoBalanceAndEnterInTheNumberGoesToOk) {
  book.SetCurMmyy("0302");
  book.monthSeq = 2;
  book.checkbookBal = M("900");
  CheckacctScreen screen(ctx);
  screen.show();
  EXPECT_FALSE(Child<QLineEdit>(screen, "txtBal")->isVisible());
  EXPECT_FALSE(Child<QLabel>(screen, "Label4")->isVisible());
  EXPECT_FALSE(Child<QLabel>(screen, "Label5")->isVisible());
  test::PressEnter(&screen);
  test::PressEnter(&screen);
  ASSERT_EQ(FocusName(screen), "txtAcct");
  // With the balance hidden, Enter in the number field skips it and goes straight to OK.
  test::PressEnter(&screen);
  EXPECT_EQ(FocusName(screen), "cmdOk");
  test::SaveScreenshots(screen, "checkacct-latermonth");
  Child<QPushButton>(screen, "cmdOk")->click();
  // In a later month OK leaves both amounts alone: the 900 stays and March's beginning balance
  // remains zero.
  EXPECT_EQ(book.checkbookBal, M("900"));
  EXPECT_EQ(book.monthBegBal[3], M("0"));
}

TEST_F(CheckacctTest, CorrectingJanuarysBalanceFromTheOptionsMenuMovesItsBeginningBalance) {
  FromTheOptionsMenu("100", "80");
  CheckacctScreen screen(ctx);
  screen.show();
  EXPECT_TRUE(Child<QLabel>(screen, "Label5")->isVisible());
  EXPECT_EQ(Child<QLabel>(screen, "Label5")->text(),
            QStringLiteral("Changes to the Checkbook Balance should only be needed if the beginning balance or the "
                           "balance at the start of the year is incorrect."));
  EXPECT_EQ(Text(screen, "txtBal"), "100.00");
  test::SaveScreenshots(screen, "checkacct-options");
  Child<QLineEdit>(screen, "txtBal")->setFocus();
  book.keysTyped = 0;
  test::TypeText(&screen, "15000");
  test::PressEnter(&screen);
  ASSERT_EQ(Text(screen, "txtBal"), "150.00");
  prompter.ExpectMessage("Save changes to Options now?", Answer::No, Buttons::YesNo, Icon::Question, "");
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(book.checkbookBal, M("150"));
  // The balance rose from 100 to 150, so January's 80 rises by the same 50 to 130.
  EXPECT_EQ(book.monthBegBal[1], M("130"));  // raised by 50.00
  EXPECT_TRUE(book.transDirty);              // not saved: still to be saved
}

TEST_F(CheckacctTest, FromTheOptionsMenuWithNothingTypedOkAsksNothing) {
  FromTheOptionsMenu("100", "100");
  CheckacctScreen screen(ctx);
  screen.show();
  // No message is queued: nothing was typed, so OK has no change to ask about.
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(book.monthBegBal[1], M("100"));
  EXPECT_FALSE(book.transDirty);
}

TEST_F(CheckacctTest, SavingFromTheOptionsMenuClearsTheFlagOnlyWhenTheSaveWorked) {
  book.menuCmd = 17;
  test::SetCodeTable(book, {}, {});
  {
    CheckacctScreen screen(ctx);
    screen.show();
    test::TypeText(&screen, "Cottage");
    prompter.ExpectMessage("Save changes to Options now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
    Child<QPushButton>(screen, "cmdOk")->click();
    EXPECT_FALSE(book.transDirty);
    EXPECT_EQ(test::ReadBytes(dir / "0102.dat"), "150,1,0,\"Cottage\",\"First Bank\",\"12-345\"\r\n");
  }
  // A save that fails leaves the changes marked unsaved.
  test::FaultyFileStore faulty(files);
  faulty.FailWrites("PW02.dat", FileStatus::DiskFull);
  // Shares the book and the prompter with the fixture's context; only the file store differs, and
  // it fails on the year file.
  AppContext failing{book, prompter, faulty, clock, printing};
  CheckacctScreen screen(failing);
  screen.show();
  test::TypeText(&screen, "Flat");
  prompter.ExpectMessage("Save changes to Options now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel);
  Child<QPushButton>(screen, "cmdOk")->click();
  // OK changes the book before the save is tried, so the new name stays even though the disk
  // refused it.
  EXPECT_EQ(book.acctName, "Flat");
  EXPECT_TRUE(book.transDirty);
}

// Ten transactions entered and not saved; the user looks at the account from
// the Options menu, types, and cancels: the transactions are still unsaved.
TEST_F(CheckacctTest, CancelNeverDropsUnsavedTransactions) {
  // Transactions are numbered from 1, so the loop fills places 1 to 10 to match trCount.
  for (int r = 1; r <= 10; ++r) book.tr[static_cast<std::size_t>(r)] = Transaction{5, 1, 0, "Shop", "", M("10"), {}, ""};
  book.trCount = 10;
  book.transDirty = true;
  book.menuCmd = 17;
  {
    CheckacctScreen screen(ctx);
    screen.show();
    test::TypeText(&screen, "Other name");
    // Typing set the flag too, so Cancel has to bring back its value from before the screen
    // opened; simply clearing it would lose track of the ten transactions.
    Child<QPushButton>(screen, "cmdCancel")->click();
    EXPECT_EQ(screen.result(), QDialog::Rejected);
  }
  EXPECT_EQ(book.acctName, "Home");
  EXPECT_TRUE(book.transDirty);
  {
    CheckacctScreen screen(ctx);
    screen.show();
    // Escape, and closing the window below, must keep the flag just as the Cancel button does.
    test::PressKey(screen.focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
  }
  EXPECT_TRUE(book.transDirty);
  {
    CheckacctScreen screen(ctx);
    screen.show();
    screen.close();
    EXPECT_EQ(screen.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(book.transDirty);
}

TEST_F(CheckacctTest, CancelAfterTypingLeavesACleanBookClean) {
  CheckacctScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "Other");
  EXPECT_TRUE(book.transDirty);
  Child<QPushButton>(screen, "cmdCancel")->click();
  // The same rule from the other side: the flag was false before the typing, so Cancel returns it
  // to false.
  EXPECT_FALSE(book.transDirty);
  EXPECT_EQ(book.acctName, "Home");
}

}  // namespace
}  // namespace pw
