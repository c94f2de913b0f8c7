#include "import/statement.h"

#include <cctype>
#include <cstring>

#include "core/amounts.h"
#include "core/wordscan.h"
#include "import/readerparts.h"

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

bool IsDayOfMonth(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
}

}  // namespace

namespace {

// Takes the marks around an amount's digits off `s`: a sign before or after
// them, parentheses, currency signs and blanks. False when they do not make
// an amount ("(5", "--5", "(-5)": no bank writes them).
bool TakeAmountMarks(std::string_view& s, bool& negative) {
  int signs = 0;
  bool open = false;
  bool close = false;
  while (!s.empty()) {  // before the digits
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
  while (!s.empty()) {  // after them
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
  if (open && negative) return false;
  negative = negative || open;
  return true;
}

// Writes the amount's digits and its decimal point to `out` (room for
// s.size() characters), the thousands separators taken out: after one to
// three digits, then after exactly three, and always the same one. False
// when the text is no amount.
bool AmountDigits(std::string_view s, bool decimalComma, char* out, std::size_t& length) {
  const char point = decimalComma ? ',' : '.';
  const char group = decimalComma ? '.' : ',';
  length = 0;
  bool seenPoint = false;
  bool anyDigit = false;
  char separator = 0;   // the thousands separator the amount uses, 0 while none
  int groupDigits = 0;  // digits since the start or the last separator
  for (const char c : s) {
    if (IsDigit(c)) {
      out[length++] = c;
      anyDigit = true;
      ++groupDigits;
    } else if (c == point && !seenPoint) {
      if (separator != 0 && groupDigits != 3) return false;
      out[length++] = '.';
      seenPoint = true;
    } else if ((c == group || c == ' ' || c == '\'' || c == '\xA0') && !seenPoint && anyDigit) {
      if (separator != 0 && (c != separator || groupDigits != 3)) return false;
      if (separator == 0 && groupDigits > 3) return false;
      separator = c;
      groupDigits = 0;
    } else {
      return false;
    }
  }
  if (separator != 0 && !seenPoint && groupDigits != 3) return false;
  return anyDigit;
}

// The raw value of digits with at most one point, as ParseDecimal reads
// them, for most amounts: at most twelve digits before the point and four
// after it, so that nothing is rounded and nothing overflows. False for any
// other, which ParseDecimal reads.
bool ShortDecimal(std::string_view digits, std::uint64_t& raw) {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  int wholeDigits = 0;
  int places = -1;  // after the point; -1 before it
  for (const char c : digits) {
    if (c == '.') {
      places = 0;
    } else if (places < 0) {
      if (++wholeDigits > 12) return false;
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    } else {
      if (++places > 4) return false;
      fraction = fraction * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  static constexpr std::uint64_t kPlaceScale[5] = {10000, 1000, 100, 10, 1};
  raw = whole * static_cast<std::uint64_t>(Currency::kScale) + fraction * kPlaceScale[places < 0 ? 0 : places];
  return true;
}

// AmountDigits and ShortDecimal in one pass, the digits valued as they are
// checked, for most amounts. Long when the amount has more digits than
// ShortDecimal values (its digits are then left to AmountDigits and
// ParseDecimal); NotAmount where AmountDigits would say false.
enum class ShortAmount { Value, NotAmount, Long };
ShortAmount ShortAmountOf(std::string_view s, bool decimalComma, std::uint64_t& raw) {
  const char point = decimalComma ? ',' : '.';
  const char group = decimalComma ? '.' : ',';
  std::size_t i = 0;
  // The whole part: a run of one to three digits, then runs of exactly
  // three, each after the one thousands separator; or a single run.
  std::uint64_t whole = 0;
  std::size_t wholeDigits = 0;
  char separator = 0;
  for (;;) {
    const std::size_t start = i;
    for (; i < s.size() && IsDigit(s[i]); ++i) whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
    const std::size_t run = i - start;
    wholeDigits += run;
    if (wholeDigits > 12) return ShortAmount::Long;
    if (separator != 0 && run != 3) return ShortAmount::NotAmount;
    if (i == s.size() || s[i] == point) break;
    const char c = s[i];
    if (c != group && c != ' ' && c != '\'' && c != '\xA0') return ShortAmount::NotAmount;
    if (wholeDigits == 0 || (separator == 0 ? run > 3 : c != separator)) return ShortAmount::NotAmount;
    separator = c;
    ++i;
  }
  // The places after the point, which end the amount.
  std::uint64_t fraction = 0;
  std::size_t places = 0;
  if (i < s.size()) {
    const std::size_t start = ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) fraction = fraction * 10 + static_cast<std::uint64_t>(s[i] - '0');
    places = i - start;
    if (places > 4) return ShortAmount::Long;
    if (i != s.size()) return ShortAmount::NotAmount;
  }
  if (wholeDigits + places == 0) return ShortAmount::NotAmount;
  static constexpr std::uint64_t kPlaceScale[5] = {10000, 1000, 100, 10, 1};
  raw = whole * static_cast<std::uint64_t>(Currency::kScale) + fraction * kPlaceScale[places];
  return ShortAmount::Value;
}

}  // namespace

bool ParseStatementAmount(std::string_view text, bool decimalComma, Currency& value, bool& over) {
  value = Currency();
  over = false;
  // Most amounts are digits with at most a minus before them: nothing to
  // trim and no other mark to take off.
  std::string_view s = text;
  bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty() || !IsDigit(s.front()) || !IsDigit(s.back())) {
    s = Trimmed(text);
    negative = false;
    if (!TakeAmountMarks(s, negative)) return false;
  }
  std::uint64_t raw = 0;
  switch (ShortAmountOf(s, decimalComma, raw)) {
    case ShortAmount::NotAmount: return false;
    case ShortAmount::Value: {
      if (raw > static_cast<std::uint64_t>(kMaxAmountRaw)) {
        over = true;
        return false;
      }
      const Currency magnitude = Currency::FromRaw(static_cast<std::int64_t>(raw));
      value = negative ? -magnitude : magnitude;
      return true;
    }
    case ShortAmount::Long: break;
  }
  // The digits in a buffer on the stack, as long as any amount a bank writes.
  char small[48];
  std::string large;
  char* digits = small;
  if (s.size() > sizeof small) {
    large.resize(s.size());
    digits = large.data();
  }
  std::size_t length = 0;
  if (!AmountDigits(s, decimalComma, digits, length)) return false;
  const std::string_view number(digits, length);
  Currency magnitude;
  bool overflow = false;
  if (ShortDecimal(number, raw)) {
    overflow = raw > static_cast<std::uint64_t>(kMaxAmountRaw);
    magnitude = Currency::FromRaw(static_cast<std::int64_t>(raw));
  } else if (ParseDecimal(number, kMaxAmountRaw, magnitude, overflow) != number.size()) {
    return false;
  }
  if (overflow) {
    over = true;
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

bool ParseStatementDate(std::string_view text, DateOrder order, int& year, int& month, int& day) {
  // A date that starts and ends with a digit, as most do, has no blanks to trim.
  const std::string_view s = !text.empty() && IsDigit(text.front()) && IsDigit(text.back()) ? text : Trimmed(text);
  if (s.size() == 8) {  // 20260305, as OFX writes it, at once
    int v = 0;
    std::size_t k = 0;
    for (; k < s.size() && IsDigit(s[k]); ++k) v = v * 10 + (s[k] - '0');
    if (k == s.size()) {
      year = v / 10000, month = v / 100 % 100, day = v % 100;
      return IsDayOfMonth(year, month, day);
    }
  }
  // Three parts at most: a fourth makes it no date. Each part is valued as
  // it is read; one of more than eight digits is no part of a date.
  int values[3] = {0, 0, 0};
  std::size_t sizes[3] = {0, 0, 0};
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    int v = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (i - start == 8) return false;
      v = v * 10 + (s[i] - '0');
      ++i;
    }
    if (i == start || count == 3) return false;
    values[count] = v;
    sizes[count++] = i - start;
    if (i == s.size()) break;
    const char sep = s[i];
    if (sep != '/' && sep != '-' && sep != '.' && sep != '\'' && sep != ' ') return false;
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
  }
  if (count == 1 && sizes[0] == 8) {  // 20260305
    const int v = values[0];
    values[0] = v / 10000, values[1] = v / 100 % 100, values[2] = v % 100;
    sizes[0] = 4, sizes[1] = 2, sizes[2] = 2;
    count = 3;
    order = DateOrder::YearMonthDay;
  }
  if (count != 3) return false;
  int y = 0, m = 1, d = 2;  // the places of year, month and day
  switch (order) {
    case DateOrder::MonthDayYear: m = 0, d = 1, y = 2; break;
    case DateOrder::DayMonthYear: d = 0, m = 1, y = 2; break;
    case DateOrder::YearMonthDay: y = 0, m = 1, d = 2; break;
  }
  if (sizes[m] > 2 || sizes[d] > 2 || (sizes[y] != 2 && sizes[y] != 4)) return false;
  year = values[y];
  if (sizes[y] == 2) year += year >= 80 ? 1900 : 2000;
  month = values[m];
  day = values[d];
  return IsDayOfMonth(year, month, day);
}

std::size_t CountByte(std::string_view bytes, char byte) {
  std::size_t count = 0;
  const char* const end = bytes.data() + bytes.size();
  for (const char* p = bytes.data(); p != end; ++count, ++p) {
    p = static_cast<const char*>(std::memchr(p, byte, static_cast<std::size_t>(end - p)));
    if (!p) break;
  }
  return count;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

namespace {

// The character of the UTF-8 sequence at text[i] and its length in bytes;
// false when no well-formed sequence (no overlong form, no code point past
// U+10FFFF) starts there. text[i] is not ASCII.
bool DecodeUtf8At(std::string_view text, std::size_t i, unsigned& cp, std::size_t& length) {
  const auto c = static_cast<unsigned char>(text[i]);
  int extra = 0;
  if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
  else return false;
  if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (n & 0x3F);
  }
  static constexpr unsigned kLeast[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF) return false;
  length = static_cast<std::size_t>(extra) + 1;
  return true;
}

}  // namespace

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
    unsigned cp = 0;
    std::size_t length = 0;
    if (!DecodeUtf8At(text, i, cp, length)) return std::string(text);  // not UTF-8: the bytes are Latin-1
    if (cp != 0xFEFF) out += cp < 0x100 ? static_cast<char>(cp) : '?';
    i += length;
  }
  return out;
}

