/*
 * Turns the open month's transactions into fixed-width lines and prints them in pages.
 * BuildCheckRegister carries the running balance down the table and tags its lines with a kind and
 * a transaction number. PrintCheckRegister works from those tags to number the lines and to choose
 * the page breaks, so a memo line must stay directly behind its transaction's line.
 * PrintCheckRegisterJob joins the two steps in one printer job; the book is only read.
 */
#include "reports/checkregister.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/currency.h"
#include "output/figures.h"

namespace pw {

namespace {

// A slot outside the code table gives an empty code, so the column prints as blanks. The empty
// string is static because a reference to it is returned.
const std::string& CodeText(const Book& book, int slot) {
  static const std::string kNone;
  return slot >= 0 && slot <= kLastSlot ? book.codeTab.code[static_cast<std::size_t>(slot)] : kNone;
}

Currency BeginningBalance(const Book& book) {
  return book.curMonth >= 1 && book.curMonth <= 12 ? book.monthBegBal[static_cast<std::size_t>(book.curMonth)]
                                                   : Currency{};
}

// Row 0 of the table is not a transaction, so a vector of 11 rows holds at most 10. A larger
// trCount is cut to that; the inner max keeps the clamp's upper bound from falling to -1 for an
// empty vector.
int TransactionCount(const Book& book) {
  const int rows = static_cast<int>(book.tr.size()) - 1;
  return std::clamp(static_cast<int>(book.trCount), 0, std::max(rows, 0));
}

bool PrintsMemo(const Book& book, const Transaction& t) { return book.printMemo && !t.trMemo.empty(); }

}  // namespace

std::string RegisterDate(const Book& book, int day) {
  // Padding the day to 3 characters keeps the year in one place: 5 gives "5  " and 12 gives "12 ".
  const std::string dayText = LeftAlign(std::to_string(day), 3);
  std::string date = book.dayFirst() ? " " + dayText + book.curMonthName + " " + book.curYy
                                     : " " + book.curMonthName + " " + dayText + book.curYy;
  return LeftAlign(date, 10);
}

// The widths 10 + 2 + 5 + 25 + 7 + 8 + 9 + 9 add up to kRegisterLineWidth; a change to one must be
// matched in both headings. A zero payment or deposit is left blank, but a zero balance is
// printed.
std::string RegisterLine(const Book& book, const Transaction& t, Currency balanceAfter) {
  std::string line = RegisterDate(book, t.trDay);
  line += "  ";
  line += LeftAlign(CodeText(book, t.trCat), 5);
  line += LeftAlign(t.trPayto, 25);
  line += LeftAlign(t.trCheckNo, 7);
  AppendFigure(line, t.trPayment.IsZero() ? std::string() : MoneyText(t.trPayment), 8);
  AppendFigure(line, t.trDeposit.IsZero() ? std::string() : MoneyText(t.trDeposit), 9);
  AppendFigure(line, MoneyText(balanceAfter), 9);
  return line;
}

// 17 + 15 + 35 characters and a figure of 8 make 75, so this balance ends in the same column as
// those below it.
std::string BalanceForwardLine(Currency begBal) {
  return WithFigures(std::string(17, ' ') + "Balance Forward" + std::string(35, ' '), {{MoneyText(begBal), 8}});
}

std::string MemoLine(const std::string& memo) { return std::string(19, ' ') + memo; }

// The 10 stands for the fixed characters "(", ", Acct #" and ")". A bank name of 10 and a number
// of 5 give 25, half of it rounds to 12, and the line starts at column 28 and ends at 52.
int AccountLineColumn(const std::string& bankName, const std::string& acctNumber) {
  // 40 - (length + 10) / 2, halves to even; 40 is even, so rounding the half
  // length first gives the same column.
  const auto half = DivRoundHalfEven(static_cast<std::int64_t>(bankName.size() + acctNumber.size() + 10), 2);
  return static_cast<int>(std::max<std::int64_t>(40 - half, 1));
}

ReportLines BuildCheckRegister(const Book& book) {
  ReportLines out;
  out.caption = "Check Register (" + book.bankName + ",  Acct #" + book.acctNumber + ")";
  out.heading = {"", kRegisterScreenHeading};

  Currency balance = BeginningBalance(book);
  out.body.push_back({LineKind::BalanceForward, BalanceForwardLine(balance), 0});
  const int count = TransactionCount(book);
  for (int r = 1; r <= count; ++r) {
    const Transaction& t = book.tr[static_cast<std::size_t>(r)];
    // The balance moves before the line is built, so each line shows it after its own transaction:
    // 100.00 less a payment of 30.00 shows 70.00.
    balance = balance - t.trPayment + t.trDeposit;
    out.body.push_back({LineKind::Register, RegisterLine(book, t, balance), r});
    if (PrintsMemo(book, t)) out.body.push_back({LineKind::Memo, MemoLine(t.trMemo), r});
  }
  return out;
}

namespace {

void PrintRegisterHeader(const Book& book, TextPrinter& printer) {
  printer.PrintLine();
  printer.PrintLine();
  printer.Column(33);
  printer.PrintLine("CHECK REGISTER");
  printer.Column(AccountLineColumn(book.bankName, book.acctNumber));
  printer.PrintLine("(" + book.bankName + ", Acct #" + book.acctNumber + ")");
  printer.SetUnderline(true);
  printer.PrintLine();
  printer.Column(2);
  printer.PrintLine(kRegisterPrintHeading);
  printer.SetUnderline(false);
}

// A blank, the transaction number, blanks to 4 characters (cut at 4).
std::string NumberPrefix(int number) {
  std::string prefix(1, ' ');
  prefix += std::to_string(number);
  return LeftAlign(prefix, 4);
}

}  // namespace

bool PrintCheckRegister(const Book& book, const ReportLines& lines, TextPrinter& printer) {
  printer.SetFont("Courier New", 12);
  PrintRegisterHeader(book, printer);
  int linesLeft = kRegisterPageLines;
  const auto& body = lines.body;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const ReportLine& line = body[i];
    if (line.kind == LineKind::Register) {
      printer.PrintLine(NumberPrefix(line.number) + line.text);
    } else {
      // Four blanks match the width of NumberPrefix and keep these lines in step with the numbered
      // ones.
      printer.PrintLine("    " + line.text);
    }
    --linesLeft;

    // A transaction's lines are done when the next line starts another one.
    const bool more = i + 1 < body.size();
    // A break is considered only between transactions, which keeps a memo on its transaction's
    // page. Nothing is broken after the last line, so no page holds a header alone.
    if (!more || body[i + 1].kind != LineKind::Register) continue;
    const bool nextHasMemo = i + 2 < body.size() && body[i + 2].kind == LineKind::Memo;
    // With 50 lines printed 5 are left: a transaction without a memo still goes on this page, one
    // with a memo starts the next.
    const int need = nextHasMemo ? 6 : 5;
    if (linesLeft < need) {
      printer.NewPage();
      PrintRegisterHeader(book, printer);
      linesLeft = kRegisterPageLines;
    }
  }
  return printer.EndDoc();
}

bool PrintCheckRegisterJob(const Book& book, PrintService& printing) {
  const ReportLines lines = BuildCheckRegister(book);
  auto job = printing.StartJob("Check Register");
  if (!job) return false;
  return PrintCheckRegister(book, lines, *job);
}

}  // namespace pw
