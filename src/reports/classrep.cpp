/*
 * Sums the book's class totals into two fixed-width reports and keeps the choice of classes that
 * forms their columns or rows. ClassAmount does the reading of classTotal for both; the Build
 * functions lay out the lines, and the Print functions send them to a printer without ending the
 * job. PrintClassrepJobs picks the report from classReportType and starts and ends the jobs. The
 * builders set no limit on the classes, so ClassChoice::CheckOk has to come first.
 */
#include "reports/classrep.h"

#include <algorithm>
#include <array>

#include "core/amounts.h"
#include "output/figures.h"

namespace pw {

// ---- The choice of classes -------------------------------------------------------

ClassChoice::ClassChoice(int classCount) : m_chosen(static_cast<std::size_t>(std::max(classCount, 0)) + 1, false) {}

// The click is recorded first, so count() already includes class k: with six chosen, a seventh
// makes 7 and is taken back. A k outside the classes also returns false, but without a message.
bool ClassChoice::Click(int k, bool chosen, Integer reportType, Prompter& prompter) {
  if (k < 1 || k >= static_cast<int>(m_chosen.size())) return false;
  m_chosen[static_cast<std::size_t>(k)] = chosen;
  if (chosen && reportType == 1 && count() > kMaxClassColumns) {
    m_chosen[static_cast<std::size_t>(k)] = false;
    prompter.Ask(kSixClassesMessage);
    return false;
  }
  return true;
}

// The limit is tested again here because more than six classes can be chosen for the report by
// class, and the kind switched afterwards.
bool ClassChoice::CheckOk(Integer reportType, Prompter& prompter) const {
  if (count() == 0) {
    prompter.Ask(kNoClassesMessage);
    return false;
  }
  if (reportType == 1 && count() > kMaxClassColumns) {
    prompter.Ask(kSixClassesMessage);
    return false;
  }
  return true;
}

std::vector<int> ClassChoice::Chosen() const {
  std::vector<int> out;
  for (std::size_t k = 1; k < m_chosen.size(); ++k)
    if (m_chosen[k]) out.push_back(static_cast<int>(k));
  return out;
}

// Element 0 belongs to no class and is skipped. The constructor makes it even for a class count of
// 0, so begin() + 1 is valid.
int ClassChoice::count() const { return static_cast<int>(std::count(m_chosen.begin() + 1, m_chosen.end(), true)); }

// ---- Amounts ------------------------------------------------------------------------

Currency ClassAmount(const Book& book, int k, int slot, int fromMonth, int toMonth) {
  Currency sum;
  // An unknown class or slot counts as zero, so callers need not test for it.
  if (k < 1 || k >= static_cast<int>(book.classTotal.size()) || slot < 1 || slot > kClassBaseSlot) return sum;
  const MonthSlotTotals& t = book.classTotal[static_cast<std::size_t>(k)];
  // Months are clipped to 1..12, and a range that runs backwards sums to zero.
  for (int m = std::max(fromMonth, 1); m <= std::min(toMonth, 12); ++m)
    sum += t[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)];
  return sum;
}

