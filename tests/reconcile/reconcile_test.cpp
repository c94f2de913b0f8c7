// The reconciliation's rules: the balance at the closing day, the check
// list built from last month's files and this month's rows, the marks that
// stay with their checks, the outstanding checks file, and finishing a pass.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "output/outputdest.h"
#include "reconcile/reconbook.h"
#include "reconcile/reconcile.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::Crlf;
using test::GTestPrompter;

// Runs the reconciliation on a March 2002 book, with data files written into the test folder and
// the questions answered from expectations queued on the prompter. Rows go into book.tr, and
// building a pass gathers the checks up to the closing day into the parallel arrays outCheckNo,
// outAmount and outStatus. A status of "O" marks a check as outstanding; the marked checks are
// written to an outc file, which the next month's pass reads back. Expectations must be queued
// before the call that asks. The figures tests need no files and fill a Book of their own.
Currency M(const char* text) { return AmountValue(text); }

class ReconcileTest : public test::ReconcileBookTest {
 protected:
  // The opening balance of 1000 is the starting point of the balances worked out in the tests
  // below, unless a test overwrites monthBegBal[3].
  ReconcileTest() : ReconcileBookTest("1000") {}

  // The list arrays count from 1, so the loop runs up to and including outCount and leaves slot 0
  // out.
  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (int k = 1; k <= book.outCount; ++k) out.push_back(book.outCheckNo[k]);
    return out;
  }
  std::vector<std::string> Marked() const {
    std::vector<std::string> out;
    for (int k = 1; k <= book.outCount; ++k)
      if (book.outStatus[k] == "O") out.push_back(book.outCheckNo[k]);
    return out;
  }
  // Marks every entry with this number. A test that wants one of several equal checks marked has
  // to set outStatus by index instead.
  void Mark(const std::string& checkNo) {
    for (int k = 1; k <= book.outCount; ++k)
      if (book.outCheckNo[k] == checkNo) book.outStatus[k] = "O";
  }
  void Put(const std::string& name, const std::string& bytes) { test::WriteBytes(dir / name, bytes); }
  bool Has(const std::string& name) const { return std::filesystem::exists(dir / name); }

  // Builds the list with no file of last month (the question answered No).
  void BuildWithoutLastMonth() {
    // Valid only while outc0202.dat is absent: when that file is there the question is not asked,
    // and this expectation would stay unused.
    prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::No, Buttons::YesNo, Icon::Question);
    BuildCheckList(book, files, prompter);
  }
};

// ---- The balance at the close ----

TEST_F(ReconcileTest, AMonthWithoutRowsHasItsBeginningBalanceAtAnyDay) {
  for (const char* day : {"1", "15", "31"}) {
    LeaveClosingDay(book, day);
    EXPECT_EQ(book.bookBalAtClose, M("1000")) << day;
    // Row 0 means that no row lies within the closing day.
    EXPECT_EQ(CutoffRow(book), 0);
  }
}

TEST_F(ReconcileTest, RowsOutOfDateOrderCountWhenDatedOnOrBeforeTheClosingDay) {
  Row(3, "101", "100");
  Row(10, "102", "50");
  Row(20, "103", "25");
  Row(5, "104", "10");
  Row(5, "", "500");  // a deposit entered after a row of the 20th
  book.closingDay = 15;
  // Row 3, dated the 20th, ends the run at row 2 although rows 4 and 5 are dated the 5th. The
  // cutoff row therefore cannot serve as the limit of the balance, which has to look at the date
  // of each row.
  EXPECT_EQ(CutoffRow(book), 2);
  EXPECT_EQ(BalanceAtClose(book), M("1340"));  // 1000 - 100 - 50 - 10 + 500

  BuildWithoutLastMonth();
  // 103 is left out for its date, the 20th, and the deposit because it is no check; 104 is found
  // although it stands behind the cutoff row.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"101", "102", "104"}));
  // The day-5 check is listed and counted once in the balance.
  EXPECT_EQ(book.bookBalAtClose, M("1340"));
}

