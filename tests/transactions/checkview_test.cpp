// The entry screen driven with keys as a user types: a whole month typed
// in, browsing back and correcting, codes created on the spot, and the
// files written at Exit.
#include "transactions/checkview.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <filesystem>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "platform/qt/accesscheck.h"
#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "transactions/entryscreen.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"
#include "help/helpscreen.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::GTestPrompter;
using test::SlotOf;

// Drives the transaction entry screen with keys, clicks and pastes, and checks both what the
// fields show and what the Book `b` behind them holds: rows, category and class totals, and the
// balance. Tests that need existing rows put them into `b` and set trCur before Open(), which then
// starts on a blank row after them, so looking at a stored row begins with PgUp. Answers to
// message boxes are queued on `p` before the key or click that raises them. Digits typed without a
// point count as hundredths (50000 gives 500.00), while Money and AddRow take whole units (600 is
// 600.00).
Currency Money(const char* text) { return AmountValue(text); }

// Gives the account a known identity and check count on top of the shared entry screen fixture,
// and adds short forms for the keys and lookups the tests repeat.
class CheckViewTest : public test::EntryScreenTest {
 protected:
  CheckViewTest() {
    b.acctName = "Home";
    b.bankName = "First Bank";
    b.acctNumber = "12-34";
    // New checks count on from here, so the first blank row offers 101; the check numbers expected
    // in the tests below all follow from this value.
    b.lastCheckNo = 100;
  }

  // findChild gives null when no label has this name, and the callers use the result at once, so
  // the name must match the control's exactly.
  QLabel* Pic(const char* name) const { return view->findChild<QLabel*>(name); }
  QString Caption() const { return view->findChild<QLabel*>("txtPaydesc")->text(); }
  void Enter() { Key(Qt::Key_Return); }
  // Day, code, payee, amount and memo of a new row, each ended with Enter.
  void TypeRow(const std::string& day, const std::string& code, const std::string& payee,
               const std::string& amount, const std::string& memo) {
    // The helper must start with the focus in the day field. A failed ASSERT returns from this
    // helper alone; the calling test carries on, so later failures may only be echoes of this one.
    ASSERT_EQ(view->currentField(), EntryField::Date);
    Type(day);
    Enter();
    Type(code);
    Enter();
    // On a new row, Enter in the code field goes straight to the payee and passes over the check
    // number, so no check number is typed here.
    ASSERT_EQ(view->currentField(), EntryField::Payto);
    Type(payee);
    Enter();
    Type(amount);
    Enter();
    Type(memo);
    Enter();
    // The row is left waiting on Ok and is not yet accepted: the caller still has to press Enter
    // to accept it or S to split it.
    ASSERT_EQ(view->currentField(), EntryField::Ok);
  }
  // Rows count from 1, matching the transaction number on the screen; Row(1) is the first
  // transaction.
  const Transaction& Row(int r) const { return b.tr[static_cast<std::size_t>(r)]; }
};

// The unused payment codes the screen offers to give up, in the order it asks. The codes already
// used in that test (hou, gro and mis) are absent, so using another code there changes this list.
const std::vector<std::string> kOffersForXyz = {"tel", "ins", "sav", "cha", "cas", "ent",
                                                "res", "clo", "don", "med", "equ"};

