#include "budget/budgetprint.h"

#include <array>

#include "budget/budgetprep.h"
#include "core/amounts.h"
#include "reports/pmtanal.h"

namespace pw {

namespace {

int MonthEnd(int m) { return 10 + 12 * m; }  // money of month m ends here
constexpr int kTotalEnd = 166;
constexpr int kPercentEnd = 173;

PrintRow DashLine() {
  PrintRow row;
  for (int k = 1; k <= 13; ++k) row.push_back({3 + 12 * k, "-----------"});
  return row;
}

// One section: its rows, the dash line and its total line. Returns the
// section's month totals (index 1..12) and year total (index 0).
std::array<Currency, 13> Section(const Book& b, CodeTable::SlotRange live, const char* label,
                                 std::vector<PrintRow>& rows) {
  std::vector<int> slots;
  for (int s : live) {
    if (SlotCode(b, s).empty() || b.codeTab.IsControl(s)) continue;
    slots.push_back(s);
  }
  std::array<Currency, 13> totals{};
  for (int s : slots)
    for (int m = 1; m <= 12; ++m) {
      const Currency v = AmountValue(BudgetCell(b, m, s));
      totals[static_cast<std::size_t>(m)] += v;
      totals[0] += v;
    }
  for (int s : slots) {
    bool any = false;
    for (int m = 1; m <= 12; ++m) any = any || !BudgetCell(b, m, s).empty();
    if (!any) continue;
    PrintRow row{{6, SlotCode(b, s)}};
    Currency rowTotal;
    for (int m = 1; m <= 12; ++m) {
      const Currency v = AmountValue(BudgetCell(b, m, s));
      rowTotal += v;
      row.push_back(EndingIn(MonthEnd(m), MoneyText(v)));
    }
    row.push_back(EndingIn(kTotalEnd, MoneyText(rowTotal)));
    row.push_back(EndingIn(kPercentEnd + 1, StrForm(YearSharePercent(rowTotal, totals[0])) + " "));
    rows.push_back(std::move(row));
  }
  rows.push_back(DashLine());
  PrintRow total{{1, label}};
  for (int m = 1; m <= 12; ++m) total.push_back(EndingIn(MonthEnd(m), MoneyText(totals[static_cast<std::size_t>(m)])));
  total.push_back(EndingIn(kTotalEnd, MoneyText(totals[0])));
  rows.push_back(std::move(total));
  return totals;
}

// A figure too long for its place would start where the one before it is
// still printing (and the printer would take the rest of the row to a new
// line): it moves right, one blank after the one before, and so does each
// piece after it that it then reaches. A row whose figures fit is left as
// it is.
void KeepApart(PrintRow& row) {
  for (std::size_t i = 1; i < row.size(); ++i) {
    const int after = row[i - 1].column + static_cast<int>(row[i - 1].text.size());
    const int shift = after + 1 - row[i].column;
    if (shift > 0) row[i].column += shift;
  }
}

}  // namespace

PrintPiece EndingIn(int lastColumn, const std::string& text) {
  return {lastColumn - static_cast<int>(text.size()) + 1, text};
}

std::int64_t YearSharePercent(Currency rowTotal, Currency sectionTotal) { return SharePercent(rowTotal, sectionTotal); }

std::vector<PrintRow> YearBudgetRows(const Book& b) {
  std::vector<PrintRow> rows;
  rows.push_back({});
  rows.push_back({});
  rows.push_back({{3, "BUDGET - " + b.curYy}});
  rows.push_back({{3, b.acctName}});
  rows.push_back({});
  PrintRow months;
  for (int m = 1; m <= 12; ++m) months.push_back({6 + 12 * m, MonthName(m)});
  months.push_back({161, "Total"});
  months.push_back({172, "%"});
  rows.push_back(std::move(months));
  PrintRow dashes = DashLine();
  dashes.push_back({172, "--"});
  rows.push_back(std::move(dashes));

  const auto pay = Section(b, b.codeTab.PaymentSlots(), " Payments ", rows);
  rows.push_back({});
  const auto inc = Section(b, b.codeTab.DepositSlots(), " Income   ", rows);

  rows.push_back(DashLine());
  PrintRow balance{{1, " Balance  "}};
  for (int m = 1; m <= 12; ++m)
    balance.push_back(EndingIn(MonthEnd(m), MoneyText(inc[static_cast<std::size_t>(m)] - pay[static_cast<std::size_t>(m)])));
  balance.push_back(EndingIn(kTotalEnd, MoneyText(inc[0] - pay[0])));
  rows.push_back(std::move(balance));
  for (PrintRow& row : rows) KeepApart(row);
  return rows;
}

bool PrintYearBudget(const std::vector<PrintRow>& rows, TextPrinter& printer) {
  printer.SetFont("Times New Roman", 8);
  for (const PrintRow& row : rows) {
    for (const PrintPiece& p : row) {
      printer.Column(p.column);
      printer.Print(p.text);
    }
    printer.EndLine();
  }
  const bool ended = printer.EndDoc();
  printer.SetFont("Courier New", 8);
  return ended;
}

std::vector<std::string> YearBudgetTexts(const std::vector<PrintRow>& rows) {
  std::vector<std::string> out;
  for (const PrintRow& row : rows) {
    std::string line;
    for (const PrintPiece& p : row) {
      const std::size_t at = p.column > 1 ? static_cast<std::size_t>(p.column - 1) : 0;
      if (line.size() < at + p.text.size()) line.resize(at + p.text.size(), ' ');
      line.replace(at, p.text.size(), p.text);
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace pw
