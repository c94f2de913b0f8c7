// The code list that F1 in the code field prints over the entry screen:
// the payment codes in two columns at the left (a control code with a ":"),
// the deposit codes in two columns at the right, and the class codes below
// them when there are any. Places are in the screen's character cells.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"

namespace pw {

struct CodeListLine {
  int cellX = 0;  // the character cell column
  int cellY = 0;  // the cell row its block starts at
  int line = 0;   // the text line within the block, one font height each
  std::string text;
};

std::vector<CodeListLine> CodeListLines(const Book& book);

}  // namespace pw
