// Opening a month on real files in a temporary data folder: every branch,
// and that a failed open leaves the Book exactly as it was.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "main/openmonth.h"
#include "support/testsupport.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::GTestPrompter;
using test::TempDir;

// Each fixture test writes month and year files into a temporary folder, queues the answers to the
// expected questions, calls OpenMonth through Open(), and compares the outcome and the Book.
// YearBook supplies books whose rows and year totals agree, and tests of damage then spoil one
// file or one value. OpenWhileAMonthIsOpen starts with a month already open and unsaved changes in
// memory, and keeps a copy, so that a failed open can be shown to change nothing. The
// OpenMonthRules tests need no files, as they check the month text rules alone.
Currency M(const char* text) { return AmountValue(text); }

// A year with the codes hou, food (payments), sal (deposit) and, when asked,
// one class code; `lastMonth` months kept.
Book YearBook(const std::string& mmyy, int lastMonth, bool withClass = false) {
  Book b = test::MonthBook(mmyy, {"hou", "food"}, {"sal"}, withClass ? std::vector<std::string>{"job"} : std::vector<std::string>{});
  b.monthSeq = static_cast<Integer>(lastMonth);
  b.lastCheckNo = 104;
  b.acctName = "Home";
  b.bankName = "First Bank";
  b.acctNumber = "12-34";
  b.lastMonth = static_cast<Integer>(lastMonth);
  b.checkbookBal = M("750");
  for (int m = 1; m <= lastMonth; ++m) {
    b.monthBegBal[m] = M("500");
    // Each kept month gets 12.5 for code slot 1, the same amount as the single row below. The
    // month's rows therefore agree with the year file for any month from 1 to lastMonth, which an
    // open checks.
    b.catTotal[m][1] = M("12.5");
    if (withClass) b.classTotal[1][m][1] = M("12.5");
    b.budget[m][1] = "100";
  }
  b.trCount = 1;
  // The row is booked to code slot 1, "hou". With a class it carries class slot 51, which goes
  // with classTotal[1], the first class code.
  b.tr[1] = Transaction{3, 1, static_cast<Integer>(withClass ? 51 : 0), "Landlord", "104", M("12.5"), {}, ""};
  return b;
}

class OpenMonthTest : public ::testing::Test {
 protected:
  TempDir dir;
  // No folders are given for the drives, so a request for a: or b: meets a drive that is not
  // ready.
  DiskFileStore store{{}, dir.path()};
  GTestPrompter prompter;
  FixedClock clock{Today{3, 2002}};
  Book book;
  // One entry for each call of the request's callback, with the value it was given. An empty list
  // means that it was not called.
  std::vector<bool> label3;

  void Write(const Book& b) { test::WriteMonthFiles(dir.path(), b); }
  OpenMonthResult Open(const std::string& typed, const std::string& dataPath = "") {
    OpenMonthRequest request{typed, dataPath, [this](bool shown) { label3.push_back(shown); }};
    return OpenMonth(book, store, prompter, clock, request);
  }
  // Fits only tests that start without an open month, since it expects the Book to be empty. Where
  // a month is open, ExpectUnchanged does this work.
  void ExpectStayedWithNothingOpen(const OpenMonthResult& r) {
    EXPECT_EQ(r.outcome, OpenOutcome::Stay);
    EXPECT_EQ(book.curMmyy, "");
    EXPECT_EQ(book.trCount, 0);
    EXPECT_FALSE(book.testMode);
  }
};

TEST(OpenMonthRules, ProposalAndPreviousMonth) {
  EXPECT_EQ(ProposedMmyy(Today{3, 2002}), "302");
  EXPECT_EQ(ProposedMmyy(Today{11, 2026}), "1126");
  EXPECT_EQ(PreviousMmyy("0302"), "0202");
  // January wraps to December of the year before, and year 00 wraps to 99: 0102 gives 1201, 0100
  // gives 1299.
  EXPECT_EQ(PreviousMmyy("0102"), "1201");
  EXPECT_EQ(PreviousMmyy("0100"), "1299");
}

