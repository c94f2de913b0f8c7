#include "reports/analysissection.h"

namespace pw {

SlotFigures SectionSums(const Book& book, int first, int end, const std::function<SlotFigures(int)>& figures) {
  SlotFigures sums;
  for (int s = first; s < end; ++s) {
    if (book.codeTab.IsControl(s)) continue;
    const SlotFigures f = figures(s);
    sums.first += f.first;
    sums.second += f.second;
  }
  return sums;
}

void AnalysisSection::Walk() {
  int s = m_first;
  while (s < m_end) {
    const SlotFigures f = Figures(s);
    if (m_book.codeTab.IsControl(s) && m_group == 0) {
      if (f.first.RoundedUnitsHalfEven() != 0 || f.second.RoundedUnitsHalfEven() != 0) {
        m_group = s;  // listed by its total line when the group closes
        ++s;
        continue;
      }
    } else if (!IsSubsidiary(s) && m_group != 0) {
      Close();
      continue;  // the slot that closed the group is visited again
    }
    if (!f.first.IsZero() || !f.second.IsZero())
      ListCategory(s, std::string(m_group != 0 ? 7 : 5, ' ') + CatName(s), m_group != 0 && IsSubsidiary(s));
    ++s;
  }
  // A group whose subsidiaries run to the section's end closes here, so its
  // total is listed and it cannot leak into the next section.
  if (m_group != 0) Close();
}

void AnalysisSection::Close() {
  const int c = m_group;
  m_group = 0;
  CloseGroup(c, "     Total " + CatName(c).substr(0, 10));
}

}  // namespace pw
