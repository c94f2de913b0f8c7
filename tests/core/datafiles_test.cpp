// The month, year, recurring payments and options files: the bytes the
// writers produce, the readers taking them back, and damaged files.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::Crlf;
using test::TempDir;

Currency M(const char* text) { return AmountValue(text); }

// A year with `pay` payment codes p1.., `dep` deposit codes d1.. and
// `classes` class codes c1..; lastMonth and the open month are 1.
Book MakeBook(int pay, int dep, int classes) {
  Book b;
  // The text is month then year, so "0102" opens month 1 of year 02.
  b.SetCurMmyy("0102");
  b.lastMonth = 1;
  b.trCap = 150;
  // Rows count from 1, so the table needs one element more than its capacity; element 0 is not a
  // row.
  b.tr.assign(151, Transaction{});
  b.monthSeq = 1;
  // Each group of codes has a fixed place: payments from slot 1, deposits from 42, classes from
  // 51, with an end mark right after the last code. At most 40, 8 and 18 codes fit, which puts the
  // marks at 41, 50 and 69. One payment more would put "end" on the first deposit slot.
  for (int s = 1; s <= pay; ++s) {
    b.codeTab.code[s] = "p" + std::to_string(s);
    b.codeTab.name[s] = "Payment " + std::to_string(s);
  }
  b.codeTab.code[pay + 1] = "end";
  for (int i = 0; i < dep; ++i) {
    b.codeTab.code[42 + i] = "d" + std::to_string(i + 1);
    b.codeTab.name[42 + i] = "Deposit " + std::to_string(i + 1);
  }
  b.codeTab.code[42 + dep] = "end2";
  b.classCount = static_cast<Integer>(classes);
  for (int k = 1; k <= classes; ++k) b.codeTab.code[50 + k] = "c" + std::to_string(k);
  b.codeTab.code[51 + classes] = "end3";
  // This must follow the setting of classCount, because the class totals have one entry for each
  // class besides the unused entry 0. Tests write to classTotal[18] straight after MakeBook.
  b.ResetClassTotals();
  return b;
}

// Only CR and LF together end a line, so a lone one stays inside the text and shows up in a
// comparison. A last line without its ending is marked, which keeps it from looking equal to a
// complete one. Bytes that do end with CR LF give no empty line after it.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(bytes.substr(start) + "<no line end>");
      break;
    }
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// A small book that touches every rule of the year file: two payment codes,
// one deposit code, leftovers after "end2", one class code, class totals.
Book SmallBook() {
  // hou is a control code over rent
  Book b = test::MonthBook("0102", {"hou", "rent"}, {"sal"}, {"job1"});
  b.codeTab.parent[1] = "C";
  // The parent is the control code's slot written as text, here slot 1 with a blank before it. The
  // blank must survive writing and reading, and ControlSlot must still get 1 from it.
  b.codeTab.parent[2] = " 1";
  b.codeTab.name[1] = "House";
  b.codeTab.name[2] = "Rent";
  b.codeTab.name[42] = "Salary";
  b.monthSeq = 1;
  b.lastCheckNo = 101;
  b.acctName = "Home";
  b.bankName = "First Bank";
  b.acctNumber = "12-34";
  b.checkbookBal = M("1250.5");
  b.lastMonth = 1;
  b.yearReserved = 3;
  b.monthBegBal[1] = M("1000");
  // The totals match the two rows below: 12.5 for rent in slot 2, rolled up into its control in
  // slot 1, and 263 for the salary in slot 42. The first index is the month, the second the slot.
  b.catTotal[1][1] = M("12.5");
  b.catTotal[1][2] = M("12.5");
  b.catTotal[1][42] = M("263");
  // The indexes are class, month and slot. Class 1 has its code in slot 51, which is the number a
  // transaction carries.
  b.classTotal[1][1][2] = M("12.5");
  b.trCount = 2;
  // The memo holds a comma on purpose: it comes back whole only if the file keeps it in double
  // quotes.
  b.tr[1] = Transaction{3, 2, 51, "Landlord", "101", M("12.5"), Currency(), "March, late"};
  b.tr[2] = Transaction{15, 42, 0, "Pay day", "", Currency(), M("263"), ""};
  b.transDirty = true;
  return b;
}

