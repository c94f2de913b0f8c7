#include "core/months.h"

namespace pw {

namespace {

// The number the two characters at `at` spell; a non-digit counts as 0.
int TwoDigitValue(std::string_view text, std::size_t at) {
  int value = 0;
  for (std::size_t i = at; i < at + 2; ++i) {
    const char c = i < text.size() ? text[i] : '0';
    value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return value;
}

}  // namespace

std::string TwoDigits(int n) {
  const int v = (n % 100 + 100) % 100;
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string MonthsBefore(std::string_view mmyy, int back) {
  int month = TwoDigitValue(mmyy, 0) - back;
  int year = TwoDigitValue(mmyy, 2);
  while (month < 1) {
    month += 12;
    year = year == 0 ? 99 : year - 1;
  }
  return TwoDigits(month) + TwoDigits(year);
}

}  // namespace pw