TEST_F(ReconcileTest, TheBalanceAtTheCloseIsExactForLargeAmounts) {
  book.monthBegBal[3] = M("987654.33");
  // The days wrap after 28 and so stay valid: i = 28 and 29 give days 1 and 2. The thirty deposits
  // come to 37037.10, and all of them fall within the closing day.
  for (int i = 0; i < 30; ++i) Row(1 + i % 28, "", "1234.57");
  Row(2, "101", "0.01");
  LeaveClosingDay(book, "31");
  EXPECT_EQ(MoneyText(book.bookBalAtClose), "1024691.42");  // 987654.33 + 30 x 1234.57 - .01
}

TEST_F(ReconcileTest, ADayAbove31IsClearedAndShowsTheBeginningBalance) {
  Row(3, "101", "100");
  LeaveClosingDay(book, "15");
  // Day 35 is stored as 0, and no row is dated that early. The balance goes back to 1000 instead
  // of staying at the 900 of day 15.
  const ClosingDayResult r = LeaveClosingDay(book, "35");
  EXPECT_TRUE(r.cleared);
  EXPECT_EQ(book.closingDay, 0);
  EXPECT_EQ(book.bookBalAtClose, M("1000"));
}

TEST_F(ReconcileTest, TheSameDayKeepsTheMarksAnotherDayClearsThem) {
  Row(3, "101", "100");
  Row(4, "102", "60");
  LeaveClosingDay(book, "15");
  BuildWithoutLastMonth();
  Mark("102");

  // Leaving the field with the day already stored counts as no change, so the list built for it
  // stays in use.
  ClosingDayResult r = LeaveClosingDay(book, "15");
  EXPECT_TRUE(r.unchanged);
  EXPECT_EQ(book.uiState, 2);
  EXPECT_EQ(Marked(), (std::vector<std::string>{"102"}));

  // One day later no further row comes in, yet the marks still go: it is the changed day that
  // clears them, not a changed set of checks.
  r = LeaveClosingDay(book, "16");
  EXPECT_FALSE(r.unchanged);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_EQ(book.closingDay, 16);
  EXPECT_TRUE(Marked().empty());
}

// ---- The check list ----

TEST_F(ReconcileTest, LastMonthsOutstandingAndLateChecksComeFirst) {
  // The first line is the closing day of last month's pass, the others are its outstanding checks
  // with their amounts.
  Put("outc0202.dat", Crlf({"28", "\"101\",150", "\"104\",55.5"}));
  // Only rows after day 28 are late. 103 of the 27th and 105 of the 28th belong to the earlier
  // pass, and the row of the 30th without a check number is a deposit, which leaves 106.
  Put("0202.dat", Crlf({"150,2,106,\"Home\",\"First Bank\",\"12-345\"",
                        "27,1,0,\"Gas\",\"103\",20,0,\"\"",
                        "28,1,0,\"Rent\",\"105\",400,0,\"\"",
                        "30,42,0,\"Pay\",\"\",0,900,\"\"",
                        "30,1,0,\"Shop\",\"106\",35.25,0,\"\""}));
  Row(2, "107", "12");
  Row(20, "108", "13");
  book.closingDay = 15;
  BuildCheckList(book, files, prompter);
  EXPECT_EQ(book.prevOutMmyy, "0202");
  // Last month's outstanding checks come first, then its late check, then this month's 107; 108 is
  // dated after the 15th.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"101", "104", "106", "107"}));
  EXPECT_EQ(book.outAmount[2], M("55.5"));
  EXPECT_EQ(book.outAmount[3], M("35.25"));
}

TEST_F(ReconcileTest, AFileWithOnlyTheDayStillTakesLastMonthsLateChecks) {
  // No check was outstanding, but day 28 is still the limit from which 106 of the 30th counts as
  // late.
  Put("outc0202.dat", Crlf({"28"}));
  Put("0202.dat", Crlf({"150,2,106,\"Home\",\"First Bank\",\"12-345\"", "30,1,0,\"Shop\",\"106\",35,0,\"\""}));
  book.closingDay = 15;
  BuildCheckList(book, files, prompter);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"106"}));
}

