/*
 * Checks the payment and deposit analysis from the book's month totals to the printed page. Most
 * tests fill catTotal by month and slot, let BuildPmtanal turn it into lines, and compare these as
 * a screen list or through PrintPmtanal on a recording printer. With a chart command in menuCmd
 * the same builder lists nothing and fills chartPct in the book instead, so menuCmd has to be set
 * before it runs. SharePercent and MonthlyAverage, the rounding rules behind the columns, are also
 * tested on their own with halves, negative amounts and very large values.
 */
#include "reports/pmtanal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "reportbooks.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

using test::Money;
using test::SetCode;

// Puts the same amount into a slot for each of the months given.
void Put(Book& b, int slot, const char* amount, std::initializer_list<int> months) {
  // The amount replaces what the slot held in that month and is not added to it; tests use this to
  // change a single month of a finished book.
  for (int m : months) b.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)] = Money(amount);
}

// The same amount in a slot for each of the months given.
struct Amounts {
  int slot;
  const char* amount;
  std::vector<int> months;
};

void PutAll(Book& b, const std::vector<Amounts>& amounts) {
  for (const Amounts& a : amounts) {
    for (int m : a.months) b.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(a.slot)] = Money(a.amount);
  }
}

// The section dashes cover only the three amount columns, because a section total has no
// percentages. The group dashes also run under the percentages, which a group total does show.
const std::string kSectionDash = "                      --------      --------      --------";
const std::string kGroupDash = "                      ------------  ------------  --------";

// Rent, a control code Car with two subsidiaries, Food; Salary and Interest.
Book AnalysisBook() {
  Book b = test::EmptyBook();
  // The fourth field is "C" for a control code; for a subsidiary it is the slot of its control
  // code, right-aligned in two characters, so " 2" puts Gasoline and Repairs under Car expenses. A
  // code without the field is an ordinary one.
  test::SetCodes(b, {{1, "rent", "Rent"}, {2, "car", "Car expenses", "C"}, {3, "gas", "Gasoline", " 2"},
                     {4, "repr", "Repairs", " 2"}, {5, "food", "Food"}, {42, "sal", "Salary"}, {43, "int", "Interest"}});
  // The control code carries the sum of its subsidiaries, 100 + 150 = 250 a month. Keep the three
  // in step when changing amounts, since the group total and the section total are checked against
  // each other's figures.
  PutAll(b, {{1, "500", {1, 2, 3}}, {2, "250", {1, 2, 3}}, {3, "100", {1, 2, 3}}, {4, "150", {1, 2, 3}},
             {5, "250", {1, 2, 3}}, {42, "2000", {1, 2, 3}}, {43, "30", {1}}});
  // A later month never counts towards the open month's year to date.
  Put(b, 1, "9999", {4});
  return b;
}

// Payments come to 500 + 100 + 150 + 250 = 1000: the Car group counts once, through its
// subsidiaries. Interest has only January's 30, so the month shows .00, the average is 30 / 3 =
// 10.00, and its share of the year, 30 of 6030, rounds to 0 while Salary's 6000 rounds up to 100.
const std::vector<std::string> kAnalysisBody = {
    "     Rent               500.00  50   1500.00  50    500.00",
    "       Gasoline         100.00  10    300.00  10    100.00",
    "       Repairs          150.00  15    450.00  15    150.00",
    "                      ------------  ------------  --------",
    "     Total Car expens   250.00  25    750.00  25    250.00",
    "     Food               250.00  25    750.00  25    250.00",
    "                      --------      --------      --------",
    "     Total Payments    1000.00       3000.00       1000.00",
    "",
    "     Deposits:",
    "     Salary            2000.00 100   6000.00 100   2000.00",
    "     Interest              .00   0     30.00   0     10.00",
    "                      --------      --------      --------",
    "     Total Deposits    2000.00       6030.00       2010.00",
};