// The header holds the capacity, month number, last check number and the three account texts. No
// row count is stored, so the rows simply run to the end of the file. An empty amount is written
// as 0.
const std::string kSmallMonth = Crlf({
    "150,1,101,\"Home\",\"First Bank\",\"12-34\"",
    "3,2,51,\"Landlord\",\"101\",12.5,0,\"March, late\"",
    "15,42,0,\"Pay day\",\"\",0,263,\"\"",
});

const std::string kSmallYear = Crlf({
    "1250.5,1,1,3,",
    "\"hou\",\"C\",\"House\"",
    "\"rent\",\" 1\",\"Rent\"",
    "\"end\",\"\",\"\"",
    "\"sal\",\"\",\"Salary\"",
    "\"end2\",\"\",\"\"",
    "\"\",\"\",\"\"",
    "\"\",\"\",\"\"",
    "\"\",\"\",\"\"",
    "\"\",\"\",\"\"",
    "\"\",\"\",\"\"",
    "\"\",\"\",\"\"",
    "\"\"",
    "\"job1\"",
    "\"end3\"",
    "1000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
    "12.5", "12.5", "263", "0", "0", "0", "0", "0", "0", "0",
    "2,1",
    "12.5",
});

TEST(MonthFile, WrittenByteForByte) {
  const LineWriter w = MonthFileBytes(SmallBook());
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(w.bytes(), kSmallMonth);
}

// Writes b's year file and reads it back into `again`.
void ReadYearBack(const Book& b, Book& again) {
  const std::string bytes = YearFileBytes(b).bytes();
  FieldReader in(bytes);
  // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
  // the call in ASSERT_NO_FATAL_FAILURE, so as not to go on with a half-read book.
  ASSERT_TRUE(ParseYear(again, in, false)) << in.error() << " line " << in.errorLine();
}

TEST(YearFile, WrittenByteForByte) {
  const LineWriter w = YearFileBytes(SmallBook());
  ASSERT_TRUE(w.ok());
  // Comparing lists of lines makes a failure show which line differs. Missing line ends are still
  // noticed, because Lines marks them.
  EXPECT_EQ(Lines(w.bytes()), Lines(kSmallYear));
}

TEST(DataFiles, ReadBackGivesTheSameBook) {
  TempDir dir;
  test::WriteBytes(dir / "0102.dat", kSmallMonth);
  test::WriteBytes(dir / "PW02.dat", kSmallYear);
  DiskFileStore store({}, dir.path());
  const Book want = SmallBook();
  Book b;
  ASSERT_TRUE(ReadMonthFile(b, store, "0102", false).ok());
  ASSERT_TRUE(ReadYearFile(b, store, "02", false).ok());
  EXPECT_EQ(b.trCap, 150);
  EXPECT_EQ(b.monthSeq, 1);
  EXPECT_EQ(b.lastCheckNo, 101);
  EXPECT_EQ(b.acctName, "Home");
  EXPECT_EQ(b.bankName, "First Bank");
  EXPECT_EQ(b.acctNumber, "12-34");
  ASSERT_EQ(b.trCount, 2);
  EXPECT_EQ(b.tr[1], want.tr[1]);
  EXPECT_EQ(b.tr[2], want.tr[2]);
  EXPECT_EQ(b.checkbookBal, want.checkbookBal);
  // Reading the year also records the balance as it was loaded, so right after a read the two are
  // equal.
  EXPECT_EQ(b.loadedBal, want.checkbookBal);
  EXPECT_EQ(b.lastMonth, 1);
  EXPECT_EQ(b.classCount, 1);
  EXPECT_EQ(b.yearReserved, 3);
  EXPECT_EQ(b.codeTab, want.codeTab);
  EXPECT_EQ(b.monthBegBal, want.monthBegBal);
  EXPECT_EQ(b.catTotal, want.catTotal);
  EXPECT_EQ(b.classTotal, want.classTotal);
  EXPECT_EQ(b.codeTab.ControlSlot(2), 1);
  // and written again, the same bytes
  EXPECT_EQ(MonthFileBytes(b).bytes(), kSmallMonth);
  EXPECT_EQ(YearFileBytes(b).bytes(), kSmallYear);
}

TEST(MonthFile, HeaderOnlyTakesNamesAndCountersAndEmptiesTheTable) {
  TempDir dir;
  test::WriteBytes(dir / "0102.dat", kSmallMonth);
  DiskFileStore store({}, dir.path());
  Book b;
  // A count left from an earlier month must not survive a read of the header alone, since the rows
  // it counted are gone.
  b.trCount = 7;
  ASSERT_TRUE(ReadMonthFile(b, store, "0102", true).ok());
  EXPECT_EQ(b.trCount, 0);
  EXPECT_EQ(b.trCap, 150);
  EXPECT_EQ(b.tr.size(), 151u);
  EXPECT_EQ(b.tr[1], Transaction{});
  EXPECT_EQ(b.lastCheckNo, 101);
  EXPECT_EQ(b.acctNumber, "12-34");
}

