/*
 * Checks the chart that BuildBarChart lays out from a book as data: texts and lines with their
 * positions and colours. Each test fills a book's codes and percentage shares, builds the chart
 * and compares fields or whole rows, which Row puts together from the texts at one height. The
 * shares are set by hand in chartPct, except in the last test, where BuildPmtanal works them out
 * first. The title stands at 0.25 and the rows follow in steps of 0.85 for up to thirty bars,
 * which gives the heights 1.1, 1.95 and 2.8 used in the tests.
 */
#include "reports/barchart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reportbooks.h"
#include "reports/pmtanal.h"

namespace pw {
namespace {

using test::Money;
using test::SetCode;

// The texts written on the row whose top is y, laid into one line by their
// character cells (a text at x 36.5 lands in cell 36).
std::string Row(const BarChart& chart, double y) {
  std::string row;
  for (const ChartText& t : chart.texts) {
    // Heights are sums of steps such as 0.85, which have no exact binary form, so they are
    // compared with a small tolerance.
    if (std::abs(t.y - y) > 1e-9) continue;
    const auto x = static_cast<std::size_t>(std::floor(t.x));
    // Blanks fill the gap up to a text further right; a later text overwrites the cells it shares
    // with an earlier one.
    if (row.size() < x + t.text.size()) row.resize(x + t.text.size(), ' ');
    row.replace(x, t.text.size(), t.text);
  }
  return row;
}

// Slots 1 to 5 hold codes, the first four with amounts for March. The shares stay at zero, so each
// test sets just those it wants on the chart.
Book ChartBook() {
  Book b = test::EmptyBook();
  test::SetCodes(b, {{1, "rent", "Rent"}, {2, "car", "Car", "C"}, {3, "gas", "Gas", " 2"}, {4, "food", "Food"},
                     {5, "misc", "Misc"}});
  b.menuCmd = 4;
  auto& month = b.catTotal[3];
  month[1] = Money("500.4");
  month[2] = Money("300.5");  // halves to even: 300
  month[3] = Money("300.5");
  month[4] = Money("201.5");  // 202
  return b;
}

TEST(BarChart, TitleBarsAmountsLeadersAndAxis) {
  Book b = ChartBook();
  b.chartPct[1] = 50;
  b.chartPct[2] = 30;
  b.chartPct[3] = 30;
  b.chartPct[4] = 20;
  const BarChart c = BuildBarChart(b);
  EXPECT_TRUE(c.message.empty());
  EXPECT_EQ(c.largest, 50);
  EXPECT_EQ(c.scale, 1.0);
  EXPECT_EQ(c.rowStep, 0.85);
  EXPECT_EQ(c.bars, 4);
  ASSERT_TRUE(c.exitX.has_value());
  EXPECT_EQ(*c.exitX, 63.0);

  ASSERT_FALSE(c.texts.empty());
  EXPECT_EQ(c.texts[0], (ChartText{0, 0.25, "    Monthly Payments - Mar 02", 0, true}));
  EXPECT_EQ(Row(c, 0.25 + 0.85), " rent|                                                  $500");
  // The second and fourth bars get a leader of dots that makes up the distance to the largest bar:
  // 50 - 30 = 20 dots here, 50 - 20 = 30 for food.
  EXPECT_EQ(Row(c, 0.25 + 2 * 0.85), " car:|                              .................... 300");
  EXPECT_EQ(Row(c, 0.25 + 3 * 0.85), "  gas|                                                   300");
  EXPECT_EQ(Row(c, 0.25 + 4 * 0.85), " food|                    .............................. 202");
  for (const ChartText& t : c.texts) {
    EXPECT_EQ(t.colour, t.text == "." ? 8 : 0) << t.text;
    // Comparing addresses picks out the title, the only text to be underlined.
    EXPECT_EQ(t.underline, &t == &c.texts[0]) << t.text;
  }

  // Two lines per bar, half a row and 0.65 rows below the row's top.
  ASSERT_EQ(c.lines.size(), 8u);
  const double y1 = 0.25 + 0.85;
  EXPECT_DOUBLE_EQ(c.lines[0].y1, y1 + 0.5);
  EXPECT_DOUBLE_EQ(c.lines[1].y1, y1 + 0.65);
  EXPECT_EQ(c.lines[0].x1, 6.0);
  // A bar of 50 at scale 1 starts at 6 and ends half a cell short of 6 + 50.
  EXPECT_EQ(c.lines[0].x2, 6 + 49.5);
  EXPECT_EQ(c.lines[7].x2, 6 + 19.5);
  const std::vector<int> colours = {c.lines[0].colour, c.lines[2].colour, c.lines[4].colour, c.lines[6].colour};
  EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4}));

  // The axis starts where the last bar ended.
  const double axisY = 0.25 + 4 * 0.85 + 0.65;
  EXPECT_EQ(Row(c, axisY), "     |----+----+----+----+----+----+----+----+----+----+");
  EXPECT_EQ(Row(c, axisY + 1), "     0    5   10   15   20   25   30   35   40   45   50  Percent");
}

