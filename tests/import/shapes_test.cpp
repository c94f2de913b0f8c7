// The readers against small files of the shapes banks really send: files
// cut off part-way, two accounts in one file, CDATA texts, Windows-1252
// bytes and UTF-8 under a wrong header, decimal commas and thousands
// groups. Each reads to exactly these rows, account by account, or is
// refused with exactly this message: never a shorter, merged or
// differently valued statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/statement.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// One expected statement row, compared field by field with what the reader returns. The raw
// amounts count ten-thousandths, so -125.50 is -1255000, and money leaving the account is
// negative. Payee and memo are Latin-1 bytes, in which \xE9 is an e with an acute accent, while
// note is UTF-8 because it quotes characters that Latin-1 can't hold.
struct Row {
  std::string date;  // yyyy-mm-dd
  std::string payee;
  std::string checkNo;
  std::int64_t amountRaw;
  std::string memo;
  std::string note;  // UTF-8
};

// One expected account, in the order the file gives them. An empty balanceDate is what says that
// no balance is expected; balanceRaw alone could not, since 0 is also a possible balance. In the
// cases below the OFX accounts carry a number and their type as the name, and the QIF accounts a
// name without a number.
struct Account {
  std::string acctId;
  std::string acctName;
  std::vector<Row> rows;
  std::int64_t balanceRaw = 0;  // 0 with no balance
  std::string balanceDate;      // "" with none
};

// Guess alone changes what the test does. None and Point both pass a default CsvMapping, whose
// decimal mark is the point; Point marks the cases where that mark decides the result.
enum class Layout { None, Guess, Point };

// A case expects either accounts or a refusal. The error text is compared only when accounts is
// empty, so a case that lists accounts leaves it "".
struct ShapeCase {
  std::string name;
  std::string file;
  Layout layout;
  std::vector<Account> accounts;  // empty: refused
  std::string error;
};

