#include "core/months.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

struct MonthsCase {
  const char* mmyy;
  int back;
  const char* expected;
};

class MonthsBeforeTextTest : public ::testing::TestWithParam<MonthsCase> {};

TEST_P(MonthsBeforeTextTest, NeverThrowsOnWhatATextHolds) {
  EXPECT_EQ(MonthsBefore(GetParam().mmyy, GetParam().back), GetParam().expected) << GetParam().mmyy;
}

// A text that is not four digits reads zero where it has no digit, so a
// damaged name gives some month text, never an exception.
INSTANTIATE_TEST_SUITE_P(Texts, MonthsBeforeTextTest,
                         ::testing::Values(MonthsCase{"0302", 0, "0302"}, MonthsCase{"1226", 12, "1225"},
                                           MonthsCase{"0126", 13, "1224"}, MonthsCase{"ab26", 1, "1125"},
                                           MonthsCase{"03", 1, "0200"}, MonthsCase{"", 1, "1199"}));

TEST(TwoDigits, LeadingZeroAndLastTwoDigits) {
  EXPECT_EQ(TwoDigits(3), "03");
  EXPECT_EQ(TwoDigits(2026), "26");
  EXPECT_EQ(TwoDigits(0), "00");
}

}  // namespace
}  // namespace pw
