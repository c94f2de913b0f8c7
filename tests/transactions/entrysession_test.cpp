/*
 * Takes an EntrySession through whole sequences of entry work without a screen: opening, typing,
 * browsing, inserting, deleting, splitting and leaving. Open comes first in each test and adds a
 * blank new-entry row after the month's transactions, so trCount is one more than the rows set up.
 * The session works directly on the fixture's book, and the tests read the effects there and in
 * the returned EntryStep. Exit gets a file store on a temporary directory, so saving is checked
 * with real files.
 */
#include "transactions/entrysession.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "support/testsupport.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"

namespace pw {
namespace {

using test::AddRow;
using test::SlotOf;

// Takes amounts with a decimal point, unlike the typed ones, where the last two digits are cents:
// TypeAmount("1250") posts Money("12.50").
Currency Money(const char* text) { return AmountValue(text); }

class EntrySessionTest : public ::testing::Test {
 protected:
  // Types a code into the current row and leaves the field.
  void TypeCode(const std::string& code) { s.LeaveCode(code); }
  void TypeAmount(const std::string& text) {
    std::string t = text;
    s.PostAmount(t);
  }
  // Goes back to row `r` from the new-entry row.
  void BrowseTo(int r) {
    // Starting from First puts the session into browsing. The row must exist, as the loop ends
    // only when trCur reaches it.
    s.First();
    while (b.trCur < r) s.Next();
  }

