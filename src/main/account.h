// The account and country rules the Checkacct and Country screens apply:
// which account fields are shown, what OK changes in the Book, and which
// keys the country field takes. U USA, C Canada, B Britain, O other; ""
// (none chosen yet) behaves as U.
#pragma once

#include <string>

#include "core/book.h"

namespace pw {

// The checkbook balance can be typed only in the first month of a book or
// of a year.
inline bool AccountBalanceShown(const Book& book) { return book.monthSeq < 2; }

struct AccountEntry {
  std::string name;
  std::string bank;
  std::string number;
  std::string balance;  // the balance field's text
};

// The account OK's changes to the Book: the three names and, while the
// balance is shown, the balance with the open month's beginning balance
// (moved by the difference from the Options menu, set otherwise).
void ApplyAccountEntry(Book& book, const AccountEntry& entry);

// What a key typed into the country field leaves there: the letter in upper
// case when it is U, C, B or O, "" for every other key.
std::string CountryFieldAfterKey(char key);

// Country OK's change to the Book: the code and the currency sign.
void ApplyCountry(Book& book, const std::string& code);

}  // namespace pw
