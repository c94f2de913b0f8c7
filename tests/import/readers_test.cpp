// The statement readers against small files shaped like the banks' own:
// the same month of four rows written as OFX SGML, OFX XML, QIF and three
// CSV dialects must read to the same rows; broken files name file and row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amounts.h"
#include "import/statement.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// Runs the OFX, QIF and CSV readers over sample files and short texts written in place, and
// compares rows, balances and error messages with fixed values. Most tests are driven by tables: a
// struct describes a case, a TEST_P body checks it and the INSTANTIATE call below lists the cases.
// ReadStatementFile takes whole files of each format, while the parsers for amounts, dates,
// encodings and CSV layouts are also tested by themselves. MappingFor supplies the CSV layouts and
// serves again as the expected result of the tests on layout texts and guesses.
struct Expected {
  int year, month, day;
  std::string payee;
  std::string checkNo;
  std::int64_t amountRaw;
  std::string memo;
};

// Tells what a sample can hold, as the formats do not carry the same details. A missing check
// number or memo is expected as empty text, and the account number is empty for QIF and CSV.
struct FileCase {
  std::string file;
  bool hasCheckNo;
  bool hasMemo;
  std::string thirdPayee;
  std::string acctId;
  bool hasBalance;
};

// Gives the layout that fits a sample. Columns count from 1 and 0 means the file has no such
// column. Names not listed, the OFX and QIF samples among them, get the default layout.
CsvMapping MappingFor(const std::string& file) {
  CsvMapping m;
  if (file == "us-signed.csv") {
    m.dateColumn = 1, m.payeeColumn = 2, m.amountColumn = 3, m.checkColumn = 4, m.memoColumn = 5;
  } else if (file == "eu-split.csv") {
    // Payments and deposits stand in two columns, so the signed amount column is switched off with
    // 0.
    m.dateColumn = 1, m.payeeColumn = 2, m.amountColumn = 0, m.paymentColumn = 3, m.depositColumn = 4,
    m.memoColumn = 5;
    m.dateOrder = DateOrder::DayMonthYear, m.decimalComma = true, m.delimiter = ';', m.headerLines = 2;
  } else if (file == "latin1-tabs.csv") {
    m.dateColumn = 1, m.checkColumn = 2, m.payeeColumn = 3, m.amountColumn = 4;
    m.dateOrder = DateOrder::YearMonthDay, m.delimiter = '\t', m.headerLines = 0, m.latin1 = true;
  }
  return m;
}

class ReaderFiles : public testing::TestWithParam<FileCase> {};

TEST_P(ReaderFiles, ReadTheMonthsRows) {
  const FileCase& c = GetParam();
  const std::string bytes = test::ReadBytes(test::TestData("import/" + c.file));
  // The date order given here does not decide for CSV files: eu-split.csv writes the day first and
  // reads correctly because its layout says so.
  const StatementResult r = ReadStatementFile(c.file, bytes, DateOrder::MonthDayYear, MappingFor(c.file));
  ASSERT_TRUE(r.ok) << r.error;
  // Amounts are raw ten-thousandths: -1255000 is -125.50, 21500000 is 2,150.00 and -421700 is
  // -42.17. The February row belongs to the result, because the readers do not sort rows by month.
  const std::vector<Expected> want = {
      {2026, 3, 3, "City Power & Light", c.hasCheckNo ? "1043" : "", -1255000, c.hasMemo ? "March bill" : ""},
      {2026, 3, 15, "ACME PAYROLL", "", 21500000, ""},
      {2026, 3, 20, c.thirdPayee, "", -421700, ""},
      {2026, 2, 28, "Late posting", "", -99900, ""},
  };
  // The test must stop on a wrong count, since the loop below uses the expected rows' index on the
  // rows read.
  ASSERT_EQ(r.OneAccount().rows.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const StatementRow& row = r.OneAccount().rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row.year, want[i].year);
    EXPECT_EQ(row.month, want[i].month);
    EXPECT_EQ(row.day, want[i].day);
    EXPECT_EQ(row.payee, want[i].payee);
    EXPECT_EQ(row.checkNo, want[i].checkNo);
    EXPECT_EQ(row.amount.raw(), want[i].amountRaw);
    EXPECT_EQ(row.memo, want[i].memo);
  }
  EXPECT_EQ(r.OneAccount().acctId, c.acctId);
  EXPECT_EQ(r.OneAccount().hasClosingBalance, c.hasBalance);
  if (c.hasBalance) {
    // 3,012.33 in raw units.
    EXPECT_EQ(r.OneAccount().closingBalance.raw(), 30123300);
  }
}

