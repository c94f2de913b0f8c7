/*
 * Builds a small March 2002 book in memory, turns it into register lines with BuildCheckRegister
 * and compares the text column by column, first as the screen list and then as printed pages. The
 * print tests hand the same lines to PrintCheckRegister, which adds transaction numbers, page
 * headers and page breaks, and read the result back from a recording printer instead of paper.
 * Rows must be added and options such as printMemo set before the lines are built, because the
 * builder takes them from the book at that moment.
 */
#include "reports/checkregister.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reportbooks.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

using test::AddRow;
using test::Money;

// The opening balance goes into entry 3 because the book is open in March; a test that needs
// another starting balance overwrites that entry before it builds the lines. The code in slot 2 is
// longer than the five-character code column, so any row that uses it also checks the cut.
Book RegisterBook() {
  Book b = test::EmptyBook();
  test::SetCode(b, 1, "groc", "Groceries");
  test::SetCode(b, 2, "utilities", "Long code text");
  test::SetCode(b, 42, "sal", "Salary");
  b.monthBegBal[3] = Money("1000");
  return b;
}

// Gives the body lines only: caption and column heading stay in their own fields of ReportLines,
// so index 0 is the Balance Forward line.
std::vector<std::string> Texts(const ReportLines& lines) { return ScreenList(lines); }

struct DateCase {
  std::string country;
  int day;
  std::string expected;
};

class RegisterDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(RegisterDateTest, FollowsTheCountrysDateOrder) {
  Book b = RegisterBook();
  b.countryCode = GetParam().country;
  EXPECT_EQ(RegisterDate(b, GetParam().day), GetParam().expected);
}

// Of the codes tried, B and C put the day first, and an empty or unknown code falls back to the
// month-first form. The day is left-aligned in two characters, so 5 and 31 both give a text ten
// characters wide and the columns after it stay in line.
INSTANTIATE_TEST_SUITE_P(Countries, RegisterDateTest,
                         ::testing::Values(DateCase{"U", 5, " Mar 5  02"}, DateCase{"U", 31, " Mar 31 02"},
                                           DateCase{"O", 12, " Mar 12 02"}, DateCase{"", 7, " Mar 7  02"},
                                           DateCase{"X", 7, " Mar 7  02"}, DateCase{"B", 5, " 5  Mar 02"},
                                           DateCase{"B", 31, " 31 Mar 02"}, DateCase{"C", 9, " 9  Mar 02"}));

TEST(CheckRegister, ScreenLinesOfAMonth) {
  Book b = RegisterBook();
  AddRow(b, 5, 1, "Food Market", "101", "45.67", "0", "weekly shop");
  AddRow(b, 12, 42, "Salary March", "", "0", "2500");
  AddRow(b, 31, 1, "A payee name longer than twenty-five", "12345678", "10", "0");
  AddRow(b, 1, 2, "Zero row", "102", "0", "0");
  AddRow(b, 2, 1, "Both amounts", "103", "1.5", "2.25");

  const ReportLines r = BuildCheckRegister(b);
  EXPECT_EQ(r.caption, "Check Register (First Bank,  Acct #12345)");
  EXPECT_EQ(r.heading, (std::vector<std::string>{
                           "", " DATE       CAT  DESCRIPTION              CK#   CK AMOUNT  DEPOSIT  BALANCE"}));
  // Rows stay in the order they were added, not in date order, and each balance builds on the line
  // above: 1000.00 - 45.67 = 954.33, and for the row with both amounts 3444.33 - 1.50 + 2.25 =
  // 3445.08. A zero amount leaves its column blank. Texts are cut to their columns, so utilities
  // becomes utili and 12345678 becomes 1234567.
  const std::vector<std::string> expected = {
      "                 Balance Forward                                    1000.00",
      " Mar 5  02  groc Food Market              101       45.67            954.33",
      " Mar 12 02  sal  Salary March                              2500.00  3454.33",
      " Mar 31 02  groc A payee name longer than 1234567   10.00           3444.33",
      " Mar 1  02  utiliZero row                 102                       3444.33",
      " Mar 2  02  groc Both amounts             103        1.50     2.25  3445.08",
  };
  EXPECT_EQ(Texts(r), expected);
  for (const std::string& line : Texts(r)) EXPECT_EQ(line.size(), 75u) << line;
}