TEST_F(CheckViewTest, AMonthTypedInBrowsedCorrectedAndSaved) {
  Open();
  EXPECT_EQ(view->windowTitle(), "Enter/View Transactions");
  EXPECT_EQ(F("txtTrans")->text(), "1");
  EXPECT_EQ(F("txtCheck")->text(), "101");
  EXPECT_EQ(F("txtDate")->text(), "1");
  EXPECT_FALSE(Button("cmdOk")->isEnabled());
  EXPECT_FALSE(Button("cmdNext")->isEnabled());
  EXPECT_FALSE(Button("cmdInsert")->isVisible());

  // A check.
  TypeRow("3", "hou", "Landlord", "50000", "March rent");
  EXPECT_EQ(view->promptLines(), QStringList{kSplitPrompt});
  // Accepting the row opens the next one: the check number moves from 101 to 102, the day is
  // carried over and the payee starts empty.
  Enter();  // Ok
  EXPECT_EQ(b.trCount, 2);
  EXPECT_EQ(F("txtTrans")->text(), "2");
  EXPECT_EQ(F("txtCheck")->text(), "102");
  EXPECT_EQ(F("txtDate")->text(), "3");
  EXPECT_EQ(F("txtPayto")->text(), "");
  // The fixture's opening balance of 1000 less the 500.00 check.
  EXPECT_EQ(Pic("picBal")->text(), "$ 500.00");

  // A deposit.
  Type("5");
  Enter();
  Type("inc1");
  Enter();
  // A deposit code turns the row into a deposit as soon as the code is entered: the word replaces
  // the check number and the caption over the payee changes. Number 102 is not used up and comes
  // back on the following row.
  EXPECT_EQ(F("txtCheck")->text(), "Deposit");
  EXPECT_EQ(Caption(), kDescriptionCaption);
  Type("Salary");
  Enter();
  Type("250000");
  Enter();
  Enter();  // no memo
  Enter();  // Ok

  // A check split over two codes.
  EXPECT_EQ(F("txtCheck")->text(), "102");
  EXPECT_EQ(Caption(), kPayToCaption);
  TypeRow("7", "gro", "Market", "4520", "");
  // S on Ok starts another row of the same check: day, payee and number 102 are kept and the focus
  // goes to the code. Enter there then leads directly to the amount, since the payee is already
  // known. The number moves on to 103 once the split is accepted.
  Type("S");
  EXPECT_EQ(view->currentField(), EntryField::Code);
  EXPECT_EQ(F("txtPayto")->text(), "Market");
  EXPECT_EQ(F("txtCheck")->text(), "102");
  EXPECT_EQ(F("txtDate")->text(), "7");
  Type("mis");
  Enter();
  EXPECT_EQ(view->currentField(), EntryField::Amount);
  Type("1000");
  Enter();
  Type("toys");
  Enter();
  Enter();  // Ok
  EXPECT_EQ(F("txtCheck")->text(), "103");

  // A new code created on the spot.
  p.ExpectMessage("Is this a new Category Code?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  p.ExpectMessage("Is this a Payment Category Code?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  // Each offer is declined with No, which moves on to the next code; after the last refusal the
  // new code gets a slot of its own instead of taking one over.
  for (const std::string& c : kOffersForXyz)
    p.ExpectMessage("Replace unused code " + c + " with xyz?", Answer::No, Buttons::YesNoCancel);
  p.ExpectInput("Enter name of Category for: xyz\n\nCategory names are printed on reports", "Extras");
  TypeRow("9", "xyz", "Shop", "1234", "");
  Enter();  // Ok
  // Five accepted rows and the blank one now open, so five PgUps lead back to row 1.
  EXPECT_EQ(b.trCount, 6);
  EXPECT_EQ(F("txtCheck")->text(), "104");

  // Back to the first row to correct its amount; PgDn leaves the field.
  for (int i = 0; i < 5; ++i) Key(Qt::Key_PageUp);
  EXPECT_EQ(F("txtTrans")->text(), "1");
  EXPECT_TRUE(Button("cmdInsert")->isVisible());
  EXPECT_TRUE(Button("cmdNext")->isEnabled());
  EXPECT_EQ(F("txtCode")->text(), "hou");
  EXPECT_EQ(F("txtAmount")->text(), "500.00");
  EXPECT_EQ(F("txtCheck")->text(), "101");
  // From the day, four Downs pass the code, the check number and the payee to reach the amount.
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(view->currentField(), EntryField::Check);  // a payment row visits its check number
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  ASSERT_EQ(view->currentField(), EntryField::Amount);
  Type("60000");
  // Leaving by PgDn must post the amount just typed before the row changes; otherwise the
  // correction would be lost.
  Key(Qt::Key_PageDown);
  EXPECT_EQ(F("txtTrans")->text(), "2");
  EXPECT_EQ(Row(1).trPayment, Money("600"));
  // Indexed by month, then by code slot: March, hou. The old 500 is taken out as the new 600 goes
  // in, so the total is 600 and not 1100.
  EXPECT_EQ(b.catTotal[3][1], Money("600"));

  // Escape runs Exit, which asks about saving, so the answer has to be queued before the key.
  p.ExpectMessage("Save changes to transactions now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  std::string mainBalance;
  view->SetBalanceDisplay([&](const std::string& s) { mainBalance = s; });
  Key(Qt::Key_Escape);
  EXPECT_FALSE(view->isVisible());
  // 1000 - 600 + 2500 - 45.20 - 10 - 12.34 = 2832.46; the same figure must come back from the year
  // file below.
  EXPECT_EQ(mainBalance, "$ 2832.46");
  EXPECT_FALSE(b.transDirty);
  // The blank row that was open is dropped on Exit, so the count goes from 6 to 5.
  EXPECT_EQ(b.trCount, 5);
  EXPECT_EQ(b.uiState, 0);

  // The heading line carries the last check number used, 103. A row holds day, code slot, class,
  // payee, check number, payment, deposit and memo; both halves of the split repeat number 102,
  // and the deposit has an empty number.
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"),
            test::Crlf({"150,3,103,\"Home\",\"First Bank\",\"12-34\"",
                        "3,1,0,\"Landlord\",\"101\",600,0,\"March rent\"", "5,42,0,\"Salary\",\"\",0,2500,\"\"",
                        "7,11,0,\"Market\",\"102\",45.2,0,\"\"", "7,23,0,\"Market\",\"102\",10,0,\"toys\"",
                        "9,24,0,\"Shop\",\"103\",12.34,0,\"\""}));
  // Reads the year file into a fresh Book, so the values below come from disk and not from the
  // Book the screen was working on.
  Book year;
  ASSERT_TRUE(ReadYearFile(year, files, "02", false).ok());
  EXPECT_EQ(year.checkbookBal, Money("2832.46"));
  // The new code takes slot 24 and the "end" entry follows it in 25; slot 24 is also what the Shop
  // row in the month file refers to.
  EXPECT_EQ(year.codeTab.code[24], "xyz");
  EXPECT_EQ(year.codeTab.name[24], "Extras");
  EXPECT_EQ(year.codeTab.code[25], "end");
  EXPECT_EQ(year.catTotal[3][1], Money("600"));
  EXPECT_EQ(year.catTotal[3][42], Money("2500"));
  EXPECT_EQ(year.catTotal[3][11], Money("45.20"));
  EXPECT_EQ(year.catTotal[3][23], Money("10"));
  EXPECT_EQ(year.catTotal[3][24], Money("12.34"));
}

TEST_F(CheckViewTest, ClassAfterASlashAndANewClassCode) {
  int available = 0;
  std::vector<int> pauses;
  // Replaces the real pause, so the test records the requested 3000 ms without waiting, and can
  // look at the prompt at the very moment the user would be reading it.
  ctx.pause = [&](int ms) {
    pauses.push_back(ms);
    EXPECT_EQ(view->promptLines(), QStringList{kNewClassPrompt});  // kept in view while pausing
  };
  Open();
  view->SetClassCodesAvailable([&] { ++available; });
  Type("2");
  Enter();
  // The slash itself moves the focus to the class field; no Enter is needed.
  Type("tel/");
  EXPECT_EQ(view->currentField(), EntryField::Class);
  EXPECT_EQ(F("txtCode")->text(), "tel/");
  EXPECT_TRUE(view->classLineVisible());
  EXPECT_EQ(view->promptLines(), QStringList{kClassPrompt});
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  Type("JOB1");
  Enter();
  EXPECT_EQ(view->currentField(), EntryField::Payto);
  EXPECT_EQ(b.classCount, 1);
  // Classes share the code table with the categories: class 1 sits in slot 51. The row stores that
  // slot, 51, while classTotal is indexed by the class number, 1, then by month and code slot.
  EXPECT_EQ(b.codeTab.code[51], "JOB1");
  EXPECT_EQ(Row(1).trClass, 51);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(pauses, std::vector<int>{3000});
  Type("Phone Co");
  Enter();
  Type("3000");
  Enter();
  EXPECT_EQ(b.classTotal[1][3][SlotOf(b, "tel")], Money("30"));

  // The class is removed again: Up to the class field, emptied, Enter.
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Up);
  ASSERT_EQ(view->currentField(), EntryField::Class);
  Key(Qt::Key_Backspace);  // the first key empties the field shown
  Enter();
  EXPECT_EQ(Row(1).trClass, 0);
  EXPECT_EQ(F("txtCode")->text(), "tel");
  // Removing the class must also take the 30 back out of its total, not just clear the row's
  // field.
  EXPECT_TRUE(b.classTotal[1][3][SlotOf(b, "tel")].IsZero());
}

