/*
 * Applies the header's one-byte fold to whole strings, one byte for one.
 */
#include "core/textfold.h"

namespace pw {

std::string FoldLatin1(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldLatin1(c);
  return out;
}

bool EqualsFolded(std::string_view folded, std::string_view text) {
  // Folding keeps the length, so sizes must match; this also keeps folded[i] in range.
  if (folded.size() != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (FoldLatin1(text[i]) != folded[i]) return false;
  return true;
}

}  // namespace pw