bool LooksUtf8(std::string_view bytes) {
  bool beyond = false;
  for (std::size_t i = 0; i < bytes.size();) {
    // Runs of ASCII, most of a statement, are passed over 32 bytes at a time.
    std::uint64_t words[4];
    if (i + sizeof words <= bytes.size() &&
        (std::memcpy(words, bytes.data() + i, sizeof words),
         ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0)) {
      i += sizeof words;
      continue;
    }
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    unsigned cp = 0;
    std::size_t length = 0;
    if (!DecodeUtf8At(bytes, i, cp, length)) return false;
    beyond = true;
    i += length;
  }
  return beyond;
}

namespace {

// Windows-1252's characters of the bytes 0x80-0x9F; the replacement
// character where it has none.
constexpr unsigned kNone = 0xFFFD;
constexpr unsigned kCp1252High[32] = {
    0x20AC, kNone,  0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, kNone,  0x017D, kNone,  kNone,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNone,  0x017E, 0x0178};

// The Latin-1 text a character beyond Latin-1 is written as.
const char* Substitute(unsigned cp) {
  switch (cp) {
    case 0x20AC: return "EUR";
    case 0x201A: return ",";
    case 0x0192: return "f";
    case 0x201E: case 0x201C: case 0x201D: case 0x2018: case 0x2019: case 0x2032: return "'";
    case 0x2026: return "...";
    case 0x2020: case 0x2021: return "+";
    case 0x02C6: return "^";
    case 0x2030: return "%o";
    case 0x0160: return "S";
    case 0x2039: return "<";
    case 0x0152: return "OE";
    case 0x017D: return "Z";
    case 0x2022: return "*";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return "-";
    case 0x02DC: return "~";
    case 0x2122: return "TM";
    case 0x0161: return "s";
    case 0x203A: return ">";
    case 0x0153: return "oe";
    case 0x017E: return "z";
    case 0x0178: return "Y";
    case 0x2002: case 0x2003: case 0x2009: case 0x202F: return " ";
    default: return "?";
  }
}

void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code points of the text: UTF-8 decoded, or (when that fails, or for
// 1252) each byte as its 1252 character, U+FFFD for the five bytes 1252 leaves
// undefined.
std::vector<unsigned> CodePoints(std::string_view raw, TextCharset charset) {
  std::vector<unsigned> cps;
  cps.reserve(raw.size());
  if (charset == TextCharset::Utf8) {
    bool good = true;
    for (std::size_t i = 0; i < raw.size() && good;) {
      const auto c = static_cast<unsigned char>(raw[i]);
      if (c < 0x80) {
        cps.push_back(c);
        ++i;
        continue;
      }
      int extra = 0;
      unsigned cp = 0;
      if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
      else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
      else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
      else good = false;
      if (!good || i + static_cast<std::size_t>(extra) >= raw.size()) {
        good = false;
        break;
      }
      for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(raw[i + static_cast<std::size_t>(k)]);
        if ((n & 0xC0) != 0x80) good = false;
        cp = (cp << 6) | (n & 0x3F);
      }
      static constexpr unsigned kLeast[4] = {0, 0x80, 0x800, 0x10000};
      if (!good || cp < kLeast[extra] || cp > 0x10FFFF) {
        good = false;
        break;
      }
      cps.push_back(cp);
      i += static_cast<std::size_t>(extra) + 1;
    }
    if (good) return cps;
    cps.clear();
  }
  for (const char ch : raw) {
    const auto c = static_cast<unsigned char>(ch);
    cps.push_back(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c);
  }
  return cps;
}

void NoteChange(std::string* changes, unsigned cp, std::string_view as) {
  if (!changes) return;
  std::string item;
  AppendUtf8(item, cp);
  item += " as ";
  item += as;
  if (changes->find(item) != std::string::npos) return;
  if (!changes->empty()) *changes += ", ";
  *changes += item;
}

}  // namespace

