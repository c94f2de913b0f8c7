#include "output/figures.h"

#include <algorithm>
#include <cstring>

namespace pw {

void AppendFigure(std::string& line, std::string_view text, std::size_t width) {
  const std::size_t at = line.size();
  line.resize(at + FigureRoom(text, width));
  line.resize(static_cast<std::size_t>(PutFigure(line.data(), line.data() + at, text, width) - line.data()));
}

char* PutFigure(const char* begin, char* end, std::string_view text, std::size_t width) {
  // A figure that starts with a blank (the sign place of a plain number)
  // brings its own.
  const bool ownBlank = !text.empty() && text.front() == ' ';
  const auto size = static_cast<std::size_t>(end - begin);
  if (text.size() < width || (text.size() == width && (size == 0 || end[-1] == ' ' || ownBlank))) {
    std::memset(end, ' ', width - text.size());
    end += width - text.size();
  } else {
    // Too long (or touching the text before it): the blanks before it make
    // room, all but one that keeps it apart from that text.
    const std::size_t overflow = text.size() - width;
    std::size_t blanks = 0;
    while (blanks < size && end[-1 - static_cast<std::ptrdiff_t>(blanks)] == ' ') ++blanks;
    const bool apart = blanks == size || ownBlank;  // nothing to keep apart from
    const std::size_t spare = apart ? blanks : (blanks > 0 ? blanks - 1 : 0);
    end -= std::min(overflow, spare);
    if (!apart && end[-1] != ' ') *end++ = ' ';
  }
  PutText(end, text);
  return end + text.size();
}

std::string WithFigures(std::string line, std::initializer_list<FigureField> fields) {
  for (const FigureField& f : fields) AppendFigure(line, f.text, f.width);
  return line;
}

}  // namespace pw
