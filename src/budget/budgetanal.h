// The budget analysis: for every payment category and then every deposit
// category with a budget or an actual amount, the budget and its share of
// the section's budget total, the actual amount and its share of the
// section's actual total, and actual minus budget; then the section totals
// and the balance income minus payments. The monthly kind covers the open
// month; the year-to-date kind the months kept this year through the open
// one (curMonth - monthSeq + 1 .. curMonth). Subsidiary codes are listed
// indented under their control code and closed by its total line; control
// codes never enter the section totals.
#pragma once

#include <cstdint>
#include <string>

#include "core/book.h"
#include "core/currency.h"
#include "platform/printservice.h"
#include "core/prompt.h"
#include "platform/textprinter.h"
#include "reports/reportlines.h"

namespace pw {

enum class BudgetanalKind { Monthly = 0, YearToDate = 2 };

inline constexpr const char* kBudgetanalColumnHeading = "     CATEGORY           BUDGET   %    ACTUAL   %      DIFF";
inline constexpr const char* kBudgetanalPrintRule = "     ---------------- --------  --  --------  --   -------";
inline constexpr const char* kBudgetGroupDashLine = "                      --------  --  --------  --   -------";
inline constexpr const char* kBudgetSectionDashLine = "                      --------      --------       -------";
// A printed page: body lines after its header; a category or total line
// that leaves 7 or fewer ends the page.
inline constexpr int kBudgetanalPageLines = 56;

// The months the kind covers, first..last (first at least 1).
struct MonthRange {
  int first = 0;
  int last = -1;
};
MonthRange BudgetanalMonths(const Book& book, BudgetanalKind kind);

// Budget and actual amount of a slot over the months.
Currency BudgetAmount(const Book& book, int slot, MonthRange months);
Currency ActualAmount(const Book& book, int slot, MonthRange months);

// The actual percentage: the share rounded to four decimals (halves to
// even), times 100, plus 0.5, rounded down; 0 when the total is zero.
std::int64_t ActualSharePercent(Currency amount, Currency total);

// The 58-character line: label (21), budget (9), its percentage (4), actual
// (10), its percentage (4), actual - budget (10).
std::string BudgetanalLine(const std::string& label, Currency budget, std::int64_t budgetPct, Currency actual,
                           std::int64_t actualPct);

// The heading (title, account, empty line, column heading) and the body.
ReportLines BuildBudgetanal(const Book& book, BudgetanalKind kind);

// Prints the report in pages (font "courier" 12, seven-line page header) and
// ends the job; what EndDoc returned.
bool PrintBudgetanal(const ReportLines& lines, TextPrinter& printer);

// The printer's run from the monthly kind or from the year to date: the
// report as one job; after the monthly one "Print Year-to-Date budget report
// on printer?" and on Yes the year to date as a second job. False when a job
// could not start or failed.
bool PrintBudgetanalJobs(const Book& book, BudgetanalKind kind, PrintService& printing, Prompter& prompter);

}  // namespace pw