namespace {

// Plain ASCII without control characters or double quotes: nothing to
// decode or change.
// Whether any of the eight bytes is below a blank (the borrow of
// subtracting 0x20 from it reaches its top bit), from DEL up (adding 1
// reaches it, or it is set) or a double quote.
bool AnyUnplain(std::uint64_t x) {
  constexpr std::uint64_t kTops = kEachByte * 0x80;
  const std::uint64_t below = (x - kEachByte * 0x20) & ~x;
  const std::uint64_t high = (x + kEachByte) | x;
  return (((below | high) & kTops) | BytesEqualTo(x, '"')) != 0;
}

bool IsPlainText(std::string_view raw) {
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= raw.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t x = 0;
    std::memcpy(&x, raw.data() + i, sizeof x);
    if (AnyUnplain(x)) return false;
  }
  if (i == raw.size()) return true;
  if (raw.size() >= sizeof(std::uint64_t)) {  // the last eight bytes, some of them again
    std::uint64_t x = 0;
    std::memcpy(&x, raw.data() + raw.size() - sizeof x, sizeof x);
    return !AnyUnplain(x);
  }
  for (; i < raw.size(); ++i) {
    const auto u = static_cast<unsigned char>(raw[i]);
    if (u < 0x20 || u >= 0x7F || u == '"') return false;
  }
  return true;
}

}  // namespace

