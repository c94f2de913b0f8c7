// A small book for the budget tests: March 2002 with a plain payment code,
// a control code with two subsidiaries, another plain code, and two deposit
// codes.
#pragma once

#include "reports/reportbooks.h"

namespace pw::test {

//  1 rent  Rent
//  2 car   Car          control
//  3 gas   Gasoline     subsidiary of 2
//  4 ins   Insurance    subsidiary of 2
//  5 food  Food
// 42 sal   Salary
// 43 int   Interest
inline Book BudgetBook() {
  Book b = EmptyBook();
  SetCodes(b, {{1, "rent", "Rent"}, {2, "car", "Car", "C"}, {3, "gas", "Gasoline", " 2"},
               {4, "ins", "Insurance", " 2"}, {5, "food", "Food"}, {42, "sal", "Salary"}, {43, "int", "Interest"}});
  return b;
}

inline std::string& Cell(Book& b, int month, int slot) {
  return b.budget[static_cast<std::size_t>(month)][static_cast<std::size_t>(slot)];
}

}  // namespace pw::test
