// Small Books for the report tests, built in code.
#pragma once

#include <string>
#include <vector>

#include "core/amounts.h"
#include "core/book.h"

namespace pw::test {

inline Currency Money(const char* text) { return AmountValue(text); }

// March 2002, US dates, monthSeq 3, an empty code table with its three
// markers, 150 empty rows.
inline Book EmptyBook() {
  Book b;
  b.SetCurMmyy("0302");
  b.countryCode = "U";
  b.SetCurrencySign();
  b.monthSeq = 3;
  b.acctName = "Household";
  b.bankName = "First Bank";
  b.acctNumber = "12345";
  b.codeTab.code[1] = "end";
  b.codeTab.code[42] = "end2";
  b.codeTab.code[51] = "end3";
  b.ResetTransactions(kNewBookCapacity);
  return b;
}

// Places "end" directly after the last payment code and "end2" after the
// last deposit code.
inline void PlaceMarkers(Book& b) {
  auto& code = b.codeTab.code;
  int lastPay = 0;
  for (int s = kFirstPaymentSlot; s <= kLastPaymentSlot + 1; ++s) {
    if (code[static_cast<std::size_t>(s)] == "end") code[static_cast<std::size_t>(s)].clear();
    if (!code[static_cast<std::size_t>(s)].empty()) lastPay = s;
  }
  code[static_cast<std::size_t>(lastPay + 1)] = "end";
  int lastDep = kFirstDepositSlot - 1;
  for (int s = kFirstDepositSlot; s <= kLastDepositSlot + 1; ++s) {
    if (code[static_cast<std::size_t>(s)] == "end2") code[static_cast<std::size_t>(s)].clear();
    if (!code[static_cast<std::size_t>(s)].empty()) lastDep = s;
  }
  code[static_cast<std::size_t>(lastDep + 1)] = "end2";
}

// Puts a code into a slot and its section's end marker behind the last code.
inline void SetCode(Book& b, int slot, const std::string& code, const std::string& name,
                    const std::string& parent = "") {
  b.codeTab.code[static_cast<std::size_t>(slot)] = code;
  b.codeTab.name[static_cast<std::size_t>(slot)] = name;
  b.codeTab.parent[static_cast<std::size_t>(slot)] = parent;
  PlaceMarkers(b);
}

// One code of a code table: its slot, code, name and mark ("C" for a control
// code, " 2" for a subsidiary of slot 2).
struct CodeRow {
  int slot;
  const char* code;
  const char* name;
  const char* parent = "";
};

// Puts each code into its slot, with the markers behind the last ones.
inline void SetCodes(Book& b, const std::vector<CodeRow>& rows) {
  for (const CodeRow& r : rows) SetCode(b, r.slot, r.code, r.name, r.parent);
}

// The class codes in their slots from 51 on, "end3" behind them, and class
// totals for them.
inline void SetClassCodes(Book& b, const std::vector<std::string>& codes) {
  for (std::size_t k = 0; k < codes.size(); ++k) b.codeTab.code[static_cast<std::size_t>(kClassBaseSlot) + 1 + k] = codes[k];
  b.codeTab.code[static_cast<std::size_t>(kClassBaseSlot) + 1 + codes.size()] = "end3";
  b.classCount = static_cast<Integer>(codes.size());
  b.ResetClassTotals();
}

// Appends a transaction row and grows the table when it is full.
inline void AddRow(Book& b, int day, int cat, const std::string& payto, const std::string& checkNo,
                   const char* payment, const char* deposit, const std::string& memo = "") {
  if (b.trCount + 1 >= static_cast<int>(b.tr.size())) b.tr.resize(b.tr.size() + kCapacityStep);
  Transaction& t = b.tr[static_cast<std::size_t>(++b.trCount)];
  t.trDay = static_cast<Integer>(day);
  t.trCat = static_cast<Integer>(cat);
  t.trPayto = payto;
  t.trCheckNo = checkNo;
  t.trPayment = Money(payment);
  t.trDeposit = Money(deposit);
  t.trMemo = memo;
}

// A payment typed into the open month (March) and not saved yet: its row,
// its code's March total and the balance moved by it.
inline void TypeUnsavedPayment(Book& b, int day, int slot, const std::string& payto, const std::string& checkNo,
                               const char* amount) {
  AddRow(b, day, slot, payto, checkNo, amount, "0");
  b.catTotal[3][static_cast<std::size_t>(slot)] += Money(amount);
  b.checkbookBal -= Money(amount);
  b.transDirty = true;
}

}  // namespace pw::test
