// The yearly budget printout on one page, in Times New Roman 8: one row per
// code with a budget cell in any month (control codes never), its twelve
// months, its year total and its share of its section's year total; then
// each section's monthly and yearly totals and the balance.
//
// Positions are print columns counted from 1 in the font's average character
// width. A piece either starts at its column or ends there (it then starts
// at column - length + 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/book.h"
#include "platform/textprinter.h"

namespace pw {

struct PrintPiece {
  int column = 1;  // the column of the first character
  std::string text;
  bool operator==(const PrintPiece&) const = default;
};
using PrintRow = std::vector<PrintPiece>;  // an empty row is an empty line

// A piece that ends in `lastColumn`.
PrintPiece EndingIn(int lastColumn, const std::string& text);

// The code's share of its section's year total: total / sectionTotal * 100
// + 0.5 rounded down, 0 when the section's total is zero.
std::int64_t YearSharePercent(Currency rowTotal, Currency sectionTotal);

// The page, row by row.
std::vector<PrintRow> YearBudgetRows(const Book& book);

// Prints the rows in Times New Roman 8, ends the job, and sets the font back
// to Courier New. What EndDoc returned.
bool PrintYearBudget(const std::vector<PrintRow>& rows, TextPrinter& printer);

// The rows as text, each piece at its column (for tests and for reading a
// printed page back).
std::vector<std::string> YearBudgetTexts(const std::vector<PrintRow>& rows);

}  // namespace pw
