/*
 * Keeps the month's category totals, the class totals and the checkbook balance in step with the
 * rows while these are edited, inserted and deleted. PostAmount, DeleteRow and DropEmptyLastRow
 * take a row's old figures out through Contribute before they change it; RepostCategory and
 * MoveClass adjust the cells directly. The cell lookups give nullptr for a month or slot outside
 * the tables and Add skips it, so such a row still counts in checkbookBal. AppendRow and InsertRow
 * make room through EnsureCapacity before they take references to rows, because growing the vector
 * invalidates them.
 */
#include "transactions/posting.h"

#include <algorithm>
#include <limits>

#include "core/amounts.h"
#include "core/linesyntax.h"

namespace pw {

namespace {

bool MonthOk(const Book& book) { return book.curMonth >= 1 && book.curMonth <= 12; }

// The open month's category total of a slot; nullptr outside the table.
Currency* CatCell(Book& book, int slot) {
  // Slot 0, a row without a code, is accepted and has a cell of its own.
  if (!MonthOk(book) || slot < 0 || slot > kClassBaseSlot) return nullptr;
  return &book.catTotal[static_cast<std::size_t>(book.curMonth)][static_cast<std::size_t>(slot)];
}

// The open month's class total of a class slot (51..) and category slot.
Currency* ClassCell(Book& book, int classSlot, int slot) {
  // Class slots start after kClassBaseSlot, so class slot 51 gives k = 1. It must lie within both
  // the classes in use and the table's real size.
  const int k = classSlot - kClassBaseSlot;
  if (k < 1 || k > book.classCount || static_cast<std::size_t>(k) >= book.classTotal.size()) return nullptr;
  if (!MonthOk(book) || slot < 0 || slot > kClassBaseSlot) return nullptr;
  return &book.classTotal[static_cast<std::size_t>(k)][static_cast<std::size_t>(book.curMonth)]
                         [static_cast<std::size_t>(slot)];
}

void Add(Currency* cell, Currency amount) {
  if (cell) *cell += amount;
}

// Rows are numbered from 1 and index the vector directly, so element 0 stays unused. The range is
// not checked here; callers do that first.
Transaction& Row(Book& book, int row) { return book.tr[static_cast<std::size_t>(row)]; }

// The bound is trCap, not trCount: a row past the last one in use passes too.
bool RowOk(const Book& book, int row) {
  return row >= 1 && row <= book.trCap && static_cast<std::size_t>(row) < book.tr.size();
}

// A payment of 30 with sign +1 adds 30 to its category and class cells and takes 30 from
// checkbookBal; sign -1 does the exact reverse. The row must still hold the figures, category and
// class it was posted with, or the wrong cells are corrected.
void Contribute(Book& book, int row, int sign) {
  if (!RowOk(book, row)) return;
  const Transaction& t = Row(book, row);
  const Currency amount = RowAmount(t);
  const Currency signedAmount = sign > 0 ? amount : -amount;
  Add(CatCell(book, t.trCat), signedAmount);
  if (t.trClass != 0) Add(ClassCell(book, t.trClass, t.trCat), signedAmount);
  const Currency net = t.trDeposit - t.trPayment;
  book.checkbookBal += sign > 0 ? net : -net;
}

}  // namespace

Currency RowAmount(const Transaction& t) { return t.trPayment + t.trDeposit; }

void PostRow(Book& book, int row) { Contribute(book, row, +1); }
void UnpostRow(Book& book, int row) { Contribute(book, row, -1); }

bool PostAmount(Book& book, int row, std::string& text) {
  // The text is rewritten even when false is returned, so the field shows the normalized amount in
  // every case.
  text = NormalizeAmount(text, book.keysTyped);
  if (!RowOk(book, row)) return false;
  Transaction& t = Row(book, row);
  const Currency value = AmountValue(text);
  if (value == RowAmount(t)) return false;
  UnpostRow(book, row);
  // A row without a code has slot 0 and so takes its amount as a payment.
  if (t.trCat > kLastPaymentSlot) {
    t.trDeposit = value;
    // The other side is cleared because RowAmount adds both; a leftover would be counted twice.
    t.trPayment = Currency();
  } else {
    t.trPayment = value;
    t.trDeposit = Currency();
  }
  PostRow(book, row);
  book.transDirty = true;
  return true;
}

bool RepostCategory(Book& book, int row, int newSlot) {
  if (!RowOk(book, row)) return false;
  Transaction& t = Row(book, row);
  const int old = t.trCat;
  const Currency amount = RowAmount(t);
  bool checkCleared = false;

  Add(CatCell(book, old), -amount);
  // Takes the old net out of the balance while trPayment and trDeposit still hold the old sides;
  // the new net goes in after the swap below.
  book.checkbookBal += t.trPayment - t.trDeposit;
  Add(CatCell(book, newSlot), amount);
  if (newSlot < kLastPaymentSlot + 1) {
    if (!t.trDeposit.IsZero()) {
      t.trPayment = t.trDeposit;
      t.trDeposit = Currency();
      checkCleared = true;
    }
  } else if (newSlot > kLastPaymentSlot + 1) {
    t.trCheckNo.clear();
    if (!t.trPayment.IsZero()) {
      t.trDeposit = t.trPayment;
      t.trPayment = Currency();
    }
  }
  // A deposit of 20 turned into a payment lowers the balance by 20 above and by 20 again here, 40
  // in all.
  book.checkbookBal += t.trDeposit - t.trPayment;
  if (t.trClass != 0) {
    // The class cells are also split by category, so the amount has to leave the old category's
    // cell and enter the new one.
    Add(ClassCell(book, t.trClass, old), -amount);
    Add(ClassCell(book, t.trClass, newSlot), amount);
  }
  t.trCat = static_cast<Integer>(newSlot);
  book.transDirty = true;
  return checkCleared;
}

void MoveClass(Book& book, int row, int newClassSlot) {
  if (!RowOk(book, row)) return;
  Transaction& t = Row(book, row);
  const Currency amount = RowAmount(t);
  // With the same class as before, the subtraction and the addition cancel out and transDirty is
  // left alone.
  if (t.trClass != 0) Add(ClassCell(book, t.trClass, t.trCat), -amount);
  if (newClassSlot != 0) Add(ClassCell(book, newClassSlot, t.trCat), amount);
  if (t.trClass != newClassSlot) book.transDirty = true;
  t.trClass = static_cast<Integer>(newClassSlot);
}

Long CheckNumberValue(std::string_view text) {
  Currency value;
  bool overflow = false;
  // The limit keeps the parse far inside 64 bits and far above any Long.
  ParseDecimal(text, kMaxFileCurrencyRaw, value, overflow);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const std::int64_t n = value.RoundedUnitsHalfEven();
  constexpr std::int64_t lo = std::numeric_limits<Long>::min();
  constexpr std::int64_t hi = std::numeric_limits<Long>::max();
  return static_cast<Long>(std::clamp(n, lo, hi));
}

// Texts that read as 0, such as an empty check number, are passed over, so deposits between checks
// do not disturb the numbering.
void RefreshLastCheckNo(Book& book) {
  const std::span<const Transaction> rows = MonthRows(book);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const Long n = CheckNumberValue(it->trCheckNo);
    if (n != 0) {
      book.lastCheckNo = n;
      return;
    }
  }
}

