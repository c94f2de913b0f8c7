/*
 * Writes the account and country entries into the Book; the balance is taken over only while
 * AccountBalanceShown allows it.
 */
#include "main/account.h"

#include "core/amounts.h"

namespace pw {

void ApplyAccountEntry(Book& book, const AccountEntry& entry) {
  book.acctName = entry.name;
  book.bankName = entry.bank;
  book.acctNumber = entry.number;
  if (!AccountBalanceShown(book)) return;
  const Currency old = book.checkbookBal;
  book.checkbookBal = AmountValue(CommaAsPoint(entry.balance));
  // Without a month from 1 to 12 only the checkbook balance changes.
  if (book.curMonth < 1 || book.curMonth > 12) return;
  // From the Options menu, a balance raised from 100 to 130 moves a beginning balance of 80 to
  // 110; elsewhere it becomes 130.
  if (book.menuCmd == kMenuOptions)
    book.monthBegBal[book.curMonth] += book.checkbookBal - old;
  else
    book.monthBegBal[book.curMonth] = book.checkbookBal;
}

std::string CountryFieldAfterKey(char key) {
  const char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
  switch (upper) {
    case 'U':
    case 'C':
    case 'B':
    case 'O':
      return std::string(1, upper);
    default:
      return "";
  }
}

void ApplyCountry(Book& book, const std::string& code) {
  book.countryCode = code;
  book.SetCurrencySign();
}

}  // namespace pw
