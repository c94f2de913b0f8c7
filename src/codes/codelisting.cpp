/*
 * Turns the two code lists into plain text lines and sends such lines to a printer; the two steps
 * are separate, so the text can be had without printing.
 */
#include "codes/codelisting.h"

namespace pw {

std::vector<std::string> CodeListingLines(const std::string& curYy, const CodeLists& lists) {
  std::vector<std::string> lines;
  lines.push_back("");
  lines.push_back("  Codes for " + curYy);
  lines.push_back("");
  lines.push_back("  Payment Codes:");
  // A subsidiary entry keeps its own leading blank and so stands one column further in.
  for (const std::string& entry : lists.payments) lines.push_back("   " + WithoutUsedMark(entry));
  lines.push_back("");
  lines.push_back("  Income Codes:");
  for (const std::string& entry : lists.deposits) lines.push_back("   " + WithoutUsedMark(entry));
  return lines;
}

bool PrintCodeListing(TextPrinter& printer, const std::vector<std::string>& lines) {
  printer.SetFont("courier", 12);
  for (const std::string& line : lines) printer.PrintLine(line);
  return printer.EndDoc();
}

}  // namespace pw
