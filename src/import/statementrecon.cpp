/*
 * Compares a bank statement with the open month of the Book. Dates are turned into yyyymmdd
 * integers, so that they compare as plain numbers, and ClosingDate supplies the limit for both the
 * balance proposal and the check marking. The proposal only reads the Book; the marking rewrites
 * outStatus and hands back the differences, which DifferencesMessage joins into one text.
 */
#include "import/statementrecon.h"

#include "core/amounts.h"
#include "transactions/posting.h"

namespace pw {

namespace {

std::string DateText(int date, bool dayFirst) {
  const std::string y = std::to_string(date / 10000), m = std::to_string(date / 100 % 100),
                    d = std::to_string(date % 100);
  return (dayFirst ? d + "/" + m : m + "/" + d) + "/" + y;
}

}  // namespace

int ClosingDate(const Book& book) {
  if (book.closingDay == 0) return 0;
  int yy = 0;
  for (const char c : book.curYy)
    if (c >= '0' && c <= '9') yy = yy * 10 + (c - '0');
  const int year = yy >= 80 ? 1900 + yy : 2000 + yy;
  // Year text "97", month 3 and day 31 give 19970331.
  return year * 10000 + book.curMonth * 100 + book.closingDay;
}

int RowDate(const StatementRow& row) { return row.year * 10000 + row.month * 100 + row.day; }

BalanceProposal BankBalanceAtClose(const Book& book, const std::string& fileName, const Statement& st) {
  BalanceProposal p;
  const int close = ClosingDate(book);
  if (!st.hasClosingBalance) {
    p.why = fileName + " gives no balance; no bank balance is proposed.";
    return p;
  }
  if (st.balanceYear == 0) {
    p.why = fileName + " gives no date of its balance; no bank balance is proposed.";
    return p;
  }
  const int asOf = st.balanceYear * 10000 + st.balanceMonth * 100 + st.balanceDay;
  if (close == 0 || asOf < close) {
    p.why = "The balance of " + fileName + " is of " + DateText(asOf, book.dayFirst()) +
            ", before the closing day " + DateText(close, book.dayFirst()) + "; no bank balance is proposed.";
    return p;
  }
  Currency balance = st.closingBalance;
  for (const StatementRow& r : st.rows) {
    const int d = RowDate(r);
    // Rows after the balance's own day are not part of it and stay out. A balance of 500.00 with a
    // payment of -40.00 after the closing day goes back to 540.00.
    if (d > close && d <= asOf) balance = balance - r.amount;
  }
  p.ok = true;
  p.balance = balance;
  return p;
}

StatementMarks MarkChecksFromStatement(Book& book, const Statement& statement) {
  const int close = ClosingDate(book);
  struct Paid {
    Long number;
    Currency amount;
    bool used = false;
  };
  std::vector<Paid> paid;
  for (const StatementRow& r : statement.rows)
    if (!r.checkNo.empty() && r.amount.IsNegative() && CheckNumberValue(r.checkNo) != 0 &&
        (close == 0 || RowDate(r) <= close))
      paid.push_back({CheckNumberValue(r.checkNo), -r.amount});
  StatementMarks marks;
  // Entries count from 1, so the last valid index is the size less one; an outCount beyond it is
  // cut off.
  const int count = std::min<int>(book.outCount, static_cast<int>(book.outStatus.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Long number = CheckNumberValue(book.outCheckNo[k]);
    Paid* same = nullptr;
    Paid* other = nullptr;
    for (Paid& p : paid) {
      // An entry whose number has the value 0 matches no payment and ends up outstanding.
      if (p.used || p.number != number || number == 0) continue;
      if (p.amount == book.outAmount[k]) {
        same = &p;
        break;
      }
      // The search goes on after a wrong amount, since a later payment of the same number may have
      // the right one. This payment is not used up and can still clear another entry.
      if (!other) other = &p;
    }
    if (same) {
      same->used = true;
      book.outStatus[k].clear();
      ++marks.cleared;
    } else if (other) {
      marks.differences.push_back("Check " + book.outCheckNo[k] + ": " + MoneyText(book.outAmount[k]) +
                                  " in the checkbook, " + MoneyText(other->amount) + " on the statement.");
    } else {
      book.outStatus[k] = "O";
      ++marks.outstanding;
    }
  }
  return marks;
}

std::string DifferencesMessage(const std::string& fileName, const StatementMarks& marks) {
  if (marks.differences.empty()) return {};
  std::string out = fileName + " pays these checks with another amount; they are not marked:\n";
  for (const std::string& d : marks.differences) out += "\n" + d;
  return out;
}

}  // namespace pw