  Book b = test::DefaultBook();
  test::GTestPrompter p;
  // Members are built in the order they are declared, so the book and prompter must come before
  // the session that uses them, and dir before files.
  EntrySession s{b, p};
  test::TempDir dir;
  DiskFileStore files{DriveLocations{}, dir.path()};
};

// The added row already has day 1 and the next check number, 102, but that alone does not mark the
// book as changed.
TEST_F(EntrySessionTest, OpeningAppendsTheNewEntryRowInEntryMode) {
  AddRow(b, "hou", "10", "101");
  b.trCur = 1;
  EntryStep step = s.Open();
  EXPECT_TRUE(step.shown);
  EXPECT_FALSE(step.fromRow);
  EXPECT_EQ(step.focus, EntryField::Date);
  EXPECT_FALSE(s.browsing());
  EXPECT_EQ(b.trCount, 2);
  EXPECT_EQ(b.trCur, 2);
  EXPECT_EQ(b.tr[2].trCheckNo, "102");
  EXPECT_EQ(b.tr[2].trDay, 1);
  EXPECT_FALSE(b.transDirty);
}

// The proposal skips the deposit at the end and counts on from 102. The split row repeats 103, as
// both parts belong to one check, and only the row after the split gets 104.
TEST_F(EntrySessionTest, ChecksThenADepositProposeTheNextNumberAndASplitRepeatsIt) {
  AddRow(b, "hou", "10", "101");
  AddRow(b, "tel", "10", "102");
  AddRow(b, "inc1", "50", "");
  b.trCur = 3;
  s.Open();
  EXPECT_EQ(b.tr[4].trCheckNo, "103");
  EXPECT_EQ(b.tr[3].trCheckNo, "");  // opening leaves the last transaction as it was
  TypeCode("gro");
  TypeAmount("2500");
  ASSERT_TRUE(s.CanSplit());
  EntryStep step = s.Split();
  EXPECT_EQ(step.focus, EntryField::Code);
  EXPECT_TRUE(s.splitPending());
  EXPECT_EQ(b.trCur, 5);
  EXPECT_EQ(b.tr[5].trCheckNo, "103");
  TypeCode("mis");
  s.OkFocused();  // the split ends when the Ok button is reached
  EXPECT_FALSE(s.splitPending());
  s.Next();
  EXPECT_EQ(b.tr[6].trCheckNo, "104");
}

// Opening used to write the proposal over the check number of the month's
// last transaction.
TEST_F(EntrySessionTest, OpeningKeepsTheLastTransactionsCheckNumber) {
  AddRow(b, "hou", "10", "105");
  b.trCur = 1;
  s.Open();
  EXPECT_EQ(b.tr[1].trCheckNo, "105");
  EXPECT_EQ(b.tr[2].trCheckNo, "106");
}

TEST_F(EntrySessionTest, CurrentRowOutsideTheMonthIsBroughtBackBeforeUse) {
  AddRow(b, "hou", "10", "101");
  // Far beyond the single row of the month; Open has to correct it before it is used as an index.
  b.trCur = 9000;
  s.Open();
  EXPECT_EQ(b.trCur, 2);
  EXPECT_EQ(b.trCount, 2);
}

// The 149 rows and the new-entry row just fit the capacity of 150. Appending row 151 raises it to
// 200, and the code in row 150 must survive the move.
TEST_F(EntrySessionTest, Month149RowsGrowsOnlyWhenRow151IsAppended) {
  for (int i = 0; i < 149; ++i) AddRow(b, "hou", "1");
  b.trCur = 149;
  s.Open();
  EXPECT_EQ(b.trCount, 150);
  EXPECT_EQ(b.trCap, 150);
  TypeCode("tel");
  s.Next();
  EXPECT_EQ(b.trCount, 151);
  EXPECT_EQ(b.trCap, 200);
  EXPECT_EQ(b.tr[150].trCat, SlotOf(b, "tel"));
}

// Row i holds the amount i, so the amount tells which row is shown. Deleting row 5 leaves trCur at
// 5, now with the 6, and lowers the category total from 55 to 50.
TEST_F(EntrySessionTest, DeletingRow5Of10ShowsTheFormerRow6) {
  for (int i = 1; i <= 10; ++i) AddRow(b, "hou", std::to_string(i));
  b.trCur = 10;
  s.Open();
  BrowseTo(5);
  ASSERT_TRUE(s.browsing());
  p.ExpectMessage("Delete Transaction!! Are you sure?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  EntryStep step = s.Delete();
  EXPECT_TRUE(step.fromRow);
  EXPECT_EQ(step.focus, EntryField::Date);
  EXPECT_EQ(b.trCount, 10);
  EXPECT_EQ(b.trCur, 5);
  EXPECT_EQ(s.row().trPayment, Money("6"));
  EXPECT_TRUE(s.browsing());
  EXPECT_TRUE(b.rowsMoved);
  EXPECT_EQ(b.catTotal[3][1], Money("50"));
}

// After the deletion, position 10 is the new-entry row itself, so the session leaves browsing
// without a call to Next.
TEST_F(EntrySessionTest, DeletingTheRowBeforeTheNewEntryRowGoesToItInEntryMode) {
  for (int i = 1; i <= 10; ++i) AddRow(b, "hou", std::to_string(i));
  b.trCur = 10;
  s.Open();
  BrowseTo(10);
  p.ExpectMessage("Delete Transaction!! Are you sure?", Answer::Yes);
  s.Delete();
  EXPECT_EQ(b.trCount, 10);
  EXPECT_EQ(b.trCur, 10);
  EXPECT_FALSE(s.browsing());
  EXPECT_EQ(s.row().trCat, 0);
  EXPECT_EQ(s.row().trCheckNo, "1");  // lastCheckNo 0 + 1
}

TEST_F(EntrySessionTest, AnsweringNoToInsertOrDeleteChangesNothing) {
  for (int i = 1; i <= 3; ++i) AddRow(b, "hou", "1");
  b.trCur = 3;
  s.Open();
  BrowseTo(2);
  // Cleared here so that only Insert and Delete could set it again.
  b.transDirty = false;
  p.ExpectMessage("Insert Transaction!! Are you sure?", Answer::No, Buttons::YesNo, Icon::Question, "");
  p.ExpectMessage("Delete Transaction!! Are you sure?", Answer::No);
  EXPECT_FALSE(s.Insert().shown);
  EXPECT_FALSE(s.Delete().shown);
  EXPECT_EQ(b.trCount, 4);
  EXPECT_FALSE(b.transDirty);
  EXPECT_FALSE(b.rowsMoved);
}

// The count goes from 4 to 5. The blank row takes over day 9 from the row it pushes down to
// position 3.
TEST_F(EntrySessionTest, InsertShowsABlankRowWithTheDayOfTheRowThatWasThere) {
  for (int i = 1; i <= 3; ++i) AddRow(b, "hou", "1");
  b.tr[2].trDay = 9;
  b.trCur = 3;
  s.Open();
  BrowseTo(2);
  p.ExpectMessage("Insert Transaction!! Are you sure?", Answer::Yes);
  EntryStep step = s.Insert();
  EXPECT_TRUE(step.fromRow);
  EXPECT_EQ(b.trCount, 5);
  EXPECT_EQ(s.row().trDay, 9);
  EXPECT_EQ(s.row().trCat, 0);
  EXPECT_EQ(b.tr[3].trDay, 9);
  EXPECT_TRUE(b.rowsMoved);
}

// The number is only a proposal, so leaving the unused row takes it back. Coming forward again
// proposes 301, not 302, and appends no further row.
TEST_F(EntrySessionTest, PrevDropsTheProposedNumberAndNextProposesItAnew) {
  AddRow(b, "hou", "1", "300");
  b.trCur = 1;
  s.Open();
  ASSERT_EQ(b.tr[2].trCheckNo, "301");
  EntryStep step = s.Prev();
  EXPECT_TRUE(s.browsing());
  EXPECT_TRUE(step.fromRow);
  EXPECT_EQ(b.tr[2].trCheckNo, "");
  step = s.Next();
  EXPECT_TRUE(step.fromRow);
  EXPECT_FALSE(s.browsing());
  EXPECT_EQ(b.trCount, 2);
  EXPECT_EQ(b.tr[2].trCheckNo, "301");
}

// A deposit has no check number: reaching a deposit new-entry row again
// proposes none for it, and the next check keeps the next number.
TEST_F(EntrySessionTest, DepositOnTheNewEntryRowGetsNoProposedNumberWhenReachedAgain) {
  AddRow(b, "hou", "1", "300");
  b.trCur = 1;
  s.Open();
  TypeCode("inc1");
  TypeAmount("50000");
  ASSERT_EQ(b.tr[2].trCheckNo, "");
  // The row is reached again once with Next and once with Last, since either could propose a
  // number.
  s.Prev();
  s.Next();
  EXPECT_EQ(b.trCur, 2);
  EXPECT_EQ(b.tr[2].trCheckNo, "");
  s.Prev();
  s.Last();
  EXPECT_EQ(b.tr[2].trCheckNo, "");
  s.Next();
  EXPECT_EQ(b.tr[3].trCheckNo, "301");
}

// In an empty month the new-entry row is row 1, so there is nothing to go back to and the session
// stays in entry mode.
TEST_F(EntrySessionTest, PrevOnTheFirstRowDoesNothingMore) {
  b.trCur = 1;
  s.Open();
  EXPECT_FALSE(s.Prev().shown);
  EXPECT_FALSE(s.browsing());
  EXPECT_FALSE(s.First().shown);
}

// Page Down on the new-entry row does nothing. Last goes from row 3 to the new-entry row that is
// already there, so the count stays at 4.
TEST_F(EntrySessionTest, PageKeysPageBackAndForthButNotPastTheLastRow) {
  for (int i = 1; i <= 3; ++i) AddRow(b, "hou", "1");
  b.trCur = 3;
  s.Open();
  EXPECT_FALSE(s.PageKeys(kKeyPageDown).shown);
  s.PageKeys(kKeyPageUp);
  s.PageKeys(kKeyPageUp);
  EXPECT_EQ(b.trCur, 2);
  s.PageKeys(kKeyPageDown);
  EXPECT_EQ(b.trCur, 3);
  EXPECT_TRUE(s.browsing());
  EntryStep step = s.Last();
  EXPECT_EQ(b.trCur, 4);
  EXPECT_EQ(b.trCount, 4);
  EXPECT_FALSE(s.browsing());
  EXPECT_TRUE(step.fromRow);
}

// PgUp, PgDn and Exit used to leave an amount typed but not posted behind.
TEST_F(EntrySessionTest, AnAmountTypedIsPostedBeforeTheRowIsLeftByAKey) {
  AddRow(b, "hou", "1");
  b.trCur = 1;
  s.Open();
  TypeCode("tel");
  s.AmountTyped("1250");
  s.PageKeys(kKeyPageUp);
  EXPECT_EQ(b.tr[2].trPayment, Money("12.50"));
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "tel")], Money("12.50"));
  s.Next();
  s.AmountTyped("700");
  p.ExpectMessage("Save changes to transactions now?", Answer::No);
  s.Exit(files);
  EXPECT_EQ(b.tr[2].trPayment, Money("7"));
  // The book starts with 1000.00. Row 1 takes 1.00, and the 7.00 replaces the earlier 12.50 rather
  // than adding to it, which leaves 992.00.
  EXPECT_EQ(b.checkbookBal, Money("992"));
}

