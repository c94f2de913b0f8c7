// Posting the open month's rows to the year's running figures.
//
// A row's posting is three contributions, all for the open month curMonth:
// its amount (trPayment + trDeposit) in catTotal[curMonth][trCat], the same
// amount in classTotal[trClass - 50][curMonth][trCat] when it has a class,
// and its deposit minus its payment in checkbookBal. Every change of a row's
// amount, category or class takes the old contribution out and puts the new
// one in, so the totals always equal the sums over the open month's rows and
// checkbookBal holds every posted amount. Nothing is recomputed later.
//
// The table rules live here too: the proposed check number, the new-entry
// row, growth of the table in steps of 50 rows, insert and delete, and the
// roll-up of control codes when the entry screen is left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/book.h"

namespace pw {

// The amount of a row: trPayment + trDeposit (at most one is non-zero).
Currency RowAmount(const Transaction& t);

// Adds / removes the three contributions of row `row` of the open month.
void PostRow(Book& book, int row);
void UnpostRow(Book& book, int row);

// Posts a typed amount to row `row` (the amount field being left). The text
// is first given its decimal point (NormalizeAmount); when its value equals
// the row's amount nothing is posted. Otherwise the row is unposted, the
// value becomes trDeposit for a deposit slot or trPayment otherwise, and the
// row is posted again. `text` receives what the field shows afterwards.
// Returns whether the row changed.
bool PostAmount(Book& book, int row, std::string& text);

// Moves the posted row `row` to category slot newSlot and sets trCat. The
// amount follows the new slot's side: a deposit turned into a payment code
// becomes trPayment (returns true: the check field is emptied and gets the
// focus so the user types the check number), a payment turned into a deposit
// code becomes trDeposit and loses its check number. Class totals follow.
bool RepostCategory(Book& book, int row, int newSlot);

// Moves the amount of row `row` from its class (if any) to the class in slot
// newClassSlot (0: no class) and sets trClass.
void MoveClass(Book& book, int row, int newClassSlot);

// The number a check-number text reads as (leading blanks, sign, digits,
// decimals), rounded to an integer, halves to even; clamped to the Long
// range, so a text of any length is safe. 0 when there is no number.
Long CheckNumberValue(std::string_view text);

// The walk of the check-number refresh: from row trCount down to 1, the
// first row whose check number reads as non-zero gives lastCheckNo;
// otherwise lastCheckNo keeps its value.
void RefreshLastCheckNo(Book& book);

// The check number proposed for row `row`: lastCheckNo + 1, or, for the next
// part of a split check, the check number of the row before it.
std::string ProposedCheckNo(const Book& book, int row, bool splitPending);

// Text shown when the month cannot take another row.
std::string TableFullMessage();

// Makes room for `rows` rows: grows trCap by 50 (never beyond kMaxCapacity)
// while it is below `rows`. False when the table cannot hold them.
bool EnsureCapacity(Book& book, int rows);

// Appends the new-entry row: trCount + 1 (growing the table when trCount has
// reached trCap), trCur = trCount, a blank row with the day of the row before
// it (1 for the month's first row) and the proposed check number. False,
// with nothing changed, when the table is at kMaxCapacity.
bool AppendRow(Book& book, bool splitPending);

// Inserts a blank row at `at` (1..trCount), keeping the day that row had;
// the rows from `at` on move one place down. Grows the table when trCount
// reaches trCap. Sets transDirty and rowsMoved. False when the table is full.
bool InsertRow(Book& book, int at);

// Unposts row `at` (1..trCount) and removes it; the rows after it move one
// place up and trCount drops by one. Sets transDirty and rowsMoved.
void DeleteRow(Book& book, int at);

// A control code's total of the open month becomes the sum of its
// subsidiaries' totals. Class totals are not touched.
void RollUpControlCodes(Book& book);

// Drops the last row when it has no code (the untouched new-entry row).
// Returns whether a row was dropped.
bool DropEmptyLastRow(Book& book);

}  // namespace pw