TEST_F(CheckViewTest, ControlCodeIsRefusedAndTheFocusStays) {
  Open();
  Key(Qt::Key_Return);
  p.ExpectMessage("Enter Subsidiary Code for uti", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  // uti is a heading over other codes, listed as "uti:" under F1, so it can't be posted to. The
  // refusal empties the field and leaves the row without a code.
  Type("uti");
  Enter();
  EXPECT_EQ(view->currentField(), EntryField::Code);
  EXPECT_EQ(F("txtCode")->text(), "");
  EXPECT_EQ(Row(1).trCat, 0);
  // Without a code the other fields send the user back to the day.
  Key(Qt::Key_Down);
  EXPECT_EQ(view->currentField(), EntryField::Date);
}

TEST_F(CheckViewTest, HouThenSlashThenAnEmptyClassLeavesHouWithoutClass) {
  Open();
  Enter();
  Type("hou/");
  EXPECT_EQ(F("txtCode")->text(), "hou/");
  // Enter on an empty class creates nothing and raises no prompt; the slash shown after the code
  // disappears again.
  Enter();
  EXPECT_EQ(F("txtCode")->text(), "hou");
  EXPECT_EQ(Row(1).trCat, 1);
  EXPECT_EQ(Row(1).trClass, 0);
  EXPECT_EQ(view->currentField(), EntryField::Payto);
}

TEST_F(CheckViewTest, CodeFieldTakesFourLowerCaseCharactersAndNoBlank) {
  Open();
  Enter();
  // Capitals are lowered and the blank is dropped, giving three characters. Of the "sx" that
  // follows, s fills the fourth place and x no longer fits.
  Type("NG A");
  EXPECT_EQ(F("txtCode")->text(), "nga");
  Type("sx");
  EXPECT_EQ(F("txtCode")->text(), "ngas");
}

TEST_F(CheckViewTest, TypeOverReplacesTheDayAndRightArrowEdits) {
  test::AddRow(b, "hou", "5");
  b.tr[1].trDay = 15;
  b.trCur = 1;
  Open();
  EXPECT_EQ(F("txtDate")->text(), "15");
  // The first key in a field just entered replaces its text, so 15 becomes 7. The row gets the day
  // as it is typed, before Enter.
  Type("7");
  EXPECT_EQ(F("txtDate")->text(), "7");
  EXPECT_EQ(Row(2).trDay, 7);
  Key(Qt::Key_Backspace);  // editing now: Backspace empties, which beeps
  EXPECT_EQ(p.beeps(), 1);
  Type("1");
  Enter();
  Key(Qt::Key_Up);
  // Right arrow switches from typing over to editing, so the 5 is added to the 1 and makes 15.
  Key(Qt::Key_Right);
  Type("5");
  EXPECT_EQ(F("txtDate")->text(), "15");  // appended instead of replacing
  EXPECT_EQ(Row(2).trDay, 15);
}

TEST_F(CheckViewTest, DayOutOfRangeBeepsAndEmptiesTheField) {
  Open();
  // 4 is a valid day and is stored at once; the 5 would make 45, which beeps and empties the
  // field. The row keeps the last valid day, 4, and not a zero. Emptying the field by Backspace
  // works the same way and leaves 9.
  Type("45");
  EXPECT_EQ(p.beeps(), 1);
  EXPECT_EQ(F("txtDate")->text(), "");
  EXPECT_EQ(Row(1).trDay, 4);
  Type("9");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(p.beeps(), 2);
  EXPECT_EQ(Row(1).trDay, 9);
}

TEST_F(CheckViewTest, DateOrderFollowsTheCountry) {
  Open();
  Type("5");
  Enter();
  // The year is placed after the day's text: a second digit moves it 120 twips to the right, from
  // 6075 to 6195.
  EXPECT_EQ(Pic("picYear")->x(), Twips(6075));
  EXPECT_EQ(F("txtDate")->x(), Twips(5820));
  EXPECT_EQ(Pic("picMonth")->text(), "Mar");
  EXPECT_EQ(Pic("picYear")->text(), "02");
  Key(Qt::Key_Up);
  Type("12");
  Enter();
  EXPECT_EQ(Pic("picYear")->x(), Twips(6195));
}

TEST_F(CheckViewTest, BritainPutsARightAlignedDayBeforeTheMonth) {
  b.countryCode = "B";
  // Setting the country alone doesn't change the sign shown; this call derives it from countryCode
  // and has to come after it, before the screen opens.
  b.SetCurrencySign();
  test::AddRow(b, "hou", "12.50", "101");
  b.tr[1].trDay = 5;
  b.trCur = 1;
  Open();
  // A one-digit day is padded with a blank to two characters, so that it ends next to the month
  // that follows it.
  EXPECT_EQ(F("txtDate")->text(), " 5");
  EXPECT_EQ(F("txtDate")->x(), Twips(5310));
  EXPECT_EQ(Pic("picMonth")->x(), Twips(5700));
  EXPECT_EQ(F("Text4")->text(), QString::fromLatin1("\xA3"));
  EXPECT_EQ(Pic("picBal")->text(), QString::fromLatin1("\xA3 987.50"));
  test::SaveScreenshot(*view, "check-britain");
}

TEST_F(CheckViewTest, DepositRowShowsDepositAndTypingThereStoresNoCheckNumber) {
  test::AddRow(b, "inc1", "263");
  b.trCur = 1;
  Open();
  Key(Qt::Key_PageUp);
  EXPECT_EQ(F("txtCheck")->text(), "Deposit");
  EXPECT_EQ(Caption(), kDescriptionCaption);
  EXPECT_EQ(F("txtAmount")->text(), "263.00");
  test::SaveScreenshot(*view, "check-deposit");
  Enter();
  Enter();
  EXPECT_EQ(view->currentField(), EntryField::Payto);  // a deposit skips the check number
  // Enter passes over the check number of a deposit, but Up still stops there, so the field itself
  // has to ignore what is typed.
  Key(Qt::Key_Up);
  ASSERT_EQ(view->currentField(), EntryField::Check);
  Type("x");  // a deposit has no check number
  EXPECT_EQ(Row(1).trCheckNo, "");
  // End switches to editing, a second way for a key to reach the field; it must store nothing
  // either.
  Key(Qt::Key_End);
  Type("7");
  EXPECT_EQ(Row(1).trCheckNo, "");
}

TEST_F(CheckViewTest, LongCheckNumberKeepsItsLastSevenOnOk) {
  Open();
  Enter();
  Type("hou");
  Enter();
  Key(Qt::Key_Up);
  ASSERT_EQ(view->currentField(), EntryField::Check);
  // The row holds all nine digits while they are typed; the cut to the last seven is made when the
  // focus reaches Ok, four Enters later.
  Type("123456789");
  EXPECT_EQ(Row(1).trCheckNo, "123456789");
  Enter();
  Enter();
  Enter();
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Ok);
  EXPECT_EQ(Row(1).trCheckNo, "3456789");
  EXPECT_EQ(F("txtCheck")->text(), "3456789");
}

