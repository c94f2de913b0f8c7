// The reconciliation's Statement... button: the statement's closing balance
// proposed as the bank balance, the check list marked from its paid checks.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/amounts.h"
#include "import/importscreen.h"
#include "platform/qt/qttestapp.h"
#include "reconcile/bankreconscreen.h"
#include "reconcile/outchecksscreen.h"
#include "reconcile/reconbook.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

// The values are tied to the fixture's checks. Check 101 is paid at the 150.00 the checkbook
// holds, and check 102 at 55.50 against 55.00, which is the one difference the first test expects.
// The balance is dated on the 15th, the same day that test types, so it is proposed as it stands.
const char* const kStatement =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
    "<BANKACCTFROM><ACCTID>12345<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20020305<TRNAMT>-150.00<CHECKNUM>101<NAME>Check 101</STMTTRN>\n"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20020312<TRNAMT>-55.50<CHECKNUM>102<NAME>Check 102</STMTTRN>\n"
    "</BANKTRANLIST>\n<LEDGERBAL><BALAMT>1045.00<DTASOF>20020315</LEDGERBAL>\n</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// Each test starts from four checkbook rows, given as day, check number and amount. Check 103 of
// the 20th lies past the closing day 15 used in the first test, and check 104 appears in no
// statement row.
class ReconButtonTest : public test::ReconcileBookTest {
 protected:
  ReconButtonTest() : ReconcileBookTest("1205") {
    Row(3, "101", "150");
    Row(10, "102", "55");
    Row(12, "104", "10");
    Row(20, "103", "99");
  }
  // Writes the bytes as march.ofx and has the screen's file question answered with that path. The
  // lambda holds its own copy of path, because it is called after this method has returned. The
  // name matters too: the expected messages quote it.
  void Choose(const std::string& bytes) {
    const std::string path = (dir / "march.ofx").string();
    test::WriteBytes(path, bytes);
    ctx.chooseStatement = [path](QWidget*) { return path; };
  }
};

TEST_F(ReconButtonTest, ProposesTheBalanceAndMarksTheChecks) {
  Choose(kStatement);
  BankreconScreen screen(ctx);
  screen.show();
  // The keys below go to the focus widget, so the window has to be active before they are sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QTest::keyClicks(screen.focusWidget(), "15");  // the day typed, then the button: one pass, no second
  screen.findChild<QPushButton*>("cmdStatement")->click();
  EXPECT_EQ(screen.findChild<QLineEdit*>("txtBankbal")->text(), "1045.00");
  EXPECT_EQ(screen.focusWidget()->objectName(), "txtBankbal");
  // The answers are queued before cmdOk is clicked, since the questions come up during that click
  // and in this order.
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No)
      .ExpectMessage("march.ofx pays these checks with another amount; they are not marked:\n\n"
                     "Check 102: 55.00 in the checkbook, 55.50 on the statement.",
                     Answer::Ok, Buttons::Ok, Icon::Information);
  Lines listed;
  // This has to be set up before the click as well. The list is read and the dialog rejected while
  // cmdOk is still being handled, which lets click() return with listed filled.
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    listed = out->ListLines();
    out->reject();
  });
  screen.findChild<QPushButton*>("cmdOk")->click();
  // Check 102 differs by 0.50, so it gets no O: it is reported in the message instead. Check 104
  // is unpaid and gets the O, and check 103 is not listed because the 20th is after the 15th.
  EXPECT_EQ(listed, (Lines{"101        150.00     ", "102         55.00     ", "104         10.00     O"}));
  EXPECT_EQ(book.bankBalText, "1045.00");
}

