/*
 * Derives every figure from two amounts per slot, the open month's and the year's, both read from
 * catTotal. BuildPmtanal takes one of two ways by menuCmd: chart mode writes percentages into the
 * Book and returns empty lines, otherwise one SectionWalk for payments and one for deposits append
 * to the same ReportLines. A section's totals are summed before it is walked, because the share on
 * each category line divides by them. Printing lays out lines already built and works out no
 * amounts.
 */
#include "reports/pmtanal.h"

#include <algorithm>
#include <limits>

#include "core/amounts.h"
#include "output/figures.h"
#include "core/widemath.h"
#include "reports/analysissection.h"

namespace pw {

namespace {

// Keeps the month within 0 to 12 as an index into catTotal; at 0 the year to date adds up no month
// and is zero.
int OpenMonth(const Book& book) { return std::clamp(static_cast<int>(book.curMonth), 0, 12); }

SlotFigures PmtFigures(const Book& book, int slot) { return {MonthAmount(book, slot), YtdAmount(book, slot)}; }

SlotFigures TotalsOf(const Book& book, int first, int end) {
  return SectionSums(book, first, end, [&book](int s) { return PmtFigures(book, s); });
}

// One section in report mode: categories with their monthly averages,
// groups, the dash line and the total line.
class SectionWalk : public AnalysisSection {
 public:
  SectionWalk(const Book& book, ReportLines& out, int first, int end)
      : AnalysisSection(book, first, end), m_out(out), m_totals(TotalsOf(book, first, end)) {}

  // Run once per object: m_sumAverages is not reset, so a second run would add to the first one's
  // sum.
  void Run(const char* totalLabel) {
    Walk();
    m_out.body.push_back({LineKind::SectionDash, kSectionDashLine, 0});
    // The labels passed in are 21 characters long, and each 14 spans a percentage column (4) and
    // the amount after it (10). The figures therefore end at columns 30, 44 and 58, under the
    // amounts of the category lines.
    m_out.body.push_back({LineKind::SectionTotal,
                          WithFigures(totalLabel, {{MoneyText(m_totals.first), 9},
                                                   {MoneyText(m_totals.second), 14},
                                                   {MoneyText(m_sumAverages), 14}}),
                          0});
  }

 private:
  SlotFigures Figures(int slot) const override { return PmtFigures(m_book, slot); }

  void ListCategory(int s, const std::string& label, bool inGroup) override {
    const Currency month = MonthAmount(m_book, s);
    const Currency ytd = YtdAmount(m_book, s);
    const std::int64_t monthPct = SharePercent(month, m_totals.first);
    const std::int64_t ytdPct = SharePercent(ytd, m_totals.second);
    // Rounded per category before it is summed, so the total line can differ from the average of
    // the total: three categories of 1.00 over 3 months show 0.33 each and sum to 0.99, not 1.00.
    const Currency average = MonthlyAverage(ytd, m_book.monthSeq);
    if (inGroup) {
      m_groupMonthPct += monthPct;
      m_groupYtdPct += ytdPct;
      m_groupAverage += average;
    }
    // Control codes stay out of the section's sums, as out of its totals.
    if (!m_book.codeTab.IsControl(s)) m_sumAverages += average;
    m_out.body.push_back({LineKind::Category, AnalysisLine(label, month, monthPct, ytd, ytdPct, average), 0});
  }

  // The amounts come from the control slot itself, while percentages and average are the sums
  // ListCategory gathered from the group's rounded lines: two shares of 12.5 show as 13 each and
  // total 26. The sums are cleared at the end so that the next group starts from zero.
  void CloseGroup(int c, const std::string& label) override {
    m_out.body.push_back({LineKind::GroupDash, kGroupDashLine, 0});
    m_out.body.push_back({LineKind::GroupTotal,
                          AnalysisLine(label, MonthAmount(m_book, c), m_groupMonthPct, YtdAmount(m_book, c),
                                       m_groupYtdPct, m_groupAverage),
                          0});
    m_groupMonthPct = 0;
    m_groupYtdPct = 0;
    m_groupAverage = Currency{};
  }