// Writes a date the way the expected values spell it, such as 2026-03-05. Year 0 stands for no
// date and gives "", which lets a missing balance date be compared like any other.
std::string DateOf(int y, int m, int d) {
  if (y == 0) return "";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, ReadExactlyOrRefuse) {
  const ShapeCase& c = GetParam();
  const std::string bytes = test::ReadBytes(test::TestData("import/" + c.file));
  CsvMapping mapping;
  // The layout is guessed from the same bytes that are then read, so a wrong guess shows up as
  // wrong rows or a refusal further down.
  if (c.layout == Layout::Guess) mapping = GuessCsvMapping(bytes, DateOrder::MonthDayYear);
  const StatementResult r = ReadStatementFile(c.file, bytes, DateOrder::MonthDayYear, mapping);
  // A refused file is judged by its full message, with file name and reason. Nothing is asked of
  // the accounts in the result.
  if (c.accounts.empty()) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    return;
  }
  ASSERT_TRUE(r.ok) << r.error;
  // The sizes are asserted, not just expected, here and for the rows: the loops index the result
  // by the expected count and would run past its end if it were shorter.
  ASSERT_EQ(r.accounts.size(), c.accounts.size());
  for (std::size_t a = 0; a < c.accounts.size(); ++a) {
    SCOPED_TRACE("account " + std::to_string(a));
    const Statement& got = r.accounts[a];
    const Account& want = c.accounts[a];
    EXPECT_EQ(got.acctId, want.acctId);
    EXPECT_EQ(got.acctName, want.acctName);
    // Presence, amount and date of the balance are checked apart, so a balance of 0 can't pass for
    // a missing one.
    EXPECT_EQ(got.hasClosingBalance, !want.balanceDate.empty());
    EXPECT_EQ(got.closingBalance.raw(), want.balanceRaw);
    EXPECT_EQ(DateOf(got.balanceYear, got.balanceMonth, got.balanceDay), want.balanceDate);
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (std::size_t i = 0; i < want.rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      const StatementRow& g = got.rows[i];
      const Row& w = want.rows[i];
      EXPECT_EQ(DateOf(g.year, g.month, g.day), w.date);
      EXPECT_EQ(g.payee, w.payee);
      EXPECT_EQ(g.checkNo, w.checkNo);
      // Raw integers are compared, so a difference of a single ten-thousandth fails the case.
      EXPECT_EQ(g.amount.raw(), w.amountRaw);
      EXPECT_EQ(g.memo, w.memo);
      EXPECT_EQ(g.note, w.note);
    }
  }
  // A file of one account gives it as the statement; of several, none.
  EXPECT_EQ(r.OneAccount().rows.size(), c.accounts.size() == 1 ? c.accounts[0].rows.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    RealWorld, Shapes,
    testing::Values(
        ShapeCase{"OfxCutInsideARow", "cut-in-row.ofx", Layout::None, {},
                  "cut-in-row.ofx is not a complete statement (the file ends inside a transaction)."},
        ShapeCase{"OfxCutBeforeItsBalance", "cut-before-balance.qfx", Layout::None, {},
                  "cut-before-balance.qfx is not a complete statement (the statement is not closed)."},
        ShapeCase{"QifCutInsideARecord", "cut-in-record.qif", Layout::None, {},
                  "cut-in-record.qif is not a complete statement (the last record is not ended by ^)."},
        ShapeCase{"CdataMemoOnlyAndCheckZero",
                  "cdata.qfx",
                  Layout::None,
                  {{"12345678",
                    "CHECKING",
                    {{"2026-03-03", "City Power & Light", "1043", -1255000, "March <bill>", ""},
                     {"2026-03-06", "CARD 4411 HARDWARE STORE", "", -180000, "CARD 4411 HARDWARE STORE", ""},
                     {"2026-03-09", "ATM Main St", "", -600000, "", ""}},
                    10000000,
                    "2026-03-31"}},
                  ""},
        ShapeCase{"TwoOfxAccountsKeptApart",
                  "two-accounts.ofx",
                  Layout::None,
                  {{"87654321", "SAVINGS", {{"2026-03-31", "Interest", "", 31200, "", ""}}, 50031200, "2026-03-31"},
                   {"12345678",
                    "CHECKING",
                    {{"2026-03-03", "City Power", "1043", -1255000, "", ""},
                     {"2026-03-15", "ACME PAYROLL", "", 21500000, "", ""}},
                    30245000,
                    "2026-03-31"}},
                  ""},
        ShapeCase{"TwoQifAccountsKeptApart",
                  "two-accounts.qif",
                  Layout::None,
                  {{"", "Checking", {{"2026-03-03", "City Power", "1043", -1255000, "", ""}}, 0, ""},
                   {"", "Savings", {{"2026-03-31", "Interest", "", 31200, "", ""}}, 0, ""}},
                  ""},
        ShapeCase{"Windows1252Bytes",
                  "cp1252.ofx",
                  Layout::None,
                  {{"12345678",
                    "CHECKING",
                    {{"2026-03-04", "Caf\xE9 EUR Bar", "", -250000, "'Best' - 2 pcs",
                      "\xE2\x82\xAC as EUR, \xE2\x80\x9C as ', \xE2\x80\x9D as ', \xE2\x80\x93 as -"}},
                    9750000,
                    "2026-03-31"}},
                  ""},
        ShapeCase{"Utf8UnderA1252Header",
                  "utf8-under-1252.ofx",
                  Layout::None,
                  {{"12345678",
                    "CHECKING",
                    {{"2026-03-04", "Caf\xE9 EUR Bar", "", -250000, "Na\xEFve - ok",
                      "\xE2\x82\xAC as EUR, \xE2\x80\x93 as -"}},
                    9750000,
                    "2026-03-31"}},
                  ""},
        ShapeCase{"DecimalCommaGuessedFromQuotedAmounts",
                  "comma-decimal.csv",
                  Layout::Guess,
                  {{"",
                    "",
                    {{"2026-03-03", "City Power", "", -125000, "", ""},
                     {"2026-03-15", "ACME PAYROLL", "", 21500000, "", ""}},
                    0,
                    ""}},
                  ""},
        ShapeCase{"DecimalCommaUnderAPointLayout", "comma-decimal.csv", Layout::Point, {},
                  "comma-decimal.csv, row 1 (line 2): the amount -12,50 does not match the decimal mark point of the layout."},
        ShapeCase{"ThousandsOnlyInGroupsOfThree", "thousands.csv", Layout::Point, {},
                  "thousands.csv, row 3 (line 4): the amount -1,23 does not match the decimal mark point of the layout."},
        ShapeCase{"BalanceDatedAfterTheClosingDay",
                  "past-closing.ofx",
                  Layout::None,
                  {{"12345",
                    "CHECKING",
                    {{"2026-03-05", "Check 101", "101", -1500000, "", ""},
                     {"2026-03-30", "Corner Store", "", -400000, "", ""},
                     {"2026-04-01", "Check 103", "103", -950000, "", ""}},
                    8100000,
                    "2026-04-01"}},
                  ""}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return i.param.name; });