TEST(MonthFile, HeaderAloneIsAMonthWithoutTransactions) {
  TempDir dir;
  test::WriteBytes(dir / "0302.dat", Crlf({"200,3,0,\"A\",\"B\",\"C\""}));
  DiskFileStore store({}, dir.path());
  Book b;
  ASSERT_TRUE(ReadMonthFile(b, store, "0302", false).ok());
  EXPECT_EQ(b.trCount, 0);
  EXPECT_EQ(b.trCap, 200);
  EXPECT_EQ(b.monthSeq, 3);
  // The current row has to lie inside the table even when no row is filled, so with no
  // transactions it is still at least 1.
  EXPECT_GE(b.trCur, 1);
  EXPECT_LE(b.trCur, b.trCap);
}

TEST(MonthFile, GrownTableKeepsItsCapacityAndAllRows) {
  Book b = MakeBook(3, 1, 0);
  b.tr.assign(201, Transaction{});
  b.trCap = 200;
  // One row more than the 150 a month starts with here. A reader that ignored the header's 200 and
  // kept to 150 would lose the last row or refuse it.
  b.trCount = 151;
  for (int r = 1; r <= 151; ++r) b.tr[r] = Transaction{1, 1, 0, "Shop", std::to_string(r), M("1"), {}, ""};
  const std::string bytes = MonthFileBytes(b).bytes();
  EXPECT_EQ(bytes.substr(0, 4), "200,");
  Book again;
  FieldReader in(bytes);
  // With -1 the rows are read to the end of the bytes, and all 151 come back. The sample file
  // needs a fixed number of rows instead, because other data follows them.
  ASSERT_TRUE(ParseMonth(again, in, false, -1));
  EXPECT_EQ(again.trCap, 200);
  EXPECT_EQ(again.trCount, 151);
  EXPECT_EQ(again.tr[151].trCheckNo, "151");
}

TEST(YearFile, FortyPaymentCodesEndAtSlot41With48LinesAMonth) {
  Book b = MakeBook(40, 8, 0);
  b.lastMonth = 2;
  EXPECT_EQ(b.codeTab.EndSlot(), 41);
  EXPECT_EQ(b.codeTab.End2Slot(), 50);
  // Slots 40 and 49 are the last of the payment and deposit groups, so a loop that stops one short
  // in either group loses a value here.
  b.catTotal[2][40] = M("4");
  b.catTotal[2][49] = M("9");
  const std::vector<std::string> lines = Lines(YearFileBytes(b).bytes());
  // header, slots 1..41, 42..49, 50 ("end2"), 51 ("end3"), 12 balances
  const std::size_t totals = 1 + 41 + 8 + 2 + 12;
  EXPECT_EQ(lines[41], "\"end\",\"\",\"\"");
  EXPECT_EQ(lines[50], "\"end2\"");
  EXPECT_EQ(lines[51], "\"end3\"");
  ASSERT_EQ(lines.size(), totals + 2 * 48);
  EXPECT_EQ(lines[totals + 48 + 39], "4");  // month 2, slot 40
  EXPECT_EQ(lines[totals + 48 + 47], "9");  // month 2, slot 49
  Book again;
  ASSERT_NO_FATAL_FAILURE(ReadYearBack(b, again));
  EXPECT_EQ(again.catTotal, b.catTotal);
}

// The year file keeps totals for the live payment slots and all eight
// deposit slots, whatever the number of payment codes.
TEST(YearFile, KeptSlotsAreTheLivePaymentSlotsThenEveryDepositSlot) {
  // The numbers are no payment code, a few, and a full group. They give 8, 11 and 48 kept slots;
  // the two deposit codes in use make no difference to the eight.
  for (const int pay : {0, 3, 40}) {
    const Book b = MakeBook(pay, 2, 0);
    std::vector<int> kept;
    for (int s : b.codeTab.KeptSlots()) kept.push_back(s);
    std::vector<int> want;
    for (int s = 1; s <= pay; ++s) want.push_back(s);
    for (int s = kFirstDepositSlot; s <= kLastDepositSlot; ++s) want.push_back(s);
    EXPECT_EQ(kept, want) << pay << " payment codes";
  }
}