std::string ProposedCheckNo(const Book& book, int row, bool splitPending) {
  if (splitPending && row >= 2 && static_cast<std::size_t>(row) < book.tr.size())
    return book.tr[static_cast<std::size_t>(row) - 1].trCheckNo;
  // Widened to 64 bits first, so that adding 1 to the largest Long cannot overflow.
  return std::to_string(static_cast<std::int64_t>(book.lastCheckNo) + 1);
}

std::string TableFullMessage() {
  return "This month already holds " + std::to_string(kMaxCapacity) +
         " transactions, the most a month can keep. Start a new month for further transactions.";
}

bool EnsureCapacity(Book& book, int rows) {
  if (rows > kMaxCapacity) return false;
  int cap = book.trCap;
  while (cap < rows) cap = std::min(cap + kCapacityStep, kMaxCapacity);
  book.trCap = static_cast<Integer>(cap);
  // One element more than the capacity, because row numbers start at 1. The vector may be
  // reallocated here.
  if (book.tr.size() < static_cast<std::size_t>(cap) + 1) book.tr.resize(static_cast<std::size_t>(cap) + 1);
  return true;
}

namespace {
// trCap + 50, never beyond kMaxCapacity; false when already there.
bool Grow(Book& book) {
  if (book.trCap >= kMaxCapacity) return false;
  return EnsureCapacity(book, std::min(book.trCap + kCapacityStep, kMaxCapacity));
}
}  // namespace

