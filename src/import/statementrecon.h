// The reconciliation's use of a bank statement: the checks it lists as paid
// up to the closing day clear the matching entries of the check list, and
// its closing balance, taken back to the closing day, is the bank balance to
// propose.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "import/statement.h"

namespace pw {

struct StatementMarks {
  int cleared = 0;      // entries the statement paid: their outstanding mark removed
  int outstanding = 0;  // entries the statement does not list: marked outstanding
  // Entries the statement pays under the same number with another amount:
  // left as they were, one line each for the user.
  std::vector<std::string> differences;
};

// The closing day of the open month as a date, yyyymmdd (a two-digit year
// is 19yy from 80 on, 20yy below); 0 while no closing day is entered.
int ClosingDate(const Book& book);
// A statement row's date, yyyymmdd.
int RowDate(const StatementRow& row);

// The bank's balance at the closing day: the file's balance less the rows
// dated after the closing day up to the balance's own day. Proposed only
// when the balance's day is on or after the closing day; otherwise `why`
// says why nothing is proposed. The closing day must be entered.
struct BalanceProposal {
  bool ok = false;
  Currency balance;
  std::string why;
};
BalanceProposal BankBalanceAtClose(const Book& book, const std::string& fileName, const Statement& statement);

// Marks the check list 1..outCount from the statement's paid checks (rows
// with a check number and a negative amount, dated on or before the closing
// day: a check the bank paid later was outstanding then): the same check number and
// the same amount clears an entry ("" status), the same number with
// another amount leaves it as it is and is named, and an entry the
// statement does not pay is marked outstanding ("O"). A paid check clears
// one entry only.
StatementMarks MarkChecksFromStatement(Book& book, const Statement& statement);

// The lines of the differences for the user, "" when there are none.
std::string DifferencesMessage(const std::string& fileName, const StatementMarks& marks);

}  // namespace pw
