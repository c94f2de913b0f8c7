// A book for the transaction tests: the default payment and deposit codes
// (hou, uti with ele ngas wat, ..., "end" at 24; inc1..oth, "end2" at 50),
// March 2002 open, lastMonth 3, a table of 150 rows.
#pragma once

#include <string>

#include "core/book.h"

namespace pw::test {

Book DefaultBook();
// Slot of a category or class code, 0 when missing.
int SlotOf(const Book& book, const std::string& code);
// Adds class codes at the end of the class list.
void AddClass(Book& book, const std::string& code);
// Appends a posted row to the open month.
int AddRow(Book& book, const std::string& code, const std::string& amount, const std::string& checkNo = "",
           const std::string& classCode = "");

// Appends a recurring payment: code, payee and the amount as typed.
void AddRecurring(Book& book, const std::string& code, const std::string& payee, const std::string& amount);

}  // namespace pw::test
