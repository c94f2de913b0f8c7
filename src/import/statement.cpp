#include "import/statement.h"

#include <cctype>

#include "core/amounts.h"

namespace pw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsCurrencySign(char c) { return c == '$' || c == '\xA3' || c == '\xA5' || c == '\xA4'; }

int DaysIn(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

}  // namespace

bool ParseStatementAmount(std::string_view text, bool decimalComma, Currency& value, bool& over) {
  value = Currency();
  over = false;
  std::string_view s = Trimmed(text);
  bool negative = false;
  int signs = 0;
  bool open = false;
  // Leading marks: a sign, an opening parenthesis, a currency sign, blanks.
  while (!s.empty()) {
    const char c = s.front();
    if (c == '-' || c == '+') {
      negative = negative || c == '-';
      ++signs;
    } else if (c == '(') {
      if (open) return false;
      open = true;
    } else if (!IsCurrencySign(c) && !IsBlank(c)) {
      break;
    }
    s.remove_prefix(1);
  }
  bool close = false;
  while (!s.empty()) {
    const char c = s.back();
    if (c == '-') {
      negative = true;
      ++signs;
    } else if (c == ')') {
      if (close) return false;
      close = true;
    } else if (!IsCurrencySign(c) && !IsBlank(c) && c != '+') {
      break;
    }
    s.remove_suffix(1);
  }
  if (open != close || signs > 1 || s.empty()) return false;
  if (open && negative) return false;  // "(-5)" is no amount a bank writes
  negative = negative || open;
  const char point = decimalComma ? ',' : '.';
  const char group = decimalComma ? '.' : ',';
  std::string digits;
  bool seenPoint = false;
  bool anyDigit = false;
  for (const char c : s) {
    if (IsDigit(c)) {
      digits += c;
      anyDigit = true;
    } else if (c == point && !seenPoint) {
      digits += '.';
      seenPoint = true;
    } else if ((c == group || c == ' ' || c == '\'' || c == '\xA0') && !seenPoint && anyDigit) {
      // a thousands separator
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  Currency magnitude;
  bool overflow = false;
  if (ParseDecimal(digits, kMaxAmountRaw, magnitude, overflow) != digits.size()) return false;
  if (overflow) {
    over = true;
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

bool ParseStatementDate(std::string_view text, DateOrder order, int& year, int& month, int& day) {
  std::string_view s = Trimmed(text);
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start) return false;
    parts.push_back(s.substr(start, i - start));
    if (i == s.size()) break;
    const char sep = s[i];
    if (sep != '/' && sep != '-' && sep != '.' && sep != '\'' && sep != ' ') return false;
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
  }
  if (parts.size() == 1 && parts[0].size() == 8) {  // 20260305
    const std::string_view p = parts[0];
    parts = {p.substr(0, 4), p.substr(4, 2), p.substr(6, 2)};
    order = DateOrder::YearMonthDay;
  }
  if (parts.size() != 3) return false;
  std::string_view y, m, d;
  switch (order) {
    case DateOrder::MonthDayYear: m = parts[0], d = parts[1], y = parts[2]; break;
    case DateOrder::DayMonthYear: d = parts[0], m = parts[1], y = parts[2]; break;
    case DateOrder::YearMonthDay: y = parts[0], m = parts[1], d = parts[2]; break;
  }
  if (m.size() > 2 || d.size() > 2 || (y.size() != 2 && y.size() != 4)) return false;
  auto number = [](std::string_view t) {
    int v = 0;
    for (const char c : t) v = v * 10 + (c - '0');
    return v;
  };
  year = number(y);
  if (y.size() == 2) year += year >= 80 ? 1900 : 2000;
  month = number(m);
  day = number(d);
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int extra = 0;
    unsigned cp = 0;
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
    else return std::string(text);  // not UTF-8: the bytes are Latin-1
    if (i + static_cast<std::size_t>(extra) >= text.size()) return std::string(text);
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) return std::string(text);
      cp = (cp << 6) | (n & 0x3F);
    }
    static constexpr unsigned kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF) return std::string(text);
    if (cp != 0xFEFF) out += cp < 0x100 ? static_cast<char>(cp) : '?';
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string StatementText(std::string_view text) {
  std::string out;
  for (const char c : Trimmed(text)) {
    if (c == '"') out += '\'';
    else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') out += ' ';
    else out += c;
  }
  return out;
}

std::string StatementRowError(const std::string& fileName, int line, const std::string& what) {
  return fileName + ", row " + std::to_string(line) + ": " + what;
}

std::string AmountTextError(const std::string& text, bool over) {
  return over ? "the amount " + text + " is over the largest amount the program takes."
              : "the amount " + text + " is not an amount.";
}

std::string NotAStatementError(const std::string& fileName, const std::string& kind) {
  return fileName + " is not a bank statement" + (kind.empty() ? std::string(".") : " (" + kind + ").");
}

StatementFormat StatementKind(std::string_view bytes) {
  std::string head;
  for (std::size_t i = 0; i < bytes.size() && head.size() < 4096; ++i)
    head += static_cast<char>(std::toupper(static_cast<unsigned char>(bytes[i])));
  std::string_view h = head;
  if (h.starts_with("\xEF\xBB\xBF")) h.remove_prefix(3);
  h = Trimmed(h);
  if (h.find("OFXHEADER") != std::string_view::npos || h.find("<OFX>") != std::string_view::npos)
    return StatementFormat::Ofx;
  if (h.starts_with("!TYPE:") || h.starts_with("!ACCOUNT") || h.starts_with("!OPTION")) return StatementFormat::Qif;
  return StatementFormat::Csv;
}

StatementResult ReadStatementFile(const std::string& fileName, std::string_view bytes, DateOrder qifOrder,
                                  const CsvMapping& mapping) {
  switch (StatementKind(bytes)) {
    case StatementFormat::Ofx: return ReadOfx(fileName, bytes);
    case StatementFormat::Qif: return ReadQif(fileName, bytes, qifOrder);
    case StatementFormat::Csv: break;
  }
  return ReadCsv(fileName, bytes, mapping);
}

}  // namespace pw