// A click on Ok gives it the focus before it acts, as reaching it with Enter
// does: the split ends and a long check number keeps its last seven.
TEST_F(CheckViewTest, ClickingOkEndsASplitAndCutsALongCheckNumber) {
  Open();
  TypeRow("3", "hou", "Landlord", "1000", "rent");
  Key(Qt::Key_S);
  ASSERT_TRUE(view->session().splitPending());
  Type("gro");
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Amount);
  Type("500");
  QTest::mouseClick(Button("cmdOk"), Qt::LeftButton);
  EXPECT_FALSE(view->session().splitPending());
  EXPECT_EQ(b.trCur, 3);
  // The split row keeps check number 101, and accepting it ends the split, so row 3 starts with
  // 102.
  EXPECT_EQ(Row(2).trCheckNo, "101");
  EXPECT_EQ(Row(2).trPayment, Money("5"));
  EXPECT_EQ(Row(3).trCheckNo, "102");
  EXPECT_EQ(F("txtCheck")->text(), "102");
  EXPECT_EQ(view->currentField(), EntryField::Date);

  Type("4");
  Enter();
  Type("tel");
  Enter();
  Key(Qt::Key_Up);
  ASSERT_EQ(view->currentField(), EntryField::Check);
  Type("123456789");
  Enter();
  Enter();
  Type("2500");
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Memo);
  QTest::mouseClick(Button("cmdOk"), Qt::LeftButton);
  EXPECT_EQ(Row(3).trCheckNo, "3456789");
  // The next number counts on from the shortened one: 123456789 is cut to 3456789, and the new row
  // offers 3456790.
  EXPECT_EQ(Row(4).trCheckNo, "3456790");
}

