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

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/currency.h"
#include "core/wordscan.h"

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
  void Reserve(std::size_t bytes) {
    if (bytes > m_bytes.size()) m_bytes.resize(bytes);
  }

  // False once a text with a double quote was given; the bytes are then not
  // to be written anywhere.
  bool ok() const { return m_ok; }
  const std::string& refused() const { return m_refused; }
  const std::string& bytes() const {
    m_bytes.resize(m_used);  // the room beyond the written bytes goes
    return m_bytes;
  }

 private:
  // The place to write up to n more bytes of the line, after the comma that
  // separates a field from the one before it when `field`; Wrote takes the
  // end of what was written there.
  char* Room(std::size_t n, bool field) {
    if (m_used + n + 1 > m_bytes.size()) Grow(n + 1);
    char* p = m_bytes.data() + m_used;
    if (field && m_lineStarted) *p++ = ',';
    m_lineStarted = field;
    return p;
  }
  void Wrote(const char* end) { m_used = static_cast<std::size_t>(end - m_bytes.data()); }
  void Grow(std::size_t n);

  // The bytes written are the first m_used; the rest of the string is room
  // for the next fields, so that a field is written without a check per
  // byte or a call per piece.
  mutable std::string m_bytes;
  std::size_t m_used = 0;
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

  // Reads fields as the program writes them, one after another, straight
  // from the bytes on a position of its own: a number is an optional minus
  // and digits (an amount also a point and at most four decimals), at most
  // twelve digits before the point; a text is in double quotes with nothing
  // around them. Nothing is taken from the reader until End: a line read
  // whole in one pass can be given up part-way (a field of another form, a
  // value out of place), and the field-by-field reading then takes it from
  // where it began and tells what is wrong with it.
  class PlainFields;

  // Marks the last field read as breaking the layout (a value out of place).
  bool Reject(const std::string& what) { return Fail(what); }

  // True when nothing but blanks and line ends is left.
  bool AtEnd() {
    // A field's first byte (a digit, a quote) ends the look at once.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] > ' ') return false;
    return SkipToEnd();
  }
  // Line number (from 1) of the next field to read.
  int line() const { return m_line; }
  const std::string& error() const { return m_error; }
  int errorLine() const { return m_errorLine; }

 private:
  // The position past the end of a field at pos: past its comma, or past its
  // line end (CR LF, CR or LF), counting the line.
  static std::size_t PastFieldEnd(std::string_view bytes, std::size_t pos, int& line) {
    if (pos >= bytes.size()) return pos;
    const char c = bytes[pos];
    if (c == ',') return pos + 1;
    if (c != '\r' && c != '\n') return pos;
    ++line;
    return c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? pos + 2 : pos + 1;
  }
  // Takes the next raw field; quoted tells whether it was a quoted text.
  bool Next(std::string_view& field, bool& quoted);
  // Reads a plain number field scaled by 10^decimals; false, with nothing
  // read, when the field is not plain.
  bool PlainNumber(std::int64_t& value, int decimals);
  // Reads a whole number in any form a file may hold: blanks, a sign, an
  // empty field for 0.
  bool AnyWholeNumber(std::int64_t& value);
  // AtEnd past blanks and line ends.
  bool SkipToEnd();
  bool Fail(const std::string& what);

  std::string_view m_bytes;
  std::size_t m_pos = 0;
  int m_line = 1;
  int m_fieldLine = 1;
  std::string m_error;
  int m_errorLine = 0;
};

// Inlined where it is used, so that its position stays in a register.
class FieldReader::PlainFields {
 public:
  explicit PlainFields(FieldReader& in)
      : m_in(in),
        m_p(in.m_bytes.data() + in.m_pos),
        // A reader that failed reads nothing more.
        m_end(in.m_error.empty() ? in.m_bytes.data() + in.m_bytes.size() : m_p) {}