  ReportLines& m_out;
  SlotFigures m_totals;  // the month's and the year's section totals
  Currency m_sumAverages;
  std::int64_t m_groupMonthPct = 0;
  std::int64_t m_groupYtdPct = 0;
  Currency m_groupAverage;
};

void FillChartPct(Book& book) {
  const int end = book.codeTab.PaymentSlots().to;
  const SlotFigures totals = TotalsOf(book, kFirstPaymentSlot, end);
  const bool monthly = book.menuCmd == kMenuMonthGraphics;
  for (int s = kFirstPaymentSlot; s < end; ++s) {
    const Currency month = MonthAmount(book, s);
    const Currency ytd = YtdAmount(book, s);
    // A skipped slot keeps the 0 that BuildPmtanal put in chartPct beforehand.
    if (month.IsZero() && ytd.IsZero()) continue;
    const Currency amount = monthly ? month : ytd;
    // For a subsidiary, 3.00 of 1000.00 rounds to 0 percent and is raised to 1; 0.40 rounds to no
    // whole unit and stays 0.
    std::int64_t pct = SharePercent(amount, monthly ? totals.first : totals.second);
    // A small subsidiary still gets a sliver of a bar.
    if (pct == 0 && book.codeTab.ControlSlot(s) > 1 && amount.RoundedUnitsHalfEven() != 0) pct = 1;
    book.chartPct[static_cast<std::size_t>(s)] =
        static_cast<Integer>(std::clamp<std::int64_t>(pct, std::numeric_limits<Integer>::min(),
                                                      std::numeric_limits<Integer>::max()));
  }
}

}  // namespace

Currency MonthAmount(const Book& book, int slot) {
  if (slot < 1 || slot > kClassBaseSlot) return {};
  return book.catTotal[static_cast<std::size_t>(OpenMonth(book))][static_cast<std::size_t>(slot)];
}

Currency YtdAmount(const Book& book, int slot) {
  Currency sum;
  if (slot < 1 || slot > kClassBaseSlot) return sum;
  for (int m = 1; m <= OpenMonth(book); ++m)
    sum += book.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)];
  return sum;
}

std::int64_t SharePercent(Currency amount, Currency total) {
  if (total.IsZero()) return 0;
  // floor(100a/T + 1/2) = floor((200a + T) / 2T)
  const Wide a = amount.raw();
  const Wide t = total.raw();
  // One part of three gives floor((200 + 3) / 6) = 33.
  return ClampToInt64(FloorDiv(200 * a + t, 2 * t));
}

Currency MonthlyAverage(Currency ytd, int monthSeq) {
  // For 100.00 over 3 months raw is 1000000, so cents = floor((2000000 + 300) / 600) = 3333, or
  // 33.33.
  const Wide seq = std::max(monthSeq, 1);
  // cents = floor(raw / (100 seq) + 1/2) = floor((2 raw + 100 seq) / (200 seq))
  const Wide cents = FloorDiv(2 * static_cast<Wide>(ytd.raw()) + 100 * seq, 200 * seq);
  return Currency::FromRaw(ClampToInt64(cents * 100));
}

std::string AnalysisLine(const std::string& label, Currency month, std::int64_t monthPct, Currency ytd,
                         std::int64_t ytdPct, Currency average) {
  return WithFigures(LeftAlign(label, 21), {{MoneyText(month), 9},
                                            {StrForm(monthPct), 4},
                                            {MoneyText(ytd), 10},
                                            {StrForm(ytdPct), 4},
                                            {MoneyText(average), 10}});
}

ReportLines BuildPmtanal(Book& book) {
  book.chartPct.fill(0);
  ReportLines out;
  if (IsChartMode(book)) {
    FillChartPct(book);
    return out;
  }
  out.heading = {"     PAYMENT/DEPOSIT ANALYSIS - " + book.curMonthName + " " + book.curYy,
                 "     " + book.acctName,
                 "",
                 std::string(37, ' ') + "YEAR" + std::string(10, ' ') + "MONTHLY",
                 kAnalysisColumnHeading};

  SectionWalk(book, out, kFirstPaymentSlot, book.codeTab.PaymentSlots().to)
      .Run("     Total Payments  ");
  out.body.push_back({LineKind::Blank, "", 0});
  out.body.push_back({LineKind::SectionHeading, "     Deposits:", 0});
  SectionWalk(book, out, kFirstDepositSlot, book.codeTab.DepositSlots().to)
      .Run("     Total Deposits  ");
  return out;
}

namespace {

void PrintAnalysisHeader(const ReportLines& lines, TextPrinter& printer) {
  printer.PrintLine();
  printer.PrintLine();
  for (const std::string& h : lines.heading) printer.PrintLine(h);
  printer.PrintLine(kAnalysisPrintRule);
}

}  // namespace

bool PrintPmtanal(const ReportLines& lines, TextPrinter& printer) {
  printer.SetFont("courier", 12);
  PrintAnalysisHeader(lines, printer);
  int linesLeft = kAnalysisPageLines;
  for (const ReportLine& line : lines.body) {
    // A category printed with 6 lines left leaves 5, enough for the section's dash line, its
    // total, the blank line and the deposits heading, none of which starts a page itself.
    const bool mayBreak = line.kind == LineKind::Category || line.kind == LineKind::GroupTotal;
    if (mayBreak && linesLeft < 6) {
      printer.NewPage();
      PrintAnalysisHeader(lines, printer);
      linesLeft = kAnalysisPageLines;
    }
    printer.PrintLine(line.text);
    --linesLeft;
  }
  return printer.EndDoc();
}

bool PrintPmtanalJob(Book& book, PrintService& printing) {
  const ReportLines lines = BuildPmtanal(book);
  // Chart mode counts as success, so RunReport shows no printer message; chartPct has been filled
  // by then.
  if (IsChartMode(book)) return true;
  auto job = printing.StartJob("Payment/Deposit Analysis");
  if (!job) return false;
  return PrintPmtanal(lines, *job);
}

}  // namespace pw
