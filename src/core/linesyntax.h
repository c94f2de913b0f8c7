// The one line syntax of every data file.
//
// A line holds fields separated by commas and ends with CR LF. A text field
// is its text in double quotes; numbers are plain decimals; an empty field is
// nothing between the commas. Texts are 8-bit: a byte is a character.
//
// LineWriter builds lines and refuses a text holding a double quote, which no
// reader could take back. FieldReader reads field by field, whatever the line
// ends, and reports the first thing that breaks the layout with its line
// number instead of guessing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/currency.h"

namespace pw {

class LineWriter {
 public:
  LineWriter& Text(std::string_view text);
  LineWriter& Int(std::int64_t value);
  LineWriter& Money(Currency value);
  LineWriter& Empty();
  // Ends the line with CR LF.
  LineWriter& EndLine();
  // Makes room for about that many bytes at once.
  void Reserve(std::size_t bytes) { m_bytes.reserve(bytes); }

  // False once a text with a double quote was given; the bytes are then not
  // to be written anywhere.
  bool ok() const { return m_ok; }
  const std::string& refused() const { return m_refused; }
  const std::string& bytes() const { return m_bytes; }

 private:
  void Separate();

  std::string m_bytes;
  std::string m_refused;
  bool m_ok = true;
  bool m_lineStarted = false;
};

// At most the first 16 characters of a field, for a message about it:
// anything but printable ASCII shows as '?', a longer field ends in "...".
std::string QuotedPiece(std::string_view field);

// The largest magnitude of a Currency field a reader accepts.
inline constexpr std::int64_t kMaxFileCurrencyRaw = 100'000'000'000'000'0000LL;  // 1e14 units

class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

  // Each Read fails (returns false and sets error()) on a field that breaks
  // the layout: end of data, an unterminated text, a text where a number
  // belongs, a number out of [lo, hi], a text without its quotes that holds
  // a double quote (which LineWriter could not write back).
  bool ReadText(std::string& out);
  bool ReadInt(std::int64_t& out, std::int64_t lo, std::int64_t hi);
  bool ReadCurrency(Currency& out);
  // Skips one field whatever it holds.
  bool Skip();

  // Marks the last field read as breaking the layout (a value out of place).
  bool Reject(const std::string& what) { return Fail(what); }

  // True when nothing but blanks and line ends is left.
  bool AtEnd();
  // Line number (from 1) of the next field to read.
  int line() const { return m_line; }
  const std::string& error() const { return m_error; }
  int errorLine() const { return m_errorLine; }

 private:
  // Takes the next raw field; quoted tells whether it was a quoted text.
  bool Next(std::string_view& field, bool& quoted);
  // Reads a plain number field scaled by 10^decimals; false, with nothing
  // read, when the field is not plain.
  bool PlainNumber(std::int64_t& value, int decimals);
  // Reads a whole number in any form a file may hold: blanks, a sign, an
  // empty field for 0.
  bool AnyWholeNumber(std::int64_t& value);
  bool Fail(const std::string& what);

  std::string_view m_bytes;
  std::size_t m_pos = 0;
  int m_line = 1;
  int m_fieldLine = 1;
  std::string m_error;
  int m_errorLine = 0;
};

}  // namespace pw
