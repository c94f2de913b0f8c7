/*
 * Turns typed amount text into exact Currency values, and Currency values back into text. On the
 * way in, AmountKeyFor filters keys, TypesOver and NormalizeAmount share the caller's keysTyped
 * count to settle whether the next key replaces or edits, and ParseDecimal does the reading behind
 * AmountValue. On the way out, MoneyTextTo and CurrencyFieldTextTo write into the caller's buffer
 * without a terminating null, and the string forms wrap them. Nothing here keeps state between
 * calls.
 */
#include "core/amounts.h"

#include <charconv>
#include <cstdlib>

namespace pw {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool TypesOver(std::int16_t& keysTyped) {
  // The count stops at 32767 because one more would not fit 16 bits, and a count that came round
  // to 0 would make a key replace the text again.
  const bool first = keysTyped == 0;
  if (keysTyped < 32767) ++keysTyped;
  return first;
}

std::string CommaAsPoint(std::string_view text) {
  std::string t(text);
  if (t.find('.') == std::string::npos) {
    const std::size_t comma = t.find(',');
    if (comma != std::string::npos) t[comma] = '.';
  }
  return t;
}

std::string NormalizeAmount(std::string_view text, std::int16_t& keysTyped) {
  const std::size_t n = text.size();
  // A text this short leaves keysTyped alone too, and a lone sign never reaches the slicing below,
  // which needs a character after it.
  if (n <= 1) return std::string(text);
  std::string t = CommaAsPoint(text);
  const std::size_t dot = t.find('.');
  // 12.5 has its point at position 3 of 4, so one 0 is added; 5. has it at 2 of 2, so 00 is added.
  // Longer fractions stay as typed.
  const std::size_t p = dot == std::string::npos ? 0 : dot + 1;  // counted from 1
  keysTyped = static_cast<std::int16_t>(p);
  if (p != 0) {
    if (p == n) t += "00";
    else if (p == n - 1) t += "0";
    return t;
  }
  // No point: the last two characters become the decimals. A leading sign
  // stays in front, and a single digit after it is padded (-5 -> -.05).
  std::string sign;
  if (t[0] == '-' || t[0] == '+') {
    sign = t.substr(0, 1);
    t.erase(0, 1);
    if (t.size() == 1) t.insert(0, "0");
  }
  // 1234 splits into 12 and 34; a plain 12 has nothing left in front and becomes .12.
  return sign + t.substr(0, t.size() - 2) + "." + t.substr(t.size() - 2);
}

std::size_t ParseDecimal(std::string_view text, std::int64_t limitRaw, Currency& value, bool& overflow) {
  overflow = false;
  value = Currency();
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint64_t raw = 0;  // ten-thousandths of the magnitude
  bool anyDigit = false;
  bool seenPoint = false;
  int fractionDigits = 0;
  int roundDigit = -1;  // the fifth decimal
  bool sticky = false;  // any non-zero digit after the fifth decimal
  const auto limit = static_cast<std::uint64_t>(limitRaw);
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    const int d = c - '0';
    if (!seenPoint) {
      if (raw <= limit) raw = raw * 10 + static_cast<std::uint64_t>(d) * Currency::kScale;  // past the limit it only stays past it
    } else if (fractionDigits < 4) {
      static constexpr int kPlace[4] = {1000, 100, 10, 1};
      raw += static_cast<unsigned>(d * kPlace[fractionDigits]);
      ++fractionDigits;
    } else if (roundDigit < 0) {
      roundDigit = d;
    } else if (d != 0) {
      sticky = true;
    }
  }
  // A lone sign or point is no number: value stays zero and the count is 0, although characters
  // were passed.
  if (!anyDigit) return 0;
  // 1.23445 stays at 1.2344 and 1.23455 becomes 1.2346, but 1.234451 becomes 1.2345 because the
  // digit after the five makes it more than half. Rounding comes before the limit test, so a value
  // rounded up past the limit is clamped too.
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || (raw % 2) != 0))) ++raw;
  if (raw > limit) {
    overflow = true;
    raw = limit;
  }
  const auto r = static_cast<std::int64_t>(raw);
  value = Currency::FromRaw(negative ? -r : r);
  return i;
}

