// The export's rules on small books: amounts, account names, the journal's
// and the CSV's lines, the names it may write, and writing without losing a
// file.
#include <gtest/gtest.h>

#include "export/exportrules.h"
#include "support/testsupport.h"
#include "transactions/posting.h"

namespace pw {
namespace {

TEST(ExportAmount, IsExactWithTwoDecimalsOrFour) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0.00"},          {500, "0.05"},       {-500, "-0.05"},        {11854000, "1185.40"},
      {1234, "0.1234"},     {-12345, "-1.2345"}, {10010, "1.0010"},      {INT64_MIN, "-922337203685477.5808"},
      {20000000000, "2000000.00"}};
  for (const auto& [raw, text] : cases) EXPECT_EQ(ExportAmount(Currency::FromRaw(raw)), text) << raw;
}

TEST(ExportYear, TwoDigitYearsAsTheStatementImportReadsThem) {
  EXPECT_EQ(FullYear("02"), 2002);
  EXPECT_EQ(FullYear("79"), 2079);
  EXPECT_EQ(FullYear("80"), 1980);
  EXPECT_EQ(FullYear("99"), 1999);
}

TEST(AccountPart, KeepsNothingTheJournalReadsAsSyntax) {
  const std::pair<const char*, const char*> cases[] = {
      {"Rent", "Rent"},
      {"Food: Out", "Food - Out"},         // a colon would start a sub-account
      {"Two  blanks", "Two blanks"},       // two blanks end an account name
      {"Tab\there", "Tab here"},           // so does a tab
      {"  edges  ", "edges"},
      {"Caf\xE9", "Caf\xC3\xA9"},          // Latin-1 as UTF-8
      {"\t\t", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(AccountPart(in), out) << in;
  EXPECT_EQ(CheckingAccount("First Bank"), "Assets:Checking:First Bank");
  EXPECT_EQ(CheckingAccount(" "), "Assets:Checking");
}

TEST(CategoryAccounts, NamesEachCodeUnderItsSideAndControlCode) {
  Book b = test::MonthBook("0102", {"hou", "uti", "ele", "misc", "mis2", "nonm"}, {"sal", "oth"});
  auto name = [&](int s, const char* n, const char* mark = "") {
    b.codeTab.name[static_cast<std::size_t>(s)] = n;
    b.codeTab.parent[static_cast<std::size_t>(s)] = mark;
  };
  name(1, "Housing");
  name(2, "Utilities", "C");
  name(3, "Electricity", " 2");
  name(4, "Other");
  name(5, "Other");  // two codes of one name
  name(6, "");       // no name: its code
  name(42, "Salary");
  name(43, "Other");  // the same name on the other side is another account
  const auto a = CategoryAccounts(b.codeTab);
  EXPECT_EQ(a[1], "Expenses:Housing");
  EXPECT_EQ(a[2], "Expenses:Utilities");
  EXPECT_EQ(a[3], "Expenses:Utilities:Electricity");
  EXPECT_EQ(a[4], "Expenses:Other (misc)");
  EXPECT_EQ(a[5], "Expenses:Other (mis2)");
  EXPECT_EQ(a[6], "Expenses:nonm");
  EXPECT_EQ(a[7], "") << "the end marker is no code";
  EXPECT_EQ(a[42], "Income:Salary");
  EXPECT_EQ(a[43], "Income:Other");
}

class ExportLines : public ::testing::Test {
 protected:
  ExportLines() : b(test::MonthBook("0302", {"hou", "gro"}, {"sal"}, {"job 1,x"})) {
    b.codeTab.name[1] = "Housing";
    b.codeTab.name[2] = "Groceries";
    b.codeTab.name[42] = "Salary";
    b.bankName = "First Bank";
    b.countryCode = "B";
    b.SetCurrencySign();
  }
  Transaction Row(int day, int cat, const char* check, const char* payee, std::int64_t cents, const char* memo = "",
                  int cls = 0) {
    Transaction t;
    t.trDay = static_cast<Integer>(day);
    t.trCat = static_cast<Integer>(cat);
    t.trClass = static_cast<Integer>(cls);
    t.trCheckNo = check;
    t.trPayto = payee;
    (IsDepositSlot(cat) ? t.trDeposit : t.trPayment) = Currency::FromRaw(cents * 100);
    t.trMemo = memo;
    return t;
  }
  Book b;
};

// A split check (rows of one day, check number and payee) is one
// transaction; the same check number on another day is not part of it, nor
// are rows without a check number; a deposit is balanced the other way; the
// reconciliation marks what it knows; transactions go in the order of their
// days.
TEST_F(ExportLines, JournalOfAMonth) {
  ExportData d;
  d.openingBalance = Currency::FromUnits(100);
  d.months.push_back({3,
                      {Row(2, 1, "101", "Landlord; Ltd", 50000, "March  rent", 51),
                       Row(2, 2, "101", "Landlord; Ltd", 1250),
                       Row(3, 2, "101", "Landlord; Ltd", 100),
                       Row(15, 42, "", "Pay day", 26300),
                       Row(16, 2, "", "Shop", 100),
                       Row(16, 2, "", "Shop", 200),
                       Row(31, 2, "(102)", "", 0),
                       Row(31, 2, "", "(*cash)", 0),
                       Row(1, 42, "", "Refund", 100)}});
  d.recon.month = 3;
  d.recon.file.closingDay = 2;
  d.recon.file.checkNo = {"101"};
  d.recon.file.amount = {Currency::FromUnits(500)};
  const std::vector<std::string> want = {
      "; Pursewell export: , First Bank",
      "; Mar 2002",
      "",
      "commodity \xC2\xA3",
      "account Assets:Checking:First Bank",
      "account Equity:Opening Balances",
      "account Expenses:Housing",
      "account Expenses:Groceries",
      "account Income:Salary",
      "tag class",
      "",
      "2002-03-01 Opening balance",
      "    Assets:Checking:First Bank  \xC2\xA3" "100.00",
      "    Equity:Opening Balances  \xC2\xA3-100.00",
      "",
      "2002-03-01 Refund",
      "    Income:Salary  \xC2\xA3-1.00",
      "    Assets:Checking:First Bank  \xC2\xA3" "1.00",
      "",
      "2002-03-02 ! (101) Landlord, Ltd",
      "    Expenses:Housing  \xC2\xA3" "500.00",
      "    ; March rent",
      "    ; class: job 1 x",
      "    Expenses:Groceries  \xC2\xA3" "12.50",
      "    Assets:Checking:First Bank  \xC2\xA3-512.50",
      "",
      "2002-03-03 (101) Landlord, Ltd",
      "    Expenses:Groceries  \xC2\xA3" "1.00",
      "    Assets:Checking:First Bank  \xC2\xA3-1.00",
      "",
      "2002-03-15 Pay day",
      "    Income:Salary  \xC2\xA3-263.00",
      "    Assets:Checking:First Bank  \xC2\xA3" "263.00",
      "",
      "2002-03-16 Shop",
      "    Expenses:Groceries  \xC2\xA3" "1.00",
      "    Assets:Checking:First Bank  \xC2\xA3-1.00",
      "",
      "2002-03-16 Shop",
      "    Expenses:Groceries  \xC2\xA3" "2.00",
      "    Assets:Checking:First Bank  \xC2\xA3-2.00",
      "",
      "2002-03-31 (102)",
      "    Expenses:Groceries  \xC2\xA3" "0.00",
      "    Assets:Checking:First Bank  \xC2\xA3" "0.00",
      "",
      "2002-03-31 cash)",
      "    Expenses:Groceries  \xC2\xA3" "0.00",
      "    Assets:Checking:First Bank  \xC2\xA3" "0.00"};
  b.acctName = "";
  EXPECT_EQ(JournalLines(b, d), want);
}

// A range of months: the heading names the first and the last; a row
// without a code, or with a slot that holds none, goes to the uncoded
// account, declared once; a day the month lacks is its last day with the
// checkbook's day beside it; no month at all is the heading alone.
TEST_F(ExportLines, JournalOfARangeWithUncodedRowsAndADayTheMonthLacks) {
  b.acctName = "Home";
  b.acctNumber = "12-34";
  ExportData none;
  EXPECT_EQ(JournalLines(b, none), std::vector<std::string>{"; Pursewell export: Home, First Bank 12-34"});

  ExportData d;
  d.openingBalance = Currency::FromUnits(-5);
  d.months.push_back({2, {Row(31, 0, "", "Cash", 700), Row(28, 2, "", "Shop", 300)}});
  d.months.push_back({4, {Row(4, 3, "7", "Ends", 150, "", 51)}});
  const std::vector<std::string> want = {
      "; Pursewell export: Home, First Bank 12-34",
      "; Feb to Apr 2002",
      "",
      "commodity \xC2\xA3",
      "account Assets:Checking:First Bank",
      "account Equity:Opening Balances",
      "account Expenses:Housing",
      "account Expenses:Groceries",
      "account Income:Salary",
      "account Expenses:Uncoded",
      "tag class",
      "",
      "2002-02-01 Opening balance",
      "    Assets:Checking:First Bank  \xC2\xA3-5.00",
      "    Equity:Opening Balances  \xC2\xA3" "5.00",
      "",
      "2002-02-28 Cash",
      "    ; day 31 in the checkbook",
      "    Expenses:Uncoded  \xC2\xA3" "7.00",
      "    Assets:Checking:First Bank  \xC2\xA3-7.00",
      "",
      "2002-02-28 Shop",
      "    Expenses:Groceries  \xC2\xA3" "3.00",
      "    Assets:Checking:First Bank  \xC2\xA3-3.00",
      "",
      "2002-04-04 (7) Ends",
      "    Expenses:Uncoded  \xC2\xA3" "1.50",
      "    ; class: job 1 x",
      "    Assets:Checking:First Bank  \xC2\xA3-1.50"};
  EXPECT_EQ(JournalLines(b, d), want);
}

TEST_F(ExportLines, CsvOfAMonth) {
  ExportData d;
  d.openingBalance = Currency::FromUnits(100);
  d.months.push_back({2, {Row(30, 1, "101", "A \"B\", C", 50000, " memo ", 51), Row(15, 42, "", "Pay", 26300)}});
  const std::vector<std::string> want = {
      "Date,Check Number,Payee,Category Code,Category Name,Class,Payment,Deposit,Balance,Memo",
      "2002-02-28,101,\"A \"\"B\"\", C\",hou,Housing,\"job 1,x\",500.00,,-400.00,\" memo \"",
      "2002-02-15,,Pay,sal,Salary,,,263.00,-137.00,"};
  b.SetCurMmyy("0202");
  EXPECT_EQ(CsvLines(b, d), want);
  EXPECT_EQ(ExportBytes(ExportFormat::Csv, {"a", "b"}), "a\r\nb\r\n");
  EXPECT_EQ(ExportBytes(ExportFormat::Journal, {"a", "b"}), "a\nb\n");
}

TEST(ExportName, OnlyPlainFilesThatAreNotTheBooks) {
  EXPECT_EQ(ExportNameProblem("pursewell-2002.journal"), "");
  EXPECT_EQ(ExportNameProblem("my export.csv"), "");
  for (const char* bad : {"", "0302.dat", "PW02.DAT", "pursew.opt", "x.jnl", ".hidden", "../up.csv", "a/b.csv"})
    EXPECT_NE(ExportNameProblem(bad), "") << bad;
}

class ExportFiles : public ::testing::Test {
 protected:
  test::TempDir dir;
  DiskFileStore files{DriveLocations{}, dir.path()};
  test::GTestPrompter prompter;
};

TEST_F(ExportFiles, AnExistingFileIsReplacedOnlyAfterYes) {
  test::WriteBytes(dir / "x.csv", "old");
  prompter.ExpectMessage("x.csv already exists.  Replace it?", Answer::No, Buttons::YesNo, Icon::Question);
  EXPECT_FALSE(WriteExport(files, prompter, "", "x.csv", "new"));
  EXPECT_EQ(test::ReadBytes(dir / "x.csv"), "old");
  prompter.ExpectMessage("x.csv already exists.  Replace it?", Answer::Yes);
  EXPECT_TRUE(WriteExport(files, prompter, "", "x.csv", "new"));
  EXPECT_EQ(test::ReadBytes(dir / "x.csv"), "new");
}

TEST_F(ExportFiles, AFullDiskAsksAndTriesAgain) {
  test::FaultyFileStore faulty(files);
  faulty.FailWrites("x.journal", FileStatus::DiskFull, 2);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel);
  EXPECT_FALSE(WriteExport(faulty, prompter, "", "x.journal", "j"));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.journal"));
  EXPECT_TRUE(WriteExport(faulty, prompter, "", "x.journal", "j"));
  EXPECT_EQ(test::ReadBytes(dir / "x.journal"), "j");
}

// The months offered are those on disk and the open month; the open month
// comes from the Book (unsaved rows too), the others from their files, and
// a later month's beginning balance takes the open month's unsaved change.
TEST_F(ExportFiles, ReadsTheMonthsOnDiskAndTheOpenMonthFromTheBook) {
  Book b = test::MonthBook("0102", {"hou"}, {"sal"});
  b.monthSeq = 1;
  b.lastMonth = 3;
  for (const char* mmyy : {"0102", "0302"}) {
    b.SetCurMmyy(mmyy);
    test::WriteMonthFiles(dir.path(), b);
  }
  b.SetCurMmyy("0202");
  b.monthBegBal[3] = Currency::FromUnits(10);
  b.loadedBal = Currency::FromUnits(10);
  b.checkbookBal = Currency::FromUnits(7);  // an unsaved payment of 3 in February
  EXPECT_EQ(MonthsOnDisk(b, files), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(OpeningBalance(b, 3), Currency::FromUnits(7));
  b.trCount = 1;
  b.tr[1].trCat = 1;
  b.tr[1].trPayment = Currency::FromUnits(3);
  ExportData d;
  bool stopped = false;
  int calls = 0;
  const ReadResult read = ReadExportData(
      b, files, 2, 3, [&](int done, int total) { return ++calls == done && total == 2; }, d, stopped);
  ASSERT_TRUE(read.ok()) << read.Message();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(stopped);
  ASSERT_EQ(d.months.size(), 2u);
  EXPECT_EQ(d.months[0].rows.size(), 1u);
  EXPECT_EQ(d.recon.month, 0);
  // Stopped from the progress window: nothing more is read.
  ASSERT_TRUE(ReadExportData(b, files, 1, 3, [](int, int) { return false; }, d, stopped).ok());
  EXPECT_TRUE(stopped);
  // A damaged month file is named.
  test::WriteBytes(dir / "0302.dat", "garbage\r\n");
  const ReadResult r = ReadExportData(b, files, 1, 3, {}, d, stopped);
  EXPECT_EQ(r.status, ReadStatus::Damaged);
  EXPECT_EQ(r.file, "0302.dat");
}

}  // namespace
}  // namespace pw
