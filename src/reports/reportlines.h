// The lines of a report, built once from the Book and handed to a sink: the
// screen list (just the texts) or a printer sink that lays them out in pages.
// Each body line says what it is, so a printer sink knows where a page may
// break and how many lines a transaction needs.
#pragma once

#include <string>
#include <vector>

namespace pw {

enum class LineKind {
  BalanceForward,  // check register: the month's beginning balance
  Register,        // check register: one transaction
  Memo,            // check register: the memo under its transaction
  Category,        // analysis: one category (ordinary, control or subsidiary)
  GroupTotal,      // analysis: a control code's total line
  GroupDash,       // analysis: the dash line above a group total
  SectionDash,     // analysis: the dash line above a section total
  SectionTotal,    // analysis: "     Total Payments  " / "     Total Deposits  "
  Blank,           // analysis: the empty line before the deposits
  SectionHeading,  // analysis: "     Deposits:"
  SearchMatch,     // search: one transaction found
  MissingFile,     // search: "   File for mmyy not on disk"
  ClassCategory,   // classification: one category's line
};

struct ReportLine {
  LineKind kind = LineKind::Category;
  std::string text;
  int number = 0;  // the transaction number of a register line

  bool operator==(const ReportLine&) const = default;
};

struct ReportLines {
  std::string caption;               // the view's caption; "" keeps the view's own
  std::vector<std::string> heading;  // lines printed on the view above its list
  std::vector<ReportLine> body;      // the list, top to bottom
};

// What the view's list shows: the body texts in order.
std::vector<std::string> ScreenList(const ReportLines& lines);

}  // namespace pw
