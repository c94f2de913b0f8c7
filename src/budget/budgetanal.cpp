/*
 * Compares budgeted with actual amounts per category, for one month or the year to date, and
 * prints the result. A print request builds the whole report as a list of typed lines first, and
 * only then starts a print job and breaks the lines into pages by their type. The payment and
 * income sections are each walked by the same class, which adds its lines to the shared report and
 * hands back its totals for the closing balance. One month range, worked out once per report,
 * governs all its sums.
 */
#include "budget/budgetanal.h"

#include <algorithm>
#include <limits>

#include "core/amounts.h"
#include "output/figures.h"
#include "core/widemath.h"
#include "reports/analysissection.h"
#include "reports/pmtanal.h"

namespace pw {

namespace {


// One section: category lines, groups, the dash line and the total line.
// The figures are the budget (first) and the actual amount (second).
class SectionWalk : public AnalysisSection {
 public:
  SectionWalk(const Book& book, MonthRange months, ReportLines& out, int first, int end)
      : AnalysisSection(book, first, end), m_months(months), m_out(out) {
    // The totals must exist before the walk starts, because each category line shows its share of
    // them. The months are already set by the initializer list, which Figures needs here.
    m_totals = SectionSums(book, first, end, [this](int s) { return Figures(s); });
  }

  // Call once per object: a second call would append the section again. The totals are returned so
  // that the caller can work out the balance.
  SlotFigures Run(const char* totalLabel) {
    Walk();
    m_out.body.push_back({LineKind::SectionDash, kBudgetSectionDashLine, 0});
    m_out.body.push_back({LineKind::SectionTotal, TotalLine(totalLabel, m_totals.first, m_totals.second), 0});
    return m_totals;
  }

  // The difference is actual less budget, so 120 spent against 100 budgeted shows 20. Each width
  // of 14 is the 4 of a percentage plus the 10 of an amount in BudgetanalLine, which keeps totals
  // under their columns; callers pass labels already padded to 21 characters.
  static std::string TotalLine(const std::string& label, Currency budget, Currency actual) {
    return WithFigures(label, {{MoneyText(budget), 9}, {MoneyText(actual), 14}, {MoneyText(actual - budget), 14}});
  }

 private:
  Currency Budget(int s) const { return BudgetAmount(m_book, s, m_months); }
  Currency Actual(int s) const { return ActualAmount(m_book, s, m_months); }
  SlotFigures Figures(int s) const override { return {Budget(s), Actual(s)}; }

  void ListCategory(int s, const std::string& label, bool inGroup) override {
    const std::int64_t budgetPct = SharePercent(Budget(s), m_totals.first);
    const std::int64_t actualPct = ActualSharePercent(Actual(s), m_totals.second);
    // A group's percentage is the sum of its members' rounded ones, so it agrees with the lines
    // above it: two actual shares of 10.5% show as 11 each and total 22, not 21.
    if (inGroup) {
      m_groupBudgetPct += budgetPct;
      m_groupActualPct += actualPct;
    }
    m_out.body.push_back({LineKind::Category, BudgetanalLine(label, Budget(s), budgetPct, Actual(s), actualPct), 0});
  }

  void CloseGroup(int c, const std::string& label) override {
    m_out.body.push_back({LineKind::GroupDash, kBudgetGroupDashLine, 0});
    m_out.body.push_back(
        {LineKind::GroupTotal, BudgetanalLine(label, Budget(c), m_groupBudgetPct, Actual(c), m_groupActualPct), 0});
    // Cleared here so the next group does not start with this one's percentages. The amounts need
    // no clearing, as they are read from the control code's own slot.
    m_groupBudgetPct = 0;
    m_groupActualPct = 0;
  }

  MonthRange m_months;
  ReportLines& m_out;
  SlotFigures m_totals;  // the section's budget and actual totals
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
  // Counts monthSeq months back, the current one included: month 5 with monthSeq 3 gives 3 to 5.
  // The clamp keeps the range within the calendar year, so monthSeq 12 in month 5 gives 1 to 5.
  return {std::clamp(last - b.monthSeq + 1, 1, last), last};
}

Currency BudgetAmount(const Book& b, int slot, MonthRange months) {
  Currency sum;
  // A slot out of range yields zero instead of indexing outside the table.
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

// Rounds twice, which can differ from rounding once: 12,496 of 100,000 is 1249.6 ten-thousandths,
// becomes 1250 and shows as 13. A zero total gives 0 rather than a division by zero. Wide holds
// the product with 10,000, which may not fit in 64 bits.
std::int64_t ActualSharePercent(Currency amount, Currency total) {
  if (total.IsZero()) return 0;
  Wide a = amount.raw();
  Wide t = total.raw();
  // Turning both signs leaves the quotient unchanged and makes the divisor positive.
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
  return WithFigures(LeftAlign(label, 21), {{MoneyText(budget), 9},
                                            {StrForm(budgetPct), 4},
                                            {MoneyText(actual), 10},
                                            {StrForm(actualPct), 4},
                                            {MoneyText(actual - budget), 10}});
}

ReportLines BuildBudgetanal(const Book& b, BudgetanalKind kind) {
  ReportLines out;
  out.heading = {Title(b, kind), "     " + b.acctName, "", kBudgetanalColumnHeading};
  const MonthRange months = BudgetanalMonths(b, kind);
  const SlotFigures pay = SectionWalk(b, months, out, kFirstPaymentSlot,
                                      b.codeTab.PaymentSlots().to)
                              .Run("     Total Payments  ");
  out.body.push_back({LineKind::Blank, "", 0});
  out.body.push_back({LineKind::SectionHeading, "     Income:", 0});
  const SlotFigures inc = SectionWalk(b, months, out, kFirstDepositSlot,
                                      b.codeTab.DepositSlots().to)
                              .Run("     Total Income    ");
  out.body.push_back({LineKind::SectionDash, kBudgetSectionDashLine, 0});
  // Income less payments, for each column: budgets of 3000 and 2500 leave 500, actuals of 2900 and
  // 2600 leave 300, and the line's difference is -200.
  const Currency budgetBal = inc.first - pay.first;
  const Currency actualBal = inc.second - pay.second;
  out.body.push_back({LineKind::SectionTotal, SectionWalk::TotalLine("     Balance         ", budgetBal, actualBal), 0});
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
    // Dash, total and heading lines never trigger a break. With 8 lines left after the last
    // payment category, the dash, total, blank and income heading still go on this page; the first
    // income category then leaves 3 and breaks.
    const bool mayBreak = line.kind == LineKind::Category || line.kind == LineKind::GroupTotal;
    if (mayBreak && linesLeft <= 7 && i + 1 < lines.body.size()) {
      printer.NewPage();
      PrintHeader(lines, printer);
      // Heading lines are not counted against the page's allowance.
      linesLeft = kBudgetanalPageLines;
    }
  }
  return printer.EndDoc();
}

bool PrintBudgetanalJobs(const Book& book, BudgetanalKind kind, PrintService& printing, Prompter& prompter) {
  // If the first job fails, the user is not asked about the second. Declining the second still
  // counts as success.
  if (!PrintJob(book, kind, printing)) return false;
  bool printed = true;
  if (kind == BudgetanalKind::Monthly &&
      prompter.Ask("Print Year-to-Date budget report on printer?", Buttons::YesNo, Icon::Question) == Answer::Yes)
    printed = PrintJob(book, BudgetanalKind::YearToDate, printing) && printed;
  return printed;
}

}  // namespace pw
