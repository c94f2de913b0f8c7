#include "budget/budgetanal.h"

#include <algorithm>
#include <limits>

#include "core/amounts.h"
#include "core/widemath.h"
#include "reports/pmtanal.h"

namespace pw {

namespace {

const std::string& Code(const Book& b, int s) { return b.codeTab.code[static_cast<std::size_t>(s)]; }
const std::string& CatName(const Book& b, int s) { return b.codeTab.name[static_cast<std::size_t>(s)]; }
bool IsSubsidiary(const Book& b, int s) { return b.codeTab.ControlSlot(s) > 0; }

// The first slot at or after `first` that holds the section's end marker
// (or one past `last`).
int SectionEnd(const Book& b, int first, int last, const char* marker) {
  int s = first;
  while (s <= last && Code(b, s) != marker) ++s;
  return s;
}

struct Totals {
  Currency budget;
  Currency actual;
};

// One section: category lines, groups, the dash line and the total line.
class SectionWalk {
 public:
  SectionWalk(const Book& book, MonthRange months, ReportLines& out, int first, int end)
      : m_book(book), m_months(months), m_out(out), m_first(first), m_end(end) {
    for (int s = first; s < end; ++s) {
      if (book.codeTab.IsControl(s)) continue;
      m_totals.budget += BudgetAmount(book, s, months);
      m_totals.actual += ActualAmount(book, s, months);
    }
  }

  Totals Run(const char* totalLabel) {
    int s = m_first;
    while (s < m_end) {
      if (m_book.codeTab.IsControl(s) && m_group == 0) {
        if (Budget(s).RoundedUnitsHalfEven() != 0 || Actual(s).RoundedUnitsHalfEven() != 0) {
          m_group = s;  // listed by its total line when the group closes
          ++s;
          continue;
        }
      } else if (!IsSubsidiary(m_book, s) && m_group != 0) {
        CloseGroup();
        continue;  // the slot that closed the group is visited again
      }
      if (!Budget(s).IsZero() || !Actual(s).IsZero()) ListCategory(s);
      ++s;
    }
    // A group whose subsidiaries run to the section's end closes here, so
    // its total is listed and it cannot leak into the next section.
    if (m_group != 0) CloseGroup();
    m_out.body.push_back({LineKind::SectionDash, kBudgetSectionDashLine, 0});
    m_out.body.push_back({LineKind::SectionTotal, TotalLine(totalLabel, m_totals.budget, m_totals.actual), 0});
    return m_totals;
  }

  static std::string TotalLine(const std::string& label, Currency budget, Currency actual) {
    return label + RightAlign(MoneyText(budget), 9) + RightAlign(MoneyText(actual), 14) +
           RightAlign(MoneyText(actual - budget), 14);
  }

 private:
  Currency Budget(int s) const { return BudgetAmount(m_book, s, m_months); }
  Currency Actual(int s) const { return ActualAmount(m_book, s, m_months); }

  void ListCategory(int s) {
    const std::int64_t budgetPct = SharePercent(Budget(s), m_totals.budget);
    const std::int64_t actualPct = ActualSharePercent(Actual(s), m_totals.actual);
    // Only an open group collects its subsidiaries' percentages; a
    // subsidiary of a control code that opened no group is a line of its own.
    if (m_group != 0 && IsSubsidiary(m_book, s)) {
      m_groupBudgetPct += budgetPct;
      m_groupActualPct += actualPct;
    }
    const std::string label = std::string(m_group != 0 ? 7 : 5, ' ') + CatName(m_book, s);
    m_out.body.push_back({LineKind::Category, BudgetanalLine(label, Budget(s), budgetPct, Actual(s), actualPct), 0});
  }

  void CloseGroup() {
    const int c = m_group;
    m_out.body.push_back({LineKind::GroupDash, kBudgetGroupDashLine, 0});
    const std::string label = "     Total " + CatName(m_book, c).substr(0, 10);
    m_out.body.push_back(
        {LineKind::GroupTotal, BudgetanalLine(label, Budget(c), m_groupBudgetPct, Actual(c), m_groupActualPct), 0});
    m_groupBudgetPct = 0;
    m_groupActualPct = 0;
    m_group = 0;
  }