TEST(YearFile, ThreePaymentCodesGiveElevenLinesAMonth) {
  Book b = MakeBook(3, 2, 0);
  b.lastMonth = 1;
  const std::vector<std::string> lines = Lines(YearFileBytes(b).bytes());
  // header, 1..4 ("end"), 42..49, 50, 51 ("end3"), 12 balances, 11 totals
  EXPECT_EQ(lines.size(), 1u + 4 + 8 + 2 + 12 + 11);
}

TEST(YearFile, EighteenClassesEndAtSlot69) {
  Book b = MakeBook(2, 1, 18);
  EXPECT_EQ(b.codeTab.End3Slot(), 69);
  // The last possible class is given a total, so both the writer and the reader must go up to
  // class 18 and not stop before it.
  b.classTotal[18][1][1] = M("1");
  Book again;
  ASSERT_NO_FATAL_FAILURE(ReadYearBack(b, again));
  EXPECT_EQ(again.classCount, 18);
  EXPECT_EQ(again.classTotal[18][1][1], M("1"));
}

TEST(YearFile, ClassBlockOnlyWhereNonZero) {
  Book b = MakeBook(8, 1, 2);
  b.lastMonth = 3;
  // The block for this total is written slot first and month second, "7,3", the reverse of the
  // index order here. Class 1 has nothing in that slot and month but still gets its 0, because the
  // amounts of a block are told apart by position alone.
  b.classTotal[2][3][7] = M("-12.5");
  b.catTotal[3][7] = M("-12.5");
  const std::vector<std::string> lines = Lines(YearFileBytes(b).bytes());
  // The next check steps back three lines from the end, which is valid only when there are that
  // many.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"7,3", "0", "-12.5"}));
  Book again;
  ASSERT_NO_FATAL_FAILURE(ReadYearBack(b, again));
  EXPECT_EQ(again.classTotal, b.classTotal);
}

TEST(YearFile, SmallAmountsKeepTheirForm) {
  Book b = MakeBook(2, 1, 0);
  b.catTotal[1][1] = M(".05");
  b.catTotal[1][2] = M("-12.5");
  const std::vector<std::string> lines = Lines(YearFileBytes(b).bytes());
  // This is index 26: the header, slots 1 to 3 with "end", eight deposit slots, slot 50, "end3"
  // and twelve balances come before it.
  const std::size_t first = 1 + 3 + 8 + 2 + 12;
  EXPECT_EQ(lines[first], ".05");
  EXPECT_EQ(lines[first + 1], "-12.5");
  Book again;
  ASSERT_NO_FATAL_FAILURE(ReadYearBack(b, again));
  // Amounts are whole numbers of ten-thousandths, so .05 is 500 and -12.5 is -125000. Comparing
  // the raw numbers shows that nothing was rounded on the way through the text.
  EXPECT_EQ(again.catTotal[1][1].raw(), 500);
  EXPECT_EQ(again.catTotal[1][2].raw(), -125000);
}

// Both files are read into the same book, the longer one first. The second holds only months 1 to
// 3, so a reader that merely filled in what it finds would leave the 5s of months 4 to 12
// standing.
TEST(YearFile, FewerMonthsReplaceEveryTotal) {
  Book twelve = MakeBook(3, 1, 1);
  twelve.lastMonth = 12;
  for (int m = 1; m <= 12; ++m) {
    twelve.catTotal[m][1] = M("5");
    twelve.classTotal[1][m][1] = M("5");
  }
  Book three = MakeBook(3, 1, 0);
  three.lastMonth = 3;
  Book b;
  const std::string in12Bytes = YearFileBytes(twelve).bytes();
  FieldReader in12(in12Bytes);
  ASSERT_TRUE(ParseYear(b, in12, false));
  const std::string in3Bytes = YearFileBytes(three).bytes();
  FieldReader in3(in3Bytes);
  ASSERT_TRUE(ParseYear(b, in3, false));
  for (int m = 4; m <= 12; ++m) EXPECT_TRUE(b.catTotal[m][1].IsZero()) << m;
  EXPECT_EQ(b.classCount, 0);
  // With no classes only the unused entry 0 is left, so the old class 1 totals are gone and not
  // just hidden by the count.
  EXPECT_EQ(b.classTotal.size(), 1u);
}