TEST_F(ReconcileTest, WithoutLastMonthsFileNothingIsCarriedOver) {
  // The late check 106 is there to be found, but without the outc file there is no closing day to
  // measure it against, so it is not taken.
  Put("0202.dat", Crlf({"150,2,106,\"Home\",\"First Bank\",\"12-345\"", "30,1,0,\"Shop\",\"106\",35,0,\"\""}));
  Row(2, "107", "12");
  book.closingDay = 15;
  // Yes asks for the disk and then looks for the file again. It is still missing, so the question
  // returns, and No ends the round.
  prompter.ExpectMessage("Did you do Bank Recon last month?", Answer::Yes, Buttons::YesNo, Icon::Question)
      .ExpectMessage(" Insert Data Disk with prior month file.", Answer::Ok, Buttons::Ok)
      .ExpectMessage("Did you do Bank Recon last month?", Answer::No);
  BuildCheckList(book, files, prompter);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"107"}));
}

TEST_F(ReconcileTest, ADamagedFileOfLastMonthIsNamedAndCarriesNothing) {
  Put("outc0202.dat", Crlf({"28", "\"101\",150", "\"104"}));
  Row(2, "107", "12");
  book.closingDay = 15;
  prompter.ExpectMessage(
      "The file outc0202.dat is damaged and cannot be opened.\n\nLine 3: a text is not closed by a double quote.\n\n"
      "Its checks are not carried over.",
      Answer::Ok, Buttons::Ok, Icon::Exclamation);
  BuildCheckList(book, files, prompter);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"107"}));
}

// The file is read only when it is a regular one: a FIFO left in its place
// does not hang the reconciliation, and is named.
TEST_F(ReconcileTest, AFifoInPlaceOfLastMonthsFileIsNamedAndCarriesNothing) {
  ASSERT_EQ(::mkfifo((dir / "outc0202.dat").c_str(), 0600), 0);
  Row(2, "107", "12");
  book.closingDay = 15;
  prompter.ExpectMessage(
      "The file outc0202.dat is damaged and cannot be opened.\n\nIt is not a regular file.\n\n"
      "Its checks are not carried over.",
      Answer::Ok, Buttons::Ok, Icon::Exclamation);
  BuildCheckList(book, files, prompter);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"107"}));
}

TEST_F(ReconcileTest, ADamagedMonthFileOfLastMonthIsNamedAndItsLateChecksLeftOut) {
  Put("outc0202.dat", Crlf({"28", "\"101\",150"}));
  // The outc file is sound, so 101 stays in the list. Damage in the month file costs only the late
  // checks that would come from it.
  Put("0202.dat", Crlf({"150,2,106,\"Home\",\"First Bank\",\"12-345\"", "40,1,0,\"Shop\",\"106\",35,0,\"\""}));
  Row(2, "107", "12");
  book.closingDay = 15;
  prompter.ExpectMessage(
      "The file 0202.dat is damaged and cannot be opened.\n\nLine 2: the day 40 is not 1 to 31.\n\n"
      "Last month's later checks are not listed.",
      Answer::Ok, Buttons::Ok, Icon::Exclamation);
  BuildCheckList(book, files, prompter);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"101", "107"}));
}

TEST_F(ReconcileTest, DepositsAndRowsWithoutANumberAreNeverListed) {
  Row(2, "", "500");
  // "0" and "abc" make Row write a payment on code 1, as for a real check, so it is the number
  // itself that keeps these two rows out.
  Row(3, "0", "10");
  Row(4, "abc", "10");
  Row(5, "109", "10");
  book.closingDay = 15;
  BuildWithoutLastMonth();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"109"}));
}

