// The open month of the reconciliation tests: March 2002 at First Bank,
// account 12-345, with an opening balance and rows added as checks or
// deposits.
#pragma once

#include <string>

#include "core/amounts.h"
#include "support/testsupport.h"

namespace pw::test {

class ReconcileBookTest : public ScreenTest {
 protected:
  explicit ReconcileBookTest(const char* openingBalance) {
    book.SetCurMmyy("0302");
    book.ResetTransactions(kNewBookCapacity);
    book.monthBegBal[3] = AmountValue(openingBalance);
    book.bankName = "First Bank";
    book.acctNumber = "12-345";
  }
  // A check of `amount` on code 1 written on `day`; without a check number a
  // deposit on code 42.
  void Row(int day, const std::string& checkNo, const char* amount) {
    Transaction& t = book.tr[static_cast<std::size_t>(++book.trCount)];
    t.trDay = static_cast<Integer>(day);
    t.trCheckNo = checkNo;
    if (checkNo.empty()) {
      t.trCat = 42;
      t.trDeposit = AmountValue(amount);
    } else {
      t.trCat = 1;
      t.trPayment = AmountValue(amount);
    }
  }
};

}  // namespace pw::test
