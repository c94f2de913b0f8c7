// The rules of the budget screen without its widgets: which slots it lists
// and how each line reads, the month's totals, the copy of a cell to the
// rest of the year, and the printed month budget.
//
// A control code has no amount of its own on the screen: its cell of the
// month shown is emptied when the month opens and filled again by the
// roll-up of the save, so the totals never count its subsidiaries twice.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "core/currency.h"
#include "platform/textprinter.h"

namespace pw {

// The code of slot s, and the budget's text of month m for slot s.
inline const std::string& SlotCode(const Book& b, int s) { return b.codeTab.code[static_cast<std::size_t>(s)]; }
inline const std::string& BudgetCell(const Book& b, int m, int s) {
  return b.budget[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)];
}

// The slots listed, in order: payment codes from 1 up to "end", deposit
// codes from 42 up to "end2"; empty codes are skipped.
std::vector<int> BudgetPaymentSlots(const Book& book);
std::vector<int> BudgetDepositSlots(const Book& book);

// Opening month m on the screen: every control code's cell of m is emptied.
void OpenBudgetMonth(Book& book, int month);

// The list line of a slot: the code's first 4 characters, ":" after a
// control code, a blank after a 3-character head, then the month's cell
// right-aligned in 11.
std::string BudgetLine(const Book& book, int month, int slot);

struct BudgetTotals {
  Currency income;
  Currency payments;
  Currency balance;  // income - payments
};
// The month's totals over the listed slots, control codes left out.
BudgetTotals MonthBudgetTotals(const Book& book, int month);

// Alt+C: the month's stored cell of the slot goes to every later month of
// the year. Returns the message printed on the screen, or "" in December.
std::string CopyToLaterMonths(Book& book, int month, int slot);

// The printed month budget, line by line (a fixed-pitch font lines it up).
std::vector<std::string> MonthBudgetLines(const Book& book, int month);
// Prints those lines and ends the job; what EndDoc returned.
bool PrintMonthBudget(const Book& book, int month, TextPrinter& printer);

}  // namespace pw