TEST(Pmtanal, HeadingAndBodyWithAGroup) {
  Book b = AnalysisBook();
  const ReportLines r = BuildPmtanal(b);
  EXPECT_EQ(r.heading, (std::vector<std::string>{
                           "     PAYMENT/DEPOSIT ANALYSIS - Mar 02",
                           "     Household",
                           "",
                           "                                     YEAR          MONTHLY",
                           "     CATEGORY           AMOUNT   %   TO DATE   %   AVERAGE",
                       }));
  EXPECT_EQ(ScreenList(r), kAnalysisBody);
  for (const ReportLine& l : r.body) {
    // Amount lines, dash lines and totals share one width, which keeps the last column aligned;
    // the blank line and the Deposits heading are not padded.
    if (!l.text.empty() && l.kind != LineKind::SectionHeading) {
      EXPECT_EQ(l.text.size(), 58u) << l.text;
    }
  }
  const std::vector<LineKind> kinds = {
      LineKind::Category,     LineKind::Category,   LineKind::Category,       LineKind::GroupDash,
      LineKind::GroupTotal,   LineKind::Category,   LineKind::SectionDash,    LineKind::SectionTotal,
      LineKind::Blank,        LineKind::SectionHeading, LineKind::Category,   LineKind::Category,
      LineKind::SectionDash,  LineKind::SectionTotal};
  ASSERT_EQ(r.body.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(r.body[i].kind, kinds[i]) << i;
}

// The first lines of the screen list of a book built from a table of codes
// and amounts.
struct PmtanalCase {
  const char* name;
  std::vector<test::CodeRow> codes;
  std::vector<Amounts> amounts;
  // The number of months kept, by which the averages are divided. It need not equal the calendar
  // month in mmyy.
  Integer monthSeq;
  const char* mmyy;
  std::vector<std::string> lines;  // the list begins with these
  bool wholeList;                  // and has no more
  // The default suits the cases set in March 2002; a case with another mmyy has to give its own
  // heading.
  const char* heading = "     PAYMENT/DEPOSIT ANALYSIS - Mar 02";
};

// GoogleTest finds this overload by the argument type and shows the case name in its messages
// instead of the contents of the struct.
void PrintTo(const PmtanalCase& c, std::ostream* os) { *os << c.name; }

class PmtanalListTest : public ::testing::TestWithParam<PmtanalCase> {};

TEST_P(PmtanalListTest, ListsTheseLines) {
  const PmtanalCase& c = GetParam();
  Book b = test::EmptyBook();
  b.SetCurMmyy(c.mmyy);
  b.monthSeq = c.monthSeq;
  test::SetCodes(b, c.codes);
  PutAll(b, c.amounts);
  const ReportLines r = BuildPmtanal(b);
  const auto lines = ScreenList(r);
  // Stops here when the list is too short, since the partial comparison below takes an iterator
  // that many lines past the beginning.
  ASSERT_GE(lines.size(), c.lines.size());
  if (c.wholeList) {
    EXPECT_EQ(lines, c.lines);
  } else {
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(c.lines.size())),
              c.lines);
  }
  EXPECT_EQ(r.heading[0], c.heading);
}