TEST(CheckRegister, DayFirstDates) {
  Book b = RegisterBook();
  b.countryCode = "B";
  AddRow(b, 5, 1, "Food Market", "101", "45.67", "0");
  EXPECT_EQ(Texts(BuildCheckRegister(b))[1],
            " 5  Mar 02  groc Food Market              101       45.67            954.33");
}

TEST(CheckRegister, NegativeBalanceAndLongFiguresNeverCutNorRunTogether) {
  Book b = RegisterBook();
  b.monthBegBal[3] = Money("10");
  // The balance goes 10.00 - 25.50 = -15.50 and then -15.50 + 1234583.39 = 1234567.89, so one book
  // covers both a minus sign and figures too wide for their columns.
  AddRow(b, 1, 1, "Overdrawn", "1", "25.50", "0");
  AddRow(b, 2, 42, "Windfall", "", "0", "1234583.39");
  const auto lines = Texts(BuildCheckRegister(b));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "                 Balance Forward                                      10.00");
  EXPECT_EQ(lines[1], " Mar 1  02  groc Overdrawn                1         25.50            -15.50");
  // Ten characters in nine columns: the deposit takes a blank from before
  // it and still ends in its column; the balance keeps a blank after it and
  // moves right.
  EXPECT_EQ(lines[2], " Mar 2  02  sal  Windfall                               1234583.39 1234567.89");
}

TEST(CheckRegister, SixDigitFiguresKeepTheirColumnsAndABlankBetween) {
  Book b = RegisterBook();
  b.monthBegBal[3] = Money("126741.84");
  AddRow(b, 3, 42, "Refund", "", "0", "1850.00");
  const auto lines = Texts(BuildCheckRegister(b));
  ASSERT_EQ(lines.size(), 2u);
  // The whole beginning balance, ending where the balance column ends.
  EXPECT_EQ(lines[0], "                 Balance Forward                                  126741.84");
  EXPECT_EQ(lines[1], " Mar 3  02  sal  Refund                                    1850.00 128591.84");
}

TEST(CheckRegister, MemoLinesOnlyWhenAsked) {
  Book b = RegisterBook();
  AddRow(b, 5, 1, "Food Market", "101", "45.67", "0", "a memo that is longer than twenty-five");
  AddRow(b, 6, 1, "No memo", "102", "1", "0");

  b.printMemo = false;
  EXPECT_EQ(Texts(BuildCheckRegister(b)).size(), 3u);

  b.printMemo = true;
  const ReportLines r = BuildCheckRegister(b);
  ASSERT_EQ(r.body.size(), 4u);
  // The memo follows its transaction and carries the same number, 1, while the next transaction
  // gets 2: a memo takes no number of its own. Unlike the payee, this memo is not cut at its
  // column width.
  EXPECT_EQ(r.body[2], (ReportLine{LineKind::Memo, "                   a memo that is longer than twenty-five", 1}));
  EXPECT_EQ(r.body[3].kind, LineKind::Register);
  EXPECT_EQ(r.body[3].number, 2);
}

TEST(CheckRegister, EmptyMonthShowsOnlyTheBalanceForward) {
  Book b = RegisterBook();
  const ReportLines r = BuildCheckRegister(b);
  EXPECT_EQ(Texts(r), (std::vector<std::string>{
                          "                 Balance Forward                                    1000.00"}));
}

struct ColumnCase {
  std::size_t bankLength;
  std::size_t acctLength;
  int column;
};

class AccountLineColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// Lengths 1 and 0 give 11 / 2 = 5.5, which rounds to 6 and so to column 34; lengths 2 and 1 give
// 6.5, which also rounds to 6 and to column 34. Lengths 60 and 9 would come out at column 0 and
// are raised to 1.
TEST_P(AccountLineColumnTest, CentresOnColumn40) {
  const auto& c = GetParam();
  EXPECT_EQ(AccountLineColumn(std::string(c.bankLength, 'b'), std::string(c.acctLength, '9')), c.column);
}

// 40 - (length + 10) / 2, halves to even, never below 1.
INSTANTIATE_TEST_SUITE_P(Lengths, AccountLineColumnTest,
                         ::testing::Values(ColumnCase{0, 0, 35}, ColumnCase{1, 0, 34}, ColumnCase{2, 1, 34},
                                           ColumnCase{10, 5, 28}, ColumnCase{60, 7, 2}, ColumnCase{60, 8, 1},
                                           ColumnCase{60, 9, 1}, ColumnCase{100, 20, 1}));

