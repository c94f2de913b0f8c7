#include "import/csvsplit.h"

#include <algorithm>
#include <cstring>

namespace pw {

CsvSplitter::CsvSplitter(std::string_view bytes, char delimiter) : m_bytes(bytes), m_delimiter(delimiter) {
  std::fill(std::begin(m_kind), std::end(m_kind), kText);
  m_kind[static_cast<unsigned char>(' ')] = m_kind[static_cast<unsigned char>('\t')] = kBlank;
  m_kind[static_cast<unsigned char>('\r')] = m_kind[static_cast<unsigned char>('\n')] = kEnd;
  m_kind[static_cast<unsigned char>(delimiter)] = kEnd;
}

void CsvSplitter::SkipBlanks() {
  while (m_pos < m_bytes.size() && IsBlank(m_bytes[m_pos])) ++m_pos;
}

void CsvSplitter::CountLines(std::size_t from, std::size_t to) {
  if (std::memchr(m_bytes.data() + from, '\n', to - from) == nullptr) return;  // most quoted fields
  m_line += static_cast<int>(std::count(m_bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                        m_bytes.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
}

bool CsvSplitter::Next(std::vector<std::string_view>& fields, int& line) {
  fields.clear();
  // Blank lines before the record make none.
  while (m_pos < m_bytes.size() && (IsBlank(m_bytes[m_pos]) || IsLineEnd(m_bytes[m_pos]))) {
    if (m_bytes[m_pos] == '\n') ++m_line;
    ++m_pos;
  }
  if (m_pos == m_bytes.size()) return false;
  for (;;) {
    SkipBlanks();
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
      ++m_pos;
      fields.push_back(Quoted(fields.size()));
    } else {
      fields.push_back(Unquoted());
    }
    // At the delimiter, a line's end or the end of the bytes; a record the
    // bytes end in (inside quotes) ends on the line of their last LF.
    line = m_line;
    if (m_pos == m_bytes.size()) {
      if (m_bytes.back() == '\n') --line;
      return true;
    }
    const char c = m_bytes[m_pos++];
    if (c == m_delimiter) continue;
    if (c == '\n') ++m_line;
    return true;
  }
}

std::string_view CsvSplitter::Unquoted() {
  // Most of a file's bytes pass here: its state in locals.
  const char* const bytes = m_bytes.data();
  const std::size_t size = m_bytes.size();
  const std::size_t start = m_pos;
  std::size_t end = start;  // after the last character that is no blank
  std::size_t i = start;
  for (; i < size; ++i) {
    const unsigned char kind = m_kind[static_cast<unsigned char>(bytes[i])];
    if (kind == kEnd) break;
    if (kind == kText) end = i + 1;
  }
  m_pos = i;
  return m_bytes.substr(start, end - start);
}

std::string_view CsvSplitter::Quoted(std::size_t index) {
  const std::size_t start = m_pos;
  std::size_t copied = start;     // the text before it is in the buffer
  std::string* buffer = nullptr;  // once a doubled quote is undone
  auto text = [&](std::size_t end) -> std::string_view {
    if (!buffer) return m_bytes.substr(start, end - start);
    buffer->append(m_bytes.substr(copied, end - copied));
    return *buffer;
  };
  for (;;) {
    const std::size_t quote = m_bytes.find('"', m_pos);
    if (quote == std::string_view::npos) {
      CountLines(m_pos, m_bytes.size());
      m_pos = m_bytes.size();
      m_endedInQuotes = true;
      return text(m_pos);
    }
    CountLines(m_pos, quote);
    std::size_t after = quote + 1;
    while (after < m_bytes.size() && IsBlank(m_bytes[after])) ++after;
    // The closing quote: blanks may follow it, then the field ends.
    if (after == m_bytes.size() || m_bytes[after] == m_delimiter || IsLineEnd(m_bytes[after])) {
      m_pos = after;
      return text(quote);
    }
    if (after == quote + 1 && m_bytes[after] == '"') {  // a doubled quote is one
      if (!buffer) {
        while (m_buffers.size() <= index) m_buffers.emplace_back();
        buffer = &m_buffers[index];
        buffer->clear();
      }
      buffer->append(m_bytes.substr(copied, quote + 1 - copied));
      copied = quote + 2;
      m_pos = quote + 2;
      continue;
    }
    // More text after the quote: the quote and its blanks are text too.
    m_pos = after;
  }
}

}  // namespace pw