Currency AmountValue(std::string_view text) {
  Currency v;
  bool overflow = false;
  ParseDecimal(text, kMaxAmountRaw, v, overflow);
  return v;
}

std::string MoneyText(Currency value) {
  char text[kMoneyTextBytes];
  return std::string(text, MoneyTextTo(text, value));
}

char* MoneyTextTo(char* out, Currency value) {
  const std::int64_t cents = value.RoundedCentsHalfAway();
  // Unsigned subtraction also gives the magnitude of the smallest 64-bit value, which has no
  // signed negation.
  const std::uint64_t mag = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // A sign, 18 digits, a point and two decimals at most.
  char* p = out;
  // The sign follows the rounded cents, so -0.004 gives .00 without a minus.
  if (cents < 0) *p++ = '-';
  if (mag >= 100) p = std::to_chars(p, out + kMoneyTextBytes, mag / 100).ptr;
  const unsigned frac = static_cast<unsigned>(mag % 100);
  *p++ = '.';
  *p++ = static_cast<char>('0' + frac / 10);
  *p++ = static_cast<char>('0' + frac % 10);
  return p;
}

std::string MoneyWithSign(std::string_view currencySign, Currency value) {
  return std::string(currencySign) + " " + MoneyText(value);
}

std::string CurrencyFieldText(Currency value) {
  std::string out;
  AppendCurrencyFieldText(out, value);
  return out;
}

void AppendCurrencyFieldText(std::string& out, Currency value) {
  char text[kCurrencyFieldTextBytes];
  out.append(text, CurrencyFieldTextTo(text, value));
}

char* CurrencyFieldTextTo(char* out, Currency value) {
  const std::int64_t r = value.raw();
  const std::uint64_t mag = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
  // A sign, 19 digits, a point and four decimals at most.
  char* p = out;
  if (r < 0) *p++ = '-';
  const std::uint64_t units = mag / Currency::kScale;
  std::uint64_t frac = mag % Currency::kScale;
  // The whole part is left out only when decimals follow, so zero still gives 0.
  if (units != 0 || frac == 0) p = std::to_chars(p, out + kCurrencyFieldTextBytes, units).ptr;
  if (frac != 0) {
    *p++ = '.';
    // The four decimals without their trailing zeros.
    int places = 4;
    for (; frac % 10 == 0; frac /= 10) --places;
    // Filled from right to left so that leading zeros survive: for .05 the 500 is cut to 5 with
    // two places and written as 05.
    for (int i = places - 1; i >= 0; --i, frac /= 10) p[i] = static_cast<char>('0' + frac % 10);
    p += places;
  }
  return p;
}

std::string StrForm(std::int64_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string StrForm(Currency value) {
  const std::string t = CurrencyFieldText(value);
  return value.IsNegative() ? t : " " + t;
}

std::string RightAlign(std::string_view text, std::size_t w) {
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string LeftAlign(std::string_view text, std::size_t w) {
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(text) + std::string(w - text.size(), ' ');
}

bool AmountKeyAccepted(char key) { return IsDigit(key) || key == '.' || key == '-' || key == 8; }

AmountKeyEffect AmountKeyFor(std::string_view kept, char& key) {
  if (key == ',') {
    // Both separators are looked for, as a text not yet normalized may still hold a comma. On a
    // beep, key stays a comma.
    if (kept.find_first_of(".,") != std::string_view::npos) return AmountKeyEffect::Beep;
    key = '.';
    return AmountKeyEffect::Type;
  }
  return AmountKeyAccepted(key) ? AmountKeyEffect::Type : AmountKeyEffect::Refuse;
}

}  // namespace pw