namespace {

void AppendMoney10(std::string& line, Currency v) { AppendFigure(line, MoneyText(v), 10); }
void AppendMoney10OrBlank(std::string& line, Currency v) { AppendFigure(line, v.IsZero() ? std::string() : MoneyText(v), 10); }

const std::string& ClassCode(const Book& book, int k) {
  static const std::string kNone;
  const int slot = kClassBaseSlot + k;
  return slot <= kLastSlot ? book.codeTab.code[static_cast<std::size_t>(slot)] : kNone;
}

// A month outside 1..12 is drawn to the nearest end, which leaves every month range of the reports
// with at least one month.
int CurMonth(const Book& book) { return std::clamp<int>(book.curMonth, 1, 12); }

std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// "Code  " and the one blank that the screen puts before it make 7 characters, the width of a
// category's code field; each column after it is 10 wide.
std::string CodeHeading(const Book& book, const std::vector<int>& classes) {
  std::string line = "Code  ";
  for (int k : classes) line += RightAlign(ClassCode(book, k), 10);
  line += classes.size() > 1 ? "     Total" : "       YTD";
  return line;
}

std::string Title(const Book& book, bool ytd) {
  return "JOB/CLASSIFICATION REPORT by Category - " + book.curMonthName + " " + book.curYy +
         (ytd ? " Year to Date " : "");
}

// One section: the slots from `first` up to the first end marker (or `last`),
// then its dash line and totals line.
void ClassSection(const Book& book, const std::vector<int>& classes, bool ytd, CodeTable::SlotRange live,
                  std::vector<ReportLine>& body) {
  const int month = CurMonth(book);
  const int from = ytd ? 1 : month;
  const std::size_t n = classes.size();
  std::vector<Currency> columnTotal(n);
  Currency grandTotal;
  for (int s : live) {
    const std::string& code = book.codeTab.code[static_cast<std::size_t>(s)];
    std::vector<Currency> amounts(n);
    Currency row;
    for (std::size_t i = 0; i < n; ++i) {
      // Adds the exact amount to the row, also where the column will show blanks.
      amounts[i] = ClassAmount(book, classes[i], s, from, month);
      // One class: the last column is its year to date in either form.
      row += n == 1 ? ClassAmount(book, classes[i], s, 1, month) : amounts[i];
    }
    // A category whose row figure is zero gets no line and adds nothing to the totals, also when
    // its classes cancel out, as 30.00 and -30.00 do.
    if (row.IsZero()) continue;
    std::string line = LeftAlign(" " + code, 7);
    for (std::size_t i = 0; i < n; ++i) {
      // Amounts of 0.40 and 12.00 give a blank and 12.00, but a row figure of 12.40. The columns
      // then total 0 and 12.00 and the last column 12.40, so the totals line need not add up
      // across.
      if (amounts[i].RoundedUnitsHalfEven() == 0) {
        line += std::string(10, ' ');
      } else {
        AppendMoney10(line, amounts[i]);
        columnTotal[i] += amounts[i];
      }
    }
    AppendMoney10(line, row);
    grandTotal += row;
    body.push_back({LineKind::ClassCategory, line, s});
  }
  // n + 1 dashes, since the row figure has a column of its own.
  body.push_back({LineKind::SectionDash, std::string(8, ' ') + Repeat("--------- ", n + 1), 0});
  std::string totals = " Totals";
  for (const Currency& c : columnTotal) AppendMoney10OrBlank(totals, c);
  AppendMoney10OrBlank(totals, grandTotal);
  body.push_back({LineKind::SectionTotal, totals, 0});
}

}  // namespace

// ---- Report by class within category ------------------------------------------------

ReportLines BuildClassByCategory(const Book& book, const std::vector<int>& classes, bool ytd) {
  ReportLines out;
  out.heading = {" " + Title(book, ytd), " " + book.acctName, "", " " + CodeHeading(book, classes)};
  ClassSection(book, classes, ytd, book.codeTab.PaymentSlots(), out.body);
  out.body.push_back({LineKind::Blank, "", 0});
  out.body.push_back({LineKind::SectionHeading, " Deposits:", 0});
  // The deposits start from fresh totals; no figure joins the two sections.
  ClassSection(book, classes, ytd, book.codeTab.DepositSlots(), out.body);
  return out;
}

std::vector<std::string> ClassByCategoryPrintHeading(const Book& book, const std::vector<int>& classes, bool ytd) {
  return {"",
          "",
          "   " + Title(book, ytd),
          "   " + book.acctName,
          "",
          "   " + CodeHeading(book, classes),
          "   ----   " + Repeat("--------- ", classes.size() + 1)};
}

void PrintClassByCategory(const Book& book, const std::vector<int>& classes, bool ytd, TextPrinter& printer) {
  printer.SetFont("courier", 12);
  for (const std::string& line : ClassByCategoryPrintHeading(book, classes, ytd)) printer.PrintLine(line);
  // Only the body is taken from this build, as the printed heading has its own layout. That
  // heading starts 3 blanks in, the screen's 1, and the 2 blanks added below move the lines by the
  // same amount.
  for (const ReportLine& line : BuildClassByCategory(book, classes, ytd).body) {
    switch (line.kind) {
      case LineKind::SectionHeading: printer.PrintLine("   Deposits:"); break;
      case LineKind::Blank: printer.PrintLine(line.text); break;
      default: printer.PrintLine("  " + line.text); break;
    }
  }
}