// raw counts ten-thousandths and is looked at only when ok is true; refused texts carry a 0 that
// is not compared.
struct AmountCase {
  std::string text;
  bool decimalComma;
  bool ok;
  std::int64_t raw;
};

class ThousandsGroups : public testing::TestWithParam<AmountCase> {};

// A thousands separator is one only between groups of exactly three digits:
// anything else is no amount, never another amount.
TEST_P(ThousandsGroups, OnlyBetweenGroupsOfThree) {
  const AmountCase& c = GetParam();
  Currency v;
  bool over = false;
  EXPECT_EQ(ParseStatementAmount(c.text, c.decimalComma, v, over), c.ok) << c.text;
  // After a refusal the value left in v is not checked, so callers can't rely on it.
  if (c.ok) {
    EXPECT_EQ(v.raw(), c.raw) << c.text;
  }
}

// With the decimal point, 1,234 is one thousand two hundred thirty-four, raw 12340000, while
// -12,50 has a group of two digits and is refused. 1234,567.00 fails on its first group of four
// digits, and 1,234 567.00 on mixing two separators. With the decimal comma the point becomes the
// separator, so 12.50 is refused instead of being read as 1250. Spaces and apostrophes separate
// groups too.
INSTANTIATE_TEST_SUITE_P(
    Groups, ThousandsGroups,
    testing::Values(AmountCase{"-12,50", false, false, 0}, AmountCase{"-12,50", true, true, -125000},
                    AmountCase{"1,234", false, true, 12340000}, AmountCase{"12,345,678.90", false, true, 123456789000},
                    AmountCase{"1234,567.00", false, false, 0}, AmountCase{"1,2345.00", false, false, 0},
                    AmountCase{"1,23,456.00", false, false, 0}, AmountCase{"1,234 567.00", false, false, 0},
                    AmountCase{"1.234,56", true, true, 12345600}, AmountCase{"1.23,45", true, false, 0},
                    AmountCase{"12.50", true, false, 0}, AmountCase{"1'234.50", false, true, 12345000},
                    AmountCase{"1 234,50", true, true, 12345000}, AmountCase{"2150.00", false, true, 21500000}));

// The message depends on whether the text would be an amount with the other decimal mark. -12,50
// and 12.50 would, so the layout's mark is named; 12.x fits neither and gets the plain message.
TEST(LayoutAmountError, SaysTheMarkWhenTheOtherOneFits) {
  EXPECT_EQ(LayoutAmountError("-12,50", false, false), "the amount -12,50 does not match the decimal mark point of the layout.");
  EXPECT_EQ(LayoutAmountError("12.50", true, false), "the amount 12.50 does not match the decimal mark comma of the layout.");
  EXPECT_EQ(LayoutAmountError("12.x", false, false), "the amount 12.x is not an amount.");
}