TEST_F(ReconcileTest, AMarkFollowsItsCheckWhenTheRowsChangeBetweenPasses) {
  Row(3, "101", "100");
  Row(4, "102", "60");
  Row(5, "103", "70");
  book.closingDay = 15;
  BuildWithoutLastMonth();
  Mark("103");
  // Between passes check 101 moves to the 20th and 102 gets another amount.
  book.tr[1].trDay = 20;
  // Row counts up before it stores, so tr[1] and tr[2] are the checks 101 and 102.
  book.tr[2].trPayment = M("61");
  BuildWithoutLastMonth();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"102", "103"}));
  // 103 has moved from entry 3 to entry 2. A mark kept by position would have missed it.
  EXPECT_EQ(Marked(), (std::vector<std::string>{"103"}));
}

TEST_F(ReconcileTest, TwoChecksOfTheSameNumberAndAmountKeepTheirCountOfMarks) {
  Row(3, "101", "10");
  Row(4, "101", "10");
  Row(5, "101", "10");
  book.closingDay = 15;
  BuildWithoutLastMonth();
  // Set by index, since Mark("101") would mark all three. After the rebuild the entries cannot be
  // told apart, so only the number of marks is compared.
  book.outStatus[3] = "O";
  BuildWithoutLastMonth();
  EXPECT_EQ(Marked().size(), 1u);
}

TEST_F(ReconcileTest, ChecksAddedByHandSurviveASecondPassWithTheirMarks) {
  Row(3, "101", "100");
  Row(4, "102", "60");
  book.closingDay = 15;
  BuildWithoutLastMonth();
  Mark("102");
  ASSERT_TRUE(AddCheckByHand(book, "77", M("20")));
  ASSERT_TRUE(AddCheckByHand(book, "78", M("30")));
  // Each check added by hand goes to the front and is marked at once, so the later 78 stands
  // before 77.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"78", "77", "101", "102"}));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"78", "77", "102"}));

  // 77 and 78 are in no row and no file. The second pass can only take them from the list it
  // replaces.
  BuildWithoutLastMonth();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"78", "77", "101", "102"}));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"78", "77", "102"}));
  // 30 + 20 + 60; the unmarked 101 does not count.
  EXPECT_EQ(ComputeFigures(book).outstanding, M("110"));
}

TEST_F(ReconcileTest, TheListGrowsBy50WhenItFillsByBuildingOrByHand) {
  // Numbers 1000 to 1148, all on day 1: one entry short of the first capacity of 150.
  for (int i = 0; i < 149; ++i) Row(1, std::to_string(1000 + i), "1");
  book.closingDay = 15;
  OpenReconciliation(book);
  EXPECT_EQ(book.outCap, 150);
  BuildWithoutLastMonth();
  EXPECT_EQ(book.outCount, 149);
  EXPECT_EQ(book.outCap, 150);
  ASSERT_TRUE(AddCheckByHand(book, "5", M("2")));
  EXPECT_EQ(book.outCount, 150);
  // The list grows as soon as its last slot is taken, not when the next check finds no room.
  EXPECT_EQ(book.outCap, 200);
  ASSERT_TRUE(AddCheckByHand(book, "6", M("3")));
  EXPECT_EQ(book.outCheckNo[1], "6");
  EXPECT_EQ(book.outCheckNo[2], "5");
  // The two checks put in front shift the others by two, so the last one built moves from 149 to
  // 151.
  EXPECT_EQ(book.outCheckNo[151], "1148");
  // 200 entries and the unused slot 0.
  EXPECT_EQ(book.outStatus.size(), 201u);
}

// ---- Opening the entry screen ----

TEST_F(ReconcileTest, AnotherMonthOfTheSameNumberEmptiesTheList) {
  Row(3, "101", "100");
  book.closingDay = 15;
  OpenReconciliation(book);
  BuildWithoutLastMonth();
  Mark("101");
  // Opening again in the same month leaves list and marks alone.
  OpenReconciliation(book);
  EXPECT_EQ(Marked(), (std::vector<std::string>{"101"}));

  // Both months begin with 03, so the comparison has to take in the year as well.
  book.SetCurMmyy("0303");  // March of the next year
  OpenReconciliation(book);
  EXPECT_EQ(book.outCount, 0);
  EXPECT_EQ(book.outCap, 150);
  EXPECT_EQ(book.reconMmyy, "0303");
}