TEST(YearFile, CodesOnlyStopsAfterTheCodes) {
  Book b;
  b.catTotal[1][1] = M("7");
  FieldReader in(kSmallYear);
  ASSERT_TRUE(ParseYear(b, in, true));
  EXPECT_EQ(b.codeTab.code[51], "job1");
  EXPECT_EQ(b.catTotal[1][1], M("7"));  // left for the caller to clear
  // The balances and totals are still unread at this point, which shows that the reader stopped by
  // choice and not because the data ran out.
  EXPECT_FALSE(in.AtEnd());
}

TEST(RecurringAndOptions, RoundTrip) {
  Book b;
  b.recurCount = 2;
  b.recurCode[1] = "hou";
  b.recurPayee[1] = "Landlord";
  b.recurAmount[1] = M("450");
  b.recurCode[2] = "ins";
  b.recurPayee[2] = "Insurer";
  b.dataPath = "a:";
  b.countryCode = "B";
  // The second payment was given no amount and is written as 0. The options line ends in two empty
  // fields, and their commas belong to the form.
  EXPECT_EQ(RecurringFileBytes(b).bytes(), Crlf({"\"hou\",\"Landlord\",450", "\"ins\",\"Insurer\",0"}));
  EXPECT_EQ(OptionsFileBytes(b).bytes(), "\"a:\",\"B\",,\r\n");
  TempDir dir;
  test::WriteBytes(dir / "recurpmt.dat", RecurringFileBytes(b).bytes());
  test::WriteBytes(dir / "pursew.opt", OptionsFileBytes(b).bytes());
  DiskFileStore store({}, dir.path());
  Book again;
  ASSERT_TRUE(ReadRecurringFile(again, store).ok());
  ASSERT_TRUE(ReadOptionsFile(again, store).ok());
  EXPECT_EQ(again.recurCount, 2);
  EXPECT_EQ(again.recurPayee[2], "Insurer");
  EXPECT_EQ(again.recurAmount[1], M("450"));
  EXPECT_EQ(again.dataPath, "a:");
  EXPECT_EQ(again.countryCode, "B");
}

// The recurring payments and options files may be absent, and reading them then succeeds: the
// payment count drops to 0, while the options keep what the book had. A missing month or year is
// reported as NotFound instead.
TEST(RecurringAndOptions, MissingFilesLeaveTheDefaults) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  Book b;
  b.recurCount = 3;
  b.countryCode = "C";
  EXPECT_TRUE(ReadRecurringFile(b, store).ok());
  EXPECT_TRUE(ReadOptionsFile(b, store).ok());
  EXPECT_EQ(b.recurCount, 0);
  EXPECT_EQ(b.countryCode, "C");
  EXPECT_EQ(ReadMonthFile(b, store, "0102", false).status, ReadStatus::NotFound);
  EXPECT_EQ(ReadYearFile(b, store, "02", false).status, ReadStatus::NotFound);
}

TEST(DataFiles, DriveWithoutLocationIsNotReady) {
  TempDir dir;
  // Drive a: points to a folder that does not exist, and b: has no location at all. Both must give
  // NotReady, so that an absent drive can be told from a drive that lacks the file.
  DiskFileStore store(DriveLocations{(dir / "no-such-stick").string(), ""}, dir.path());
  Book b;
  b.dataPath = "a:";
  EXPECT_EQ(ReadMonthFile(b, store, "0102", false).status, ReadStatus::NotReady);
  b.dataPath = "b:";
  EXPECT_EQ(ReadYearFile(b, store, "02", false).status, ReadStatus::NotReady);
}

TEST(SampleFile, MonthOf29RowsThenTheYear) {
  Book sample = SmallBook();
  sample.trCount = 29;
  for (int r = 1; r <= 29; ++r) sample.tr[r] = Transaction{1, 2, 0, "Row", "", M("1"), {}, ""};
  TempDir dir;
  // The sample is a month and a year written one after the other with nothing between them. Only
  // the fixed count of 29 rows tells the reader where the year begins.
  test::WriteBytes(dir / "test.dat", MonthFileBytes(sample).bytes() + YearFileBytes(sample).bytes());
  DiskFileStore store({}, dir.path());
  Book b;
  const ReadResult r = ReadSampleFile(b, store);
  ASSERT_TRUE(r.ok()) << r.Message();
  EXPECT_EQ(b.trCount, 29);
  EXPECT_EQ(b.codeTab.code[51], "job1");
  EXPECT_EQ(b.checkbookBal, sample.checkbookBal);

  // With a row short, the year's header is read as a transaction: damaged.
  sample.trCount = 28;
  test::WriteBytes(dir / "test.dat", MonthFileBytes(sample).bytes() + YearFileBytes(sample).bytes());
  Book c;
  c.acctName = "kept";
  EXPECT_EQ(ReadSampleFile(c, store).status, ReadStatus::Damaged);
  // The month part was partly readable, yet the name set before the call is still there: a failed
  // read must not leave the book half changed.
  EXPECT_EQ(c.acctName, "kept");
}

