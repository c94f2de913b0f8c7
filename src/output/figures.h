// Figures in the fixed columns of a report line. A figure stands
// right-aligned in its field and ends in the field's last column. It is
// never cut, and never touches the text before it: a figure too long for
// its field takes blanks from the end of the line before it (keeping one
// blank between them), so that it still ends in its column; only where
// there are not enough blanks does it move right, one blank after that
// text, and the rest of the line moves with it. A figure that fits leaves
// the line exactly as a plain right-aligned field would.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

void AppendFigure(std::string& line, std::string_view text, std::size_t width);

// Copies a text of a report column to `at`, without a call for one of up to
// 32 bytes (the longest column): two copies of a fixed size that meet or
// overlap in the middle.
inline void PutText(char* at, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  if (n > 32) {
    std::memcpy(at, from, n);
  } else if (n >= 16) {
    std::memcpy(at, from, 16);
    std::memcpy(at + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(at, from, 8);
    std::memcpy(at + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(at, from, 4);
    std::memcpy(at + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    at[0] = from[0];
    at[n / 2] = from[n / 2];
    at[n - 1] = from[n - 1];
  }
}

// The same for a line being written in place: the line so far is [begin,
// end), and at least FigureRoom(text, width) bytes after end are the
// line's own. Returns the line's new end.
char* PutFigure(const char* begin, char* end, std::string_view text, std::size_t width);
inline std::size_t FigureRoom(std::string_view text, std::size_t width) {
  return text.size() < width ? width : text.size() + 1;
}

struct FigureField {
  std::string_view text;
  std::size_t width;
};

// `line` followed by each field in turn, appended as by AppendFigure.
std::string WithFigures(std::string line, std::initializer_list<FigureField> fields);

}  // namespace pw