// A March statement that runs to April 1: its balance of April 1 less the
// April check is the bank's balance at March 31, and that check, written in
// March, stays outstanding.
TEST_F(ReconButtonTest, AStatementPastTheClosingDayProposesTheBalanceOfTheDay) {
  // The book's month must be the March 2026 of past-closing.ofx, as closing day and statement
  // dates are compared as full dates.
  book.SetCurMmyy("0326");
  // Drops the fixture's rows, so that the check list holds just the two checks written next.
  book.trCount = 0;
  Row(3, "101", "150");
  Row(28, "103", "95");
  const std::string path = test::TestData("import/past-closing.ofx").string();
  ctx.chooseStatement = [path](QWidget*) { return path; };
  BankreconScreen screen(ctx);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  auto* bankBal = screen.findChild<QLineEdit*>("txtBankbal");
  screen.findChild<QPushButton*>("cmdStatement")->click();
  EXPECT_EQ(bankBal->text(), "");  // no closing day yet: proposed once there is one
  ASSERT_EQ(screen.focusWidget()->objectName(), "txtDate");
  QTest::keyClicks(screen.focusWidget(), "31");
  QTest::keyClick(screen.focusWidget(), Qt::Key_Return);
  // The file's balance is 810.00 on April 1. Check 103 took 95.00 out that day, after the close,
  // so it is added back: 810.00 + 95.00 = 905.00.
  EXPECT_EQ(bankBal->text(), "905.00");
  EXPECT_EQ(book.bankBalText, "905.00");
  // Another day: the balance of that day replaces the one proposed.
  auto* day = screen.findChild<QLineEdit*>("txtDate");
  day->setFocus();
  day->selectAll();
  QTest::keyClicks(day, "29");
  QTest::keyClick(day, Qt::Key_Return);
  // With the 29th as closing day the March 30 payment of 40.00 is taken back too: 810.00 + 95.00 +
  // 40.00 = 945.00.
  EXPECT_EQ(bankBal->text(), "945.00");
  day->setFocus();
  day->selectAll();
  QTest::keyClicks(day, "31");
  QTest::keyClick(day, Qt::Key_Return);
  // Going back to the 31st gives 905.00 again, so the corrections of successive days do not pile
  // up on one another.
  EXPECT_EQ(bankBal->text(), "905.00");
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No);
  Lines listed;
  test::WhenModal<OutchecksScreen>([&](OutchecksScreen* out) {
    listed = out->ListLines();
    out->reject();
  });
  screen.findChild<QPushButton*>("cmdOk")->click();
  // Check 103 agrees in number and amount but was paid on April 1, after the closing day, and so
  // keeps its O.
  EXPECT_EQ(listed, (Lines{"101        150.00     ", "103         95.00     O"}));
}

// Rows after the balance date can't be known from the file, so a balance of April 1 can't be
// carried forward to April 30. The screen says so and leaves the field empty.
TEST_F(ReconButtonTest, ABalanceOfAnEarlierDayIsNotProposed) {
  book.SetCurMmyy("0426");
  book.trCount = 0;
  Row(3, "101", "150");
  const std::string path = test::TestData("import/past-closing.ofx").string();
  ctx.chooseStatement = [path](QWidget*) { return path; };
  BankreconScreen screen(ctx);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QTest::keyClicks(screen.focusWidget(), "30");
  prompter.ExpectMessage(
      "The balance of past-closing.ofx is of 4/1/2026, before the closing day 4/30/2026; no bank balance is proposed.",
      Answer::Ok, Buttons::Ok, Icon::Information);
  screen.findChild<QPushButton*>("cmdStatement")->click();
  EXPECT_EQ(screen.findChild<QLineEdit*>("txtBankbal")->text(), "");
}

TEST_F(ReconButtonTest, AStatementOfAnotherAccountChangesNothing) {
  std::string other = kStatement;
  // The new number has five digits like the old one, so nothing but the account changes. If the
  // old number were not in the text, replace would throw.
  other.replace(other.find("12345"), 5, "99999");
  Choose(other);
  BankreconScreen screen(ctx);
  prompter.ExpectMessage(
      "march.ofx is the statement of account 99999, not of this account (12-345). Nothing is imported.", Answer::Ok);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  screen.StatementClicked();
  EXPECT_EQ(screen.focusWidget()->objectName(), "txtDate");  // no day yet
  EXPECT_EQ(screen.findChild<QLineEdit*>("txtBankbal")->text(), "");
  // The refusal must leave the book's own balance text empty, not just the field on the screen.
  EXPECT_EQ(book.bankBalText, "");
}

}  // namespace
}  // namespace pw