// Walking through the amount field of an amount with more decimals than its
// two-decimal text shows keeps the amount as it is.
TEST_F(CheckViewTest, LeavingAnAmountWithFourDecimalsUntouchedKeepsIt) {
  test::AddRow(b, "hou", "7.125", "101");
  b.trCur = 1;
  Open();
  Key(Qt::Key_PageUp);
  ASSERT_EQ(F("txtAmount")->text(), "7.13");
  // Cleared by hand so that any change made while walking through the fields shows up as a dirty
  // flag again.
  b.transDirty = false;
  // Four Enters, not three: on a stored payment row Enter also stops at the check number, which a
  // new row skips.
  Enter();
  Enter();
  Enter();
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Amount);
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Memo);
  // Were the field read back on leaving, the rounded text 7.13 would replace 7.125 and shift the
  // total and the balance by 0.005.
  EXPECT_EQ(Row(1).trPayment, Money("7.125"));
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "hou")], Money("7.125"));
  EXPECT_EQ(b.checkbookBal, Money("992.875"));
  EXPECT_FALSE(b.transDirty);
  // Typed, the same text is the user's amount.
  Key(Qt::Key_Up);
  Type("7.13");
  Enter();
  EXPECT_EQ(Row(1).trPayment, Money("7.13"));
  // The old amount is undone before the new one is posted: 1000 - 7.13 = 992.87.
  EXPECT_EQ(b.checkbookBal, Money("992.87"));
}

TEST_F(CheckViewTest, DoubleQuotesNeverReachTheStoredTexts) {
  Open();
  Enter();
  Type("hou");
  Enter();
  // The month file encloses its texts in double quotes, so a quote inside one could be taken for
  // its end. The key is dropped in the payee, the memo and the check number alike.
  Type("A \"B\"");
  EXPECT_EQ(F("txtPayto")->text(), "A B");
  EXPECT_EQ(Row(1).trPayto, "A B");
  Enter();
  Enter();
  Type("\"m\"");
  EXPECT_EQ(Row(1).trMemo, "m");
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  ASSERT_EQ(view->currentField(), EntryField::Check);
  Type("1\"2");
  EXPECT_EQ(Row(1).trCheckNo, "12");
}

TEST_F(CheckViewTest, MemoOfOneBlankBecomesEmpty) {
  Open();
  Enter();
  Type("hou");
  Enter();
  Enter();
  Enter();
  Type(" ");
  // The blank is stored while typing and removed on leaving the memo, so a user may still go on
  // typing after it.
  EXPECT_EQ(Row(1).trMemo, " ");
  Enter();
  EXPECT_EQ(Row(1).trMemo, "");
  EXPECT_EQ(F("txtMemo")->text(), "");
}

TEST_F(CheckViewTest, AmountFieldTakesOnlyDigitsPointAndMinus) {
  Open();
  Enter();
  Type("hou");
  Enter();
  Enter();
  // The letters and the dollar sign are dropped as they are typed, leaving 1250; on leaving the
  // field the last two digits become the decimals, 12.50.
  Type("1a2$5x0");
  EXPECT_EQ(F("txtAmount")->text(), "1250");
  Enter();
  EXPECT_EQ(F("txtAmount")->text(), "12.50");
  EXPECT_EQ(Row(1).trPayment, Money("12.50"));
}

// A keypad's comma is the decimal point: 12,5 is 12.50, not 1.25; a second
// separator is refused with a beep.
TEST_F(CheckViewTest, CommaInTheAmountIsTheDecimalPoint) {
  Open();
  Enter();
  Type("hou");
  Enter();
  Enter();
  // With a separator present the digits are taken as written, so 12.5 gives 12.50 instead of being
  // read as hundredths.
  Type("12,5,");
  EXPECT_EQ(F("txtAmount")->text(), "12.5");
  EXPECT_EQ(p.beeps(), 1);
  Enter();
  EXPECT_EQ(F("txtAmount")->text(), "12.50");
  EXPECT_EQ(Row(1).trPayment, Money("12.50"));
}

// The longest amounts a row can hold are shown whole, fit their box, and
// walking through the field leaves them as they are.
struct LongAmountCase {
  const char* stored;  // the row's amount
  const char* shown;   // the field's text
};

// Runs the same walk over several stored amounts, with the account and helpers of the tests above.
class CheckViewLongAmountTest : public CheckViewTest, public ::testing::WithParamInterface<LongAmountCase> {};

TEST_P(CheckViewLongAmountTest, IsShownWholeAndWalkingThroughKeepsIt) {
  const LongAmountCase& c = GetParam();
  test::AddRow(b, "hou", c.stored, "101");
  b.trCur = 1;
  const Currency balance = b.checkbookBal;
  Open();
  Key(Qt::Key_PageUp);
  QLineEdit* amount = F("txtAmount");
  ASSERT_EQ(amount->text(), c.shown);
  // The text has to fit the box as drawn; the next check makes sure the box itself doesn't run
  // past the edge of its parent.
  EXPECT_LE(LineEditWidthFor(amount, amount->text()), amount->width());
  EXPECT_LE(amount->geometry().right(), amount->parentWidget()->width());
  b.transDirty = false;
  while (view->currentField() != EntryField::Memo) Enter();
  EXPECT_EQ(Row(1).trPayment, Money(c.stored));
  EXPECT_EQ(b.checkbookBal, balance);
  EXPECT_FALSE(b.transDirty);
  EXPECT_EQ(amount->text(), c.shown);
}