TEST(BarChart, YearlyChartUsesYearToDateAmounts) {
  Book b = ChartBook();
  b.menuCmd = 5;
  // The yearly figure adds this to the amount of month 3: 1000 + 500.40 = 1500.40, shown as 1500.
  b.catTotal[1][1] = Money("1000");
  b.chartPct[1] = 10;
  const BarChart c = BuildBarChart(b);
  EXPECT_EQ(c.texts[0].text, "    Yearly Payments - Mar 02");
  // scale 2, amount column T = 28: the sign at column 27
  EXPECT_EQ(Row(c, 1.1), " rent|                    $1500");
}

TEST(BarChart, OnlyTheFirstAmountCarriesThePoundSign) {
  Book b = ChartBook();
  b.countryCode = "B";
  b.SetCurrencySign();
  b.chartPct[1] = 10;
  // car and gas keep a zero share and get no row, so food follows rent directly at 1.95.
  b.chartPct[4] = 10;
  const BarChart c = BuildBarChart(b);
  // The literal is split because a hex escape takes in all the hex digits that follow it, and
  // would swallow the 500. A3 is the pound sign in Latin-1.
  EXPECT_EQ(Row(c, 1.1), " rent|                    \xA3" "500");
  // The largest bar leaves no room for a leader.
  EXPECT_EQ(Row(c, 1.95), " food|                     202");
}

TEST(BarChart, NoAmountsGivesTitleBareAxisAndZero) {
  Book b = ChartBook();
  const BarChart c = BuildBarChart(b);
  ASSERT_EQ(c.texts.size(), 4u);
  EXPECT_TRUE(c.lines.empty());
  // Without bars the axis stands one whole row below the title, 0.25 + 1, and the exit position is
  // 0 + 13.
  EXPECT_EQ(Row(c, 1.25), "     |");
  EXPECT_EQ(Row(c, 2.25), "     0  Percent");
  EXPECT_EQ(*c.exitX, 13.0);
}

TEST(BarChart, NegativeShareIsListedWithoutABar) {
  Book b = ChartBook();
  b.chartPct[1] = 60;
  b.chartPct[4] = -10;
  b.chartPct[5] = 20;
  const BarChart c = BuildBarChart(b);
  EXPECT_EQ(Row(c, 1.95), " food Negative amount");
  // Four lines make two bars: food takes up a row but draws nothing.
  ASSERT_EQ(c.lines.size(), 4u);
  EXPECT_EQ(c.lines[2].colour, 2);  // the colour counter skipped the negative row
  EXPECT_EQ(c.bars, 2);
  // misc is the second bar, so it has the leader
  EXPECT_EQ(Row(c, 2.8), " misc|                    ........................................ 0");
}

TEST(BarChart, AxisAfterANegativeLastRowStandsOnTheNextTextRow) {
  Book b = ChartBook();
  b.chartPct[1] = 20;
  b.chartPct[4] = -10;
  const BarChart c = BuildBarChart(b);
  // Below a bar the axis stands 0.65 lower; below this row of text it stands a whole row lower.
  EXPECT_EQ(Row(c, 1.95 + 1), "     |---+---+---+---+---+---+---+---+---+---+");
}

TEST(BarChart, ShareAboveHundredStopsAfterTheTitle) {
  Book b = ChartBook();
  b.chartPct[1] = 120;
  // The shares still add up to 100, so it is the single share of 120 that stops the chart.
  b.chartPct[4] = -20;
  const BarChart c = BuildBarChart(b);
  EXPECT_EQ(c.message, "Have large negative amount - can't print chart.");
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_EQ(c.texts[0].text, "    Monthly Payments - Mar 02");
  EXPECT_TRUE(c.lines.empty());
  // exitX stays unset when no chart is laid out, so it has to be tested before it is read.
  EXPECT_FALSE(c.exitX.has_value());
}

struct ScaleCase {
  int largest;
  double scale;
  std::string segments;
  std::string labels;
};

class BarChartScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BarChartScaleTest, ScaleAndAxis) {
  Book b = ChartBook();
  b.chartPct[1] = static_cast<Integer>(GetParam().largest);
  const BarChart c = BuildBarChart(b);
  EXPECT_EQ(c.scale, GetParam().scale);
  // The position is rounded down: for 61 at scale 0.5, 30.5 + 13 = 43.5 gives 43.
  EXPECT_EQ(*c.exitX, std::floor(GetParam().scale * GetParam().largest + 13));
  const double axisY = 1.1 + 0.65;
  EXPECT_EQ(Row(c, axisY), GetParam().segments);
  EXPECT_EQ(Row(c, axisY + 1), GetParam().labels);
  EXPECT_EQ(c.lines[0].x2, 6 + GetParam().largest * GetParam().scale - 0.5);
}

// The cases stand on both sides of the limits: scale 2 at 30, 1 at 31 and 60, 0.5 at 61. A tick is
// worth 2, 5 or 10 percent accordingly, and the axis runs to the first tick not below the largest
// share, so 31 reaches 35 and 61 reaches 70.
INSTANTIATE_TEST_SUITE_P(
    Largest, BarChartScaleTest,
    ::testing::Values(
        ScaleCase{30, 2, "     |---+---+---+---+---+---+---+---+---+---+---+---+---+---+---+",
                  "     0   2   4   6   8  10  12  14  16  18  20  22  24  26  28  30 Percent"},
        ScaleCase{31, 1, "     |----+----+----+----+----+----+----+",
                  "     0    5   10   15   20   25   30   35  Percent"},
        ScaleCase{60, 1, "     |----+----+----+----+----+----+----+----+----+----+----+----+",
                  "     0    5   10   15   20   25   30   35   40   45   50   55   60  Percent"},
        ScaleCase{61, 0.5, "     |----+----+----+----+----+----+----+",
                  "     0   10   20   30   40   50   60   70  Percent"},
        ScaleCase{1, 2, "     |---+", "     0   2  Percent"}));

TEST(BarChart, ColoursSkipLightGreyAndStartAgainAfterYellow) {
  Book b = test::EmptyBook();
  b.menuCmd = 4;
  for (int s = 1; s <= 15; ++s) {
    SetCode(b, s, "c" + std::to_string(s), "Code");
    b.chartPct[static_cast<std::size_t>(s)] = 6;
  }
  const BarChart c = BuildBarChart(b);
  std::vector<int> colours;
  // Each bar has two lines of one colour, so a step of 2 visits each bar once.
  for (std::size_t i = 0; i < c.lines.size(); i += 2) colours.push_back(c.lines[i].colour);
  EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 1, 2}));
  EXPECT_EQ(kPalette[static_cast<std::size_t>(colours[13])], 0x000080u);
}

TEST(BarChart, RowStepShrinksWithMoreThanThirtyBars) {
  Book b = test::EmptyBook();
  b.menuCmd = 4;
  for (int s = 1; s <= 31; ++s) {
    SetCode(b, s, "c" + std::to_string(s), "Code");
    b.chartPct[static_cast<std::size_t>(s)] = 3;
  }
  EXPECT_EQ(BuildBarChart(b).rowStep, 0.68);
  // One share less leaves 30 bars and the wide step again. The 31 codes are all still there, so it
  // is the shares that count.
  b.chartPct[31] = 0;
  EXPECT_EQ(BuildBarChart(b).rowStep, 0.85);
}

TEST(BarChart, RowsStopAtTheEndMarker) {
  Book b = ChartBook();
  b.chartPct[1] = 10;
  b.chartPct[7] = 10;  // behind "end" at slot 6
  EXPECT_EQ(BuildBarChart(b).bars, 1);
}

TEST(BarChart, FromTheAnalysisInChartMode) {
  Book b = test::EmptyBook();
  test::SetCodes(b, {{1, "rent", "Rent"}, {2, "car", "Car", "C"}, {3, "gas", "Gas", " 2"},
                     {4, "repr", "Repairs", " 2"}});
  b.catTotal[3][1] = Money("600");
  b.catTotal[3][2] = Money("400");
  b.catTotal[3][3] = Money("300");
  b.catTotal[3][4] = Money("100");
  b.menuCmd = 4;
  // Has to run before the chart is built, since it fills the shares. The 400 of car is made up of
  // gas 300 and repairs 100, so the whole is 600 + 400 = 1000 and the shares are 60, 40, 30 and
  // 10.
  BuildPmtanal(b);
  const BarChart c = BuildBarChart(b);
  EXPECT_EQ(c.largest, 60);
  EXPECT_EQ(Row(c, 1.1), " rent|                                                            $600");
  EXPECT_EQ(Row(c, 1.95), " car:|                                        .................... 400");
  EXPECT_EQ(Row(c, 2.8), "  gas|                                                             300");
  EXPECT_EQ(Row(c, 3.65), " repr|          .................................................. 100");
}

}  // namespace
}  // namespace pw