// ---- Report by class --------------------------------------------------------------------

ReportLines BuildClassReport(const Book& book, const std::vector<int>& classes) {
  ReportLines out;
  out.heading = {"   JOB/CLASSIFICATION REPORT - " + book.curMonthName + " " + book.curYy,
                 "   " + book.acctName,
                 "",
                 std::string(20, ' ') + "Income" + std::string(13, ' ') + "Expense" + std::string(15, ' ') + "Net",
                 std::string(14, ' ') + Repeat(std::string(18, '-') + "  ", 3),
                 "   Class    " + Repeat("   Monthly     YTD  ", 3),
                 "   " + std::string(9, '-') + Repeat("  " + std::string(8, '-'), 6)};
  const int month = CurMonth(book);
  std::array<Currency, 6> totals{};
  for (int k : classes) {
    Currency income, incomeYtd, expense, expenseYtd;
    // The full slot ranges are summed here, without stopping at an end marker as the report by
    // category does.
    for (int s = kFirstDepositSlot; s <= kLastDepositSlot; ++s) {
      income += ClassAmount(book, k, s, month, month);
      incomeYtd += ClassAmount(book, k, s, 1, month);
    }
    for (int s = kFirstPaymentSlot; s <= kLastPaymentSlot; ++s) {
      expense += ClassAmount(book, k, s, month, month);
      expenseYtd += ClassAmount(book, k, s, 1, month);
    }
    // The order must match the heading: month and year to date for income, expense and net. Income
    // of 500.00 and expense of 180.00 give a net of 320.00.
    const std::array<Currency, 6> figures{income, incomeYtd, expense, expenseYtd, income - expense,
                                          incomeYtd - expenseYtd};
    // 3 + 9 characters, the same 12 that the heading, the dash line and "   Total    " put before
    // the figures. A class without amounts still gets its line.
    std::string line = "   " + LeftAlign(ClassCode(book, k), 9);
    for (std::size_t i = 0; i < figures.size(); ++i) {
      AppendMoney10(line, figures[i]);
      totals[i] += figures[i];
    }
    out.body.push_back({LineKind::ClassCategory, line, k});
  }
  out.body.push_back({LineKind::SectionDash, std::string(12, ' ') + Repeat("  " + std::string(8, '-'), 6), 0});
  std::string total = "   Total    ";
  for (const Currency& c : totals) AppendMoney10(total, c);
  out.body.push_back({LineKind::SectionTotal, total, 0});
  return out;
}

void PrintClassReport(const Book& book, const std::vector<int>& classes, TextPrinter& printer) {
  printer.SetFont("courier", 12);
  const ReportLines lines = BuildClassReport(book, classes);
  for (const std::string& line : lines.heading) printer.PrintLine(line);
  for (const ReportLine& line : lines.body) printer.PrintLine(line.text);
}

bool PrintClassrepJobs(const Book& book, Prompter& prompter, PrintService& printing,
                       const std::vector<int>& classes, bool ytd) {
  auto job = printing.StartJob("Classification Report");
  if (!job) return false;
  // The report by class holds both periods already, so ytd is not used and no question follows.
  if (book.classReportType == 2) {
    PrintClassReport(book, classes, *job);
    return job->EndDoc();
  }
  PrintClassByCategory(book, classes, ytd, *job);
  // One class has its year to date in the last column, so the question is left out for it as well.
  if (ytd || classes.size() <= 1) return job->EndDoc();
  if (!job->EndDoc()) return false;
  // The first job is ended and released before the question and before another is started.
  job.reset();
  // Any answer but Yes is a success, since the month form has been printed.
  if (prompter.Ask(kYtdPrintQuestion, Buttons::YesNo, Icon::Question) != Answer::Yes) return true;
  auto second = printing.StartJob("Classification Report");
  if (!second) return false;
  PrintClassByCategory(book, classes, true, *second);
  return second->EndDoc();
}

}  // namespace pw