// Printed lines stand four columns further right than the screen lines, which makes room for the
// transaction number under the # heading.
std::vector<std::string> PageHeader(const std::string& accountLine) {
  return {"",
          "",
          "                                CHECK REGISTER",
          accountLine,
          "",
          " #   DATE       CAT  DESCRIPTION              CK#     PAYMENT  DEPOSIT  BALANCE"};
}

TEST(CheckRegisterPrint, OnePageWithHeaderFontAndUnderline) {
  Book b = RegisterBook();
  b.printMemo = true;
  AddRow(b, 5, 1, "Food Market", "101", "45.67", "0", "weekly shop");
  AddRow(b, 12, 42, "Salary March", "", "0", "2500");
  RecordingPrinter p;
  EXPECT_TRUE(PrintCheckRegister(b, BuildCheckRegister(b), p));
  ASSERT_TRUE(p.ended());
  ASSERT_EQ(p.pages().size(), 1u);
  // The bank name has 10 characters and the account number 5, so the column is 40 - 12 = 28 and 27
  // blanks stand before the bracket.
  std::vector<std::string> expected = PageHeader("                           (First Bank, Acct #12345)");
  expected.insert(expected.end(),
                  {"                     Balance Forward                                    1000.00",
                   " 1   Mar 5  02  groc Food Market              101       45.67            954.33",
                   "                       weekly shop",
                   " 2   Mar 12 02  sal  Salary March                              2500.00  3454.33"});
  EXPECT_EQ(p.Texts(0), expected);
  for (const auto& line : p.pages()[0]) {
    EXPECT_EQ(line.font, "Courier New");
    EXPECT_EQ(line.size, 12);
  }
  const auto& page = p.pages()[0];
  EXPECT_FALSE(page[3].underline);
  EXPECT_TRUE(page[4].underline);
  EXPECT_TRUE(page[5].underline);
  EXPECT_FALSE(page[6].underline);
}

TEST(CheckRegisterPrint, EmptyMonthPrintsOnePage) {
  Book b = RegisterBook();
  RecordingPrinter p;
  PrintCheckRegister(b, BuildCheckRegister(b), p);
  ASSERT_EQ(p.pages().size(), 1u);
  EXPECT_EQ(p.Texts(0).size(), 7u);
}

TEST(CheckRegisterPrint, LongAccountLineStartsAtColumnOne) {
  Book b = RegisterBook();
  b.bankName = std::string(60, 'B');
  b.acctNumber = "12345678";
  RecordingPrinter p;
  PrintCheckRegister(b, BuildCheckRegister(b), p);
  EXPECT_EQ(p.Texts(0)[3], "(" + std::string(60, 'B') + ", Acct #12345678)");
}

// The first and last transaction number printed on each page.
std::vector<std::pair<int, int>> PageRanges(const RecordingPrinter& p) {
  std::vector<std::pair<int, int>> out;
  for (std::size_t i = 0; i < p.pages().size(); ++i) {
    // Numbering starts at 1, so 0 can mean that no transaction has been seen yet; a page without
    // one is reported as 0, 0.
    int first = 0, last = 0;
    for (const std::string& t : p.Texts(i)) {
      // A digit in the second column marks a transaction line. Page header, Balance Forward and
      // memo lines have something else there and are passed over.
      if (t.size() < 5 || t[0] != ' ' || t[1] < '0' || t[1] > '9') continue;
      // The number has three characters, and stoi stops at the blank after a shorter one. From
      // 1000 on the printed number is cut, so the ranges hold only for books with fewer rows than
      // that.
      const int n = std::stoi(t.substr(1, 3));
      if (first == 0) first = n;
      last = n;
    }
    out.emplace_back(first, last);
  }
  return out;
}

// Rows count from 1, so the default memoRow of 0 matches none and the book has no memos. The check
// number equals the row number.
Book BookWithRows(int rows, int memoRow = 0) {
  Book b = RegisterBook();
  for (int r = 1; r <= rows; ++r) AddRow(b, 1, 1, "Payee", std::to_string(r), "1", "0", r == memoRow ? "memo" : "");
  return b;
}