// The longest amount that can be typed, and two stored ones whose four decimals round up on the
// screen to ten digits before the point; the negative one is the widest text.
INSTANTIATE_TEST_SUITE_P(Amounts, CheckViewLongAmountTest,
                         ::testing::Values(LongAmountCase{"123456.78", "123456.78"},
                                           LongAmountCase{"999999999.9999", "1000000000.00"},
                                           LongAmountCase{"-999999999.9999", "-1000000000.00"}));

TEST_F(CheckViewTest, EightDigitAmountPostsWholeAndTypingStopsAtEightCharacters) {
  Open();
  Enter();
  Type("hou");
  Enter();
  Enter();
  // Typing stops at eight characters, here all digits, so the largest amount without a point is
  // 123456.78 once formatted.
  Type("1234567890");
  EXPECT_EQ(F("txtAmount")->text(), "12345678");
  Enter();
  EXPECT_EQ(F("txtAmount")->text(), "123456.78");
  EXPECT_EQ(Row(1).trPayment, Money("123456.78"));
  // Back into the field: editing after End may shorten it, never lengthen it.
  Key(Qt::Key_Up);
  Key(Qt::Key_End);
  // The formatted text already has nine characters, so the 9 is refused. After two Backspaces
  // "123456." has seven and leaves room for one more.
  Type("9");
  EXPECT_EQ(F("txtAmount")->text(), "123456.78");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  Type("5");
  EXPECT_EQ(F("txtAmount")->text(), "123456.5");
}

TEST_F(CheckViewTest, BalanceAndCodeBoxesFitTheirWidestValues) {
  b.checkbookBal = Money("-999999999.9999");
  b.countryCode = "B";
  b.SetCurrencySign();
  Open();
  QLabel* bal = Pic("picBal");
  EXPECT_EQ(bal->text(), QString::fromLatin1("\xA3 -1000000000.00"));
  EXPECT_LE(LabelWidthFor(bal, bal->text()), bal->width());
  QLineEdit* code = F("txtCode");
  // The widest content of the code box: a code of four characters and the slash that announces a
  // class.
  EXPECT_LE(LineEditWidthFor(code, "ngas/"), code->width());
  EXPECT_LE(code->geometry().right(), F("txtClass")->geometry().left());
}

TEST_F(CheckViewTest, F1PrintsTheCodesOntoTheSurfaceUntilThePayeeField) {
  test::AddClass(b, "abc");
  Open();
  Enter();
  Key(Qt::Key_F1);
  const auto& lines = view->surfaceText();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "PAYMENT CODES:");
  EXPECT_EQ(lines[1].text, "hou");
  EXPECT_EQ(lines[1].cellX, 1);
  EXPECT_EQ(lines[2].text, "uti:");
  EXPECT_EQ(lines[3].text, "ele");
  std::vector<std::string> deposits;
  int depositHeading = -1;
  // The heading is looked up because its place depends on how many payment codes come before it;
  // the later checks count from there.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text == "DEPOSIT CODES:") depositHeading = static_cast<int>(i);
  ASSERT_GE(depositHeading, 0);
  EXPECT_EQ(lines[depositHeading].cellX, 66);
  EXPECT_EQ(lines[depositHeading].at.y(), 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(lines[depositHeading + i].cellX, 71) << i;
  // The sixth deposit code starts a new column, five cells to the right and back on the first line
  // below the heading.
  EXPECT_EQ(lines[depositHeading + 6].text, "inv");
  EXPECT_EQ(lines[depositHeading + 6].cellX, 76);
  EXPECT_EQ(lines[depositHeading + 6].at.y(), Twips(240));
  EXPECT_EQ(lines[depositHeading + 9].text, "Class Codes:");
  EXPECT_EQ(lines[depositHeading + 9].at.y(), Twips(12 * 240));
  EXPECT_EQ(lines[depositHeading + 10].text, "abc");
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(depositHeading + 11));
  EXPECT_EQ(view->promptLines(), QStringList{"Press F1 for codes"});
  test::SaveScreenshot(*view, "check-codes");
  Type("hou");
  Enter();
  EXPECT_TRUE(view->surfaceText().empty());
}

TEST_F(CheckViewTest, TheCodeListIsReadInTheCodeFieldAndTheDayWithItsMonthAndYear) {
  test::AddClass(b, "abc");
  Open();
  EXPECT_EQ(test::ReadingFaults(view.get()), QStringList());
  const QString date = test::ReadAs(F("txtDate"));
  EXPECT_TRUE(date.contains(QString::fromLatin1(b.curMonthName)) && date.contains(QString::fromLatin1(b.curYy)))
      << date.toStdString();
  EXPECT_EQ(test::ReadAs(view->findChild<QLabel*>("picBal")), "Bal: " + view->findChild<QLabel*>("picBal")->text());
  EXPECT_EQ(test::ReadAs(F("txtPayto")), "Pay to the Order of");
  Enter();
  Key(Qt::Key_F1);
  // The printed list is not part of any field, so a screen reader gets it as the description of
  // the code field, one line of text for each line printed. It has to go again together with the
  // list.
  const QStringList read = QAccessible::queryAccessibleInterface(F("txtCode"))
                               ->text(QAccessible::Description)
                               .split(QLatin1Char('\n'));
  ASSERT_EQ(read.size(), static_cast<qsizetype>(view->surfaceText().size()));
  EXPECT_EQ(read.front(), "PAYMENT CODES:");
  EXPECT_TRUE(read.contains("DEPOSIT CODES:"));
  EXPECT_EQ(read.back(), "abc");
  EXPECT_EQ(test::ReadingFaults(view.get()), QStringList());
  Type("hou");
  Enter();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(F("txtCode"))->text(QAccessible::Description), QString());
}

