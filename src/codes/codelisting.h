// The printed code listing of the category code editor: the year, then the
// payment and the deposit entries as the lists show them, without used marks.
#pragma once

#include <string>
#include <vector>

#include "codes/codelists.h"
#include "platform/textprinter.h"

namespace pw {

// The listing's lines, top to bottom.
std::vector<std::string> CodeListingLines(const std::string& curYy, const CodeLists& lists);

// Prints the lines in a fixed-pitch font and ends the job; false when the
// printer failed.
bool PrintCodeListing(TextPrinter& printer, const std::vector<std::string>& lines);

}  // namespace pw