  // A whole number, or an amount in ten-thousandths with decimals = 4.
  [[gnu::always_inline]] bool Number(std::int64_t& value, int decimals) {
    constexpr std::ptrdiff_t kMaxWholeDigits = 12;
    static constexpr std::uint64_t kTens[] = {1, 10, 100, 1000, 10000};
    const char* p = m_p;
    const bool negative = p != m_end && *p == '-';
    if (negative) ++p;
    const char* const first = p;
    const char* const wholeEnd = p + std::min(m_end - p, kMaxWholeDigits);
    std::uint64_t v = 0;
    for (unsigned d = 0; p != wholeEnd && (d = Digit(*p)) <= 9; ++p) v = v * 10 + d;
    bool any = p != first;
    int places = 0;
    if (decimals > 0 && p != m_end && *p == '.') {
      ++p;
      const char* const fraction = p;
      const char* const fractionEnd = p + std::min<std::ptrdiff_t>(m_end - p, decimals);
      for (unsigned d = 0; p != fractionEnd && (d = Digit(*p)) <= 9; ++p) v = v * 10 + d;
      places = static_cast<int>(p - fraction);
      any = any || places > 0;
    }
    if (!any) return false;
    v *= kTens[decimals - places];
    value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    m_p = p;
    return true;
  }
  // A whole number of one or two digits without a sign (a month row's day
  // and slots), read without a loop; anything else is left to Number or the
  // field-by-field reading.
  [[gnu::always_inline]] bool TwoDigits(std::int64_t& value) {
    if (m_end - m_p < 2) return Number(value, 0);
    const unsigned first = Digit(m_p[0]), second = Digit(m_p[1]);
    if (first > 9) return false;
    const bool two = second <= 9;
    value = two ? first * 10 + second : first;
    m_p += two ? 2 : 1;
    return true;
  }
  // A text in double quotes, closed on its line; a view into the bytes.
  [[gnu::always_inline]] bool Text(std::string_view& text) {
    const char* p = m_p;
    if (p == m_end || *p != '"') return false;
    const char* const open = ++p;
    p = TextEnd(p);
    if (p == m_end || *p != '"') return false;
    text = std::string_view(open, static_cast<std::size_t>(p - open));
    m_p = p + 1;
    return true;
  }
  // The comma after a field that is not the last one read in this pass.
  [[gnu::always_inline]] bool Comma() {
    if (m_p == m_end || *m_p != ',') return false;
    ++m_p;
    return true;
  }
  // The end of the last field (a comma, a line end or the end of the
  // bytes): the reader takes everything read, as if field by field.
  [[gnu::always_inline]] bool End() {
    if (m_p != m_end && *m_p != ',' && *m_p != '\r' && *m_p != '\n') return false;
    if (!m_in.m_error.empty()) return false;
    m_in.m_fieldLine = m_in.m_line;
    m_in.m_pos = PastFieldEnd(m_in.m_bytes, static_cast<std::size_t>(m_p - m_in.m_bytes.data()), m_in.m_line);
    return true;
  }

 private:
  // The digit's value, above 9 for any other byte.
  static unsigned Digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }
  // Most bytes of a text lie above the double quote (0x22): one comparison.
  static bool EndsText(char c) {
    return static_cast<unsigned char>(c) <= '"' && (c == '"' || c == '\r' || c == '\n');
  }
  // The first double quote, CR or LF from p on, or m_end: sixteen bytes at a
  // time where the processor compares them at once (SSE2), else eight bytes
  // at a time, each word tested for the three bytes at once; the last few
  // bytes one by one.
  [[gnu::always_inline]] const char* TextEnd(const char* p) const {
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"'), crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n');
    while (m_end - p >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, quotes),
                                        _mm_or_si128(_mm_cmpeq_epi8(v, crs), _mm_cmpeq_epi8(v, lfs)));
      if (const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(ends)); hits != 0)
        return p + std::countr_zero(hits);
      p += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
      while (m_end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        const std::uint64_t hits = BytesEqualTo(w, '"') | BytesEqualTo(w, '\r') | BytesEqualTo(w, '\n');
        if (hits != 0) return p + FirstMarked(hits);
        p += 8;
      }
    }
    while (p != m_end && !EndsText(*p)) ++p;
    return p;
  }

  FieldReader& m_in;
  const char* m_p;
  const char* m_end;
};

}  // namespace pw
