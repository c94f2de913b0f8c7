#include "core/linesyntax.h"

#include <charconv>

#include "core/amounts.h"

namespace pw {

void LineWriter::Grow(std::size_t n) {
  m_bytes.resize(std::max(m_used + n, 2 * m_bytes.size()));
}

LineWriter& LineWriter::Text(std::string_view text) {
  if (text.find('"') != std::string_view::npos) {
    if (m_ok) m_refused = std::string(text);
    m_ok = false;
  }
  char* p = Room(text.size() + 2, true);
  *p++ = '"';
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  p += text.size();
  *p++ = '"';
  Wrote(p);
  return *this;
}

LineWriter& LineWriter::Int(std::int64_t value) {
  constexpr std::size_t kDigits = 20;  // a sign and 19 digits
  char* p = Room(kDigits, true);
  Wrote(std::to_chars(p, p + kDigits, value).ptr);
  return *this;
}

LineWriter& LineWriter::Money(Currency value) {
  Wrote(CurrencyFieldTextTo(Room(kCurrencyFieldTextBytes, true), value));
  return *this;
}

LineWriter& LineWriter::Empty() {
  Wrote(Room(0, true));
  return *this;
}

LineWriter& LineWriter::EndLine() {
  char* p = Room(2, false);
  *p++ = '\r';
  *p++ = '\n';
  Wrote(p);
  return *this;
}

std::string QuotedPiece(std::string_view field) {
  constexpr std::size_t kShown = 16;
  std::string out;
  for (std::size_t i = 0; i < field.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (field.size() > kShown) out += "...";
  return out;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsNotBlank(char c) { return !IsBlank(c); }
bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }
bool EndsText(char c) { return c == '"' || c == '\r' || c == '\n'; }

// The position of the first byte from `from` on that `stop` accepts, or the
// end of the bytes.
template <typename Stop>
std::size_t Scan(std::string_view bytes, std::size_t from, Stop stop) {
  while (from < bytes.size() && !stop(bytes[from])) ++from;
  return from;
}

}  // namespace

bool FieldReader::Fail(const std::string& what) {
  if (m_error.empty()) {
    m_error = what;
    m_errorLine = m_fieldLine;
  }
  return false;
}

bool FieldReader::SkipToEnd() {
  // On locals, as in Next.
  const std::string_view bytes = m_bytes;
  std::size_t pos = m_pos;
  int line = m_line;
  for (; pos < bytes.size(); ++pos) {
    const char c = bytes[pos];
    if (c == '\n') ++line;
    else if (c != ' ' && c != '\t' && c != '\r') break;
  }
  m_pos = pos;
  m_line = line;
  return pos == bytes.size();
}

// Inlined into each Read: its field and quoted flag then stay in registers
// instead of going through memory at every field.
[[gnu::always_inline]] inline bool FieldReader::Next(std::string_view& field, bool& quoted) {
  if (!m_error.empty()) return false;
  m_fieldLine = m_line;
  if (m_pos >= m_bytes.size()) return Fail("the file ends in the middle of its data");
  // The field is found with a local copy of the view and a local position,
  // written back once: through the members, every byte read could be one of
  // them and they would go to memory and back at each step.
  const std::string_view bytes = m_bytes;
  std::size_t pos = Scan(bytes, m_pos, IsNotBlank);
  quoted = pos < bytes.size() && bytes[pos] == '"';
  if (quoted) {
    // A text ends at its closing quote, on the same line.
    const std::size_t close = Scan(bytes, pos + 1, EndsText);
    m_pos = pos;
    if (close == bytes.size() || bytes[close] != '"') return Fail("a text is not closed by a double quote");
    field = bytes.substr(pos + 1, close - pos - 1);
    pos = Scan(bytes, close + 1, IsNotBlank);
    m_pos = pos;
    if (pos < bytes.size() && !EndsField(bytes[pos])) return Fail("characters follow a closed text");
  } else {
    const std::size_t end = Scan(bytes, pos, EndsField);
    field = bytes.substr(pos, end - pos);
    while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
    pos = end;
  }
  m_pos = PastFieldEnd(bytes, pos, m_line);
  return true;
}

bool FieldReader::ReadText(std::string& out) {
  std::string_view field;
  // The common text field, as the program writes it, read in place.
  if (PlainFields plain(*this); plain.Text(field) && plain.End()) {
    out.assign(field);
    return true;
  }
  bool quoted = false;
  if (!Next(field, quoted)) return false;
  // A text without its quotes is taken as it stands, but only when the
  // writer can give it back: one holding a double quote (RE"NT, a byte order
  // mark or NUL bytes before a quoted text) is not the program's own.
  if (!quoted && field.find('"') != std::string_view::npos)
    return Fail("a double quote stands inside a field not enclosed in double quotes, found \"" + QuotedPiece(field) +
                "\"");
  out.assign(field);
  return true;
}

bool FieldReader::Skip() {
  std::string_view field;
  bool quoted = false;
  return Next(field, quoted);
}

// The common number field, as the program writes it, read in place; anything
// else (blanks, a plus, a fifth decimal, a value past what it can hold) is
// left to the general reading, which also words the errors.
bool FieldReader::PlainNumber(std::int64_t& value, int decimals) {
  PlainFields plain(*this);
  return plain.Number(value, decimals) && plain.End();
}

bool FieldReader::ReadInt(std::int64_t& out, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  if (!PlainNumber(v, 0) && !AnyWholeNumber(v)) return false;
  if (v < lo || v > hi) return Fail("the number " + std::to_string(v) + " is out of range");
  out = v;
  return true;
}

bool FieldReader::AnyWholeNumber(std::int64_t& v) {
  std::string_view field;
  bool quoted = false;
  if (!Next(field, quoted)) return false;
  if (quoted) return Fail("a text stands where a number belongs");
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  if (i == field.size() && i != 0) return Fail("a number has no digits");
  v = 0;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c < '0' || c > '9') return Fail("a whole number was expected, found \"" + QuotedPiece(field) + "\"");
    if (v > 1'000'000'000'000LL) return Fail("a number is out of range");
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  return true;
}

bool FieldReader::ReadCurrency(Currency& out) {
  if (std::int64_t raw = 0; PlainNumber(raw, 4)) {
    out = Currency::FromRaw(raw);
    return true;
  }
  std::string_view field;
  bool quoted = false;
  if (!Next(field, quoted)) return false;
  if (quoted) return Fail("a text stands where an amount belongs");
  if (field.empty()) {
    out = Currency();
    return true;
  }
  bool overflow = false;
  const std::size_t used = ParseDecimal(field, kMaxFileCurrencyRaw, out, overflow);
  if (used != field.size()) return Fail("an amount was expected, found \"" + QuotedPiece(field) + "\"");
  if (overflow) return Fail("an amount is out of range");
  return true;
}

}  // namespace pw