TEST(OpenMonthRules, OnlyTestOrUpToFourDigitsNameAFile) {
  for (const char* ok : {"test", "302", "0302", "1", "1299"}) EXPECT_TRUE(AcceptableMonthText(ok)) << ok;
  // The text becomes part of a file name, so path characters, dots and spaces are refused. "TEST"
  // fails too, because the sample's name is matched in lower case.
  for (const char* bad : {"", "12345", "ab", "../1", "1/2", "3.2", " 302", "TEST", "30 2"})
    EXPECT_FALSE(AcceptableMonthText(bad)) << bad;
}

TEST_F(OpenMonthTest, ExistingMonthLoadsMonthAndYear) {
  Write(YearBook("0302", 3));
  const OpenMonthResult r = Open("302");
  ASSERT_EQ(r.outcome, OpenOutcome::MainWindow);
  EXPECT_EQ(book.curMmyy, "0302");
  EXPECT_EQ(book.curMonth, 3);
  EXPECT_EQ(book.curMonthName, "Mar");
  EXPECT_EQ(book.curYy, "02");
  EXPECT_EQ(book.trCount, 1);
  EXPECT_EQ(book.lastMonth, 3);
  EXPECT_EQ(book.checkbookBal, M("750"));
  // prevMmyy stays empty because the month came from its own file and was not started from the one
  // before.
  EXPECT_EQ(book.prevMmyy, "");
  EXPECT_FALSE(book.transDirty);
}

TEST_F(OpenMonthTest, NewMonthFromThePreviousMonthsHeader) {
  // Only February is on disk, so March has no file and is started from the previous month:
  // monthSeq goes from 2 to 3, and the closing balance of 750 becomes the opening balance of month
  // 3.
  Write(YearBook("0202", 2));
  prompter.ExpectMessage("Starting a new month?", Answer::Yes, Buttons::YesNo, Icon::Question);
  const OpenMonthResult r = Open("302");
  ASSERT_EQ(r.outcome, OpenOutcome::MainWindow);
  EXPECT_EQ(book.curMmyy, "0302");
  EXPECT_EQ(book.prevMmyy, "0202");
  EXPECT_EQ(book.trCount, 0);
  EXPECT_EQ(book.trCap, 150);
  EXPECT_EQ(book.lastCheckNo, 104);
  EXPECT_EQ(book.acctName, "Home");
  EXPECT_EQ(book.monthSeq, 3);
  EXPECT_EQ(book.monthBegBal[3], M("750"));
  EXPECT_EQ(book.catTotal[2][1], M("12.5")) << "the year's totals are kept";
  EXPECT_EQ(book.lastMonth, 2) << "raised by the first save";
  EXPECT_TRUE(label3.empty());
}

TEST_F(OpenMonthTest, NewMonthDeclinedLeavesTheFieldEmpty) {
  Write(YearBook("0202", 2));
  prompter.ExpectMessage("Starting a new month?", Answer::No);
  const OpenMonthResult r = Open("302");
  EXPECT_TRUE(r.clearMonthField);
  // The previous month's header was available by the time the question was asked, yet after a No
  // none of it may be found in the Book.
  ExpectStayedWithNothingOpen(r);
}

TEST_F(OpenMonthTest, JanuaryFromDecemberStartsANewYear) {
  Book dec = YearBook("1201", 12, true);
  // December's year file is PW01.dat, so 2002 has no year file yet. The new year keeps the codes
  // and the balance of 750, but monthSeq goes from 12 back to 1, and totals, later opening
  // balances and budget start empty.
  Write(dec);
  prompter.ExpectMessage("Starting a new month?", Answer::Yes);
  const OpenMonthResult r = Open("102");
  ASSERT_EQ(r.outcome, OpenOutcome::SetupNewYear);
  EXPECT_EQ(label3, std::vector<bool>{true});
  EXPECT_EQ(book.curMmyy, "0102");
  EXPECT_EQ(book.prevMmyy, "1201");
  EXPECT_EQ(book.codeTab, dec.codeTab) << "codes and class codes are kept";
  EXPECT_EQ(book.classCount, 1);
  EXPECT_EQ(book.monthSeq, 1);
  EXPECT_EQ(book.checkbookBal, M("750"));
  EXPECT_EQ(book.monthBegBal[1], M("750"));
  for (int m = 2; m <= 12; ++m) EXPECT_TRUE(book.monthBegBal[m].IsZero());
  EXPECT_EQ(book.catTotal, MonthSlotTotals{});
  EXPECT_EQ(book.classTotal[1], MonthSlotTotals{});
  EXPECT_EQ(book.budget[1][1], "");
  EXPECT_EQ(book.trCount, 0);
}