TEST(CheckRegisterPrint, FiftyOnTheFirstPageAndFiftyOneOnLaterPages) {
  Book b = BookWithRows(160);
  RecordingPrinter p;
  PrintCheckRegister(b, BuildCheckRegister(b), p);
  EXPECT_EQ(PageRanges(p), (std::vector<std::pair<int, int>>{{1, 50}, {51, 101}, {102, 152}, {153, 160}}));
  for (std::size_t i = 0; i < p.pages().size(); ++i) EXPECT_EQ(p.Texts(i)[2], PageHeader("")[2]);
  // The Balance Forward line takes one of the 51 places below the header on the first page, which
  // leaves 50 for transactions. Later pages do not repeat it, so 160 rows split into 50 + 51 + 51
  // + 8.
  EXPECT_EQ(p.Texts(0).size(), 6u + 51u);
  EXPECT_EQ(p.Texts(1).size(), 6u + 51u);
  EXPECT_EQ(p.Texts(1)[6].substr(0, 5), " 51  ");
}

TEST(CheckRegisterPrint, NoEmptyPageAfterAFullLastPage) {
  // These counts fill one page (50) and two pages (50 + 51) exactly; a break made after a full
  // page, rather than before the next line, would add a page with nothing but a header.
  for (int rows : {50, 101}) {
    Book b = BookWithRows(rows);
    RecordingPrinter p;
    PrintCheckRegister(b, BuildCheckRegister(b), p);
    EXPECT_EQ(p.pages().size(), rows == 50 ? 1u : 2u) << rows;
    EXPECT_EQ(p.jobs(), 1);
  }
}

TEST(CheckRegisterPrint, ATransactionWithAPrintedMemoNeedsSixLines) {
  // After 49 transactions 5 lines are left: enough for a plain transaction,
  // not for one with its memo line.
  Book b = BookWithRows(60, 50);
  b.printMemo = true;
  RecordingPrinter p;
  PrintCheckRegister(b, BuildCheckRegister(b), p);
  EXPECT_EQ(PageRanges(p), (std::vector<std::pair<int, int>>{{1, 49}, {50, 60}}));
  EXPECT_EQ(p.Texts(1)[7], "                       memo");

  b.printMemo = false;  // memo not printed: 50 fit on the first page again
  RecordingPrinter q;
  PrintCheckRegister(b, BuildCheckRegister(b), q);
  EXPECT_EQ(PageRanges(q), (std::vector<std::pair<int, int>>{{1, 50}, {51, 60}}));
}

TEST(CheckRegisterPrint, NumberPrefixIsCutAfterThreeDigits) {
  Book b = BookWithRows(1000);
  RecordingPrinter p;
  PrintCheckRegister(b, BuildCheckRegister(b), p);
  const auto last = p.Texts(p.pages().size() - 1).back();
  EXPECT_EQ(last.substr(0, 16), " 100 Mar 1  02  ");
}

TEST(CheckRegisterPrint, JobThroughThePrintService) {
  Book b = RegisterBook();
  RecordingPrintService service;
  EXPECT_TRUE(PrintCheckRegisterJob(b, service));
  ASSERT_EQ(service.jobs().size(), 1u);
  EXPECT_TRUE(service.jobs()[0]->ended());
  EXPECT_EQ(service.dialogs(), 0);
}

std::string ReadGolden(const std::string& name) {
  // Binary mode keeps the line ends as stored, since the comparison is byte for byte. A file that
  // cannot be opened reads as empty text, which does not match a printed page.
  std::ifstream in(std::string(PW_REPORTS_TEST_DIR) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The printed pages as text: each page's lines, then a form feed line.
std::string PagesText(const RecordingPrinter& p) {
  std::string out;
  for (std::size_t i = 0; i < p.pages().size(); ++i) {
    for (const std::string& t : p.Texts(i)) out += t + "\n";
    out += "\f\n";
  }
  return out;
}

TEST(CheckRegisterPrint, MatchesTheGoldenPage) {
  Book b = RegisterBook();
  b.printMemo = true;
  b.countryCode = "C";
  // The rows combine day-first dates, two memos, a payee and a check number that are too long, and
  // a row without amounts. The balance ends at 1000 - 12.30 + 1800 - 87.45 - 145.10 = 2555.15.
  AddRow(b, 1, 1, "Corner Shop", "2001", "12.30", "0");
  AddRow(b, 3, 42, "Pay cheque", "", "0", "1800", "net of tax");
  AddRow(b, 9, 2, "Hydro", "2002", "87.45", "0", "account 4411");
  AddRow(b, 15, 1, "Supermarket with a long name", "20030001", "145.10", "0");
  AddRow(b, 28, 1, "Refund", "", "0", "0");
  RecordingPrinter p;
  PrintCheckRegister(b, BuildCheckRegister(b), p);
  EXPECT_EQ(PagesText(p), ReadGolden("checkregister_golden.txt"));
}

}  // namespace
}  // namespace pw
