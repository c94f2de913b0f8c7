/*
 * Reduces UTF-32 text to the bytes a text field can keep; one predicate decides both the yes/no
 * check and the conversion, so a text that passes the check converts with refused at 0.
 */
#include "core/filetext.h"

#include <algorithm>

namespace pw {

bool FileTextHolds(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;  // control characters
  if (c == U'"') return false;                            // would end the field
  return c <= 0xFF;
}

bool FileTextHoldsAll(std::u32string_view text) { return std::all_of(text.begin(), text.end(), FileTextHolds); }

FileText ToFileText(std::u32string_view text) {
  FileText out;
  out.latin1.reserve(text.size());
  for (const char32_t c : text) {
    if (FileTextHolds(c))
      out.latin1 += static_cast<char>(static_cast<unsigned char>(c));
    else
      ++out.refused;
  }
  return out;
}

}  // namespace pw