TEST_F(OpenMonthTest, TheMonthBefore0100Is1299) {
  Write(YearBook("1299", 12));
  prompter.ExpectMessage("Starting a new month?", Answer::Yes);
  EXPECT_EQ(Open("100").outcome, OpenOutcome::SetupNewYear);
  EXPECT_EQ(book.prevMmyy, "1299");
}

TEST_F(OpenMonthTest, JanuaryMissingWithAYearFileAsksForMonthsInSequence) {
  // Neither January nor the December before it has a file, but March's year file PW02.dat exists
  // and keeps months up to 3. That is why the answer is a notice and not the question about first
  // input.
  Book mar = YearBook("0302", 3);
  Write(mar);
  const OpenMonthResult r = Open("102");
  EXPECT_EQ(r.notice, "Enter months in sequence. The last month entered was 3.");
  EXPECT_TRUE(r.showContinue);
  EXPECT_TRUE(r.showHelp2);
  ExpectStayedWithNothingOpen(r);
}

// January's file alone would be enough to start February as a new month. The year file decides
// against it: its last month 3 is not before month 2, and a fresh start would clash with the
// totals already kept for February.
TEST_F(OpenMonthTest, AMonthTheYearAlreadyKeepsIsNeverStartedAgain) {
  // February's file is missing (a copy that holds only some months), the year
  // keeps months 1..3 and January's file is there.
  Write(YearBook("0102", 3));
  const OpenMonthResult r = Open("202");
  EXPECT_EQ(r.notice, "Enter months in sequence. The last month entered was 3.");
  ExpectStayedWithNothingOpen(r);
}

TEST_F(OpenMonthTest, MonthsOutOfRangeAndOddTextsAreRefused) {
  Write(YearBook("0302", 3));
  // The same Book serves all the texts, so anything a refused text left behind would also show in
  // the checks of the next one.
  for (const char* typed : {"13", "0003", "0", "ab", "../02", "3/02"}) {
    const OpenMonthResult r = Open(typed);
    EXPECT_TRUE(r.clearMonthField) << typed;
    ExpectStayedWithNothingOpen(r);
  }
}

TEST_F(OpenMonthTest, SampleOpensAsFebruaryOfThisYear) {
  Book sample = YearBook("0202", 2);
  // The 29 rows add up to 362.50 while the year part keeps 12.50 for February. The sample is still
  // expected to open, so its rows are not held against its totals as those of a normal month are.
  sample.trCount = 29;
  for (int i = 1; i <= 29; ++i) sample.tr[i] = sample.tr[1];
  // The sample is one file: the bytes of a month file followed directly by those of a year file.
  test::WriteBytes(dir / "test.dat", MonthFileBytes(sample).bytes() + YearFileBytes(sample).bytes());
  clock.Set(Today{11, 2026});
  const OpenMonthResult r = Open("test");
  ASSERT_EQ(r.outcome, OpenOutcome::MainWindow);
  EXPECT_TRUE(book.testMode);
  // The month is fixed at February and the year comes from the clock, so 2026 gives 0226 although
  // the sample was built as 0202.
  EXPECT_EQ(book.curMmyy, "0226");
  EXPECT_EQ(book.curMonthName, "Feb");
  EXPECT_EQ(book.trCount, 29);
}

TEST_F(OpenMonthTest, MissingSampleTurnsSampleModeOff) {
  const OpenMonthResult r = Open("test");
  EXPECT_EQ(r.notice, "File for test is not on disk.");
  EXPECT_TRUE(r.showContinue);
  ExpectStayedWithNothingOpen(r);
}

