// Figures in report columns: never cut, never run together, and exactly
// where a plain right-aligned field puts them whenever they fit.
#include <gtest/gtest.h>

#include <string>

#include "output/figures.h"

namespace pw {
namespace {

struct FigureCase {
  const char* name;
  const char* before;
  const char* figure;
  std::size_t width;
  const char* after;
};

const FigureCase kCases[] = {
    {"FitsAsAPlainField", "Rent     ", "850.00", 9, "Rent        850.00"},
    {"FillsItsFieldAfterABlank", "Rent ", "12345.67", 8, "Rent 12345.67"},
    {"EmptyGivesBlanks", "x", "", 4, "x    "},
    {"FirstOnTheLineFillsIt", "", "1234.56", 7, "1234.56"},
    // 126,741.84 in an eight-column field after blanks: one blank less
    // before it, and it still ends in its column.
    {"TooLongTakesABlankFromBefore", "Balance Forward   ", "126741.84", 8, "Balance Forward  126741.84"},
    {"TooLongKeepsOneBlank", "Total ", "1234567.89", 8, "Total 1234567.89"},
    // 1850.00 then 127756.78 in nine columns: they would touch.
    {"FillingItsFieldAfterAFigureMovesOneRight", "  1850.00", "127756.78", 9, "  1850.00 127756.78"},
    {"TooLongAfterAFigureMovesRight", "4502.07", "1130960.13", 9, "4502.07 1130960.13"},
    {"TooLongAloneOnTheLineUsesTheBlanks", "  ", "123456.78", 8, " 123456.78"},
    // A plain number's sign place is its blank: " 100" after 2000.00.
    {"ANumberWithItsOwnBlankFillsItsField", "2000.00", " 100", 4, "2000.00 100"},
    {"ANumberWithItsOwnBlankTooLong", "2000.00  ", " 1000", 4, "2000.00  1000"},
};

class AppendFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(AppendFigureTest, LaysOutTheFigure) {
  std::string line = GetParam().before;
  AppendFigure(line, GetParam().figure, GetParam().width);
  EXPECT_EQ(line, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Figures, AppendFigureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WithFigures, LaterColumnsKeepTheirPlaceWhereTheFiguresFit) {
  EXPECT_EQ(WithFigures("Rent", {{"100.00", 9}, {" 12", 4}, {"1200.00", 10}}), "Rent   100.00  12   1200.00");
  // The first figure is too long and has no blanks before it: it and the
  // rest move right, apart by a blank.
  EXPECT_EQ(WithFigures("Rent", {{"1234567.00", 9}, {" 12", 4}}), "Rent 1234567.00  12");
}

}  // namespace
}  // namespace pw