TEST_F(ReconcileTest, InsertedOrDeletedRowsClearTheMarks) {
  Row(3, "101", "100");
  book.closingDay = 15;
  OpenReconciliation(book);
  BuildWithoutLastMonth();
  Mark("101");
  // Stands for rows inserted or deleted since the last opening. Opening uses the flag up, so the
  // marks are cleared once and not at each later opening.
  book.rowsMoved = true;
  OpenReconciliation(book);
  EXPECT_FALSE(book.rowsMoved);
  EXPECT_TRUE(Marked().empty());
  // Row 0 lies before the first entered row and holds the opening balance as a deposit.
  EXPECT_EQ(book.tr[0].trDeposit, M("1000"));
}

// ---- The outstanding checks file ----

struct MonthsBeforeCase {
  const char* mmyy;
  int back;
  const char* expected;
};

class MonthsBeforeTest : public ::testing::TestWithParam<MonthsBeforeCase> {};

TEST_P(MonthsBeforeTest, CountsBackOverTheYear) {
  EXPECT_EQ(MonthsBefore(GetParam().mmyy, GetParam().back), GetParam().expected);
}

// The year has two digits and wraps: one month before 0100 is 1299, and two months before 0202 is
// 1201.
INSTANTIATE_TEST_SUITE_P(Months, MonthsBeforeTest,
                         ::testing::Values(MonthsBeforeCase{"0302", 1, "0202"}, MonthsBeforeCase{"0302", 2, "0102"},
                                           MonthsBeforeCase{"0102", 1, "1201"}, MonthsBeforeCase{"0202", 2, "1201"},
                                           MonthsBeforeCase{"0100", 1, "1299"}, MonthsBeforeCase{"0100", 2, "1199"},
                                           MonthsBeforeCase{"1299", 2, "1099"}));

TEST_F(ReconcileTest, FinishingMarchWritesMarchAndDeletesJanuary) {
  Put("outc0102.dat", Crlf({"20"}));
  Put("outc0202.dat", Crlf({"28"}));
  Row(3, "101", "100000.01");
  Row(4, "102", "60");
  Row(5, "103", "0.5");
  book.closingDay = 15;
  // outc0202.dat exists, so no question is expected here.
  BuildCheckList(book, files, prompter);
  Mark("101");
  Mark("103");
  ASSERT_TRUE(WriteOutFile(book, files, prompter));
  // Only the marked checks are written, and an amount below 1 has no leading zero: 0.5 becomes .5.
  EXPECT_EQ(test::ReadBytes(dir / "outc0302.dat"), Crlf({"15", "\"101\",100000.01", "\"103\",.5"}));
  // The file of two months back goes, while last month's stays, so March can still be built again
  // from it.
  EXPECT_FALSE(Has("outc0102.dat"));
  EXPECT_TRUE(Has("outc0202.dat"));
  // No temporary is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  // The files of February and March. The counter hides the fixture's file store of the same name
  // from here on.
  EXPECT_EQ(files, 2);
}

TEST_F(ReconcileTest, FinishingJanuaryOf00DeletesNovemberOf99) {
  book.SetCurMmyy("0100");
  Put("outc1199.dat", Crlf({"20"}));
  book.closingDay = 31;
  // Two months before 0100 is 1199. With nothing marked, the new file holds just the closing day.
  ASSERT_TRUE(WriteOutFile(book, files, prompter));
  EXPECT_EQ(test::ReadBytes(dir / "outc0100.dat"), Crlf({"31"}));
  EXPECT_FALSE(Has("outc1199.dat"));
}

TEST_F(ReconcileTest, AWrittenFileIsReadBackByNextMonth) {
  Row(3, "101", "123456.7891");
  book.closingDay = 15;
  BuildWithoutLastMonth();
  Mark("101");
  ASSERT_TRUE(WriteOutFile(book, files, prompter));

  Book april;
  april.SetCurMmyy("0402");
  april.ResetTransactions(150);
  april.closingDay = 10;
  BuildCheckList(april, files, prompter);  // the March month file is not there: no late checks
  ASSERT_EQ(april.outCount, 1);
  EXPECT_EQ(april.outCheckNo[1], "101");
  // All four decimals survive the way through the file; rounding to cents would give 123456.79.
  EXPECT_EQ(april.outAmount[1], M("123456.7891"));
}