TEST_F(EntrySessionTest, OkCutsALongCheckNumberToItsLastSeven) {
  b.trCur = 1;
  s.Open();
  s.CheckTyped("123456789");
  EXPECT_TRUE(s.OkFocused());
  EXPECT_EQ(s.row().trCheckNo, "3456789");
}

// On a deposit the check field shows a word in place of a number, and that word must not end up in
// the row. Quotes are dropped from the payee.
TEST_F(EntrySessionTest, DepositCheckFieldTextIsNeverStored) {
  b.trCur = 1;
  s.Open();
  TypeCode("inc1");
  s.CheckTyped("Deposit");
  EXPECT_EQ(s.row().trCheckNo, "");
  s.PaytoTyped("Pay \"day\"");
  EXPECT_EQ(s.row().trPayto, "Pay day");
}

// Values outside the range, and an empty field, leave day 4 in place and beep once each. The limit
// of 31 is itself allowed.
TEST_F(EntrySessionTest, DayOutside1To31BeepsAndKeepsTheDay) {
  b.trCur = 1;
  s.Open();
  EXPECT_TRUE(s.DayTyped("4"));
  EXPECT_EQ(s.row().trDay, 4);
  EXPECT_FALSE(s.DayTyped("45"));
  EXPECT_FALSE(s.DayTyped(""));
  EXPECT_FALSE(s.DayTyped("0"));
  EXPECT_EQ(s.row().trDay, 4);
  EXPECT_EQ(p.beeps(), 3);
  EXPECT_TRUE(s.DayTyped("31"));
}