// Averages are rounded line by line and the totals add up the rounded figures. Club B shows this:
// 40 / 3 = 13.33 and 10 / 3 = 3.33 give 16.66, while 50 / 3 would round to 16.67. Percentages
// refer to the section total, so in the case with the open group Rent is 100 of 175, or 57. A
// subsidiary is indented by two, which leaves 14 characters for its name, and "Total " leaves ten
// for the name of a control code.
INSTANTIATE_TEST_SUITE_P(
    Books, PmtanalListTest,
    ::testing::Values(
        // Club A's own totals are zero, so its subsidiaries stand as lines of
        // their own; their shares must not turn up in Club B's total line.
        PmtanalCase{"ControlCodeWithZeroAmountsOpensNoGroupAndLendsNothingToTheNext",
                    {{1, "ctla", "Club A", "C"}, {2, "a1", "Dues A", " 1"}, {3, "a2", "Fees A", " 1"},
                     {4, "ctlb", "Club B", "C"}, {5, "b1", "Dues B", " 4"}, {6, "b2", "Fees B", " 4"}},
                    {{2, "30", {3}}, {3, "20", {3}}, {4, "50", {3}}, {5, "40", {3}}, {6, "10", {3}}},
                    3,
                    "0302",
                    {"     Dues A              30.00  30     30.00  30     10.00",
                     "     Fees A              20.00  20     20.00  20      6.67",
                     "       Dues B            40.00  40     40.00  40     13.33",
                     "       Fees B            10.00  10     10.00  10      3.33",
                     "                      ------------  ------------  --------",
                     "     Total Club B        50.00  50     50.00  50     16.66",
                     "                      --------      --------      --------",
                     "     Total Payments     100.00        100.00         33.33"},
                    false},
        PmtanalCase{"ControlCodeWhoseSubsidiariesHaveNoAmountsListsNothing",
                    {{1, "rent", "Rent"}, {2, "car", "Car expenses", "C"}, {3, "gas", "Gasoline", " 2"},
                     {4, "repr", "Repairs", " 2"}, {5, "food", "Food"}},
                    {{1, "100", {3}}, {5, "100", {3}}},
                    1,
                    "0302",
                    {"     Rent               100.00  50    100.00  50    100.00",
                     "     Food               100.00  50    100.00  50    100.00", kSectionDash,
                     "     Total Payments     200.00        200.00        200.00", "", "     Deposits:", kSectionDash,
                     "     Total Deposits        .00           .00           .00"},
                    true},
        PmtanalCase{"GroupStillOpenAtTheSectionEndIsClosedBeforeTheSectionTotal",
                    {{1, "rent", "Rent"}, {2, "car", "Car expenses", "C"}, {3, "gas", "Gasoline", " 2"},
                     {4, "repr", "Repairs", " 2"}, {42, "sal", "Salary"}},
                    {{1, "100", {3}}, {2, "75", {3}}, {3, "50", {3}}, {4, "25", {3}}, {42, "300", {3}}},
                    3,
                    "0302",
                    {"     Rent               100.00  57    100.00  57     33.33",
                     "       Gasoline          50.00  29     50.00  29     16.67",
                     "       Repairs           25.00  14     25.00  14      8.33", kGroupDash,
                     "     Total Car expens    75.00  43     75.00  43     25.00", kSectionDash,
                     "     Total Payments     175.00        175.00         58.33", "", "     Deposits:",
                     "     Salary             300.00 100    300.00 100    100.00", kSectionDash,
                     "     Total Deposits     300.00        300.00        100.00"},
                    true},
        // The year was started in March: months 1 and 2 still count towards
        // the year to date, the average divides by the two months kept.
        PmtanalCase{"YearToDateRunsFromMonthOneAndTheAverageDividesByMonthSeq",
                    {{1, "rent", "Rent"}},
                    {{1, "100", {1, 2, 3, 4}}},
                    2,
                    "0402",
                    {"     Rent               100.00 100    400.00 100    200.00"},
                    false,
                    "     PAYMENT/DEPOSIT ANALYSIS - Apr 02"},
        // Forty cents rounds to no whole unit, so Club opens no group and is
        // listed like an ordinary code; its average stays out of the
        // section's sum.
        PmtanalCase{"ControlCodeListedAsAPlainLineIsNotCountedTwiceInTheAverages",
                    {{1, "club", "Club", "C"}, {2, "dues", "Dues", " 1"}, {3, "rent", "Rent"}},
                    {{1, ".40", {3}}, {2, ".40", {3}}, {3, "99.60", {3}}},
                    1,
                    "0302",
                    {"     Club                  .40   0       .40   0       .40",
                     "     Dues                  .40   0       .40   0       .40",
                     "     Rent                99.60 100     99.60 100     99.60", kSectionDash,
                     "     Total Payments     100.00        100.00        100.00"},
                    false},
        PmtanalCase{"HalfPercentRoundsUpAlsoForANegativeShare",
                    {{1, "gift", "Gifts"}, {2, "rent", "Rent"}},
                    {{1, "-12.50", {3}}, {2, "112.50", {3}}},
                    1,
                    "0302",
                    {"     Gifts              -12.50 -12    -12.50 -12    -12.50",
                     "     Rent               112.50 113    112.50 113    112.50"},
                    false},
        PmtanalCase{"MonthWithoutAmountsShowsZeroPercentAndZeroTotal",
                    {{1, "rent", "Rent"}},
                    {{1, "300", {1}}},
                    3,
                    "0302",
                    {"     Rent                  .00   0    300.00 100    100.00", kSectionDash,
                     "     Total Payments        .00        300.00        100.00"},
                    false},
        PmtanalCase{"LabelsAreCutToTheirColumns",
                    {{1, "ctl", "Sixteen chars ab", "C"}, {2, "sub", "Sixteen chars cd", " 1"}},
                    {{1, "10", {3}}, {2, "10", {3}}},
                    1,
                    "0302",
                    {"       Sixteen chars     10.00 100     10.00 100     10.00", kGroupDash,
                     "     Total Sixteen ch    10.00 100     10.00 100     10.00"},
                    false}),
    [](const ::testing::TestParamInfo<PmtanalCase>& info) { return std::string(info.param.name); });