struct DamagedCase {
  const char* name;
  const char* file;  // "month", "year", "recur", "options"
  // This is a std::string because some cases contain NUL bytes and are built with an explicit
  // length; a plain character pointer would end at the first NUL.
  std::string bytes;
  int line;
  const char* detail;
};

std::string SmallYearWith(std::size_t lineIndex, const std::string& replacement) {
  std::vector<std::string> lines = Lines(kSmallYear);
  lines[lineIndex] = replacement;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string ManyRecurring(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\"hou\",\"Rent\",1\r\n";
  return out;
}

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, AreReportedWithFileAndLineAndChangeNothing) {
  const DamagedCase& c = GetParam();
  TempDir dir;
  const std::string file = std::string(c.file) == "month"   ? "0102.dat"
                           : std::string(c.file) == "year"  ? "PW02.dat"
                           : std::string(c.file) == "recur" ? "recurpmt.dat"
                                                            : "pursew.opt";
  test::WriteBytes(dir / file, c.bytes);
  DiskFileStore store({}, dir.path());
  // The book starts out filled, so any field a failed read had already overwritten would differ
  // from the copy taken next.
  Book b = SmallBook();
  const Book before = b;
  ReadResult r;
  if (file == "0102.dat") r = ReadMonthFile(b, store, "0102", false);
  else if (file == "PW02.dat") r = ReadYearFile(b, store, "02", false);
  else if (file == "recurpmt.dat") r = ReadRecurringFile(b, store);
  else r = ReadOptionsFile(b, store);
  EXPECT_EQ(r.status, ReadStatus::Damaged);
  EXPECT_EQ(r.file, file);
  EXPECT_EQ(r.line, c.line);
  EXPECT_EQ(r.detail, c.detail);
  EXPECT_NE(r.Message().find(file), std::string::npos);
  using F = test::BookField;
  test::ExpectSameFields(b, before, {F::trCount, F::tr, F::codeTab, F::catTotal, F::recurCount, F::dataPath});
  if (file == "0102.dat") {
    // The row-by-row read of the month finds the same damage at the same place.
    const ReadResult each = ForEachMonthRow(store, "", "0102", [](const Transaction&, int) {});
    EXPECT_EQ(each.status, r.status);
    EXPECT_EQ(each.file, r.file);
    EXPECT_EQ(each.line, r.line);
    EXPECT_EQ(each.detail, r.detail);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        DamagedCase{"TextForCapacity", "month", Crlf({"\"x\",1,0,\"\",\"\",\"\""}), 1,
                    "a text stands where a number belongs"},
        DamagedCase{"CapacityZero", "month", Crlf({"0,1,0,\"\",\"\",\"\""}), 1, "the number 0 is out of range"},
        DamagedCase{"Capacity30000", "month", Crlf({"30000,1,0,\"\",\"\",\"\""}), 1,
                    "the number 30000 is out of range"},
        DamagedCase{"MoreRowsThanCapacity", "month",
                    Crlf({"1,1,0,\"\",\"\",\"\"", "1,1,0,\"a\",\"\",1,0,\"\"", "2,1,0,\"b\",\"\",1,0,\"\""}), 3,
                    "more transactions than the month's capacity 1"},
        DamagedCase{"TruncatedLastRow", "month", "150,1,0,\"\",\"\",\"\"\r\n1,1,0,\"a\",\"\"", 2,
                    "the file ends in the middle of its data"},
        DamagedCase{"DayZero", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "0,1,0,\"a\",\"\",1,0,\"\""}), 2,
                    "the day 0 is not 1 to 31"},
        DamagedCase{"Slot41", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "5,41,0,\"a\",\"\",1,0,\"\""}), 2,
                    "the category slot 41 does not exist"},
        DamagedCase{"ClassSlot70", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "5,1,70,\"a\",\"\",1,0,\"\""}), 2,
                    "the class slot 70 does not exist"},
        DamagedCase{"DayOfThreeDigits", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "100,1,0,\"a\",\"\",1,0,\"\""}), 2,
                    "the day 100 is not 1 to 31"},
        DamagedCase{"NegativeDay", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "-3,1,0,\"a\",\"\",1,0,\"\""}), 2,
                    "the day -3 is not 1 to 31"},
        DamagedCase{"CategorySlotOfThreeDigits", "month",
                    Crlf({"150,1,0,\"\",\"\",\"\"", "5,100,0,\"a\",\"\",1,0,\"\""}), 2,
                    "the category slot 100 does not exist"},
        DamagedCase{"ClassSlot510", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "5,1,510,\"a\",\"\",1,0,\"\""}), 2,
                    "the class slot 510 does not exist"},
        // Rows in the program's own form but for one value: the whole row
        // is then read field by field, which names that value.
        DamagedCase{"DayBeyondAWholeNumber", "month",
                    Crlf({"150,1,0,\"\",\"\",\"\"", "99999,1,0,\"a\",\"\",1,0,\"\""}), 2,
                    "the number 99999 is out of range"},
        DamagedCase{"FifteenDigitAmount", "month",
                    Crlf({"150,1,0,\"\",\"\",\"\"", "5,1,0,\"a\",\"\",1,0,\"\"",
                          "5,1,0,\"a\",\"\",123456789012345,0,\"\""}),
                    3, "an amount is out of range"},
        DamagedCase{"PayeeNotClosed", "month", Crlf({"150,1,0,\"\",\"\",\"\"", "5,1,0,\"Grocer,\"\",1,0,\"\""}), 2,
                    "characters follow a closed text"},
        DamagedCase{"MemoNotClosedOnItsLine", "month",
                    "150,1,0,\"\",\"\",\"\"\r\n5,1,0,\"a\",\"\",1,0,\"memo\r\n\"\r\n", 2,
                    "a text is not closed by a double quote"},
        DamagedCase{"LastMonth13", "year", SmallYearWith(0, "1250.5,13,1,3,"), 1, "the number 13 is out of range"},
        DamagedCase{"NineteenClasses", "year", SmallYearWith(0, "1250.5,1,19,3,"), 1,
                    "the number 19 is out of range"},
        DamagedCase{"ClassCountDisagrees", "year", SmallYearWith(0, "1250.5,1,2,3,"), 15,
                    "the class codes do not match the class count 2"},
        DamagedCase{"NoEnd3", "year", SmallYearWith(14, "\"job2\""), 32, "the code section has no \"end3\" line"},
        DamagedCase{"EndAmongDeposits", "year", SmallYearWith(6, "\"end\",\"\",\"\""), 7,
                    "\"end\" stands among the deposit codes"},
        DamagedCase{"End3AmongPayments", "year", SmallYearWith(1, "\"end3\",\"\",\"\""), 2,
                    "\"end3\" stands before the class codes"},
        DamagedCase{"BlockSlot50", "year", SmallYearWith(37, "50,1"), 38, "the class block's slot 50 does not exist"},
        DamagedCase{"BlockMonthNotKept", "year", SmallYearWith(37, "2,2"), 38,
                    "the class block's month 2 is not a kept month"},
        DamagedCase{"FortyOneRecurring", "recur", ManyRecurring(41), 41, "more than 40 recurring payments"},
        DamagedCase{"DataPathC", "options", "\"c:\",\"U\",,\r\n", 1, "the data path \"c:\" is not a drive"},
        DamagedCase{"DataPathWithSlash", "options", "\"../x\",\"U\",,\r\n", 1,
                    "the data path \"../x\" is not a drive"},
        // Texts the writer could not give back: a double quote inside a
        // field written without its own (by hand, or after bytes another
        // program put before the quote).
        DamagedCase{"QuoteInsideUnquotedCode", "recur", Crlf({"\"hou\",\"Rent\",1", "RE\"NT,\"Rent\",1"}), 2,
                    "a double quote stands inside a field not enclosed in double quotes, found \"RE\"NT\""},
        DamagedCase{"QuotesInsideUnquotedPayee", "month",
                    Crlf({"150,1,0,\"\",\"\",\"\"", "5,1,0,Payee \"1\" a,\"\",1,0,\"\""}), 2,
                    "a double quote stands inside a field not enclosed in double quotes, found \"Payee \"1\" a\""},
        DamagedCase{"Utf16ByteOrderMark", "recur", std::string("\xFF\xFE\"\0h\0o\0u\0\"\0,\0", 14), 1,
                    "a double quote stands inside a field not enclosed in double quotes, found \"??\"?h?o?u?\"?\""},
        DamagedCase{"Utf8ByteOrderMark", "options", "\xEF\xBB\xBF\"a:\",\"U\",,\r\n", 1,
                    "a double quote stands inside a field not enclosed in double quotes, found \"???\"a:\"\""},
        DamagedCase{"NulBytesBeforeAText", "recur", std::string("\"hou\",\0\0\"Rent\",1\r\n", 18), 1,
                    "a double quote stands inside a field not enclosed in double quotes, found \"??\"Rent\"\""}),
    [](const ::testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.name); });

