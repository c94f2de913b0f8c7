#include "import/statementrecon.h"

#include "core/amounts.h"
#include "transactions/posting.h"

namespace pw {

StatementMarks MarkChecksFromStatement(Book& book, const Statement& statement) {
  struct Paid {
    Long number;
    Currency amount;
    bool used = false;
  };
  std::vector<Paid> paid;
  for (const StatementRow& r : statement.rows)
    if (!r.checkNo.empty() && r.amount.IsNegative() && CheckNumberValue(r.checkNo) != 0)
      paid.push_back({CheckNumberValue(r.checkNo), -r.amount});
  StatementMarks marks;
  const int count = std::min<int>(book.outCount, static_cast<int>(book.outStatus.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Long number = CheckNumberValue(book.outCheckNo[k]);
    Paid* same = nullptr;
    Paid* other = nullptr;
    for (Paid& p : paid) {
      if (p.used || p.number != number || number == 0) continue;
      if (p.amount == book.outAmount[k]) {
        same = &p;
        break;
      }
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