struct ShareCase {
  const char* amount;
  const char* total;
  std::int64_t pct;
};

class SharePercentTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(SharePercentTest, PlusAHalfRoundedDown) {
  EXPECT_EQ(SharePercent(Money(GetParam().amount), Money(GetParam().total)), GetParam().pct);
}

// The share is 100 * amount / total plus a half, rounded towards minus infinity. So 12.5 becomes
// 13.0 and gives 13, -12.5 becomes -12.0 and gives -12, and -12.5001 falls just below -12 and
// gives -13. A total of zero gives 0 instead of a division, and a negative total turns the sign.
INSTANTIATE_TEST_SUITE_P(Shares, SharePercentTest,
                         ::testing::Values(ShareCase{"12.5", "100", 13}, ShareCase{"-12.5", "100", -12},
                                           ShareCase{"12.4999", "100", 12}, ShareCase{"-12.5001", "100", -13},
                                           ShareCase{"1", "3", 33}, ShareCase{"2", "3", 67},
                                           ShareCase{"50", "0", 0}, ShareCase{"0", "0", 0},
                                           ShareCase{"25", "-100", -25}, ShareCase{"150", "100", 150}));

TEST(SharePercent, WideArithmeticDoesNotOverflow) {
  // 200 times these amounts is far beyond 64 bits.
  const Currency big = Currency::FromRaw(900'000'000'000'000'000);
  EXPECT_EQ(SharePercent(big, big), 100);
  EXPECT_EQ(SharePercent(big, big + big), 50);
  EXPECT_EQ(SharePercent(-big, big + big), -50);
  // Divided by the smallest possible amount, the percentage itself no longer fits into 64 bits, so
  // it stops at the upper or lower limit instead of wrapping round to the other sign.
  EXPECT_EQ(SharePercent(big, Currency::FromRaw(1)), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(SharePercent(-big, Currency::FromRaw(1)), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(MonthlyAverage(big, 1), big);
  // 900 / 12 = 75 comes out even, so rounding plays no part in this check of the large range.
  EXPECT_EQ(MonthlyAverage(big, 12), Currency::FromRaw(75'000'000'000'000'000));
}

struct AverageCase {
  const char* ytd;
  int monthSeq;
  const char* average;
};

class MonthlyAverageTest : public ::testing::TestWithParam<AverageCase> {};

TEST_P(MonthlyAverageTest, RoundedToCents) {
  EXPECT_EQ(MonthlyAverage(Money(GetParam().ytd), GetParam().monthSeq), Money(GetParam().average));
}

// Halves go upwards here too, so .005 becomes .01 but -.005 becomes 0; other values go to the
// nearest cent, as 200 / 3 = 66.67 shows. A monthSeq of 0 leaves the amount undivided, so a book
// without a kept month does not divide by zero.
INSTANTIATE_TEST_SUITE_P(Averages, MonthlyAverageTest,
                         ::testing::Values(AverageCase{"100", 3, "33.33"}, AverageCase{"200", 3, "66.67"},
                                           AverageCase{".005", 1, ".01"}, AverageCase{"-.005", 1, "0"},
                                           AverageCase{"-100", 3, "-33.33"}, AverageCase{"120", 12, "10"},
                                           AverageCase{"50", 0, "50"}));

TEST(PmtanalChart, MonthlyPercentagesWithoutGroupsAndNothingListed) {
  Book b = AnalysisBook();
  // Command 4 charts the open month and command 5 the year to date.
  b.menuCmd = 4;
  b.outputDest = 2;
  // The leftover 77 has to vanish from each slot, also from those that get no percentage, so the
  // comparison below covers the whole array.
  b.chartPct.fill(77);
  const ReportLines r = BuildPmtanal(b);
  EXPECT_TRUE(r.heading.empty());
  EXPECT_TRUE(r.body.empty());
  // The braces set each entry to 0, so only the payment slots are listed. The total is 1000
  // without the control code, yet the control code is measured against it as well: 250 / 1000 =
  // 25, the sum of its subsidiaries' 10 and 15.
  std::array<Integer, kClassBaseSlot + 1> expected{};
  expected[1] = 50;
  expected[2] = 25;  // the control code against totals that leave it out
  expected[3] = 10;
  expected[4] = 15;
  expected[5] = 25;
  EXPECT_EQ(b.chartPct, expected);

  RecordingPrintService service;
  // With a chart there are no lines to print: the call still reports success but starts no job.
  EXPECT_TRUE(PrintPmtanalJob(b, service));
  EXPECT_TRUE(service.jobs().empty());
}

TEST(PmtanalChart, YearlyPercentages) {
  Book b = AnalysisBook();
  b.menuCmd = 5;
  // This replaces January's 250. Payments for the year are then 1500 rent + 300 gasoline + 450
  // repairs + 1750 food = 4000, with the control code left out, and 1500 / 4000 = 37.5 rounds up
  // to 38.
  Put(b, 5, "1250", {1});  // food: 250 + 250 + 1250 of 4000 in the year
  BuildPmtanal(b);
  EXPECT_EQ(b.chartPct[1], 38);  // 1500 / 4000
  EXPECT_EQ(b.chartPct[5], 44);  // 1750 / 4000 = 43.75
  EXPECT_EQ(b.chartPct[42], 0);  // deposits are never charted
}

// The monthly chart percentages of a book built from a table of codes and
// March amounts.
struct ChartCase {
  const char* name;
  std::vector<test::CodeRow> codes;
  std::vector<Amounts> amounts;
  // Only the slots listed here are checked; the others may hold anything.
  std::vector<std::pair<int, Integer>> pct;  // slot, percentage
};

void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }

class PmtanalChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(PmtanalChartTest, ChartsThesePercentages) {
  const ChartCase& c = GetParam();
  Book b = test::EmptyBook();
  b.menuCmd = 4;
  test::SetCodes(b, c.codes);
  PutAll(b, c.amounts);
  BuildPmtanal(b);
  for (const auto& [slot, pct] : c.pct) EXPECT_EQ(b.chartPct[static_cast<std::size_t>(slot)], pct) << "slot " << slot;
}

// In the first case the total is 1000 + 2 + 2 = 1004 without the control code. Gas and Tiny both
// have 2 of it, about 0.2 percent, which rounds to 0; the subsidiary is raised to 1 and the
// ordinary code stays at 0. In the second case 1000 / 0.01 is 10,000,000 percent, which is cut to
// 32767, the upper limit of a 16-bit integer; the refund is cut to the lower limit.
INSTANTIATE_TEST_SUITE_P(
    Books, PmtanalChartTest,
    ::testing::Values(
        // A subsidiary's 0.2 percent still shows, an ordinary code's does not.
        ChartCase{"SmallSubsidiaryGetsASliver",
                  {{1, "rent", "Rent"}, {2, "car", "Car", "C"}, {3, "gas", "Gas", " 2"}, {4, "tiny", "Tiny"}},
                  {{1, "1000", {3}}, {2, "2", {3}}, {3, "2", {3}}, {4, "2", {3}}},
                  {{3, 1}, {4, 0}, {1, 100}}},
        // Nearly cancelling amounts leave a payment total of one cent.
        ChartCase{"HugeShareIsKeptWithinTheChartPercentagesRange",
                  {{1, "rent", "Rent"}, {2, "back", "Refunds"}},
                  {{1, "1000", {3}}, {2, "-999.99", {3}}},
                  {{1, 32767}, {2, -32768}}}),
    [](const ::testing::TestParamInfo<ChartCase>& info) { return std::string(info.param.name); });

TEST(PmtanalChart, ReportModeClearsTheChartPercentages) {
  Book b = AnalysisBook();
  // The book has no chart command, so the builder lists its lines and must also clear what an
  // earlier chart left in the array.
  b.chartPct.fill(5);
  BuildPmtanal(b);
  EXPECT_EQ(b.chartPct, (std::array<Integer, kClassBaseSlot + 1>{}));
}

// Two blank lines, the five heading lines of the report and a rule that the screen list does not
// have: eight lines, on which the index sums in the page break test depend.
std::vector<std::string> PrintHeader() {
  return {"",
          "",
          "     PAYMENT/DEPOSIT ANALYSIS - Mar 02",
          "     Household",
          "",
          "                                     YEAR          MONTHLY",
          "     CATEGORY           AMOUNT   %   TO DATE   %   AVERAGE",
          "     ---------------- ------------  ------------  --------"};
}

TEST(PmtanalPrint, OnePageWithHeader) {
  Book b = AnalysisBook();
  RecordingPrinter p;
  EXPECT_TRUE(PrintPmtanal(BuildPmtanal(b), p));
  ASSERT_EQ(p.pages().size(), 1u);
  std::vector<std::string> expected = PrintHeader();
  expected.insert(expected.end(), kAnalysisBody.begin(), kAnalysisBody.end());
  EXPECT_EQ(p.Texts(0), expected);
  for (const auto& line : p.pages()[0]) {
    EXPECT_EQ(line.font, "courier");
    EXPECT_EQ(line.size, 12);
    // The rule under the headings is a line of dashes here, where the check register uses an
    // underlined font.
    EXPECT_FALSE(line.underline);
  }
  EXPECT_TRUE(p.ended());
}

TEST(PmtanalPrint, CategoryLineStartsANewPageWhenFewerThanSixLinesAreLeft) {
  Book b = test::EmptyBook();
  for (int s = 1; s <= 40; ++s) {
    SetCode(b, s, "p" + std::to_string(s), "Payment " + std::to_string(s));
    Put(b, s, "10", {3});
  }
  for (int s = 42; s <= 49; ++s) {
    SetCode(b, s, "d" + std::to_string(s), "Deposit " + std::to_string(s));
    Put(b, s, "100", {3});
  }
  // Both code tables are now full, slots 1 to 40 and 42 to 49, with the end markers in the last
  // possible places. If a marker stood earlier, the line counts below would be wrong.
  ASSERT_EQ(b.codeTab.code[41], "end");
  ASSERT_EQ(b.codeTab.code[50], "end2");
  RecordingPrinter p;
  PrintPmtanal(BuildPmtanal(b), p);
  ASSERT_EQ(p.pages().size(), 2u);
  // 40 payments, the section end, the deposits heading and five deposits
  // leave 5 lines: the sixth deposit goes to the next page.
  const auto first = p.Texts(0);
  // Header, 40 payments, dashes and total, blank line and Deposits heading, then five deposits
  // from slots 42 to 46.
  ASSERT_EQ(first.size(), 8u + 40u + 2u + 2u + 5u);
  EXPECT_EQ(first.back().substr(0, 15), "     Deposit 46");
  const auto second = p.Texts(1);
  // The header is repeated but the Deposits heading is not; three deposits follow, then the dashes
  // and the total.
  ASSERT_EQ(second.size(), 8u + 3u + 2u);
  EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 8), PrintHeader());
  EXPECT_EQ(second[8], "     Deposit 47         100.00  13    100.00  13     33.33");
  // Eight averages of 100 / 3 = 33.33 add up to 266.64, while 800 / 3 would give 266.67. The total
  // also includes the five deposits on the first page, so the sums run on across the page break.
  EXPECT_EQ(second[12], "     Total Deposits     800.00        800.00        266.64");
}

TEST(PmtanalPrint, MatchesTheGoldenPage) {
  Book b = AnalysisBook();
  RecordingPrinter p;
  PrintPmtanal(BuildPmtanal(b), p);
  std::string text;
  // The report fits on one page, so the golden file has its lines alone, without the form feed
  // that ends each page in the check register's file. The page width test measures the lines of
  // this same file.
  for (const std::string& t : p.Texts(0)) text += t + "\n";
  std::ifstream in(std::string(PW_REPORTS_TEST_DIR) + "/pmtanal_golden.txt", std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(text, golden.str());
}

}  // namespace
}  // namespace pw