// Payees come out in Latin-1, where the accented letter is the single byte E9, whatever encoding
// the file uses. The quotes around Central are part of the payee in the one sample that has them.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReaderFiles,
    testing::Values(FileCase{"march-sgml.ofx", true, true, "Caf\xE9 Central", "12345678", true},
                    FileCase{"march-xml.qfx", true, true, "Caf\xE9 Central", "12345678", true},
                    FileCase{"march.qif", true, true, "Caf\xE9 Central", "", false},
                    FileCase{"us-signed.csv", true, true, "Caf\xE9 'Central'", "", false},
                    FileCase{"eu-split.csv", false, true, "Caf\xE9 Central", "", false},
                    FileCase{"latin1-tabs.csv", true, false, "Caf\xE9 Central", "", false}),
    [](const testing::TestParamInfo<FileCase>& i) {
      // GoogleTest takes letters, digits and underscores in the names of cases, so march.qif
      // becomes march_qif.
      std::string n = i.param.file;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Error messages and the review point the user to a line of the file, so the line must stay right
// after things that take up lines without being rows.
TEST(ReaderFiles, RowsKnowTheirLines) {
  const std::string sgml = test::ReadBytes(test::TestData("import/march-sgml.ofx"));
  const StatementResult r = ReadOfx("march-sgml.ofx", sgml);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.OneAccount().rows[0].line, 39);
  EXPECT_EQ(r.OneAccount().rows[3].line, 61);  // after a transaction left open
  const StatementResult q = ReadQif("march.qif", test::ReadBytes(test::TestData("import/march.qif")), DateOrder::MonthDayYear);
  ASSERT_TRUE(q.ok);
  EXPECT_EQ(q.OneAccount().rows[1].line, 13);
  const StatementResult e =
      ReadCsv("eu-split.csv", test::ReadBytes(test::TestData("import/eu-split.csv")), MappingFor("eu-split.csv"));
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.OneAccount().rows[0].line, 3);
}

// A refused amount is either malformed, with over false, or a proper number that is too large,
// with over true. The readers give different messages for the two. The raw value counts when ok is
// true.
struct AmountCase {
  std::string text;
  bool decimalComma;
  bool ok;
  bool over;
  std::int64_t raw;
};

class Amounts : public testing::TestWithParam<AmountCase> {};

TEST_P(Amounts, ReadExactly) {
  const AmountCase& c = GetParam();
  Currency v;
  bool over = false;
  EXPECT_EQ(ParseStatementAmount(c.text, c.decimalComma, v, over), c.ok) << c.text;
  EXPECT_EQ(over, c.over) << c.text;
  if (c.ok) {
    EXPECT_EQ(v.raw(), c.raw) << c.text;
  }
}

// Grouping marks must split off three digits, so 1,234 reads and 1,2 does not. One sign is
// allowed, in front, behind or as brackets, which is why --5 and (-5) fail. Digits past the fourth
// decimal are rounded: 1,234.56789 ends in 5679, while 0.00005, half a raw unit, gives 0. The
// largest amount reads with either sign, and 1000000000.00 is just over it.
INSTANTIATE_TEST_SUITE_P(
    Forms, Amounts,
    testing::Values(AmountCase{"12.34", false, true, false, 123400}, AmountCase{"-12.34", false, true, false, -123400},
                    AmountCase{"(1,234.56)", false, true, false, -12345600},
                    AmountCase{"$ -1,234.56", false, true, false, -12345600},
                    AmountCase{"-$5", false, true, false, -50000}, AmountCase{"12.34-", false, true, false, -123400},
                    AmountCase{"+7.00", false, true, false, 70000}, AmountCase{"1.234.567,89", true, true, false, 12345678900},
                    AmountCase{"(42,17)", true, true, false, -421700}, AmountCase{"1 234,5", true, true, false, 12345000},
                    AmountCase{".0001", false, true, false, 1}, AmountCase{"0.00005", false, true, false, 0},
                    AmountCase{"999,999,999.9999", false, true, false, kMaxAmountRaw},
                    AmountCase{"-999999999.9999", false, true, false, -kMaxAmountRaw},
                    AmountCase{"1000000000.00", false, false, true, 0},
                    AmountCase{"(99999999999999999999999999)", false, false, true, 0},
                    AmountCase{"", false, false, false, 0}, AmountCase{"abc", false, false, false, 0},
                    AmountCase{"1.2.3", false, false, false, 0}, AmountCase{"(12.00", false, false, false, 0},
                    AmountCase{"--5", false, false, false, 0}, AmountCase{"(-5)", false, false, false, 0},
                    AmountCase{"12.34.", false, false, false, 0}, AmountCase{"1,2", false, false, false, 0},
                    AmountCase{",5", false, false, false, 0}, AmountCase{"-1,234", false, true, false, -12340000},
                    AmountCase{"5.", false, true, false, 50000}, AmountCase{"- 5", false, true, false, -50000},
                    AmountCase{"7-", false, true, false, -70000}, AmountCase{"1,234,", false, false, false, 0},
                    AmountCase{"-1,234.5678", false, true, false, -12345678},
                    AmountCase{"-1,234.56789", false, true, false, -12345679},
                    AmountCase{"0000000000001.00", false, true, false, 10000},
                    AmountCase{"-1234567890123", false, false, true, 0}));