bool AppendRow(Book& book, bool splitPending) {
  EnsureCapacity(book, book.trCap);  // the rows vector matches trCap
  // A refusal comes before trCount and trCur are touched.
  if (book.trCount >= book.trCap && !Grow(book)) return false;
  const int r = book.trCount + 1;
  book.trCount = static_cast<Integer>(r);
  book.trCur = static_cast<Integer>(r);
  Transaction& t = Row(book, r);
  // Clears whatever the slot held before the day and check number are filled in. A blank row has
  // no amount, so nothing needs posting.
  t = Transaction{};
  t.trDay = r >= 2 ? Row(book, r - 1).trDay : Integer{1};
  t.trCheckNo = ProposedCheckNo(book, r, splitPending);
  return true;
}

bool InsertRow(Book& book, int at) {
  if (at < 1 || at > book.trCount) return false;
  EnsureCapacity(book, book.trCap);
  const int count = book.trCount + 1;
  // The table grows when the new count reaches trCap, and must when it
  // would pass it.
  if (count > book.trCap && !Grow(book)) return false;
  // The row already fits here, so a growth refused at kMaxCapacity does not matter.
  if (count == book.trCap) Grow(book);
  book.transDirty = true;
  book.rowsMoved = true;
  const Integer day = Row(book, at).trDay;
  // Runs from the end so that each row is moved on before its place is overwritten: inserting at 2
  // with 3 rows moves 3 to 4, then 2 to 3. The totals do not depend on row positions and stay as
  // they are.
  for (int r = count; r > at; --r) Row(book, r) = std::move(Row(book, r - 1));
  Row(book, at) = Transaction{};
  Row(book, at).trDay = day;
  book.trCount = static_cast<Integer>(count);
  return true;
}

void DeleteRow(Book& book, int at) {
  if (at < 1 || at > book.trCount) return;
  book.transDirty = true;
  book.rowsMoved = true;
  // Must come before the shift, while `at` still names the row being removed.
  UnpostRow(book, at);
  for (int r = at; r < book.trCount; ++r) Row(book, r) = std::move(Row(book, r + 1));
  Row(book, book.trCount) = Transaction{};
  --book.trCount;
}

void RollUpControlCodes(Book& book) {
  if (!MonthOk(book)) return;
  auto& month = book.catTotal[static_cast<std::size_t>(book.curMonth)];
  const CodeTable& codes = book.codeTab;
  // Control cells are zeroed in a pass of their own before any adding, so a repeated roll-up does
  // not double them: subsidiaries of 10 and 15 give 25 each time.
  codes.ForEachCategorySlot([&](int s) {
    if (codes.IsControl(s)) month[static_cast<std::size_t>(s)] = Currency();
  });
  codes.ForEachCategorySlot([&](int s) {
    const int p = codes.ControlSlot(s);
    // Slots without a control code in range, or naming themselves, add to nothing.
    if (p >= 1 && p <= kLastDepositSlot && p != s) month[static_cast<std::size_t>(p)] += month[static_cast<std::size_t>(s)];
  });
}

bool DropEmptyLastRow(Book& book) {
  if (book.trCount < 1 || !RowOk(book, book.trCount)) return false;
  if (Row(book, book.trCount).trCat != 0) return false;
  // A row without a code can still hold a posted amount, in slot 0 and in the balance, so it is
  // taken out before the row is blanked.
  UnpostRow(book, book.trCount);
  Row(book, book.trCount) = Transaction{};
  --book.trCount;
  return true;
}

}  // namespace pw