TEST_F(CheckViewTest, CodeHintMentionsRecurringPaymentsWhenThereAreSome) {
  b.recurPayee[1] = "Rent";
  b.recurCount = 1;
  Open();
  Enter();
  EXPECT_EQ(view->promptLines(), QStringList{"Press F1 for codes, F5 for recurring Payments"});
  Key(Qt::Key_F5);  // opens the recurring payments list
  auto* list = view->findChild<QListWidget*>("lstRecurpmt");
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), 1);
  // Sent to the list itself: Escape there closes just the list, whereas in the fields of the
  // screen it runs Exit.
  QTest::keyClick(list, Qt::Key_Escape);  // back to the code field
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(view->currentField(), EntryField::Code);
  EXPECT_EQ(b.trCount, 1);
}

TEST_F(CheckViewTest, InsertAndDeleteByTheirButtons) {
  for (int i = 1; i <= 10; ++i) test::AddRow(b, "hou", std::to_string(i));
  b.trCur = 10;
  Open();
  // The screen opens on row 11, so six PgUps reach row 5.
  for (int i = 0; i < 6; ++i) Key(Qt::Key_PageUp);
  ASSERT_EQ(F("txtTrans")->text(), "5");
  test::SaveScreenshot(*view, "check-browse");
  p.ExpectMessage("Delete Transaction!! Are you sure?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  Button("cmdDelete")->click();
  EXPECT_EQ(F("txtTrans")->text(), "5");
  // Row 6 has moved up into the deleted place, so the number stays 5 while the amount changes from
  // 5.00 to 6.00.
  EXPECT_EQ(F("txtAmount")->text(), "6.00");
  EXPECT_EQ(b.trCount, 10);
  p.ExpectMessage("Insert Transaction!! Are you sure?", Answer::Yes);
  Button("cmdInsert")->click();
  EXPECT_EQ(b.trCount, 11);
  EXPECT_EQ(F("txtCode")->text(), "");
  EXPECT_EQ(F("txtAmount")->text(), "");
  EXPECT_EQ(view->currentField(), EntryField::Date);
  Button("cmdLast")->click();
  // The last row is the blank entry row: ten rows less one deleted, one inserted, and the blank
  // one make 11.
  EXPECT_EQ(F("txtTrans")->text(), "11");
  EXPECT_FALSE(Button("cmdInsert")->isVisible());
  EXPECT_FALSE(Button("cmdOk")->isEnabled());
}

TEST_F(CheckViewTest, PagingThroughTwoThousandRows) {
  b.ResetTransactions(2050);
  for (int i = 1; i <= 2000; ++i) test::AddRow(b, i % 2 ? "hou" : "inc1", std::to_string(i), std::to_string(i));
  b.trCur = 2000;
  Open();
  // From blank row 2001, 2000 steps back lead to row 1; 1999 forward reach the last stored row and
  // one more the blank row, where Next has nowhere to go.
  for (int i = 0; i < 2000; ++i) Key(Qt::Key_PageUp);
  EXPECT_EQ(F("txtTrans")->text(), "1");
  EXPECT_EQ(F("txtAmount")->text(), "1.00");
  for (int i = 0; i < 1999; ++i) Key(Qt::Key_PageDown);
  EXPECT_EQ(F("txtTrans")->text(), "2000");
  Key(Qt::Key_PageDown);
  EXPECT_EQ(F("txtTrans")->text(), "2001");
  EXPECT_FALSE(Button("cmdNext")->isEnabled());
}

TEST_F(CheckViewTest, EntryModeLooksLikeACheck) {
  test::AddRow(b, "hou", "50000", "101");
  b.tr[1].trPayto = "Landlord";
  b.trCur = 1;
  Open();
  Type("14");
  Enter();
  Type("gro");
  Enter();
  Type("Corner Market");
  Enter();
  Type("4520");
  Enter();
  Type("weekly shopping");
  test::SaveScreenshot(*view, "check-entry");
  EXPECT_EQ(Caption(), kPayToCaption);
  EXPECT_EQ(view->findChild<QLabel*>("Label3")->text(), "Transaction No:");
}

TEST_F(CheckViewTest, PastedTextKeepsOnlyWhatTheKeysWouldType) {
  Open();
  Enter();
  // A slash in a paste is dropped along with the blank, unlike a typed one, which stays in the
  // field and opens the class.
  QApplication::clipboard()->setText("G R/o");
  QTest::keySequence(Focus(), QKeySequence::Paste);
  EXPECT_EQ(F("txtCode")->text(), "gro");
  Enter();
  QApplication::clipboard()->setText("Say \"hi\"");
  QTest::keySequence(Focus(), QKeySequence::Paste);
  EXPECT_EQ(F("txtPayto")->text(), "Say hi");
  EXPECT_EQ(Row(1).trPayto, "Say hi");
}

// Types text that may lie beyond Latin-1, one key a character (an emoji is
// one key of two UTF-16 units).
void TypeText(QWidget* w, const QString& text) {
  // Going by code points keeps a character outside the 16-bit range in one key press; going by
  // QChar would send its two halves separately.
  for (const uint c : text.toUcs4()) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    // sendEvent delivers at once and doesn't take ownership, so the events can live on the stack.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(w, &release);
  }
}