TEST(CsvDates, AnOrderThatDoesNotFitNamesTheLayout) {
  CsvMapping m;  // month/day/year
  // There is no month 26, so the date can't be month first, though it reads well as day first. The
  // message therefore blames the layout's date order and not the date.
  const StatementResult r = ReadCsv("de.csv", "Date,Payee,Amount\n26.02.2026,Shop,-1.00\n", m);
  EXPECT_EQ(r.error, "de.csv, row 1 (line 2): the date 26.02.2026 does not match the date order month/day/year of the layout.");
}

// The first row is complete, yet it is not returned as a shorter statement: the quote still open
// at the end refuses the whole file.
TEST(CsvQuotes, AFieldLeftOpenAtTheEndIsACutFile) {
  const StatementResult r = ReadCsv("cut.csv", "Date,Payee,Amount\n03/01/2026,Shop,-1.00\n03/02/2026,\"Sho", CsvMapping{});
  EXPECT_EQ(r.error, "cut.csv is not a complete statement (a quoted field is not closed).");
}

// The rows of a bank section after a card account's are of no account the
// file names, not of the card's.
TEST(QifAccounts, ACardAccountsNameIsNotGivenToTheBankRowsAfterIt) {
  // The file names a card account, then gives one card record and one bank record. The Visa name
  // must end with the card section; carried on, it would label the checking rows as the card's.
  const StatementResult r = ReadQif("mixed.qif",
                                    "!Account\nNVisa\nTCCard\n^\n!Type:CCard\nD3/1/26\nT-5.00\n^\n"
                                    "!Type:Bank\nD3/2/26\nT-1.00\nPShop\n^\n",
                                    DateOrder::MonthDayYear);
  ASSERT_TRUE(r.ok) << r.error;
  // One account comes back, holding the bank row alone, so the card's 5.00 is not mixed into it.
  ASSERT_EQ(r.accounts.size(), 1u);
  EXPECT_EQ(r.accounts[0].acctName, "");
  ASSERT_EQ(r.OneAccount().rows.size(), 1u);
  EXPECT_EQ(r.OneAccount().rows[0].payee, "Shop");
}

TEST(BookText, KeepsLatin1AndWritesTheRestAsNearAsItCan) {
  std::string changes;
  // The outer spaces go, the accented e becomes its single Latin-1 byte, the trade mark sign is
  // spelled TM, and a character with no near spelling becomes a question mark.
  EXPECT_EQ(BookText("  Caf\xC3\xA9 \xE2\x84\xA2 \xE4\xB8\xAD  ", TextCharset::Utf8, &changes), "Caf\xE9 TM ?");
  EXPECT_EQ(changes, "\xE2\x84\xA2 as TM, \xE4\xB8\xAD as ?");
  // Cleared so that the comparison below sees the replacements of the second call alone.
  changes.clear();
  // Not UTF-8 after all: read as 1252, whose undefined byte becomes "?".
  EXPECT_EQ(BookText("Caf\xE9 \x81 \x9F", TextCharset::Utf8, &changes), "Caf\xE9 ? Y");
  // The byte \x81 has no character in 1252, so the note shows it as U+FFFD, here its three UTF-8
  // bytes. \x9F is a Y with two dots and loses them. The accented e is kept and therefore not
  // listed.
  EXPECT_EQ(changes, "\xEF\xBF\xBD as ?, \xC5\xB8 as Y");
  // With nothing changed there is no note at all, not even its opening words.
  EXPECT_EQ(ChangedTextNote(""), "");
  EXPECT_EQ(ChangedTextNote("\xE2\x82\xAC as EUR"), "Text changed: \xE2\x82\xAC as EUR");
}

}  // namespace
}  // namespace pw
