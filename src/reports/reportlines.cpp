/*
 * Reduces a report's body to its texts, leaving out line kinds and numbers.
 */
#include "reports/reportlines.h"

namespace pw {

std::vector<std::string> ScreenList(const ReportLines& lines) {
  std::vector<std::string> out;
  out.reserve(lines.body.size());
  for (const ReportLine& l : lines.body) out.push_back(l.text);
  return out;
}

}  // namespace pw