// A row in any form a month file may hold reads as the same row as in the
// program's own form, and the rows after it read on from the right place.
class MonthRowForms : public ::testing::TestWithParam<const char*> {};

TEST_P(MonthRowForms, ReadAsTheProgramsOwnForm) {
  TempDir dir;
  // The form under test stands between the header and an ordinary row. If it were read one field
  // too far or too short, the row after it would come out wrong too.
  test::WriteBytes(dir / "0102.dat", std::string("150,1,101,\"Home\",\"First Bank\",\"12-34\"\r\n") + GetParam() +
                                       "15,42,0,\"Pay day\",\"\",0,263,\"\"\r\n");
  DiskFileStore store({}, dir.path());
  Book b = SmallBook();
  const ReadResult r = ReadMonthFile(b, store, "0102", false);
  ASSERT_TRUE(r.ok()) << r.Message();
  ASSERT_EQ(b.trCount, 2);
  EXPECT_EQ(b.tr[1], (Transaction{3, 2, 51, "Landlord", "101", M("12.5"), Currency(), "March, late"}));
  EXPECT_EQ(b.tr[2], (Transaction{15, 42, 0, "Pay day", "", Currency(), M("263"), ""}));
  // Read row by row into one row, the second row takes none of the first's
  // texts.
  std::vector<Transaction> given;
  const ReadResult each = ForEachMonthRow(store, "", "0102", [&](const Transaction& t, int number) {
    EXPECT_EQ(number, static_cast<int>(given.size()) + 1);
    // This stores a copy of each row, which is needed because the reader reuses the one it passes
    // in.
    given.push_back(t);
  });
  ASSERT_TRUE(each.ok()) << each.Message();
  EXPECT_EQ(given, (std::vector<Transaction>{b.tr[1], b.tr[2]}));
}