// The expected year, month and day are compared when ok is true; the zeros in refused cases are
// fillers.
struct DateCase {
  std::string text;
  DateOrder order;
  bool ok;
  int y, m, d;
};

class Dates : public testing::TestWithParam<DateCase> {};

TEST_P(Dates, Read) {
  const DateCase& c = GetParam();
  int y = 0, m = 0, d = 0;
  ASSERT_EQ(ParseStatementDate(c.text, c.order, y, m, d), c.ok) << c.text;
  if (c.ok) {
    // Comparing the three numbers as one vector makes a failure print the whole date.
    EXPECT_EQ(std::vector<int>({y, m, d}), std::vector<int>({c.y, c.m, c.d})) << c.text;
  }
}

// Eight digits in a row are read as year, month, day whatever the order asked for; seven or nine
// are refused. Two-digit years land in either century, 26 as 2026 and 99 as 1999, but three digits
// are no year. The calendar is checked too: 29 February reads in 2024 and not in 2026.
INSTANTIATE_TEST_SUITE_P(
    Orders, Dates,
    testing::Values(DateCase{"3/ 5'26", DateOrder::MonthDayYear, true, 2026, 3, 5},
                    DateCase{"05.03.2026", DateOrder::DayMonthYear, true, 2026, 3, 5},
                    DateCase{"2026-03-05", DateOrder::YearMonthDay, true, 2026, 3, 5},
                    DateCase{"20260305", DateOrder::MonthDayYear, true, 2026, 3, 5},
                    DateCase{" 20240229", DateOrder::DayMonthYear, true, 2024, 2, 29},
                    DateCase{"20260230", DateOrder::YearMonthDay, false, 0, 0, 0},
                    DateCase{"2026030", DateOrder::YearMonthDay, false, 0, 0, 0},
                    DateCase{"202603051", DateOrder::YearMonthDay, false, 0, 0, 0},
                    DateCase{"12/31/99", DateOrder::MonthDayYear, true, 1999, 12, 31},
                    DateCase{"2/29/2024", DateOrder::MonthDayYear, true, 2024, 2, 29},
                    DateCase{"2/29/2026", DateOrder::MonthDayYear, false, 0, 0, 0},
                    DateCase{"13/01/2026", DateOrder::MonthDayYear, false, 0, 0, 0},
                    DateCase{"3/5", DateOrder::MonthDayYear, false, 0, 0, 0},
                    DateCase{"3/5/026", DateOrder::MonthDayYear, false, 0, 0, 0},
                    DateCase{"March 5", DateOrder::MonthDayYear, false, 0, 0, 0}));

// The last tags of a file are read as every other, whether the file ends
// right after them or not: any number of blanks after the last tag reads
// to the same statement, or to the same refusal.
struct OfxEndCase {
  // Text put after the opening part, which ends inside the payee of an unclosed transaction.
  std::string ending;
  std::string error;  // "" when the file reads
};

class OfxEnds : public testing::TestWithParam<OfxEndCase> {};

TEST_P(OfxEnds, ReadTheSameWhateverBlanksFollow) {
  const OfxEndCase& c = GetParam();
  const std::string head = "<OFX><STMTRS><BANKTRANLIST><STMTTRN><DTPOSTED>20260301<TRNAMT>-5.00<NAME>Shop";
  // Moves the end of the file away from the last tag one byte at a time, so a reader that looks
  // ahead too far, or not far enough, fails at some count.
  for (std::size_t blanks = 0; blanks <= 24; ++blanks) {
    SCOPED_TRACE(blanks);
    const StatementResult r = ReadOfx("t.ofx", head + c.ending + std::string(blanks, ' '));
    EXPECT_EQ(r.ok, c.error.empty());
    EXPECT_EQ(r.error, c.error);
    // Checked for the refused endings as well: the error does not throw away the account and the
    // row already read.
    ASSERT_EQ(r.accounts.size(), 1u);
    ASSERT_EQ(r.accounts[0].rows.size(), 1u);
    EXPECT_EQ(r.accounts[0].rows[0].payee, "Shop");
    EXPECT_EQ(r.accounts[0].rows[0].amount.raw(), -50000);
  }
}

