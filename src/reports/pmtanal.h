// The payment/deposit analysis: for every payment category and then every
// deposit category with an amount this year, the open month's amount and its
// share of the month's section total, the year-to-date amount and its share,
// and the monthly average (year to date divided by monthSeq). Subsidiary
// codes are listed indented under their control code and closed by the
// control code's total line. Control codes never enter the section totals.
//
// Run with menuCmd 4 or 5 the same computation only fills chartPct with the
// payment slots' monthly or year-to-date percentages for the bar charts.
#pragma once

#include <cstdint>
#include <string>

#include "core/book.h"
#include "core/currency.h"
#include "platform/printservice.h"
#include "platform/textprinter.h"
#include "reports/reportlines.h"

namespace pw {

inline constexpr int kAnalysisLineWidth = 58;
// A printed page holds this many body lines; a category or total line starts
// a new page when fewer than 6 are left.
inline constexpr int kAnalysisPageLines = 54;

inline constexpr const char* kAnalysisColumnHeading = "     CATEGORY           AMOUNT   %   TO DATE   %   AVERAGE";
inline constexpr const char* kAnalysisPrintRule = "     ---------------- ------------  ------------  --------";
inline constexpr const char* kGroupDashLine = "                      ------------  ------------  --------";
inline constexpr const char* kSectionDashLine = "                      --------      --------      --------";

// catTotal of the open month for the slot.
Currency MonthAmount(const Book& book, int slot);
// catTotal summed over months 1..curMonth for the slot.
Currency YtdAmount(const Book& book, int slot);
// amount / total * 100 + 0.5, rounded down; 0 when the total is zero. Exact
// (wide integers), so 12.5 gives 13 and -12.5 gives -12.
std::int64_t SharePercent(Currency amount, Currency total);
// ytd / monthSeq rounded to cents: times 100, plus 0.5, rounded down. A
// monthSeq below 1 counts as 1.
Currency MonthlyAverage(Currency ytd, int monthSeq);
// The 58-character line: label (cut or padded to 21), month amount (9),
// month percentage (4), year to date (10), its percentage (4), average (10).
std::string AnalysisLine(const std::string& label, Currency month, std::int64_t monthPct, Currency ytd,
                         std::int64_t ytdPct, Currency average);

// Whether menuCmd asks for chart percentages instead of the report.
inline bool IsChartMode(const Book& book) {
  return book.menuCmd == kMenuMonthGraphics || book.menuCmd == kMenuYearGraphics;
}

// Clears chartPct, then: in chart mode fills chartPct and returns no lines;
// otherwise returns the heading (five lines) and the body of the report.
ReportLines BuildPmtanal(Book& book);

// Prints the report in pages (font "courier" 12, eight-line page header) and
// ends the job. Returns what EndDoc returned.
bool PrintPmtanal(const ReportLines& lines, TextPrinter& printer);

// Builds the report and prints it as one job of the printer last chosen;
// prints nothing in chart mode. False when the job could not start or failed.
bool PrintPmtanalJob(Book& book, PrintService& printing);

}  // namespace pw
