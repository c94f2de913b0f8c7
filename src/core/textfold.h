// Case folding of the data files' text, which is Latin-1: the ASCII letters
// and the Latin-1 capitals (U+00C0..U+00DE, except the multiplication sign
// U+00D7) fold to their small letters; every other byte stays as it is.
// Codes, classes and payees are compared this way wherever the user types
// them, so "Été" and "été" are one class at the entry screen and in a search.
#pragma once

#include <string>
#include <string_view>

namespace pw {

constexpr char FoldLatin1(char c) {
  const auto u = static_cast<unsigned char>(c);
  const bool capital = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
  return capital ? static_cast<char>(u + 0x20) : c;
}

std::string FoldLatin1(std::string_view text);

// Equal when folded alike; `folded` is already folded.
bool EqualsFolded(std::string_view folded, std::string_view text);

}  // namespace pw