TEST_F(OpenMonthTest, EmptyFolderIsANewBook) {
  prompter.ExpectMessage("File for 0302, nor it's previous month, are on disk.\n\nIs this first input to the program?",
                         Answer::Yes, Buttons::YesNo, Icon::Question);
  const OpenMonthResult r = Open("302");
  ASSERT_EQ(r.outcome, OpenOutcome::SetupNewBook);
  EXPECT_EQ(book.yearReserved, 3);
  EXPECT_EQ(book.trCap, 150);
  // Rows are numbered from 1, so room for 150 of them takes 151 elements.
  EXPECT_EQ(book.tr.size(), 151u);
  // The first month of a new book gets monthSeq 1, even though it is March.
  EXPECT_EQ(book.monthSeq, 1);
  EXPECT_EQ(book.curMmyy, "0302");
  EXPECT_EQ(book.prevMmyy, "");
}

TEST_F(OpenMonthTest, EmptyFolderNotFirstInputStartsOver) {
  // The answers are used in the order they are queued: No to first input leads to the second
  // message, and only then does the open end with Restart.
  prompter.ExpectMessage("File for 0302, nor it's previous month, are on disk.\n\nIs this first input to the program?",
                         Answer::No)
      .ExpectMessage("Enter proper month and year to continue.", Answer::Ok, Buttons::Ok);
  const OpenMonthResult r = Open("302");
  EXPECT_EQ(r.outcome, OpenOutcome::Restart);
  EXPECT_EQ(book.curMmyy, "");
}

class OpenWhileAMonthIsOpen : public OpenMonthTest {
 protected:
  void SetUp() override {
    Write(YearBook("0302", 3));
    ASSERT_EQ(Open("302").outcome, OpenOutcome::MainWindow);
    book.menuCmd = 8;
    book.tr[1].trPayto = "typed but not saved";
    book.transDirty = true;
    book.budgetDirty = true;
    // The copy is taken last, so that it includes the unsaved payee and both dirty flags. A failed
    // open must keep these as well as what was read from disk.
    before = book;
  }
  void ExpectUnchanged() {
    using F = test::BookField;
    // Only the fields named here are compared. A new Book field that an open can change has to be
    // added to the list to be covered.
    test::ExpectSameFields(book, before,
                           {F::curMmyy, F::curMonth, F::lastMonth, F::tr, F::catTotal, F::dataPath, F::transDirty,
                            F::budgetDirty, F::recurCount});
  }
  Book before;
};

TEST_F(OpenWhileAMonthIsOpen, NewMonthCommandWithNoFilesKeepsTheOldMonth) {
  // Neither 0502 nor the month before it, 0402, is on disk, so there is nothing to open and
  // nothing to start from.
  const OpenMonthResult r = Open("502");
  EXPECT_EQ(r.notice, "File for 0502 is not on disk.");
  EXPECT_TRUE(r.showContinue);
  ExpectUnchanged();
}

