// CSV records in one pass over a file's bytes, as banks write them: fields
// split at the delimiter, records at CR, LF or CR LF. A field that starts
// with a double quote runs to its closing quote and may hold the delimiter,
// line ends and doubled quotes (""); a quote inside an unquoted field, or a
// closing quote followed by more text, is an ordinary character. Blanks
// (spaces and tabs, unless the delimiter is one) before a field and after an
// unquoted field or a closing quote are dropped; those inside quotes are
// kept. A line of blanks alone is no record.
//
// Fields are views into the bytes; only a field whose doubled quotes are
// undone is copied, into a buffer the splitter keeps from record to record.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class CsvSplitter {
 public:
  // The delimiter is never a double quote, CR or LF (a layout refuses them).
  CsvSplitter(std::string_view bytes, char delimiter);

  // The next record's fields, valid until the next call, and the line it
  // ends on (1-based, counted in LF); false when no record is left.
  bool Next(std::vector<std::string_view>& fields, int& line);

  // Whether the bytes ended inside a quoted field (a file cut off): the
  // last record then holds that field as far as it goes.
  bool endedInQuotes() const { return m_endedInQuotes; }

 private:
  bool IsBlank(char c) const { return (c == ' ' || c == '\t') && c != m_delimiter; }
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
  void SkipBlanks();
  std::string_view Unquoted();
  std::string_view Quoted(std::size_t index);
  void CountLines(std::size_t from, std::size_t to);

  // What ends an unquoted field, and what is a blank, by byte.
  enum : unsigned char { kText, kBlank, kEnd };

  std::string_view m_bytes;
  char m_delimiter;
  unsigned char m_kind[256];
  std::size_t m_pos = 0;
  int m_line = 1;
  bool m_endedInQuotes = false;
  // A buffer per field of the record, for the fields with doubled quotes;
  // a deque, so that a new one leaves the views into the others valid.
  std::deque<std::string> m_buffers;
};

}  // namespace pw
