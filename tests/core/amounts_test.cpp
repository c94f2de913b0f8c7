// Typed amounts, money text and the fixed columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/amounts.h"

namespace pw {
namespace {

// Checks how typed text becomes an amount and how an amount becomes text again. Amounts are whole
// numbers of ten-thousandths, so 12.34 is 123400, and expected values are given in that raw form
// to keep floating point out of the comparison. Most groups are tables run through one
// parameterized test. The comma cases follow the whole path of an entry: the key filter builds the
// box text, NormalizeAmount completes it and AmountValue reads it. The later tests cover output
// columns, saturation and rounding.
struct NormalizeCase {
  const char* typed;
  const char* normalized;
  int keysTyped;  // -1: left as it was
};

class NormalizeAmountTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeAmountTest, InsertsTheImpliedPoint) {
  const NormalizeCase& c = GetParam();
  // Starts at a value no position can have, so a case expecting -1 shows that the argument was not
  // written.
  std::int16_t keys = -1;
  EXPECT_EQ(NormalizeAmount(c.typed, keys), c.normalized);
  // The position of the point in the typed text, counted from 1, or 0 if digits were typed without
  // one: "12.5" gives 3, ".5" gives 1 and "1234" gives 0.
  EXPECT_EQ(keys, c.keysTyped);
}

// Without a point the last two digits become hundredths, though a lone "5" stays as it is. With a
// point the decimals are only filled up to two, so "7.125" keeps all three.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeAmountTest,
                         ::testing::Values(NormalizeCase{"", "", -1}, NormalizeCase{"5", "5", -1},
                                           NormalizeCase{"1234", "12.34", 0}, NormalizeCase{"12", ".12", 0},
                                           NormalizeCase{"123", "1.23", 0}, NormalizeCase{"5.", "5.00", 2},
                                           NormalizeCase{"12.5", "12.50", 3}, NormalizeCase{".5", ".50", 1},
                                           NormalizeCase{"7.125", "7.125", 2}, NormalizeCase{"-1234", "-12.34", 0},
                                           NormalizeCase{"-250", "-2.50", 0}, NormalizeCase{"100.", "100.00", 4},
                                           NormalizeCase{"1.5", "1.50", 2}, NormalizeCase{"99999", "999.99", 0},
                                           NormalizeCase{"9999999", "99999.99", 0},
                                           // every digit is kept: nothing typed is silently lost
                                           NormalizeCase{"12345678", "123456.78", 0},
                                           // a sign and one digit means hundredths, not zero
                                           NormalizeCase{"-5", "-.05", 0}, NormalizeCase{"-12", "-.12", 0}));

