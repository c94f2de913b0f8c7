// The walk both analysis reports (the payment/deposit analysis and the
// budget analysis) make over one section of the code table, slots
// first..end-1. Each slot has two figures (the month and the year to date;
// the budget and the actual amount). A control code with a figure that
// rounds to a whole unit opens a group; the first slot that is not one of
// its subsidiaries, or the section's end, closes it, and the group is listed
// by its total line. Every other slot with a figure that is not zero is a
// category line, indented within an open group. Control codes never enter
// the section's sums.
#pragma once

#include <functional>
#include <string>

#include "core/book.h"
#include "core/currency.h"

namespace pw {

struct SlotFigures {
  Currency first;
  Currency second;
};

// The sums of the figures over slots first..end-1, control codes left out.
SlotFigures SectionSums(const Book& book, int first, int end, const std::function<SlotFigures(int)>& figures);

class AnalysisSection {
 public:
  virtual ~AnalysisSection() = default;

 protected:
  AnalysisSection(const Book& book, int first, int end) : m_book(book), m_first(first), m_end(end) {}

  // Lists the section: ListCategory and CloseGroup in report order.
  void Walk();

  virtual SlotFigures Figures(int slot) const = 0;
  // A category line. `label` is the name indented (7 within an open group,
  // 5 outside one); `inGroup` is true for a subsidiary of the open group,
  // whose figures go into the group's total line. Only an open group
  // collects: a subsidiary of a control code that opened no group is a line
  // of its own.
  virtual void ListCategory(int slot, const std::string& label, bool inGroup) = 0;
  // The open group of control slot `control` closes; `label` is its total
  // line's label ("     Total " and the name cut to 10).
  virtual void CloseGroup(int control, const std::string& label) = 0;

  const std::string& CatName(int slot) const { return m_book.codeTab.name[static_cast<std::size_t>(slot)]; }
  bool IsSubsidiary(int slot) const { return m_book.codeTab.ControlSlot(slot) > 0; }

  const Book& m_book;
  const int m_first;
  const int m_end;

 private:
  void Close();

  int m_group = 0;  // the open group's control slot, 0 for none
};

}  // namespace pw