TEST_F(EntrySessionTest, MemoOfOneBlankBecomesEmpty) {
  b.trCur = 1;
  s.Open();
  s.MemoTyped(" ");
  EXPECT_EQ(s.MemoLeft(), "");
  EXPECT_EQ(s.row().trMemo, "");
}

// A key in the day field of a new row does not count as a change, so merely setting the day does
// not lead to the save question on Exit.
TEST_F(EntrySessionTest, DayTypedInEntryModeDoesNotMarkTheBookChanged) {
  b.trCur = 1;
  s.Open();
  s.KeyTyped(EntryField::Date);
  EXPECT_FALSE(b.transDirty);
  s.KeyTyped(EntryField::Payto);
  EXPECT_TRUE(b.transDirty);
}

TEST_F(EntrySessionTest, ExitDropsTheEmptyNewEntryRowAndRollsUpControlCodes) {
  AddRow(b, "ele", "40");
  AddRow(b, "ngas", "30");
  AddRow(b, "wat", "20");
  // A stale total for the control code. Exit must replace it with the sum of its subsidiaries, 40
  // + 30 + 20 = 90, and not add to it.
  b.catTotal[3][SlotOf(b, "uti")] = Money("1");
  b.trCur = 3;
  s.Open();
  const std::string balance = s.Exit(files);  // nothing typed: no question
  EXPECT_EQ(balance, "$ 910.00");
  EXPECT_EQ(b.trCount, 3);
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "uti")], Money("90"));
  EXPECT_EQ(b.uiState, 10);
  EXPECT_LE(b.trCur, b.trCount);
}

