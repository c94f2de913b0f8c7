/*
 * Works out what the budget screen and the printed month budget show from the book's table. The
 * two slot lists, payments and deposits without empty codes, are the base for the lines, the
 * totals and the clearing of control codes, so these agree on which slots count. Cells are kept as
 * text and turned into amounts just for adding up. Functions given a month outside 1 to 12 leave
 * the table alone, which also guards the array index.
 */
#include "budget/budgetprep.h"

#include "core/amounts.h"
#include "output/figures.h"

namespace pw {

namespace {

bool ValidMonth(int m) { return m >= 1 && m <= 12; }

// The codes of an area's live slots, without the empty ones.
std::vector<int> CodeSlotsOf(const Book& b, CodeTable::SlotRange area) {
  std::vector<int> out;
  for (int s : area)
    if (!SlotCode(b, s).empty()) out.push_back(s);
  return out;
}

}  // namespace

std::vector<int> BudgetPaymentSlots(const Book& b) { return CodeSlotsOf(b, b.codeTab.PaymentSlots()); }
std::vector<int> BudgetDepositSlots(const Book& b) { return CodeSlotsOf(b, b.codeTab.DepositSlots()); }

void OpenBudgetMonth(Book& b, int month) {
  if (!ValidMonth(month)) return;
  for (const auto& slots : {BudgetPaymentSlots(b), BudgetDepositSlots(b)})
    for (int s : slots)
      if (b.codeTab.IsControl(s)) b.budget[static_cast<std::size_t>(month)][static_cast<std::size_t>(s)].clear();
}

// The colon is added before the length is tested, so a three-letter code "CAR" becomes "CAR "
// while a two-letter control code "AB" becomes "AB: ". A control code "FOOD" gives "FOOD:" and
// gets no blank.
std::string BudgetLine(const Book& b, int month, int slot) {
  std::string head = SlotCode(b, slot).substr(0, 4);
  if (b.codeTab.IsControl(slot)) head += ":";
  if (head.size() == 3) head += " ";
  return WithFigures(head, {{ValidMonth(month) ? BudgetCell(b, month, slot) : std::string(), 11}});
}

// Control codes are skipped here as well as emptied on opening, because months not opened may
// still hold rolled-up sums: subsidiaries of 100 and 50 plus their control's 150 would count as
// 300.
BudgetTotals MonthBudgetTotals(const Book& b, int month) {
  BudgetTotals t;
  if (!ValidMonth(month)) return t;
  for (int s : BudgetPaymentSlots(b))
    if (!b.codeTab.IsControl(s)) t.payments += AmountValue(BudgetCell(b, month, s));
  for (int s : BudgetDepositSlots(b))
    if (!b.codeTab.IsControl(s)) t.income += AmountValue(BudgetCell(b, month, s));
  t.balance = t.income - t.payments;
  return t;
}

// Later months are overwritten whatever they held, and an empty cell is copied too. From month 10
// the cell goes to months 11 and 12; month 10 itself is unchanged.
std::string CopyToLaterMonths(Book& b, int month, int slot) {
  if (!ValidMonth(month) || month >= 12 || slot < 1 || slot > kClassBaseSlot) return {};
  const std::string text = BudgetCell(b, month, slot);
  for (int m = month + 1; m <= 12; ++m) b.budget[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)] = text;
  return "$" + text + " copied to rest of months";
}

std::vector<std::string> MonthBudgetLines(const Book& b, int month) {
  std::vector<std::string> out;
  if (!ValidMonth(month)) return out;
  auto at13 = [](const std::string& left, const std::string& right) { return LeftAlign(left, 12) + right; };
  out.push_back("");
  out.push_back("  BUDGET - " + MonthName(month) + " " + b.curYy);
  auto section = [&](const std::vector<int>& slots) {
    for (int s : slots) {
      std::string left = "    ";
      if (b.codeTab.ControlSlot(s) > 0) left += " ";
      left += SlotCode(b, s);
      if (b.codeTab.IsControl(s)) left += ":";
      // The label takes 12 columns and the amount 8, so figures end in column 20, right under the
      // dashes that at13 starts in column 13.
      std::string line = WithFigures(LeftAlign(left, 12), {{BudgetCell(b, month, s), 8}});
      line.erase(line.find_last_not_of(' ') + 1);  // an empty cell leaves no blanks behind
      out.push_back(std::move(line));
    }
  };
  section(BudgetPaymentSlots(b));
  out.push_back("  Income:");
  section(BudgetDepositSlots(b));
  // Control codes are printed as lines above but left out of these totals, so the printed amounts
  // need not add up to them line by line.
  const BudgetTotals t = MonthBudgetTotals(b, month);
  out.push_back(at13("", "--------"));
  auto total = [](const std::string& label, Currency value) {
    return WithFigures(LeftAlign(label, 12), {{MoneyText(value), 8}});
  };
  out.push_back(total("  Income", t.income));
  out.push_back(total("  Payments", t.payments));
  out.push_back(at13("", "--------"));
  out.push_back(total("  Balance", t.balance));
  return out;
}

// The job is ended even when a bad month yields no lines.
bool PrintMonthBudget(const Book& b, int month, TextPrinter& printer) {
  for (const std::string& line : MonthBudgetLines(b, month)) printer.PrintLine(line);
  return printer.EndDoc();
}

}  // namespace pw
