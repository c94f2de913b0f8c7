// The two lists of the category code editor and the code table they make.
//
// An entry is one line of a list: a subsidiary code starts with one blank,
// then come the code, one blank and the category name; a control code's name
// is followed by ":", a subsidiary's by " (S)", and during the year a code
// with totals gets a final "*". An entry's position decides its slot: the
// first payment entry is slot 1, the first deposit entry slot 42. The code
// table is always rebuilt whole from the lists, so a code that keeps its
// position keeps its slot and with it the year's totals.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"

namespace pw {

inline constexpr int kMaxPaymentCodes = kLastPaymentSlot;                        // 40
inline constexpr int kMaxDepositCodes = kLastDepositSlot - kFirstDepositSlot + 1;  // 8

struct CodeLists {
  std::vector<std::string> payments;
  std::vector<std::string> deposits;

  // The list of a side: 0 payments, 1 deposits.
  std::vector<std::string>& Side(int depositSide) { return depositSide == 0 ? payments : deposits; }
  const std::vector<std::string>& Side(int depositSide) const { return depositSide == 0 ? payments : deposits; }
  bool operator==(const CodeLists&) const = default;
};

// The codes a new book starts with: 23 payment and 8 deposit entries.
CodeLists DefaultCodeLists();

// The code of an entry: its first word, leading blanks ignored.
std::string EntryCode(const std::string& entry);
// Whether an entry is a subsidiary code (starts with a blank).
inline bool IsSubsidiaryEntry(const std::string& entry) { return !entry.empty() && entry[0] == ' '; }
// Whether an entry is shown as a control code (its name ends with ":",
// before any used mark).
bool IsControlEntry(const std::string& entry);
// The entry without a final used mark "*".
std::string WithoutUsedMark(const std::string& entry);

// Whether slot s has a non-zero total in some month 1..lastMonth.
bool CodeUsed(const Book& book, int s);
// The list entry of slot s (1..49); withUsedMark adds "*" to a used code.
std::string EntryText(const Book& book, int s, bool withUsedMark);
// The slot of each entry of the two lists.
struct CodeSlots {
  std::vector<int> payments;
  std::vector<int> deposits;
};

// Both lists from the code table: payment slots 1 up to "end" (at most 40),
// deposit slots 42 up to "end2" (at most 49); empty slots are skipped, so
// slots records where each entry came from.
CodeLists ListsFromCodeTable(const Book& book, bool withUsedMark, CodeSlots* slots = nullptr);

// Writes the code table from the lists: payment entry v to slot v + 1 and
// "end" after the last, deposit entry j to slot 42 + j and "end2" after the
// last, "end3" at 51 while there are no class codes. Parent marks follow the
// indents: the entry above a run of subsidiaries becomes a control code, and
// each subsidiary carries the slot of the nearest control code above it.
// Entries beyond 40 payments or 8 deposits are not written.
void RebuildCodeTable(Book& book, const CodeLists& lists);

// Writes the code and name of each entry back into the slot it came from,
// keeping every slot and parent mark: the rebuild of the year's changes,
// where entries neither move nor change their subsidiary status, and where
// an empty slot left by a code created on the entry screen must not shift
// the codes after it away from their totals.
void WriteEntriesInPlace(Book& book, const CodeLists& lists, const CodeSlots& slots);

}  // namespace pw
