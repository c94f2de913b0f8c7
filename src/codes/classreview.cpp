/*
 * Reads and clears the class part of the book's code table, which begins one slot above
 * kClassBaseSlot and ends with "end3". ReviewClassCodes asks first and hands over to
 * DeleteClassCodes on Yes; with another answer the book is left untouched.
 */
#include "codes/classreview.h"

#include <algorithm>

namespace pw {

std::vector<std::string> ClassCodeLines(const Book& book) {
  std::vector<std::string> lines;
  const int count = std::clamp<int>(book.classCount, 0, kMaxClasses);
  for (int k = 1; k <= count; ++k) lines.push_back(book.codeTab.code[kClassBaseSlot + k]);
  return lines;
}

void DeleteClassCodes(Book& book) {
  book.transDirty = true;
  // One slot more than the classes, to take in the old "end3": with 3 classes, base + 1 to base +
  // 4, but not beyond kLastSlot.
  const int last = std::min<int>(kClassBaseSlot + 1 + std::clamp<int>(book.classCount, 0, kMaxClasses), kLastSlot);
  for (int s = kClassBaseSlot + 1; s <= last; ++s) {
    book.codeTab.code[s].clear();
    book.codeTab.parent[s].clear();
  }
  book.classCount = 0;
  // Written after the loop, which has just cleared this slot.
  book.codeTab.code[kClassBaseSlot + 1] = "end3";
  book.ResetClassTotals();
}

bool ReviewClassCodes(Book& book, Prompter& prompter) {
  if (prompter.Ask(kDeleteClassCodesQuestion, Buttons::YesNo, Icon::Question) != Answer::Yes) return false;
  DeleteClassCodes(book);
  return true;
}

}  // namespace pw
