// The reconciliation's use of a bank statement: the checks it lists as paid
// clear the matching entries of the check list, and its closing balance is
// the bank balance to propose.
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

// Marks the check list 1..outCount from the statement's paid checks (rows
// with a check number and a negative amount): the same check number and
// the same amount clears an entry ("" status), the same number with
// another amount leaves it as it is and is named, and an entry the
// statement does not pay is marked outstanding ("O"). A paid check clears
// one entry only.
StatementMarks MarkChecksFromStatement(Book& book, const Statement& statement);

// The lines of the differences for the user, "" when there are none.
std::string DifferencesMessage(const std::string& fileName, const StatementMarks& marks);

}  // namespace pw