TEST_F(ReconcileTest, AFullDiskIsAskedAboutAndTriedAgain) {
  test::FaultyFileStore faulty(files);
  // The fault strikes the first write only. Ok to the question starts a second one, which goes
  // through, hence the count of two.
  faulty.FailWrites("outc0302.dat", FileStatus::DiskFull);
  book.closingDay = 15;
  prompter.ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel);
  ASSERT_TRUE(WriteOutFile(book, faulty, prompter));
  EXPECT_EQ(faulty.writes("outc0302.dat"), 2);
  EXPECT_EQ(test::ReadBytes(dir / "outc0302.dat"), Crlf({"15"}));
}

TEST_F(ReconcileTest, GivingUpOnADriveThatIsNotReadyStopsTheFinish) {
  test::FaultyFileStore faulty(files);
  faulty.FailWrites("outc0302.dat", FileStatus::NotReady);
  Put("outc0102.dat", Crlf({"20"}));
  // The same context as the fixture's, but with the faulty store in place of the real one.
  AppContext here{book, prompter, faulty, clock, printing};
  prompter.ExpectMessage("Disk is not ready", Answer::Cancel, Buttons::OkCancel);
  // Cancel ends the finish before any question about printing, and before January's file is
  // deleted.
  EXPECT_EQ(FinishReconciliation(here, ""), FinishResult::Stopped);
  EXPECT_FALSE(Has("outc0302.dat"));
  EXPECT_TRUE(Has("outc0102.dat"));
}

