// Small Books for the tests, built in code: a code table from lists of
// codes, and a month with empty rows over it. Header only, so that the kill
// run's helper program can build its books with it too.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"

namespace pw::test {

// The payment codes in the slots from 1 on with "end" behind them, the
// deposit codes from 42 on with "end2", the class codes from 51 on with
// "end3", and class totals for each class.
inline void SetCodeTable(Book& b, const std::vector<std::string>& payments, const std::vector<std::string>& deposits,
                         const std::vector<std::string>& classes = {}) {
  auto put = [&b](int first, const std::vector<std::string>& codes, const char* marker) {
    for (std::size_t i = 0; i < codes.size(); ++i) b.codeTab.code[static_cast<std::size_t>(first) + i] = codes[i];
    b.codeTab.code[static_cast<std::size_t>(first) + codes.size()] = marker;
  };
  put(kFirstPaymentSlot, payments, "end");
  put(kFirstDepositSlot, deposits, "end2");
  put(kClassBaseSlot + 1, classes, "end3");
  b.classCount = static_cast<Integer>(classes.size());
  b.ResetClassTotals();
}

// The month `mmyy` with a new book's empty rows over that code table.
inline Book MonthBook(const std::string& mmyy, const std::vector<std::string>& payments = {},
                      const std::vector<std::string>& deposits = {}, const std::vector<std::string>& classes = {}) {
  Book b;
  b.SetCurMmyy(mmyy);
  b.ResetTransactions(kNewBookCapacity);
  SetCodeTable(b, payments, deposits, classes);
  return b;
}

}  // namespace pw::test
