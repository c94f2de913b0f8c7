/*
 * Carries out a bank reconciliation on the Book, from opening to closing. OpenReconciliation
 * prepares the state, LeaveClosingDay sets the day, and BuildCheckList gathers the checks up to
 * that day. Once checks are marked, ComputeFigures compares bank and checkbook, and
 * FinishReconciliation writes the file, offers a printout and either keeps the state for another
 * pass or clears it. The check list lives in four parallel arrays used from index 1 to outCount,
 * which must be resized and shifted together.
 */
#include "reconcile/reconcile.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "core/saveprompts.h"
#include "output/outputdest.h"
#include "reconcile/reconreport.h"

namespace pw {

namespace {

void SizeCheckList(Book& book, int capacity) {
  // Index 0 is not used for a check, so a capacity of 50 needs 51 elements.
  const auto n = static_cast<std::size_t>(capacity) + 1;
  book.outCheckNo.resize(n);
  book.outAmount.resize(n);
  book.outStatus.resize(n);
  book.outByHand.resize(n);
  book.outCap = static_cast<Integer>(capacity);
}

// Makes room for one more entry. False when the list is at its largest.
bool RoomForOne(Book& book) {
  if (book.outCount >= kMaxCheckList) return false;
  // A list closed with capacity 0, or arrays not yet sized to the capacity.
  if (book.outCount + 1 > book.outCap) SizeCheckList(book, book.outCount + 1);
  else if (book.outCheckNo.size() < static_cast<std::size_t>(book.outCap) + 1) SizeCheckList(book, book.outCap);
  return true;
}

// Whenever the count reaches the capacity, the list grows by 50.
void GrowWhenFull(Book& book) {
  // A full list of 50 grows to 100, while one of 29980 stops at the limit of 30000.
  if (book.outCount >= book.outCap && book.outCap < kMaxCheckList)
    SizeCheckList(book, std::min(book.outCap + kCapacityStep, kMaxCheckList));
}

using CheckKey = std::pair<std::string, std::int64_t>;

}  // namespace

// Halves go to the even day: 14.5 reads as 14 and 15.5 as 16. Clamping before the narrowing keeps
// huge or negative numbers outside 0 to 31, so LeaveClosingDay still refuses them.
int DayValue(const std::string& text) {
  const std::int64_t v = AmountValue(text).RoundedUnitsHalfEven();
  return static_cast<int>(std::clamp<std::int64_t>(v, -1, 32767));
}

// Relies on the rows being in day order. With days 3, 9 and 15 and closing day 10 it returns 2; it
// returns 0 when the first row is already later.
int CutoffRow(const Book& book) {
  for (int r = 1; r <= book.trCount; ++r)
    if (book.tr[r].trDay > book.closingDay) return r - 1;
  return book.trCount;
}

// Tests every row, so the order of rows does not matter. Starting from 100, with a deposit of 50
// on day 3, a payment of 20 on day 9 and one of 5 on day 15, closing day 10 gives 130.
Currency BalanceAtClose(const Book& book) {
  Currency bal;
  if (book.curMonth >= 1 && book.curMonth <= 12) bal = book.monthBegBal[book.curMonth];
  if (book.closingDay <= 0) return bal;
  for (int r = 1; r <= book.trCount; ++r) {
    const Transaction& t = book.tr[r];
    if (t.trDay <= book.closingDay) bal += t.trDeposit - t.trPayment;
  }
  return bal;
}

ClosingDayResult LeaveClosingDay(Book& book, const std::string& text) {
  ClosingDayResult res;
  int day = DayValue(text);
  // A day out of range is taken as 0, and the caller learns of it through cleared.
  if (day > 31 || day < 0) {
    res.cleared = true;
    day = 0;
  }
  book.uiState = kUiIdle;
  if (day == book.closingDay) {
    book.uiState = kUiSameClosingDay;
    res.unchanged = true;
  } else {
    // Marks belong to the closing day they were made for, so moving from one day to another drops
    // them. Coming from 0, no day was set yet and they are kept.
    if (book.closingDay != 0) ClearMarks(book);
    book.closingDay = static_cast<Integer>(day);
  }
  // Worked out even for an unchanged day, so that transactions changed since the last pass count.
  book.bookBalAtClose = BalanceAtClose(book);
  return res;
}

void ResetCheckList(Book& book, int capacity) {
  book.outCheckNo.clear();
  book.outAmount.clear();
  book.outStatus.clear();
  book.outByHand.clear();
  book.outCount = 0;
  // The arrays were cleared first because resizing alone would keep the old entries.
  SizeCheckList(book, capacity);
}

void EmptyCheckList(Book& book) { ResetCheckList(book, book.outCap); }

void ClearMarks(Book& book) {
  for (std::string& s : book.outStatus) s.clear();
}

// Returns false, with the list untouched, once it holds kMaxCheckList entries. Growing afterwards
// leaves spare room for the next entry, except at that limit.
bool AppendCheck(Book& book, const std::string& checkNo, Currency amount, const std::string& status, bool byHand) {
  if (!RoomForOne(book)) return false;
  const auto k = static_cast<std::size_t>(++book.outCount);
  book.outCheckNo[k] = checkNo;
  book.outAmount[k] = amount;
  book.outStatus[k] = status;
  book.outByHand[k] = static_cast<char>(byHand);
  GrowWhenFull(book);
  return true;
}

// Appends a blank entry, then rotates it to the front of each array. Entries A, B and blank become
// blank, A and B, and the blank is filled in. All four arrays must turn alike, or marks would land
// on other checks.
bool AddCheckByHand(Book& book, const std::string& checkNo, Currency amount) {
  if (!AppendCheck(book, {}, Currency{})) return false;
  const auto n = static_cast<std::ptrdiff_t>(book.outCount);
  std::rotate(book.outCheckNo.begin() + 1, book.outCheckNo.begin() + n, book.outCheckNo.begin() + n + 1);
  std::rotate(book.outAmount.begin() + 1, book.outAmount.begin() + n, book.outAmount.begin() + n + 1);
  std::rotate(book.outStatus.begin() + 1, book.outStatus.begin() + n, book.outStatus.begin() + n + 1);
  std::rotate(book.outByHand.begin() + 1, book.outByHand.begin() + n, book.outByHand.begin() + n + 1);
  book.outCheckNo[1] = checkNo;
  book.outAmount[1] = amount;
  book.outStatus[1] = "O";
  book.outByHand[1] = true;
  return true;
}

bool IsCheckNumber(const std::string& checkNo) { return !AmountValue(checkNo).IsZero(); }

void OpenReconciliation(Book& book) {
  // A list built for another month must not be mixed into this one.
  if (!book.reconMmyy.empty() && book.reconMmyy != book.curMmyy) EmptyCheckList(book);
  if (book.prevOutMmyy.empty()) ResetCheckList(book);
  // The flag is used up here, so the marks are dropped once for each time it is set.
  if (book.rowsMoved) {
    book.rowsMoved = false;
    ClearMarks(book);
  }
  book.keysTyped = 0;
  book.uiState = kUiIdle;
  book.reconMmyy = book.curMmyy;
  if (book.tr.empty()) book.tr.resize(1);
  // Row 0 stands before the first transaction and carries the month's beginning balance as a
  // deposit.
  if (book.curMonth >= 1 && book.curMonth <= 12) book.tr[0].trDeposit = book.monthBegBal[book.curMonth];
}

namespace {

// Last month's outstanding checks file; false when nothing is carried over.
bool ReadPreviousOutFile(Book& book, FileStore& store, Prompter& prompter, OutFile& file) {
  // Repeats until the file is read, the user answers No, or the read fails for another reason than
  // a missing file or a drive that is not ready.
  for (;;) {
    const ReadResult r = ReadOutFile(store, book.dataPath, book.prevOutMmyy, file);
    if (r.ok()) return true;
    if (r.status != ReadStatus::NotFound && r.status != ReadStatus::NotReady) {
      prompter.Ask(r.Message() + "\n\nIts checks are not carried over.", Buttons::Ok, Icon::Exclamation);
      return false;
    }
    if (prompter.Ask("Did you do Bank Recon last month?", Buttons::YesNo, Icon::Question) != Answer::Yes)
      return false;
    prompter.Ask(" Insert Data Disk with prior month file.");
  }
}

}  // namespace

// Rebuilds the list from four sources in turn: checks kept from hand entry, last month's file,
// last month's later checks and this month's checks up to the closing day. Whatever must survive
// is copied out first, because the reset empties the arrays.
void BuildCheckList(Book& book, FileStore& store, Prompter& prompter) {
  // What the earlier pass had: the checks added by hand (kept, with their
  // marks) and the marks of the other checks, by check number and amount.
  struct Kept {
    std::string no;
    Currency amount;
    std::string status;
  };
  std::vector<Kept> byHand;
  // Counts marks instead of only noting them, since two checks can share a number and an amount. A
  // count of 2 restores two marks, not one and not every match.
  std::map<CheckKey, int> marked;
  for (int k = 1; k <= book.outCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (book.outByHand[i])
      byHand.push_back({book.outCheckNo[i], book.outAmount[i], book.outStatus[i]});
    else if (book.outStatus[i] == "O")
      ++marked[{book.outCheckNo[i], book.outAmount[i].raw()}];
  }
  if (book.outCap < kCheckListCapacity) ResetCheckList(book);
  else EmptyCheckList(book);
  for (const Kept& h : byHand)
    if (!AppendCheck(book, h.no, h.amount, h.status, true)) break;
  // The checks kept from hand entry lie below this position with their marks already set, so the
  // search for marks further down leaves them out.
  const int firstBuilt = book.outCount + 1;

  book.prevOutMmyy = MonthsBefore(book.curMmyy, 1);
  OutFile prev;
  if (ReadPreviousOutFile(book, store, prompter, prev)) {
    for (std::size_t i = 0; i < prev.checkNo.size(); ++i) AppendCheck(book, prev.checkNo[i], prev.amount[i]);
    // Last month's checks written after last month's closing day were not
    // part of last month's reconciliation.
    auto month = std::make_unique<Book>();
    // Last month is read into a Book of its own, so the open month's rows are not overwritten.
    month->dataPath = book.dataPath;
    const ReadResult r = ReadMonthFile(*month, store, book.prevOutMmyy, false);
    if (r.ok()) {
      for (int row = 1; row <= month->trCount; ++row) {
        const Transaction& t = month->tr[row];
        if (IsCheckNumber(t.trCheckNo) && t.trDay > prev.closingDay) AppendCheck(book, t.trCheckNo, t.trPayment);
      }
    } else if (r.status != ReadStatus::NotFound) {
      prompter.Ask(r.Message() + "\n\nLast month's later checks are not listed.", Buttons::Ok, Icon::Exclamation);
    }
  }
  for (int row = 1; row <= book.trCount; ++row) {
    const Transaction& t = book.tr[row];
    if (IsCheckNumber(t.trCheckNo) && t.trDay <= book.closingDay) AppendCheck(book, t.trCheckNo, t.trPayment);
  }
  // Every mark goes back to the check it was made on.
  for (int k = firstBuilt; k <= book.outCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    auto it = marked.find({book.outCheckNo[i], book.outAmount[i].raw()});
    if (it == marked.end() || it->second == 0) continue;
    --it->second;
    book.outStatus[i] = "O";
  }
  book.bookBalAtClose = BalanceAtClose(book);
}

// Saves this month's file, then removes the one from two months before: for 0324 that is
// outc0124.dat. Last month's file stays, because another pass reads it again. Giving up on either
// step returns false, even if the new file is already written.
bool WriteOutFile(Book& book, FileStore& store, Prompter& prompter) {
  const std::string name = OutFileName(book.curMmyy);
  const LineWriter bytes = OutFileBytes(book);
  if (!bytes.ok()) {
    prompter.Ask(DisplayName(book.dataPath, name) + " cannot be written: the text \"" + bytes.refused() +
                     "\" holds a double quote.",
                 Buttons::Ok, Icon::Exclamation);
    return false;
  }
  for (;;) {
    const FileResult r = WriteWhole(store, book.dataPath, name, bytes.bytes());
    if (r.ok()) break;
    if (AskWriteRetry(prompter, r, DisplayName(book.dataPath, name)) != WriteRetry::Again) return false;
  }
  const std::string old = OutFileName(MonthsBefore(book.curMmyy, 2));
  for (;;) {
    const FileResult r = store.Remove(book.dataPath, old);
    // An old file that is not there counts as removed.
    if (r.ok() || r.status == FileStatus::NotFound) return true;
    if (AskWriteRetry(prompter, r, DisplayName(book.dataPath, old)) != WriteRetry::Again) return false;
  }
}

// Compares in whole cents: a difference of 0.004 is in balance, one of 0.005 is not.
bool ReconFigures::inBalance() const { return difference.RoundedCentsHalfAway() == 0; }

ReconFigures ComputeFigures(const Book& book) {
  ReconFigures f;
  for (int k = 1; k <= book.outCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (book.outStatus[i] == "O") f.outstanding += book.outAmount[i];
  }
  // With a bank balance of 500, deposits of 120, charges of 15 and outstanding checks of 80, the
  // adjusted balance is 555. A checkbook balance of 555 then leaves a difference of 0.
  f.adjusted = AmountValue(book.bankBalText) + AmountValue(book.notCreditedText) + AmountValue(book.chargesText) -
               f.outstanding;
  f.difference = f.adjusted - book.bookBalAtClose;
  return f;
}

void CloseReconciliation(Book& book) {
  book.bankBalText.clear();
  book.notCreditedText.clear();
  book.chargesText.clear();
  // With this empty, the next OpenReconciliation resets the list to its default capacity instead
  // of the 0 set below.
  book.prevOutMmyy.clear();
  book.closingDay = 0;
  book.bookBalAtClose = Currency{};
  ResetCheckList(book, 0);
}

FinishResult FinishReconciliation(AppContext& ctx, const std::string& remarks) {
  Book& book = ctx.book;
  // Comes before the questions, so a failed save stops here with the book's figures and marks
  // intact. Test mode writes no file.
  if (!book.testMode && !WriteOutFile(book, ctx.files, ctx.prompter)) return FinishResult::Stopped;
  // A printout that failed is reported; the reconciliation still goes on to
  // its last question, as after a printout that worked.
  if (ctx.prompter.Ask("Print on Printer?", Buttons::YesNo, Icon::Question) == Answer::Yes &&
      !PrintReconciliationJob(book, remarks, ctx.printing))
    ctx.prompter.Ask(kPrinterProblem, Buttons::Ok, Icon::Exclamation);
  // Another pass keeps the day, the amounts and the marks, so entering the same closing day again
  // is recognised as unchanged.
  if (ctx.prompter.Ask("Another Bank Reconciliation?", Buttons::YesNo, Icon::Question) == Answer::Yes)
    return FinishResult::Again;
  CloseReconciliation(book);
  return FinishResult::Closed;
}

}  // namespace pw