TEST_F(ReconcileTest, AFailedRenameLeavesTheOldFileWhole) {
  Put("outc0302.dat", Crlf({"12", "\"99\",5"}));
  test::FaultyFileStore faulty(files);
  // The new contents are written, but the step that puts them in place of the old file fails. The
  // message offers only Ok, so there is no second try.
  faulty.FailCommits("outc0302.dat");
  book.closingDay = 15;
  prompter.ExpectMessage("outc0302.dat could not be written.\n\ninjected fault", Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_FALSE(WriteOutFile(book, faulty, prompter));
  EXPECT_EQ(test::ReadBytes(dir / "outc0302.dat"), Crlf({"12", "\"99\",5"}));
}

TEST_F(ReconcileTest, TheSampleWritesNoFileButStillOffersPrinting) {
  test::NoFiles none;
  // In test mode the finish skips the outstanding checks file and goes straight on to the printing
  // question.
  book.testMode = true;
  book.closingDay = 15;
  AppContext here{book, prompter, none, clock, printing};
  prompter.ExpectMessage("Print on Printer?", Answer::No, Buttons::YesNo, Icon::Question)
      .ExpectMessage("Another Bank Reconciliation?", Answer::Yes, Buttons::YesNo, Icon::Question);
  EXPECT_EQ(FinishReconciliation(here, ""), FinishResult::Again);
  // Another pass keeps the closing day; it is reset only when the reconciliation closes.
  EXPECT_EQ(book.closingDay, 15);
}

TEST_F(ReconcileTest, NoToAnotherPassClosesTheReconciliation) {
  Row(3, "101", "100");
  book.closingDay = 15;
  book.bankBalText = "900.00";
  book.notCreditedText = "1.00";
  book.chargesText = "2.00";
  BuildWithoutLastMonth();
  Mark("101");
  prompter.ExpectMessage("Print on Printer?", Answer::Yes)
      .ExpectMessage("Another Bank Reconciliation?", Answer::No);
  EXPECT_EQ(FinishReconciliation(ctx, "All fine"), FinishResult::Closed);
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_TRUE(printing.jobs()[0]->ended());
  // The file still has day 15 and check 101, so it is written before closing empties the book.
  EXPECT_EQ(test::ReadBytes(dir / "outc0302.dat"), Crlf({"15", "\"101\",100"}));
  EXPECT_EQ(book.closingDay, 0);
  EXPECT_EQ(book.bankBalText, "");
  EXPECT_EQ(book.notCreditedText, "");
  EXPECT_EQ(book.chargesText, "");
  EXPECT_EQ(book.prevOutMmyy, "");
  EXPECT_EQ(book.bookBalAtClose, Currency{});
  EXPECT_EQ(book.outCount, 0);
  // Closing gives up the arrays altogether, where opening for another month leaves an empty list
  // with room for 150.
  EXPECT_EQ(book.outCap, 0);
}

TEST_F(ReconcileTest, AFailedPrintJobIsReportedAndTheLastQuestionStillComes) {
  printing.FailJobs();
  book.closingDay = 15;
  prompter.ExpectMessage("Print on Printer?", Answer::Yes)
      .ExpectMessage(kPrinterProblem, Answer::Ok)
      .ExpectMessage("Another Bank Reconciliation?", Answer::No);
  EXPECT_EQ(FinishReconciliation(ctx, ""), FinishResult::Closed);
  // The file is written before printing starts, so a failed job does not cost the finished pass.
  EXPECT_TRUE(Has("outc0302.dat"));
  EXPECT_EQ(book.closingDay, 0);
}

// ---- The figures ----

struct FiguresCase {
  const char* checkbook;
  const char* difference;
  bool inBalance;
  // Compared only when the figures do not balance, so the 0 in the balanced cases is a filler.
  int helpTopic;
};

class FiguresTest : public ::testing::TestWithParam<FiguresCase> {};

// Adjusted is bank balance plus amounts not credited plus charges, less the outstanding checks:
// 1000 + 200 + 5 - 205 = 1000. The 205 is 150 + 55, as 103 is appended without a mark.
TEST_P(FiguresTest, AdjustedBankBalanceAgainstTheCheckbook) {
  Book book;
  book.bankBalText = "1000.00";
  book.notCreditedText = "200.00";
  book.chargesText = "5.00";
  AppendCheck(book, "101", M("150"), "O");
  AppendCheck(book, "102", M("55"), "O");
  AppendCheck(book, "103", M("99"));
  book.bookBalAtClose = M(GetParam().checkbook);
  const ReconFigures f = ComputeFigures(book);
  EXPECT_EQ(f.outstanding, M("205"));
  EXPECT_EQ(f.adjusted, M("1000"));
  EXPECT_EQ(MoneyText(f.difference), GetParam().difference);
  EXPECT_EQ(f.inBalance(), GetParam().inBalance);
  if (!f.inBalance()) {
    EXPECT_EQ(f.helpTopic(), GetParam().helpTopic);
  }
}

INSTANTIATE_TEST_SUITE_P(Checkbook, FiguresTest,
                         ::testing::Values(FiguresCase{"1000", ".00", true, 0}, FiguresCase{"1010", "-10.00", false, 12},
                                           FiguresCase{"990", "10.00", false, 13},
                                           FiguresCase{"1000.0049", ".00", true, 0},
                                           FiguresCase{"999.995", ".01", false, 13}));

// 100000.01 + 49999.99 + 0.01 = 150000.01, and 350000.03 less that is exactly 200000.02. Binary
// floating point could leave a tiny remainder here, which is why the difference is compared with
// zero itself and not only as text. The two texts left empty count as nothing.
TEST(ReconFiguresTest, LargeAmountsShowNoFalseCents) {
  Book book;
  book.bankBalText = "350000.03";
  AppendCheck(book, "101", M("100000.01"), "O");
  AppendCheck(book, "102", M("49999.99"), "O");
  AppendCheck(book, "103", M("0.01"), "O");
  book.bookBalAtClose = M("200000.02");
  const ReconFigures f = ComputeFigures(book);
  EXPECT_EQ(f.outstanding, M("150000.01"));
  EXPECT_EQ(f.difference, Currency{});
  EXPECT_TRUE(f.inBalance());
}

}  // namespace
}  // namespace pw