// Closing tags may be in small letters, hold a blank before the bracket or end in a slash. Names
// must match in full: STMTRSX does not close STMTRS and is passed over, and BANKTRANLISTS leaves
// the list open, which refuses the file. A missing </OFX> is accepted.
INSTANTIATE_TEST_SUITE_P(
    Tags, OfxEnds,
    testing::Values(OfxEndCase{"</STMTTRN></BANKTRANLIST></STMTRS></OFX>", ""},
                    OfxEndCase{"</stmttrn></banktranlist></stmtrs></ofx>", ""},
                    OfxEndCase{"</STMTTRN ></BANKTRANLIST\t></STMTRS\n>", ""},
                    OfxEndCase{"</STMTTRN/></BANKTRANLIST/></STMTRS/>", ""},
                    OfxEndCase{"</STMTTRN></BANKTRANLIST></STMTRSX></STMTRS>", ""},
                    OfxEndCase{"</STMTTRN></BANKTRANLIST></STMTRS><ALONGERNAMETHANSIXTEEN>", ""},
                    OfxEndCase{"</STMTTRN></BANKTRANLISTS></STMTRS>",
                               "t.ofx is not a complete statement (the transaction list is not closed)."},
                    OfxEndCase{"</STMTTRN></BANKTRANLIST></STMTRS",
                               "t.ofx is not a complete statement (the file ends inside a tag)."}));

// A character beyond ASCII is found wherever it stands among the ASCII
// bytes, which are passed over many at a time.
TEST(LooksUtf8, FindsTheCharacterAtAnyPlace) {
  const std::string ascii(72, 'a');
  EXPECT_FALSE(LooksUtf8(ascii));
  // Stops where the two-byte character still fits, so it stands at each place from 0 to 70 of the
  // 72 bytes.
  for (std::size_t at = 0; at + 2 <= ascii.size(); ++at) {
    SCOPED_TRACE(at);
    std::string utf8 = ascii, latin1 = ascii;
    utf8.replace(at, 2, "\xC3\xA9");
    // E9 would begin a longer UTF-8 character, but the letter after it cannot continue one, so the
    // text is not UTF-8.
    latin1[at] = '\xE9';
    EXPECT_TRUE(LooksUtf8(utf8));
    EXPECT_FALSE(LooksUtf8(latin1));
  }
}

// The name matters as well as the bytes, since the error text must begin with it.
struct BadCase {
  std::string name;
  std::string bytes;
  std::string error;
};

class BadFiles : public testing::TestWithParam<BadCase> {};

TEST_P(BadFiles, NameFileAndRow) {
  const BadCase& c = GetParam();
  const StatementResult r = ReadStatementFile(c.name, c.bytes, DateOrder::MonthDayYear, CsvMapping{});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadFiles,
    testing::Values(
        BadCase{"notes.csv", "Dear bank,\nplease\n", "notes.csv is not a bank statement (row 1, line 2: the date please is not a date)."},
        BadCase{"l.csv", "Date,Payee,Amount\n03/01/2026,Shop,1.00\n03/32/2026,Shop,1.00\n", "l.csv, row 2 (line 3): the date 03/32/2026 is not a date."},
        BadCase{"a.ofx", "OFXHEADER:100\n\n<OFX>\n<SIGNONMSGSRSV1>\n</OFX>\n",
                "a.ofx is not a bank statement (no bank statement in the OFX file)."},
        BadCase{"b.ofx", "OFXHEADER:100\nDATA:OFXSGML\n", "b.ofx is not a bank statement (no <OFX> element)."},
        BadCase{"c.ofx", "<OFX><STMTRS><BANKTRANLIST>\n<STMTTRN>\n<DTPOSTED>20260301\n<TRNAMT>1000000000\n</STMTTRN>",
                "c.ofx, row 1 (line 2): the amount 1000000000 is over the largest amount the program takes."},
        BadCase{"d.ofx", "<OFX><STMTRS><BANKTRANLIST>\n\n<STMTTRN>\n<TRNAMT>5\n</STMTTRN>",
                "d.ofx, row 1 (line 3): the transaction has no date (DTPOSTED)."},
        BadCase{"e.ofx", "<OFX><STMTRS><BANKTRANLIST>\n<STMTTRN>\n<DTPOSTED>2026XX01\n<TRNAMT>5\n</STMTTRN>",
                "e.ofx, row 1 (line 2): the date 2026XX01 is not a date."},
        BadCase{"f.ofx", "<OFX><STMTRS>\n<BANKTRANLIST\n", "f.ofx is not a complete statement (the file ends inside a tag)."},
        BadCase{"g.qif", "!Type:Invst\nD3/1/26\nT5\n^\n", "g.qif is not a bank statement (not the QIF of a bank account)."},
        BadCase{"h.qif", "!Type:Bank\nD3/1/26\nT5\n^\nD3/2/26\nPShop\n^\n",
                "h.qif, row 2 (line 5): the transaction has no amount (T line)."},
        BadCase{"i.qif", "!Type:Bank\nD3/1/26\nT(5,000,000,000.00)\n^\n",
                "i.qif, row 1 (line 2): the amount (5,000,000,000.00) is over the largest amount the program takes."},
        BadCase{"j.csv", "Date,Payee,Amount\n03/01/2026,Shop,12.x\n", "j.csv, row 1 (line 2): the amount 12.x is not an amount."},
        BadCase{"k.csv", "Date,Payee,Amount\n03/01/2026,Shop\n", "k.csv, row 1 (line 2): the row has no amount."}));

