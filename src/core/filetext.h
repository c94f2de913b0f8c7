// Which characters a text of the data files can hold. The files are
// Latin-1, a byte a character; a text field runs from its double quote to
// the next one or to the line end, so neither a double quote nor CR or LF
// can be kept in one (LineWriter refuses such a text). Control characters
// (C0, DEL and C1) are refused too: no screen shows them and the reports'
// columns would not line up. Everything else of Latin-1 is kept as typed:
// blanks, commas, the letters with accents, "£".
#pragma once

#include <string>
#include <string_view>

namespace pw {

// True when a data file can keep the character with this code point.
bool FileTextHolds(char32_t c);

// True when a data file can keep every character of `text`.
bool FileTextHoldsAll(std::u32string_view text);

// What a text typed or pasted becomes in a file: the Latin-1 bytes of the
// characters a file can hold, and how many characters it could not.
struct FileText {
  std::string latin1;
  std::size_t refused = 0;
};
FileText ToFileText(std::u32string_view text);

}  // namespace pw
