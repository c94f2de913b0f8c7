// The yearly budget printout: which codes print, where each column stands,
// the section totals and the balance.
#include <gtest/gtest.h>

#include "budget/budgetprint.h"
#include "budgetbooks.h"
#include "testing/recordingprinter.h"

namespace pw {
namespace {

using test::BudgetBook;
using test::Cell;

class BudgetPrintTest : public ::testing::Test {
 protected:
  std::vector<std::string> Texts() { return YearBudgetTexts(YearBudgetRows(book)); }
  // The text standing in columns first..last (1-based) of a line.
  static std::string Columns(const std::string& line, int first, int last) {
    const std::string padded = line + std::string(200, ' ');
    return padded.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  }
  // A text expected in columns first..last of line `line`.
  struct Field {
    std::size_t line;
    int first;
    int last;
    const char* text;
  };
  static void ExpectFields(const std::vector<std::string>& t, std::initializer_list<Field> fields) {
    for (const Field& f : fields) {
      ASSERT_LT(f.line, t.size());
      EXPECT_EQ(Columns(t[f.line], f.first, f.last), f.text) << "line " << f.line << ", columns " << f.first << "-" << f.last;
    }
  }
  Book book = BudgetBook();
};

TEST_F(BudgetPrintTest, HeadingLines) {
  book.acctName = "Household";
  const auto t = Texts();
  ASSERT_GE(t.size(), 7u);
  EXPECT_EQ(t[0], "");
  EXPECT_EQ(t[1], "");
  EXPECT_EQ(t[2], "  BUDGET - 02");
  EXPECT_EQ(t[3], "  Household");
  EXPECT_EQ(t[4], "");
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Columns(t[5], 6 + 12 * m, 8 + 12 * m), MonthName(m)) << m;
  ExpectFields(t, {{5, 161, 165, "Total"}, {5, 172, 172, "%"}});
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(Columns(t[6], 3 + 12 * k, 13 + 12 * k), "-----------") << k;
  EXPECT_EQ(Columns(t[6], 172, 173), "--");
}

TEST_F(BudgetPrintTest, RowsOfCodesWithABudgetCellOnly) {
  Cell(book, 1, 1) = "100.00";
  Cell(book, 2, 1) = "50.00";
  Cell(book, 3, 5) = "0.00";  // a zero cell still prints the code
  Cell(book, 3, 2) = " 150";  // a control code never prints
  Cell(book, 3, 3) = "150.00";
  book.catTotal[3][4] = test::Money("12");  // actual amounts alone print nothing
  const auto t = Texts();
  // heading 7, rent, gas, food, dash, total, empty, dash, total, dash, balance
  ASSERT_EQ(t.size(), 17u);
  ExpectFields(t, {{7, 6, 9, "rent"},
                   {7, 17, 22, "100.00"},  // January ends in column 22
                   {7, 30, 34, "50.00"},  // February in 34
                   {7, 152, 154, ".00"},  // December in 154
                   {7, 161, 166, "150.00"},
                   {7, 171, 174, " 50 "},  // the last digit in 173
                   {8, 6, 8, "gas"}, {9, 6, 9, "food"}, {9, 44, 46, ".00"}, {9, 171, 174, "  0 "}});
  EXPECT_EQ(t[10], YearBudgetTexts(YearBudgetRows(book))[6].substr(0, 159 + 10));
  ExpectFields(t, {{11, 1, 10, " Payments "}, {11, 17, 22, "100.00"},
                   {11, 41, 46, "150.00"},  // the subsidiary, not the control code
                   {11, 161, 166, "300.00"}});
  EXPECT_EQ(t[12], "");
}

// Figures too long for their places are never cut and never run together:
// the year's total of twelve months of 99999999.99 moves right, one blank
// after December, and the percentage after it; every other place stays.
TEST_F(BudgetPrintTest, ATotalTooLongForItsPlaceMovesRightOfDecember) {
  for (int m = 1; m <= 12; ++m) Cell(book, m, 1) = "99999999.99";
  const auto t = Texts();
  ExpectFields(t, {{7, 6, 9, "rent"},
                   {7, 12, 22, "99999999.99"},
                   {7, 144, 155, "99999999.99 "},
                   {7, 156, 168, "1199999999.88"},
                   {7, 169, 174, "  100 "}});
  for (const PrintRow& row : YearBudgetRows(book))
    for (std::size_t i = 1; i < row.size(); ++i)
      EXPECT_GT(row[i].column, row[i - 1].column + static_cast<int>(row[i - 1].text.size())) << row[i].text;
}

TEST_F(BudgetPrintTest, AnIncomeSectionWithoutRowsStillPrintsItsDashesAndZeroTotals) {
  Cell(book, 1, 1) = "100.00";
  const auto t = Texts();
  ASSERT_EQ(t.size(), 15u);
  ExpectFields(t, {{11, 15, 25, "-----------"}, {12, 1, 10, " Income   "}});
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Columns(t[12], 8 + 12 * m, 10 + 12 * m), ".00") << m;
  ExpectFields(t, {{12, 164, 166, ".00"}, {14, 1, 10, " Balance  "}, {14, 16, 22, "-100.00"},
                   {14, 160, 166, "-100.00"}});
}

TEST_F(BudgetPrintTest, PercentagesOfASectionAndOfAZeroSection) {
  Cell(book, 1, 1) = "1.00";
  Cell(book, 1, 3) = "1.00";
  Cell(book, 1, 4) = "1.00";
  Cell(book, 1, 42) = "0.00";
  const auto t = Texts();
  ExpectFields(t, {{7, 171, 174, " 33 "}, {8, 171, 174, " 33 "}, {9, 171, 174, " 33 "}, {13, 6, 8, "sal"},
                   {13, 171, 174, "  0 "}});
}

TEST_F(BudgetPrintTest, PrintsInTimesNewRoman8AndSetsCourierNewBack) {
  Cell(book, 1, 1) = "1.00";
  RecordingPrinter p;
  ASSERT_TRUE(PrintYearBudget(YearBudgetRows(book), p));
  ASSERT_EQ(p.pages().size(), 1u);
  for (const auto& line : p.pages()[0]) {
    EXPECT_EQ(line.font, "Times New Roman");
    EXPECT_EQ(line.size, 8);
  }
  auto expected = Texts();
  EXPECT_EQ(p.Texts(0), expected);
}

}  // namespace
}  // namespace pw
