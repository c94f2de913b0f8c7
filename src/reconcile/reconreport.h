// The lines of the reconciliation: the report screen's figures, the printed
// page with the remarks and the listing of the outstanding checks, and the
// lines of the outstanding checks screen's list. Built once from the Book,
// then painted on the screen or handed to the text printer.
//
// Every amount of the figures ends in column 45, every amount of the printed
// listing in column 32. An amount too long for its field is never cut: it
// reaches further left, into the blanks before it.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "platform/printservice.h"
#include "platform/textprinter.h"
#include "reconcile/reconcile.h"

namespace pw {

// The caption of the report screen: "Bank Reconciliation - Jan 15, 97", or
// with the day first "Bank Reconciliation - 15 Jan 97".
std::string ReconCaption(const Book& book);

// The figures from the bank balance to the difference. `printed` spells
// "Bank balance" the way the paper does (the screen says "Bank Balance").
// The deposits not credited and the bank charges have a line only when
// they are not 0.
std::vector<std::string> ReconFigureLines(const Book& book, const ReconFigures& f, bool printed);

// The report screen: an empty line, then the figures.
std::vector<std::string> ReconScreenLines(const Book& book);

// The printed page, top to bottom: the title with the date, the bank and
// account, the figures, the remarks when there are any (each of their lines
// from column 6), and the listing of the marked checks with their total.
std::vector<std::string> ReconPrintLines(const Book& book, const std::string& remarks);

// Prints the page in "Courier New" 12 and ends the job; false when the
// printer failed.
bool PrintReconciliation(const std::vector<std::string>& lines, TextPrinter& printer);
// Builds the page and prints it as one job on the printer last chosen.
bool PrintReconciliationJob(const Book& book, const std::string& remarks, PrintService& printing);

// One line of the outstanding checks list: the check number in 7 columns,
// the amount text right-aligned in 10, 5 blanks, and "O" when marked.
std::string OutcheckLine(const std::string& checkNo, const std::string& amountText, bool marked);

// The heading and the two hint lines of the outstanding checks screen.
inline constexpr const char* kOutchecksHeading = "        Check#     Amount  Status";
inline constexpr const char* kOutchecksHint1 = "        Press O or spacebar if check is Outstanding";
inline constexpr const char* kOutchecksHint2 = "        Press again to remove status";

}  // namespace pw