TEST(CsvMappingText, RoundTripsAndRefusesDamage) {
  CsvMapping m = MappingFor("eu-split.csv");
  const std::string text = CsvMappingText(m);
  // The delimiter is written as its character code, 59 for the semicolon, so a tab or a blank
  // cannot upset a text made of words separated by blanks.
  EXPECT_EQ(text,
            "date=1 payee=2 amount=0 payment=3 deposit=4 check=0 memo=5 order=DMY decimal=comma delimiter=59 header=2 "
            "encoding=utf8");
  CsvMapping back;
  ASSERT_TRUE(ParseCsvMapping(text, back));
  EXPECT_EQ(back, m);
  // Each text has one fault: nothing in it, a column that is no number, no date column, an unknown
  // order or key, a column out of range. The last two name a line feed and a double quote as
  // delimiter, characters that already have a meaning in CSV.
  for (const char* bad : {"", "date=x", "date=0 amount=3", "order=XYZ", "date=1 amount=3 colour=2", "date=999",
                          "date=1 amount=3 delimiter=10", "date=1 amount=3 delimiter=34"})
    EXPECT_FALSE(ParseCsvMapping(bad, back)) << bad;
}

TEST(Utf8ToLatin1, ConvertsOrKeepsLatin1) {
  // The two bytes C3 A9 become the one byte E9. The euro sign has no place in Latin-1 and becomes
  // a question mark.
  EXPECT_EQ(Utf8ToLatin1("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 ?");
  EXPECT_EQ(Utf8ToLatin1("Caf\xE9"), "Caf\xE9");          // already Latin-1
  EXPECT_EQ(Utf8ToLatin1("ab\xC3"), "ab\xC3");            // cut short: not UTF-8
  EXPECT_EQ(Utf8ToLatin1("\xC0\xAF"), "\xC0\xAF");        // overlong form: not UTF-8
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST(GuessCsvMapping, FromTheHeaderNames) {
  const std::string us = test::ReadBytes(test::TestData("import/us-signed.csv"));
  // The layouts are compared as texts, so a failure prints both in readable form.
  EXPECT_EQ(CsvMappingText(GuessCsvMapping(us, DateOrder::MonthDayYear)), CsvMappingText(MappingFor("us-signed.csv")));
  const std::string eu = test::ReadBytes(test::TestData("import/eu-split.csv"));
  EXPECT_EQ(CsvMappingText(GuessCsvMapping(eu, DateOrder::DayMonthYear)), CsvMappingText(MappingFor("eu-split.csv")));
  // Without a header the columns stay the plain guess; the rest is found.
  const std::string tabs = test::ReadBytes(test::TestData("import/latin1-tabs.csv"));
  // The sample really has the check number in column 2 and the payee in column 3, which cannot be
  // told without header names. Delimiter 9 is the tab. The order comes from the file's dates, as
  // the call asked for month first.
  EXPECT_EQ(CsvMappingText(GuessCsvMapping(tabs, DateOrder::MonthDayYear)),
            "date=1 payee=2 amount=3 payment=0 deposit=0 check=0 memo=0 order=YMD decimal=point delimiter=9 header=0 "
            "encoding=latin1");
}

}  // namespace
}  // namespace pw
