// The classification reports over classTotal (class, month, slot):
//  - by class within category (classReportType 1): a line per category with
//    a column per chosen class (at most 6) and a last column, the row
//    figure: the classes' sum ("Total") or, for one class, its year to date
//    ("YTD"); a month form and a year-to-date form;
//  - by class (classReportType 2): a line per chosen class with its income
//    (deposit slots 42-49), expense (payment slots 1-40) and net, for the
//    month and the year to date.
// Amounts are summed exactly; a class amount that rounds to 0 (from -0.50 to
// 0.50) shows as blanks and stays out of its column total, but inside the
// row figure.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "platform/printservice.h"
#include "core/prompt.h"
#include "platform/textprinter.h"
#include "reports/reportlines.h"

namespace pw {

inline constexpr int kMaxClassColumns = 6;
inline constexpr const char* kSixClassesMessage = "Select only 6 codes for each Class/Category report.";
inline constexpr const char* kNoClassesMessage = "No Class codes were selected.";
inline constexpr const char* kYtdQuestion = "Print Year-to-Date report?";
inline constexpr const char* kYtdPrintQuestion = "Print Year-to-Date report on printer?";

// The classes chosen on the Classrepcodes screen, always taken in class
// order.
class ClassChoice {
 public:
  explicit ClassChoice(int classCount);
  // Class k (1-based) was clicked to chosen or released. False when it must
  // be released again: a seventh class for the report by class within
  // category (the message has been shown).
  bool Click(int k, bool chosen, Integer reportType, Prompter& prompter);
  // OK: at least one class, and at most 6 for the first kind.
  bool CheckOk(Integer reportType, Prompter& prompter) const;
  std::vector<int> Chosen() const;
  int count() const;

 private:
  std::vector<bool> m_chosen;  // [k], k = 1..classCount
};

// The sum of classTotal(k, m, slot) over the months from..to.
Currency ClassAmount(const Book& book, int k, int slot, int fromMonth, int toMonth);

// Report by class within category. The heading is the screen's four lines.
ReportLines BuildClassByCategory(const Book& book, const std::vector<int>& classes, bool ytd);
// The seven lines of its printed heading.
std::vector<std::string> ClassByCategoryPrintHeading(const Book& book, const std::vector<int>& classes, bool ytd);
// Prints the heading and the lines (category, dash and totals lines after 2
// blanks); does not end the job.
void PrintClassByCategory(const Book& book, const std::vector<int>& classes, bool ytd, TextPrinter& printer);

// Report by class: seven heading lines, a line per class, the dash line and
// the total line. The same on the screen and on paper.
ReportLines BuildClassReport(const Book& book, const std::vector<int>& classes);
void PrintClassReport(const Book& book, const std::vector<int>& classes, TextPrinter& printer);

// Prints the report of kind classReportType as the printer jobs it takes:
// the month form of the first kind with more than one class is followed by
// the question "Print Year-to-Date report on printer?", Yes printing the
// year-to-date form as a second job. False when a job could not start or the
// printer failed.
bool PrintClassrepJobs(const Book& book, Prompter& prompter, PrintService& printing,
                       const std::vector<int>& classes, bool ytd);

}  // namespace pw