  const Book& m_book;
  MonthRange m_months;
  ReportLines& m_out;
  int m_first;
  int m_end;
  Totals m_totals;
  int m_group = 0;  // the open group's control slot, 0 for none
  std::int64_t m_groupBudgetPct = 0;
  std::int64_t m_groupActualPct = 0;
};

std::string Title(const Book& b, BudgetanalKind kind) {
  return "     BUDGET ANALYSIS - " + b.curMonthName + " " + b.curYy +
         (kind == BudgetanalKind::YearToDate ? " - Year to Date" : "");
}

void PrintHeader(const ReportLines& lines, TextPrinter& printer) {
  printer.PrintLine();
  printer.PrintLine();
  for (const std::string& h : lines.heading) printer.PrintLine(h);
  printer.PrintLine(kBudgetanalPrintRule);
}

bool PrintJob(const Book& book, BudgetanalKind kind, PrintService& printing) {
  const ReportLines lines = BuildBudgetanal(book, kind);
  auto job = printing.StartJob(kind == BudgetanalKind::YearToDate ? "Budget Analysis - Year to Date" : "Budget Analysis");
  if (!job) return false;
  return PrintBudgetanal(lines, *job);
}

}  // namespace

MonthRange BudgetanalMonths(const Book& b, BudgetanalKind kind) {
  const int last = std::clamp(static_cast<int>(b.curMonth), 0, 12);
  if (last == 0) return {};
  if (kind == BudgetanalKind::Monthly) return {last, last};
  return {std::clamp(last - b.monthSeq + 1, 1, last), last};
}

Currency BudgetAmount(const Book& b, int slot, MonthRange months) {
  Currency sum;
  if (slot < 1 || slot > kClassBaseSlot) return sum;
  for (int m = months.first; m <= months.last; ++m)
    sum += AmountValue(b.budget[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)]);
  return sum;
}

Currency ActualAmount(const Book& b, int slot, MonthRange months) {
  Currency sum;
  if (slot < 1 || slot > kClassBaseSlot) return sum;
  for (int m = months.first; m <= months.last; ++m)
    sum += b.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)];
  return sum;
}

std::int64_t ActualSharePercent(Currency amount, Currency total) {
  if (total.IsZero()) return 0;
  Wide a = amount.raw();
  Wide t = total.raw();
  if (t < 0) {
    a = -a;
    t = -t;
  }
  // The share in ten-thousandths, then floor(share * 100 + 0.5).
  const Wide share = DivHalfEven(a * 10000, t);
  return ClampToInt64(FloorDiv(share + 50, 100));
}

std::string BudgetanalLine(const std::string& label, Currency budget, std::int64_t budgetPct, Currency actual,
                           std::int64_t actualPct) {
  return LeftAlign(label, 21) + RightAlign(MoneyText(budget), 9) + RightAlign(StrForm(budgetPct), 4) +
         RightAlign(MoneyText(actual), 10) + RightAlign(StrForm(actualPct), 4) +
         RightAlign(MoneyText(actual - budget), 10);
}

ReportLines BuildBudgetanal(const Book& b, BudgetanalKind kind) {
  ReportLines out;
  out.heading = {Title(b, kind), "     " + b.acctName, "", kBudgetanalColumnHeading};
  const MonthRange months = BudgetanalMonths(b, kind);
  const Totals pay = SectionWalk(b, months, out, kFirstPaymentSlot,
                                 SectionEnd(b, kFirstPaymentSlot, kLastPaymentSlot, "end"))
                         .Run("     Total Payments  ");
  out.body.push_back({LineKind::Blank, "", 0});
  out.body.push_back({LineKind::SectionHeading, "     Income:", 0});
  const Totals inc = SectionWalk(b, months, out, kFirstDepositSlot,
                                 SectionEnd(b, kFirstDepositSlot, kLastDepositSlot, "end2"))
                         .Run("     Total Income    ");
  out.body.push_back({LineKind::SectionDash, kBudgetSectionDashLine, 0});
  const Currency budgetBal = inc.budget - pay.budget;
  const Currency actualBal = inc.actual - pay.actual;
  out.body.push_back({LineKind::SectionTotal, "     Balance         " + RightAlign(MoneyText(budgetBal), 9) +
                                                  RightAlign(MoneyText(actualBal), 14) +
                                                  RightAlign(MoneyText(actualBal - budgetBal), 14),
                      0});
  return out;
}

bool PrintBudgetanal(const ReportLines& lines, TextPrinter& printer) {
  printer.SetFont("courier", 12);
  PrintHeader(lines, printer);
  int linesLeft = kBudgetanalPageLines;
  for (std::size_t i = 0; i < lines.body.size(); ++i) {
    const ReportLine& line = lines.body[i];
    printer.PrintLine(line.text);
    --linesLeft;
    const bool mayBreak = line.kind == LineKind::Category || line.kind == LineKind::GroupTotal;
    if (mayBreak && linesLeft <= 7 && i + 1 < lines.body.size()) {
      printer.NewPage();
      PrintHeader(lines, printer);
      linesLeft = kBudgetanalPageLines;
    }
  }
  return printer.EndDoc();
}

bool PrintBudgetanalJobs(const Book& book, BudgetanalKind kind, PrintService& printing, Prompter& prompter) {
  if (!PrintJob(book, kind, printing)) return false;
  bool printed = true;
  if (kind == BudgetanalKind::Monthly &&
      prompter.Ask("Print Year-to-Date budget report on printer?", Buttons::YesNo, Icon::Question) == Answer::Yes)
    printed = PrintJob(book, BudgetanalKind::YearToDate, printing) && printed;
  return printed;
}

}  // namespace pw
