/*
 * Builds books in a known state for the transaction tests and adds rows, classes and recurring
 * payments to them. DefaultBook has to come first, because the other functions look codes up in
 * its table or extend its lists. AddRow turns codes into slots with SlotOf and hands the finished
 * row to PostRow, so totals and balance move as well. Rows, code slots and recurring payments are
 * all counted from 1, which leaves 0 free to mean none.
 */
#include "transactions/fixture.h"

#include "core/amounts.h"
#include "transactions/posting.h"

namespace pw::test {

Book DefaultBook() {
  Book b;
  b.SetCurMmyy("0302");
  b.countryCode = "U";
  b.SetCurrencySign();
  b.lastMonth = 3;
  b.monthSeq = 3;
  b.checkbookBal = Currency::FromUnits(1000);
  b.loadedBal = b.checkbookBal;
  b.ResetTransactions(kNewBookCapacity);
  b.trCur = 1;
  struct Entry {
    const char* code;
    const char* mark;
    const char* name;
  };
  // A mark of "C" makes a control code, and a number names the slot of the control code a
  // subsidiary belongs to: uti is slot 2 and aut slot 12. A new entry placed before them would
  // shift those slots and break the marks.
  static const Entry kPayments[] = {
      {"hou", "", "Housing"},         {"uti", "C", "Utilities"},  {"ele", " 2", "Electricity"},
      {"ngas", " 2", "Natural Gas"},  {"wat", " 2", "Water & Sewer"}, {"tel", "", "Telephone"},
      {"ins", "", "Insurance"},       {"sav", "", "Savings"},     {"cha", "", "Charge Accts"},
      {"cas", "", "Cash"},            {"gro", "", "Groceries"},   {"aut", "C", "Automobile"},
      {"gas", " 12", "Gasoline"},     {"ser", " 12", "Service/Repair"}, {"pmt", " 12", "Payments"},
      {"otha", " 12", "Other Auto"},  {"ent", "", "Entertainment"}, {"res", "", "Restaurant"},
      {"clo", "", "Clothing"},        {"don", "", "Donation"},    {"med", "", "Medical"},
      {"equ", "", "Equipment"},       {"mis", "", "Miscellaneous"}};
  static const Entry kDeposits[] = {{"inc1", "", "Income1"}, {"inc2", "", "Income2"}, {"inc3", "", "Income3"},
                                    {"inc4", "", "Income4"}, {"int", "", "Interest"}, {"inv", "", "Investment"},
                                    {"sale", "", "Sales"},   {"oth", "", "Other"}};
  int s = 1;
  for (const Entry& e : kPayments) {
    b.codeTab.code[s] = e.code;
    b.codeTab.parent[s] = e.mark;
    b.codeTab.name[s] = e.name;
    ++s;
  }
  // After 23 payments s is 24, so the marker directly follows the last code.
  b.codeTab.code[s] = "end";
  s = kFirstDepositSlot;
  for (const Entry& e : kDeposits) {
    b.codeTab.code[s] = e.code;
    b.codeTab.name[s] = e.name;
    ++s;
  }
  b.codeTab.code[50] = "end2";
  // Closes a class list that is still empty; AddClass writes the marker again behind each class it
  // adds.
  b.codeTab.code[51] = "end3";
  b.classCount = 0;
  b.ResetClassTotals();
  return b;
}

// Gives the first match over payments, deposits and classes alike. An empty code would match the
// first blank slot, which is why AddRow tests for it before calling.
int SlotOf(const Book& book, const std::string& code) {
  for (int s = 1; s <= kLastSlot; ++s)
    if (book.codeTab.code[s] == code) return s;
  return 0;
}

void AddClass(Book& book, const std::string& code) {
  const int s = kClassBaseSlot + book.classCount + 1;
  book.codeTab.code[s] = code;
  book.codeTab.code[s + 1] = "end3";
  ++book.classCount;
  // Class n has its totals in classTotal[n] and entry 0 is unused, hence one more than the count.
  book.classTotal.resize(static_cast<std::size_t>(book.classCount) + 1);
}

int AddRow(Book& book, const std::string& code, const std::string& amount, const std::string& checkNo,
           const std::string& classCode) {
  const int r = book.trCount + 1;
  // Room has to be made before the reference below is taken, since growing the table may move its
  // rows.
  EnsureCapacity(book, r);
  book.trCount = static_cast<Integer>(r);
  Transaction& t = book.tr[r];
  t = Transaction{};
  t.trDay = 1;
  t.trCat = static_cast<Integer>(code.empty() ? 0 : SlotOf(book, code));
  t.trClass = static_cast<Integer>(classCode.empty() ? 0 : SlotOf(book, classCode));
  t.trCheckNo = checkNo;
  // Read as written, so "20" is 20.00; it does not go through PostAmount, where the digits "2000"
  // mean 20.00.
  const Currency v = AmountValue(amount);
  if (IsDepositSlot(t.trCat)) t.trDeposit = v;
  else t.trPayment = v;
  // Comes last because posting works from the row's category, class and amount, which must all be
  // in place.
  PostRow(book, r);
  return r;
}

void AddRecurring(Book& book, const std::string& code, const std::string& payee, const std::string& amount) {
  const int i = ++book.recurCount;
  book.recurCode[i] = code;
  book.recurPayee[i] = payee;
  book.recurAmount[i] = AmountValue(amount);
}

}  // namespace pw::test