// A code is enough to keep the new-entry row, whereas a row with nothing typed is dropped on Exit.
TEST_F(EntrySessionTest, ExitAfterOnlyACodeKeepsTheRowWithoutAmount) {
  b.trCur = 1;
  s.Open();
  TypeCode("hou");
  p.ExpectMessage("Save changes to transactions now?", Answer::No, Buttons::YesNo, Icon::Question, "");
  s.Exit(files);
  EXPECT_EQ(b.trCount, 1);
  EXPECT_TRUE(b.transDirty);  // declined: the changes stay unsaved
}

TEST_F(EntrySessionTest, ExitWithYesSavesTheMonthAndYearFiles) {
  b.trCur = 1;
  s.Open();
  TypeCode("hou");
  TypeAmount("1250");
  p.ExpectMessage("Save changes to transactions now?", Answer::Yes);
  s.Exit(files);
  EXPECT_FALSE(b.transDirty);
  EXPECT_TRUE(std::filesystem::exists(dir / "0302.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "PW02.dat"));
  // Reading into a fresh book shows what reached the disk; the new-entry row was saved as the only
  // transaction.
  Book back;
  ASSERT_TRUE(ReadMonthFile(back, files, "0302", false).ok());
  EXPECT_EQ(back.trCount, 1);
  EXPECT_EQ(back.tr[1].trPayment, Money("12.50"));
}

// Cancel at the disk message gives up the save. The changed mark has to stay, or the unsaved row
// could be lost without another question.
TEST_F(EntrySessionTest, ASaveThatFailsKeepsTheChangesMarkedUnsaved) {
  test::FaultyFileStore faulty(files);
  faulty.FailWrites("0302.dat", FileStatus::DiskFull);
  b.trCur = 1;
  s.Open();
  TypeCode("hou");
  p.ExpectMessage("Save changes to transactions now?", Answer::Yes);
  p.ExpectMessage("Disk is full or write protected", Answer::Cancel);
  s.Exit(faulty);
  EXPECT_TRUE(b.transDirty);
}

// Sample mode clears the changed mark without asking and writes no month file.
TEST_F(EntrySessionTest, InSampleModeExitNeverAsksToSave) {
  b.testMode = true;
  b.trCur = 1;
  s.Open();
  TypeCode("hou");
  s.Exit(files);
  EXPECT_FALSE(b.transDirty);
  EXPECT_FALSE(std::filesystem::exists(dir / "0302.dat"));
}

TEST_F(EntrySessionTest, AFullMonthRefusesAnotherRowWithAMessage) {
  // Starts with the largest capacity. The loop adds one row less than that, which leaves exactly
  // one place for Open to fill, and Next must then leave both the count and the current row alone.
  b.ResetTransactions(kMaxCapacity);
  for (int i = 1; i < kMaxCapacity; ++i) AddRow(b, "hou", "");
  b.trCur = b.trCount;
  s.Open();  // the new-entry row is the last the month can hold
  ASSERT_EQ(b.trCount, kMaxCapacity);
  TypeCode("tel");
  p.ExpectMessage(TableFullMessage(), Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_FALSE(s.Next().shown);
  EXPECT_EQ(b.trCount, kMaxCapacity);
  EXPECT_EQ(b.trCur, kMaxCapacity);
}

}  // namespace
}  // namespace pw
