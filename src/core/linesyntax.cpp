#include "core/linesyntax.h"

#include "core/amounts.h"

namespace pw {

void LineWriter::Separate() {
  if (m_lineStarted) m_bytes += ',';
  m_lineStarted = true;
}

LineWriter& LineWriter::Text(std::string_view text) {
  Separate();
  if (text.find('"') != std::string_view::npos) {
    if (m_ok) m_refused = std::string(text);
    m_ok = false;
  }
  m_bytes += '"';
  m_bytes += text;
  m_bytes += '"';
  return *this;
}

LineWriter& LineWriter::Int(std::int64_t value) {
  Separate();
  m_bytes += std::to_string(value);
  return *this;
}

LineWriter& LineWriter::Money(Currency value) {
  Separate();
  m_bytes += CurrencyFieldText(value);
  return *this;
}

LineWriter& LineWriter::Empty() {
  Separate();
  return *this;
}

LineWriter& LineWriter::EndLine() {
  m_bytes += "\r\n";
  m_lineStarted = false;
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

bool FieldReader::Fail(const std::string& what) {
  if (m_error.empty()) {
    m_error = what;
    m_errorLine = m_fieldLine;
  }
  return false;
}

void FieldReader::SkipBlanks() {
  while (m_pos < m_bytes.size() && (m_bytes[m_pos] == ' ' || m_bytes[m_pos] == '\t')) ++m_pos;
}

bool FieldReader::AtEnd() {
  while (m_pos < m_bytes.size()) {
    const char c = m_bytes[m_pos];
    if (c == '\n') ++m_line;
    else if (c != ' ' && c != '\t' && c != '\r') return false;
    ++m_pos;
  }
  return true;
}

void FieldReader::EndField() {
  if (m_pos >= m_bytes.size()) return;
  const char c = m_bytes[m_pos];
  if (c == ',') {
    ++m_pos;
  } else if (c == '\r') {
    ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') ++m_pos;
    ++m_line;
  } else if (c == '\n') {
    ++m_pos;
    ++m_line;
  }
}

bool FieldReader::Next(std::string_view& field, bool& quoted) {
  if (!m_error.empty()) return false;
  m_fieldLine = m_line;
  if (m_pos >= m_bytes.size()) return Fail("the file ends in the middle of its data");
  SkipBlanks();
  quoted = m_pos < m_bytes.size() && m_bytes[m_pos] == '"';
  if (quoted) {
    const std::size_t close = m_bytes.find('"', m_pos + 1);
    if (close == std::string_view::npos) return Fail("a text is not closed by a double quote");
    const std::string_view inside = m_bytes.substr(m_pos + 1, close - m_pos - 1);
    if (inside.find_first_of("\r\n") != std::string_view::npos)
      return Fail("a text is not closed by a double quote");
    field = inside;
    m_pos = close + 1;
    SkipBlanks();
    if (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
      return Fail("characters follow a closed text");
  } else {
    const std::size_t start = m_pos;
    while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n')
      ++m_pos;
    field = m_bytes.substr(start, m_pos - start);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  }
  EndField();
  return true;
}

bool FieldReader::ReadText(std::string& out) {
  std::string_view field;
  bool quoted = false;
  if (!Next(field, quoted)) return false;
  out.assign(field);
  return true;
}

bool FieldReader::Skip() {
  std::string_view field;
  bool quoted = false;
  return Next(field, quoted);
}

bool FieldReader::ReadInt(std::int64_t& out, std::int64_t lo, std::int64_t hi) {
  std::string_view field;
  bool quoted = false;
  if (!Next(field, quoted)) return false;
  if (quoted) return Fail("a text stands where a number belongs");
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  if (i == field.size() && i != 0) return Fail("a number has no digits");
  std::int64_t v = 0;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c < '0' || c > '9') return Fail("a whole number was expected, found \"" + QuotedPiece(field) + "\"");
    if (v > 1'000'000'000'000LL) return Fail("a number is out of range");
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return Fail("the number " + std::to_string(v) + " is out of range");
  out = v;
  return true;
}

bool FieldReader::ReadCurrency(Currency& out) {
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