std::string_view BookTextIn(std::string_view raw, TextCharset charset, std::string& scratch, std::string* changes) {
  if (IsPlainText(raw)) return Trimmed(raw);
  scratch = BookText(raw, charset, changes);
  return scratch;
}

std::string BookText(std::string_view raw, TextCharset charset, std::string* changes) {
  // Most texts are plain ASCII: nothing to decode or change.
  if (IsPlainText(raw)) return std::string(Trimmed(raw));
  std::string out;
  out.reserve(raw.size());
  for (const unsigned cp : CodePoints(raw, charset)) {
    if (cp == 0xFEFF) continue;  // a byte order mark inside a field
    if (cp == '"') {
      out += '\'';
      NoteChange(changes, cp, "'");
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      out += ' ';
    } else if (cp < 0x100) {
      out += static_cast<char>(cp);
    } else {
      const char* as = Substitute(cp);
      out += as;
      NoteChange(changes, cp, as);
    }
  }
  return std::string(Trimmed(out));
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

std::string ChangedTextNote(const std::string& changes) {
  return changes.empty() ? std::string() : "Text changed: " + changes;
}

bool IsCheckNumber(std::string_view text) {
  if (text.empty()) return false;
  bool nonZero = false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    nonZero = nonZero || c != '0';
  }
  return nonZero;
}

const Statement& StatementResult::OneAccount() const {
  static const Statement none;
  return accounts.size() == 1 ? accounts.front() : none;
}

Statement StatementResult::TakeOneAccount() { return accounts.size() == 1 ? std::move(accounts.front()) : Statement{}; }

std::string AccountLabel(const Statement& account) {
  std::string out = account.acctId.empty() ? "(no number)" : account.acctId;
  if (!account.acctName.empty()) out += "  " + account.acctName;
  out += "  (" + std::to_string(account.rows.size()) + (account.rows.size() == 1 ? " row)" : " rows)");
  return out;
}

std::string StatementRowError(const std::string& fileName, const StatementRow& row, const std::string& what) {
  return fileName + ", row " + std::to_string(row.number) + " (line " + std::to_string(row.line) + "): " + what;
}

std::string StatementLineError(const std::string& fileName, int line, const std::string& what) {
  return fileName + ", line " + std::to_string(line) + ": " + what;
}

std::string AmountTextError(const std::string& text, bool over) {
  return over ? "the amount " + text + " is over the largest amount the program takes."
              : "the amount " + text + " is not an amount.";
}

std::string LayoutAmountError(const std::string& text, bool decimalComma, bool over) {
  Currency other;
  bool otherOver = false;
  if (!over && ParseStatementAmount(text, !decimalComma, other, otherOver))
    return "the amount " + text + " does not match the decimal mark " + (decimalComma ? "comma" : "point") +
           " of the layout.";
  return AmountTextError(text, over);
}

std::string IncompleteStatementError(const std::string& fileName, const std::string& what) {
  return fileName + " is not a complete statement (" + what + ").";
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
