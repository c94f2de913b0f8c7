/*
 * Turns the Book's reconciliation fields into lines of text for the screen, the printed page and
 * the outstanding checks list. ReconFigureLines writes the block of figures that ReconScreenLines
 * and ReconPrintLines both wrap, each with figures freshly computed from the Book, so a later
 * change to the Book shows only once the lines are built again. EndingAt lines up the amounts by
 * padding between label and amount. PrintReconciliationJob builds the page, opens a job and hands
 * both to PrintReconciliation.
 */
#include "reconcile/reconreport.h"

#include "core/amounts.h"
#include "output/figures.h"

namespace pw {

namespace {

// Right-aligned in w columns; a longer text keeps all its characters.
std::string Right(const std::string& text, std::size_t w) {
  return text.size() >= w ? text : RightAlign(text, w);
}

// `left`, then blanks, then `right` so that the line ends in column `end`;
// when the two do not fit, they stay apart by at least one blank.
std::string EndingAt(const std::string& left, const std::string& right, std::size_t end) {
  // For "Bank Balance" the indented label takes 17 characters and the amount 9, so 19 blanks bring
  // the line to 45. The sizes are unsigned: without the test, end - used would wrap to a huge
  // count for a long line.
  const std::size_t used = left.size() + right.size();
  std::size_t pad = used < end ? end - used : 0;
  if (pad == 0 && !left.empty() && left.back() != ' ') pad = 1;
  return left + std::string(pad, ' ') + right;
}

constexpr std::size_t kFigureEnd = 45;

std::string Figure(const std::string& label, const std::string& text) {
  return EndingAt("     " + label, Right(text, 9), kFigureEnd);
}

// The minus goes before the padded amount, not next to its digits: 50.00 becomes "-   50.00". Both
// deduction lines so keep their sign in the same column while the amount fits in 8.
std::string LessFigure(const std::string& label, Currency value) {
  return EndingAt("     " + label, "-" + Right(MoneyText(value), 8), kFigureEnd);
}

// Both forms begin with a blank because the titles that take them end in a dash.
std::string DateText(const Book& book) {
  const std::string day = std::to_string(book.closingDay);
  if (book.dayFirst()) return " " + day + " " + book.curMonthName + " " + book.curYy;
  return " " + book.curMonthName + " " + day + ", " + book.curYy;
}

}  // namespace

std::string ReconCaption(const Book& book) { return "Bank Reconciliation -" + DateText(book); }

std::vector<std::string> ReconFigureLines(const Book& book, const ReconFigures& f, bool printed) {
  std::vector<std::string> out;
  out.push_back(Figure(printed ? "Bank balance" : "Bank Balance", book.bankBalText));
  // The value of the text decides whether the line appears, but the text itself is shown, not
  // reformatted.
  if (!AmountValue(book.notCreditedText).IsZero())
    out.push_back(Figure(" Deposits not credited by bank ", book.notCreditedText));
  if (!AmountValue(book.chargesText).IsZero())
    out.push_back(Figure(" Bank charges not in checkbook ", book.chargesText));
  out.push_back(LessFigure(" Less outstanding checks ", f.outstanding));
  out.push_back(Figure("Adjusted bank balance", MoneyText(f.adjusted)));
  out.push_back(LessFigure(" Less checkbook balance ", book.bookBalAtClose));
  // 38 blanks and 7 dashes end the rule in column 45, under the amounts.
  out.push_back(std::string(38, ' ') + "-------");
  out.push_back(Figure("Difference (identify & adjust) ", MoneyText(f.difference)));
  return out;
}

std::vector<std::string> ReconScreenLines(const Book& book) {
  std::vector<std::string> out{""};
  for (std::string& l : ReconFigureLines(book, ComputeFigures(book), false)) out.push_back(std::move(l));
  return out;
}

std::vector<std::string> ReconPrintLines(const Book& book, const std::string& remarks) {
  // One result serves both the figures and the total under the listing, so the two cannot
  // disagree.
  const ReconFigures f = ComputeFigures(book);
  std::vector<std::string> out{"", ""};
  out.push_back("     BANK RECONCILIATION -" + DateText(book));
  out.push_back("     " + book.bankName + ", Acct #" + book.acctNumber);
  out.push_back("");
  for (std::string& l : ReconFigureLines(book, f, true)) out.push_back(std::move(l));
  if (!remarks.empty()) {
    out.push_back("");
    out.push_back("     Remarks:");
    // Typed lines end in a line feed (a pasted text may bring CR LF).
    std::size_t start = 0;
    // "a\r\nb" gives the lines "a" and "b". After a final line feed start equals the text's size,
    // which substr accepts, so a last line of the indent alone is added before the loop ends.
    for (;;) {
      std::size_t end = remarks.find('\n', start);
      std::string line = remarks.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back("     " + line);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  out.push_back("");
  out.push_back("     Outstanding checks:");
  out.push_back("              Check#      Amount");
  out.push_back("              ------      ------");
  for (int k = 1; k <= book.outCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (book.outStatus[i] != "O") continue;
    // 14 blanks, 7 for the number and 8 for the amount make 29, so EndingAt adds 3 blanks to reach
    // column 32.
    out.push_back(EndingAt(std::string(14, ' ') + LeftAlign(book.outCheckNo[i], 7),
                           Right(MoneyText(book.outAmount[i]), 8), 32));
  }
  out.push_back(std::string(25, ' ') + "-------");
  out.push_back(EndingAt("     Total             ", Right(MoneyText(f.outstanding), 9), 32));
  return out;
}

bool PrintReconciliation(const std::vector<std::string>& lines, TextPrinter& printer) {
  printer.SetFont("Courier New", 12);
  for (const std::string& l : lines) printer.PrintLine(l);
  return printer.EndDoc();
}

bool PrintReconciliationJob(const Book& book, const std::string& remarks, PrintService& printing) {
  // The page is complete before a job is asked for; without a job nothing is printed and the
  // result is false.
  const std::vector<std::string> lines = ReconPrintLines(book, remarks);
  auto job = printing.StartJob("Bank Reconciliation");
  if (!job) return false;
  return PrintReconciliation(lines, *job);
}

std::string OutcheckLine(const std::string& checkNo, const std::string& amountText, bool marked) {
  return WithFigures(LeftAlign(checkNo, 7), {{amountText, 10}}) + "     " + (marked ? "O" : "");
}

}  // namespace pw