TEST_F(OpenWhileAMonthIsOpen, DamagedMonthFileIsNamedAndNotOpened) {
  test::WriteBytes(dir / "0402.dat", "150,1,0,\"A\",\"B\",\"C\"\r\n40,1,0,\"x\",\"\",1,0,\"\"\r\n");
  prompter.ExpectMessage("The file 0402.dat is damaged and cannot be opened.\n\nLine 2: the day 40 is not 1 to 31.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_EQ(Open("402").outcome, OpenOutcome::Stay);
  ExpectUnchanged();
  EXPECT_EQ(test::ReadBytes(dir / "0402.dat").substr(0, 3), "150") << "the damaged file is left alone";
}

TEST_F(OpenWhileAMonthIsOpen, MonthWithoutItsYearFileIsNamed) {
  // The month is from another year than the open one, so PW02.dat, which is in the folder, cannot
  // serve as its year file.
  Book other = YearBook("0399", 3);
  test::WriteBytes(dir / "0399.dat", MonthFileBytes(other).bytes());
  prompter.ExpectMessage("File PW99.dat is not on disk.\n\nThe month 0399 cannot be opened without its year file.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_EQ(Open("399").outcome, OpenOutcome::Stay);
  ExpectUnchanged();
}

TEST_F(OpenWhileAMonthIsOpen, RowsWithAClassTheYearLacksAreDamage) {
  // Both files are well formed on their own. Only together do they fail, because the row uses the
  // first class slot, 51, and the year has no class codes.
  Book other = YearBook("0499", 4, true);
  test::WriteBytes(dir / "0499.dat", MonthFileBytes(other).bytes());
  Book noClass = YearBook("0499", 4, false);
  test::WriteBytes(dir / "PW99.dat", YearFileBytes(noClass).bytes());
  prompter.ExpectMessage(
      "The file 0499.dat is damaged and cannot be opened.\n\nLine 2: the class slot 51 is beyond the year's 0 class "
      "codes.",
      Answer::Ok);
  EXPECT_EQ(Open("499").outcome, OpenOutcome::Stay);
  ExpectUnchanged();
}

// Every file the open reads may be damaged: the open names it and stops,
// and the month that was open stays open as it was.
struct DamagedFileCase {
  // Also used as the suffix of the test's name, so it must be unique among the cases and hold only
  // characters gtest allows there.
  const char* name;
  const char* typed;
  const char* damagedFile;
  const char* goodMonth;  // a month file written whole beside it, "" for none
};

// The fixture brings the open month and its copy, and WithParamInterface brings GetParam(). The
// test runs only for the cases instantiated below.
class DamagedFileOnOpen : public OpenWhileAMonthIsOpen, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileOnOpen, IsNamedAndNothingIsOpened) {
  const DamagedFileCase& c = GetParam();
  // Needed when the damaged file is read after a month file. Without a sound 0499.dat the open
  // would not get as far as the damaged PW99.dat.
  if (*c.goodMonth) test::WriteBytes(dir / MonthFileName(c.goodMonth), MonthFileBytes(YearBook(c.goodMonth, 4)).bytes());
  test::WriteBytes(dir / c.damagedFile, "\"unclosed\r\n");
  prompter.ExpectMessage(std::string("The file ") + c.damagedFile +
                             " is damaged and cannot be opened.\n\nLine 1: a text is not closed by a double quote.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_EQ(Open(c.typed).outcome, OpenOutcome::Stay);
  ExpectUnchanged();
  EXPECT_FALSE(book.testMode);
  EXPECT_EQ(test::ReadBytes(dir / c.damagedFile), "\"unclosed\r\n") << "the damaged file is left alone";
}

// Each typed text leads the open to its damaged file. For 599 there is no 0599.dat, so the
// previous month 0499 is read. For 402 the damage in recurpmt.dat has to stop the open before it
// asks about starting a new month, as no answer to that is queued.
INSTANTIATE_TEST_SUITE_P(
    EveryFileRead, DamagedFileOnOpen,
    ::testing::Values(
        DamagedFileCase{"RecurringPayments", "402", "recurpmt.dat", ""},
        DamagedFileCase{"YearFile", "499", "PW99.dat", "0499"},
        DamagedFileCase{"SampleFile", "test", "test.dat", ""},
        DamagedFileCase{"PreviousMonth", "599", "0499.dat", ""}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& info) { return std::string(info.param.name); });

// A month file and a year file of different saves (a copy by hand, a
// month cut short) are named together and never opened: nothing can then be
// saved over them.
TEST_F(OpenWhileAMonthIsOpen, AMonthThatDisagreesWithItsYearIsNotOpened) {
  Book year = YearBook("0499", 4);
  Book month = year;
  // Raising the one payment from 12.50 to 20 leaves both files readable, so the fault shows only
  // when the rows are added up and compared with the year's total.
  month.tr[1].trPayment = M("20");
  test::WriteBytes(dir / "0499.dat", MonthFileBytes(month).bytes());
  test::WriteBytes(dir / "PW99.dat", YearFileBytes(year).bytes());
  prompter.ExpectMessage(
      "The files 0499.dat and PW99.dat do not belong to the same save:\nthe year file keeps 12.50 for the code "
      "\"hou\" in Apr,\nthe month's rows add up to 20.00.\n\nThe month is not opened, and neither file is changed.\n"
      "Put back a month file and a year file saved together\n(from a backup copy), then open the month again.",
      Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_EQ(Open("499").outcome, OpenOutcome::Stay);
  ExpectUnchanged();
  EXPECT_EQ(test::ReadBytes(dir / "0499.dat"), MonthFileBytes(month).bytes());
}

// A save cut off on a drive, found when a month is opened there.
TEST_F(OpenMonthTest, AnInterruptedSaveIsFinishedBeforeTheMonthIsRead) {
  Write(YearBook("0302", 3));
  // The leftover stands beside a whole 0302.dat. The open has to remove it and read the real file,
  // not the half one.
  test::WriteBytes(dir / ".0302.dat.Ab12Cd", "half a month");
  ASSERT_EQ(Open("302").outcome, OpenOutcome::MainWindow);
  EXPECT_FALSE(std::filesystem::exists(dir / ".0302.dat.Ab12Cd"));
}

TEST_F(OpenWhileAMonthIsOpen, DriveNotReadyYesOpensFromTheWorkingDirectory) {
  Write(YearBook("0402", 4));
  const std::string question = "Floppy disk is not ready.\n\nDo you want to open files from the Hard Drive?";
  // No makes the open try the drive again, so the same question comes twice. Yes then turns to the
  // working directory, and dataPath ends empty although a: was asked for.
  prompter.ExpectMessage(question, Answer::No, Buttons::YesNoCancel, Icon::Question)
      .ExpectMessage(question, Answer::Yes, Buttons::YesNoCancel, Icon::Question);
  ASSERT_EQ(Open("402", "a:").outcome, OpenOutcome::MainWindow);
  EXPECT_EQ(book.dataPath, "");
  EXPECT_EQ(book.curMmyy, "0402");
  EXPECT_FALSE(book.transDirty) << "the old month's changes are replaced only now";
}

TEST_F(OpenWhileAMonthIsOpen, DriveNotReadyCancelChangesNothing) {
  prompter.ExpectMessage("Floppy disk is not ready.\n\nDo you want to open files from the Hard Drive?",
                         Answer::Cancel);
  EXPECT_EQ(Open("402", "b:").outcome, OpenOutcome::Stay);
  ExpectUnchanged();
}

// The open month belongs to 2002, so 0403 changes the year and 0503 does not. The flag speaks for
// the budget of one year, and carried into another it would mark a budget that is not that year's
// as unsaved.
TEST_F(OpenWhileAMonthIsOpen, AnotherYearDropsTheUnsavedBudget) {
  Write(YearBook("0403", 4));
  ASSERT_EQ(Open("403").outcome, OpenOutcome::MainWindow);
  EXPECT_FALSE(book.budgetDirty);
  Write(YearBook("0503", 5));
  book.budgetDirty = true;
  ASSERT_EQ(Open("503").outcome, OpenOutcome::MainWindow);
  EXPECT_TRUE(book.budgetDirty) << "same year: the budget in memory stays";
}

TEST_F(OpenWhileAMonthIsOpen, AnotherYearEmptiesTheBudgetTable) {
  Write(YearBook("0403", 4));
  // This replaces the PW03.dat written with April. 0403 still opens, because the new year file
  // keeps the same total for month 4.
  Write(YearBook("0503", 5));
  book.budget[4][1] = "125.00";
  // A slot far from those YearBook fills, to show that the whole table is emptied and not just the
  // part in use.
  book.budget[12][42] = "900.00";
  ASSERT_EQ(Open("403").outcome, OpenOutcome::MainWindow);
  EXPECT_EQ(book.budget[4][1], "") << "last year's budget must not show in this year";
  EXPECT_EQ(book.budget[12][42], "");
  book.budget[4][1] = "125.00";
  ASSERT_EQ(Open("503").outcome, OpenOutcome::MainWindow);
  EXPECT_EQ(book.budget[4][1], "125.00") << "same year: the budget in memory stays";
}

}  // namespace
}  // namespace pw