TEST(NormalizeAmount, NormalizedTextReadsAsTheTypedCents) {
  std::int16_t keys = 0;
  // The digit separator marks off the four decimals: 123456'7800 is 123456.78.
  EXPECT_EQ(AmountValue(NormalizeAmount("12345678", keys)), Currency::FromRaw(123456'7800));
  EXPECT_EQ(AmountValue(NormalizeAmount("-5", keys)), Currency::FromRaw(-500));
}

// A comma typed in an amount box is the decimal point: what the box keeps
// after each key, and the amount stored when it is left.
struct CommaCase {
  const char* keys;    // typed one by one into an empty box
  const char* shown;   // the box's text after the keys
  const char* stored;  // NormalizeAmount of it, as the screens store it
  std::int64_t raw;    // its value in ten-thousandths
  // Counts only keys answered with a beep; letters are dropped silently, so "a1x5" expects 0.
  int beeps;
};

// GoogleTest finds this overload by the argument's namespace and prints the keys; otherwise it
// would dump the bytes of the struct, pointers included.
void PrintTo(const CommaCase& c, std::ostream* os) { *os << c.keys; }

// "12,5" is named 12Comma5.
std::string CommaCaseName(const ::testing::TestParamInfo<CommaCase>& info) {
  // Test names may not contain punctuation, so separators and the minus are spelled out: "-3,25"
  // becomes Minus3Comma25. The names must also differ from case to case.
  std::string name;
  for (const char* k = info.param.keys; *k; ++k) {
    if (*k == ',') name += "Comma";
    else if (*k == '.') name += "Point";
    else if (*k == '-') name += "Minus";
    else name += *k;
  }
  return name;
}

class CommaAmountTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaAmountTest, CommaIsTheDecimalPoint) {
  const CommaCase& c = GetParam();
  std::string box;
  int beeps = 0;
  for (const char* k = c.keys; *k; ++k) {
    // A copy, because AmountKeyFor can replace the key: a comma comes back as a point, and it is
    // the replaced key that goes into the box.
    char key = *k;
    switch (AmountKeyFor(box, key)) {
      case AmountKeyEffect::Type: box += key; break;
      case AmountKeyEffect::Beep: ++beeps; break;
      // The key is dropped without a sound and the box stays as it was.
      case AmountKeyEffect::Refuse: break;
    }
  }
  EXPECT_EQ(box, c.shown);
  EXPECT_EQ(beeps, c.beeps);
  std::int16_t keysTyped = 0;
  const std::string stored = NormalizeAmount(box, keysTyped);
  EXPECT_EQ(stored, c.stored);
  EXPECT_EQ(AmountValue(stored), Currency::FromRaw(c.raw));
}

// For "1,2,3" the first comma enters as a point, the second is refused with one beep and the 3
// still goes in, which leaves "1.23".
INSTANTIATE_TEST_SUITE_P(
    Typed, CommaAmountTest,
    ::testing::Values(CommaCase{"12,5", "12.5", "12.50", 12'5000, 0}, CommaCase{",5", ".5", ".50", 5000, 0},
                      CommaCase{"7,", "7.", "7.00", 7'0000, 0}, CommaCase{"-3,25", "-3.25", "-3.25", -3'2500, 0},
                      // a second separator is refused with a beep, whichever was first
                      CommaCase{"1,2,3", "1.23", "1.23", 1'2300, 1}, CommaCase{"1.2,3", "1.23", "1.23", 1'2300, 1},
                      CommaCase{"1,,5", "1.5", "1.50", 1'5000, 1},
                      // without a separator the implied point stays
                      CommaCase{"1250", "1250", "12.50", 12'5000, 0}, CommaCase{"a1x5", "15", ".15", 1500, 0}),
    CommaCaseName);

// Texts that did not come key by key (a paste, or a box without the key
// filter) keep their comma until they are normalised.
TEST(NormalizeAmount, CommaOfATextWithoutAPointIsThePoint) {
  struct Case {
    const char* text;
    const char* normalized;
    int keysTyped;
  };
  // Only the first comma is converted, and only when there is no point: "1,2,3" becomes "1.2,3",
  // while "1,234.5" keeps its comma and reports the point at position 6. A comma alone is left
  // unchanged with position 0.
  for (const Case& c : {Case{"12,5", "12.50", 3}, Case{"12,", "12.00", 3}, Case{",05", ".05", 1},
                        Case{"1,2,3", "1.2,3", 2}, Case{"1,234.5", "1,234.50", 6}, Case{",", ",", 0}}) {
    std::int16_t keys = 0;
    EXPECT_EQ(NormalizeAmount(c.text, keys), c.normalized) << c.text;
    EXPECT_EQ(keys, c.keysTyped) << c.text;
  }
}

struct ValueCase {
  const char* text;
  std::int64_t raw;
};

class AmountValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AmountValueTest, ReadsExactly) { EXPECT_EQ(AmountValue(GetParam().text).raw(), GetParam().raw); }

// Reading skips leading blanks and stops at the first character that doesn't fit, so "12.3.4" is
// 12.3 and "abc" is 0. For the halves, 1.00005 is 10000.5 raw and goes to 10000, while 1.00015 is
// 10001.5 and goes to 10002.
INSTANTIATE_TEST_SUITE_P(Cases, AmountValueTest,
                         ::testing::Values(ValueCase{"12.34", 123400}, ValueCase{"12.3.4", 123000},
                                           ValueCase{"-.5", -5000}, ValueCase{"", 0}, ValueCase{"abc", 0},
                                           ValueCase{"   7", 70000}, ValueCase{"0.05", 500},
                                           ValueCase{"2.345", 23450},
                                           // a fifth decimal rounds, halves to the even neighbour
                                           ValueCase{"1.00005", 10000}, ValueCase{"1.00015", 10002},
                                           ValueCase{"1.000051", 10001}, ValueCase{"-1.00015", -10002},
                                           ValueCase{"12x", 120000}, ValueCase{"-", 0}, ValueCase{".", 0},
                                           // sixteen digits are clamped, never overflow
                                           ValueCase{"9999999999999999", kMaxAmountRaw},
                                           ValueCase{"-99999999999999999999999", -kMaxAmountRaw}));

struct MoneyCase {
  std::int64_t raw;
  const char* text;
};

class MoneyTextTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTextTest, TwoDecimalsNoLeadingZero) { EXPECT_EQ(MoneyText(Currency::FromRaw(GetParam().raw)), GetParam().text); }

// Here halves round away from zero, unlike in the reader: 12.345 gives 12.35 and not 12.34. A
// negative amount that rounds to nothing loses its sign, so -40 is ".00" while -50 is "-.01".
INSTANTIATE_TEST_SUITE_P(Cases, MoneyTextTest,
                         ::testing::Values(MoneyCase{12345000, "1234.50"}, MoneyCase{5000, ".50"}, MoneyCase{0, ".00"},
                                           MoneyCase{-2500, "-.25"}, MoneyCase{123450, "12.35"},
                                           MoneyCase{-123450, "-12.35"}, MoneyCase{23450, "2.35"},
                                           MoneyCase{-40, ".00"}, MoneyCase{-50, "-.01"},
                                           MoneyCase{10000, "1.00"}));

struct FieldCase {
  std::int64_t raw;
  const char* text;
};

class CurrencyFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Checked in both directions: the text written must read back as exactly the same raw value.
TEST_P(CurrencyFieldTest, FileForm) {
  EXPECT_EQ(CurrencyFieldText(Currency::FromRaw(GetParam().raw)), GetParam().text);
  EXPECT_EQ(AmountValue(GetParam().text).raw(), GetParam().raw);
}

// Trailing zeros and a zero before the point are left out, but zero itself is written "0".
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyFieldTest,
                         ::testing::Values(FieldCase{1524000, "152.4"}, FieldCase{2000000, "200"}, FieldCase{5000, ".5"},
                                           FieldCase{-2500, "-.25"}, FieldCase{0, "0"}, FieldCase{500, ".05"},
                                           FieldCase{-125000, "-12.5"}, FieldCase{71250, "7.125"},
                                           FieldCase{1, ".0001"}, FieldCase{10010, "1.001"},
                                           FieldCase{-1, "-.0001"}, FieldCase{99999999, "9999.9999"}));

// The whole range of a Currency, which the writers format without a string
// of their own: the sign, all nineteen digits, the decimals.
TEST(CurrencyField, ExtremesKeepEveryDigit) {
  EXPECT_EQ(CurrencyFieldText(Currency::FromRaw(INT64_MAX)), "922337203685477.5807");
  // The smallest value has no positive counterpart in 64 bits, so its digits cannot come from
  // simply negating it.
  EXPECT_EQ(CurrencyFieldText(Currency::FromRaw(INT64_MIN)), "-922337203685477.5808");
  // The existing text must survive, since the field is added behind it.
  std::string appended = "x,";
  AppendCurrencyFieldText(appended, Currency::FromRaw(-1524000));
  EXPECT_EQ(appended, "x,-152.4");
}

TEST(StrForm, LeadingBlankForNonNegative) {
  EXPECT_EQ(StrForm(std::int64_t{3}), " 3");
  EXPECT_EQ(StrForm(std::int64_t{0}), " 0");
  EXPECT_EQ(StrForm(std::int64_t{-3}), "-3");
  // The blank takes the place of the minus sign, also for amounts below one.
  EXPECT_EQ(StrForm(Currency::FromRaw(5000)), " .5");
  EXPECT_EQ(StrForm(Currency::FromRaw(-125000)), "-12.5");
}

TEST(Columns, RightAndLeftAlignment) {
  EXPECT_EQ(RightAlign("12.50", 9), "    12.50");
  // Too long a text loses its left end: of thirteen characters the last nine remain. LeftAlign
  // cuts the right end instead.
  EXPECT_EQ(RightAlign("1234567890.00", 9), "567890.00");
  EXPECT_EQ(LeftAlign("hou", 5), "hou  ");
  EXPECT_EQ(LeftAlign("Groceries and more", 9), "Groceries");
  EXPECT_EQ(RightAlign("", 3), "   ");
}

TEST(MoneyWithSign, SignBlankAndMoneyText) {
  // FromUnits takes whole units, so 1250 is 12500000 raw.
  EXPECT_EQ(MoneyWithSign("$", Currency::FromUnits(1250)), "$ 1250.00");
  EXPECT_EQ(MoneyWithSign("\xA3", Currency::FromUnits(1250)), "\xA3 1250.00");
}

TEST(AmountKeyFilter, DigitsPointMinusBackspaceOnly) {
  for (char c : std::string("0123456789.-\b")) EXPECT_TRUE(AmountKeyAccepted(c)) << int(c);
  // The comma is refused by this filter, although AmountKeyFor turns it into a point. The code is
  // printed as a number because some of these characters are not printable.
  for (char c : std::string("a +,\r\"e$")) EXPECT_FALSE(AmountKeyAccepted(c)) << int(c);
}

TEST(Currency, ArithmeticIsExactAndSaturates) {
  Currency a = Currency::FromRaw(1);
  Currency sum;
  // A hundred thousand steps of .0001 must give exactly 10, where binary fractions would drift.
  for (int i = 0; i < 100000; ++i) sum += a;
  EXPECT_EQ(sum.raw(), 100000);
  const Currency big = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ((big + a).raw(), std::numeric_limits<std::int64_t>::max());
  // Negating the maximum gives one more than the minimum; the first subtraction reaches the
  // minimum and the second must stay there rather than wrap.
  EXPECT_EQ((-big - a - a).raw(), std::numeric_limits<std::int64_t>::min());
}

TEST(Currency, RoundingHelpers) {
  EXPECT_EQ(Currency::FromRaw(125000).RoundedUnitsHalfEven(), 12);
  EXPECT_EQ(Currency::FromRaw(135000).RoundedUnitsHalfEven(), 14);
  EXPECT_EQ(Currency::FromRaw(-125000).RoundedUnitsHalfEven(), -12);
  EXPECT_EQ(Currency::FromRaw(-135000).RoundedUnitsHalfEven(), -14);
  // Just past the half the nearest unit wins and evenness no longer counts: -12.5 goes to -12, but
  // -12.5001 goes to -13.
  EXPECT_EQ(Currency::FromRaw(-135001).RoundedUnitsHalfEven(), -14);
  EXPECT_EQ(Currency::FromRaw(-125001).RoundedUnitsHalfEven(), -13);
  EXPECT_EQ(DivRoundHalfEven(25, 10), 2);
  EXPECT_EQ(DivRoundHalfEven(-25, 10), -2);
  EXPECT_EQ(DivRoundHalfEven(-26, 10), -3);
}

}  // namespace
}  // namespace pw