// In turn: the program's own form, LF alone, CR alone, extra zeros and -0, leading zeros, blanks
// and a plus sign with an empty amount as zero, texts without quotes, a row broken over two lines,
// and empty lines around the row. The memo keeps its quotes throughout, because its comma would
// otherwise split it into two fields.
INSTANTIATE_TEST_SUITE_P(Cases, MonthRowForms,
                         ::testing::Values("3,2,51,\"Landlord\",\"101\",12.5,0,\"March, late\"\r\n",
                                           "3,2,51,\"Landlord\",\"101\",12.5,0,\"March, late\"\n",
                                           "3,2,51,\"Landlord\",\"101\",12.5,0,\"March, late\"\r",
                                           "3,2,51,\"Landlord\",\"101\",12.5000,-0,\"March, late\"\r\n",
                                           "03,002,0051,\"Landlord\",\"101\",12.5,0,\"March, late\"\r\n",
                                           " 3 ,+2,51 , \"Landlord\" ,\"101\",012.5, ,\"March, late\"\r\n",
                                           "3,2,51,Landlord,101,12.5,,\"March, late\"\r\n",
                                           "3,2,51,\"Landlord\",\"101\"\r\n12.5,0,\"March, late\"\r\n",
                                           "\r\n3,2,51,\"Landlord\",\"101\",12.5,0,\"March, late\"\r\n\r\n"));

TEST(DataFiles, RowsCheckedAgainstTheYearsClasses) {
  Book b = SmallBook();
  // Slot 52 would be a class in a year with two of them, so the month file alone cannot show it to
  // be wrong. With one class the only class slot is 51, and the check names row 2 as the offender.
  b.tr[2].trClass = 52;  // the year has one class code
  std::string error;
  int row = 0;
  EXPECT_FALSE(CheckRowsAgainstYear(b, error, row));
  EXPECT_EQ(row, 2);
  b.tr[2].trClass = 51;
  EXPECT_TRUE(CheckRowsAgainstYear(b, error, row));
}

}  // namespace
}  // namespace pw