// The payee and the memo keep the Latin-1 letters typed; a character no
// file can hold is refused with a beep, typed or in a paste, and the row
// keeps the rest of the paste.
TEST_F(CheckViewTest, PayeeAndMemoRefuseWhatNoFileCanHoldWithABeep) {
  Open();
  Enter();
  Type("gro");
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Payto);
  // The euro sign has no place in Latin-1 and is refused; é and the pound sign do and are kept.
  TypeText(Focus(), QString::fromUtf8("Caf\u00E9 \u20AC\u00A3"));
  EXPECT_EQ(F("txtPayto")->text(), QString::fromUtf8("Caf\u00E9 \u00A3"));
  EXPECT_EQ(p.asked(), std::vector<std::string>{"(beep)"});
  QApplication::clipboard()->setText(QString::fromUtf8("x\u2014y\U0001F600"));
  QTest::keySequence(Focus(), QKeySequence::Paste);
  EXPECT_EQ(Row(1).trPayto, "Caf\xE9 \xA3xy");
  // A paste beeps once however many characters it loses: the dash and the emoji add one beep to
  // the first. Typed, as in the memo below, two refused characters give two beeps, making four.
  EXPECT_EQ(p.beeps(), 2);
  Enter();
  Type("5");
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Memo);
  TypeText(Focus(), QString::fromUtf8("\u00FC\u4E2D\u0142"));
  EXPECT_EQ(F("txtMemo")->text(), QString::fromUtf8("\u00FC"));
  EXPECT_EQ(Row(1).trMemo, "\xFC");
  EXPECT_EQ(p.beeps(), 4);
}

TEST_F(CheckViewTest, WindowIsMaximisedOnANarrowScreenElseACentredFixedWindow) {
  Open();
  // Which half is checked depends on the screen the test runs on; a single run covers one of them.
  if (IsWideScreen()) {
    EXPECT_EQ(view->size(), QSize(Twips(10660), Twips(7770)));
    EXPECT_EQ(view->y(), Twips(1150));
  } else {
    EXPECT_TRUE(view->windowState() & Qt::WindowMaximized);
  }
}

TEST_F(CheckViewTest, HelpShowsMessage5AndReturnsToTheDay) {
  Open();
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Code);
  int shownTopic = 0;
  // Has to be set up before the click, since the help is modal and the test couldn't close it from
  // the lines after it.
  test::WhenModal<HelpScreen>([&](HelpScreen* help) {
    shownTopic = help->topic();
    help->accept();
  });
  Button("cmdHelp")->click();
  EXPECT_EQ(shownTopic, 5);
  EXPECT_EQ(b.helpTopic, 5);
  // The focus goes to the day even though help was called from the code field.
  EXPECT_EQ(view->currentField(), EntryField::Date);
}

// A code typed into the field and then Exit clicked: the field is left
// first, so the code is checked and the row keeps it.
TEST_F(CheckViewTest, ClickingExitChecksTheCodeBeingTyped) {
  test::AddRow(b, "hou", "10", "101");
  b.trCur = 1;
  Open();
  Key(Qt::Key_PageUp);
  Enter();
  ASSERT_EQ(view->currentField(), EntryField::Code);
  Type("tel");
  p.ExpectMessage("Save changes to transactions now?", Answer::No);
  QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(Row(1).trCat, SlotOf(b, "tel"));
  // The amount of 10 moves from hou to tel with the code, and No to saving still leaves the change
  // in the Book.
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "tel")], Money("10"));
  EXPECT_TRUE(b.catTotal[3][SlotOf(b, "hou")].IsZero());
  EXPECT_EQ(b.trCount, 1);
}

TEST_F(CheckViewTest, ClickingExitStaysWhenTheCodeIsRefused) {
  Open();
  Enter();
  Type("uti");
  p.ExpectMessage("Enter Subsidiary Code for uti", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->currentField(), EntryField::Code);
  // The refusal has emptied the code field, so the second click meets nothing to check and goes on
  // to the question about saving.
  p.ExpectMessage("Save changes to transactions now?", Answer::No);
  QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
  EXPECT_FALSE(view->isVisible());
  // A row without a code is dropped on Exit, which leaves no rows at all.
  EXPECT_EQ(b.trCount, 0);
}

TEST_F(CheckViewTest, ClosingTheWindowRunsExit) {
  Open();
  Enter();
  Type("hou");
  Enter();
  p.ExpectMessage("Save changes to transactions now?", Answer::No);
  view->close();
  // Declining to save keeps both the row and the dirty flag, so the change still counts as unsaved
  // after the window has gone.
  EXPECT_TRUE(b.transDirty);
  EXPECT_EQ(b.trCount, 1);
  EXPECT_EQ(b.uiState, 0);
}

}  // namespace
}  // namespace pw
