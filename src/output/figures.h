// Figures in the fixed columns of a report line. A figure stands
// right-aligned in its field and ends in the field's last column. It is
// never cut, and never touches the text before it: a figure too long for
// its field takes blanks from the end of the line before it (keeping one
// blank between them), so that it still ends in its column; only where
// there are not enough blanks does it move right, one blank after that
// text, and the rest of the line moves with it. A figure that fits leaves
// the line exactly as a plain right-aligned field would.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

void AppendFigure(std::string& line, std::string_view text, std::size_t width);

struct FigureField {
  std::string_view text;
  std::size_t width;
};

// `line` followed by each field in turn, appended as by AppendFigure.
std::string WithFigures(std::string line, std::initializer_list<FigureField> fields);

}  // namespace pw
