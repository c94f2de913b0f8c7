#include "output/figures.h"

#include <algorithm>

namespace pw {

void AppendFigure(std::string& line, std::string_view text, std::size_t width) {
  // A figure that starts with a blank (the sign place of a plain number)
  // brings its own.
  const bool ownBlank = !text.empty() && text.front() == ' ';
  if (text.size() < width || (text.size() == width && (line.empty() || line.back() == ' ' || ownBlank))) {
    line.append(width - text.size(), ' ');
    line += text;
    return;
  }
  // Too long (or touching the text before it): the blanks before it make
  // room, all but one that keeps it apart from that text.
  const std::size_t overflow = text.size() - width;
  const std::size_t last = line.find_last_not_of(' ');
  const std::size_t blanks = last == std::string::npos ? line.size() : line.size() - last - 1;
  const bool apart = last == std::string::npos || ownBlank;  // nothing to keep apart from
  const std::size_t spare = apart ? blanks : (blanks > 0 ? blanks - 1 : 0);
  line.resize(line.size() - std::min(overflow, spare));
  if (!apart && line.back() != ' ') line += ' ';
  line += text;
}

std::string WithFigures(std::string line, std::initializer_list<FigureField> fields) {
  for (const FigureField& f : fields) AppendFigure(line, f.text, f.width);
  return line;
}

}  // namespace pw
