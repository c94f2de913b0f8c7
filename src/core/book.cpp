/*
 * Lookups over the code table and the open month's rows, and the Book methods that reset or derive
 * fields which belong together. Slots, months and rows count from 1, which leaves 0 free to mean
 * not found or none.
 */
#include "core/book.h"

#include <algorithm>
#include <cstdlib>

namespace pw {

int CodeTable::Find(const std::string& text, int from, int to) const {
  for (int s = from; s <= to; ++s)
    if (code[s] == text) return s;
  return 0;
}

// For the payment area, a marker at slot 24 gives slots 1..23, one at slot 1 an empty range, and a
// missing marker all 40 slots.
CodeTable::SlotRange CodeTable::LiveSlots(int first, int last, const char* marker) const {
  int s = first;
  while (s <= last && code[static_cast<std::size_t>(s)] != marker) ++s;
  return SlotRange{first, s};
}

int CodeTable::ControlSlot(int s) const {
  const std::string& mark = parent[s];
  if (mark.empty() || mark == "C") return 0;
  return std::atoi(mark.c_str());
}

std::span<const Transaction> MonthRows(const Book& book) {
  if (book.tr.empty()) return {};
  // An empty table has already returned, so size() - 1 cannot wrap. The span points into book.tr
  // and is invalid once the table is reassigned.
  const std::size_t rows = std::clamp<std::size_t>(static_cast<std::size_t>(std::max<int>(book.trCount, 0)), 0,
                                                   book.tr.size() - 1);
  return std::span<const Transaction>(book.tr).subspan(1, rows);
}

bool CategoryTotalsUsed(const Book& book, int s, int lastMonth) {
  if (s < 1 || s > kLastDepositSlot) return false;
  // A lastMonth of 0 looks at no month and gives false.
  const int last = std::clamp(lastMonth, 0, 12);
  for (int m = 1; m <= last; ++m)
    if (!book.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)].IsZero()) return true;
  return false;
}

std::string MonthName(int month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

void Book::SetMonthName() {
  if (curMonth >= 1 && curMonth <= 12) curMonthName = MonthName(curMonth);
}

void Book::SetCurMmyy(const std::string& mmyy) {
  curMmyy = mmyy;
  curYy = mmyy.size() >= 2 ? mmyy.substr(mmyy.size() - 2) : mmyy;
  curMonth = static_cast<Integer>(std::atoi(mmyy.substr(0, 2).c_str()));
  SetMonthName();
}

void Book::ResetTransactions(int capacity) {
  tr.assign(static_cast<std::size_t>(capacity) + 1, Transaction{});
  trCap = static_cast<Integer>(capacity);
  trCount = 0;
}

// classCount must be set before this call, and totals held until now are lost.
void Book::ResetClassTotals() {
  classTotal.assign(static_cast<std::size_t>(classCount) + 1, MonthSlotTotals{});
}

}  // namespace pw
