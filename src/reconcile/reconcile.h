// The bank reconciliation's rules: the balance at the statement's closing
// day, the check list with its outstanding marks, the outstanding checks file
// that carries the marked checks into next month, and the figures of the
// report. No widgets; the three screens call these.
//
// Invariants the screens rely on:
//  - once the list is made, its arrays (outCheckNo, outAmount, outStatus,
//    outByHand) have outCap + 1 elements, position 0 unused, and outCount
//    stays below outCap: an append that fills the list grows it by 50;
//  - a mark belongs to its check, not to its position: rebuilding the list
//    gives each mark back to the check of the same number and amount;
//  - bookBalAtClose is the month's beginning balance plus every row dated
//    on or before the closing day, whatever the order the rows were entered.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "core/linesyntax.h"
#include "core/months.h"
#include "platform/appcontext.h"
#include "core/filestore.h"
#include "platform/printservice.h"
#include "core/prompt.h"
#include "reconcile/outfile.h"

namespace pw {

inline constexpr int kCheckListCapacity = 150;

// ---- The closing day and the balance at the close ----

// The day a box's text stands for: its value rounded to a whole number,
// halves to the even one (digits only reach the box).
int DayValue(const std::string& text);

// The position of the last row before the first row dated after the closing
// day; the last row when none is; 0 for a month without rows.
int CutoffRow(const Book& book);

// The month's beginning balance plus deposit minus payment of every row of
// the open month dated on or before closingDay (closingDay 0: no row).
Currency BalanceAtClose(const Book& book);

// What leaving the closing day box did.
struct ClosingDayResult {
  bool cleared = false;    // the text read above 31: the box is emptied, the focus goes back
  bool unchanged = false;  // the day equals the closing day already set (uiState 2)
};

// Leaving the closing day box with `text`: a day above 31 counts as 0 (and
// the box is cleared); the same day as before sets uiState 2; another day
// clears every mark when a day was set; then closingDay takes the day and
// bookBalAtClose the balance at the close.
ClosingDayResult LeaveClosingDay(Book& book, const std::string& text);

// ---- The check list ----

// The list created anew: empty, capacity `capacity`.
void ResetCheckList(Book& book, int capacity = kCheckListCapacity);
// Every entry cleared, the capacity kept.
void EmptyCheckList(Book& book);
// Every entry's mark cleared.
void ClearMarks(Book& book);
// Appends an entry, growing the list by 50 when the append fills it. False
// (and nothing appended) when the list is at its largest.
bool AppendCheck(Book& book, const std::string& checkNo, Currency amount, const std::string& status = {},
                 bool byHand = false);
// A check the user adds by hand: it becomes entry 1, marked "O", and every
// entry moves one place further; the list grows as an append does.
bool AddCheckByHand(Book& book, const std::string& checkNo, Currency amount);

// Whether a check number text stands for a check: it reads as a number
// other than 0 (a deposit's empty number does not).
bool IsCheckNumber(const std::string& checkNo);

// Loading the entry screen: another open month (by its whole mmyy) empties
// the list, no reconciliation in progress creates it anew, inserted or
// deleted rows clear the marks (and rowsMoved); then keysTyped and uiState
// become 0, reconMmyy the open month, and row 0 holds the beginning balance.
void OpenReconciliation(Book& book);

// Builds the list for the entry screen's OK: the checks last month's file
// carried as outstanding, last month's checks dated after last month's
// closing day, and this month's checks up to the closing day; sets
// prevOutMmyy and bookBalAtClose. Checks added by hand on an earlier pass
// stay at the top, and every mark goes back to its check. Asks "Did you do
// Bank Recon last month?" when last month's file is missing, and names a
// previous file that is damaged or cannot be read (its checks are then not
// carried).
void BuildCheckList(Book& book, FileStore& store, Prompter& prompter);

// ---- The outstanding checks file ----

// Writes the file of the open month whole (temporary, flush, rename) and
// deletes the one of the month two before. A full or read-only disk asks
// "Disk is full or write protected", a drive that is not ready "Disk is not
// ready"; OK tries again, Cancel gives up. False when the file is not
// written or the old one could not be deleted.
bool WriteOutFile(Book& book, FileStore& store, Prompter& prompter);

// ---- The report ----

struct ReconFigures {
  Currency outstanding;  // the marked checks
  Currency adjusted;     // bank balance + not credited + charges - outstanding
  Currency difference;   // adjusted - bookBalAtClose
  // The difference shows as .00.
  bool inBalance() const;
  // 12 when the checkbook shows more than the bank, else 13.
  int helpTopic() const { return difference.IsNegative() ? 12 : 13; }
};
ReconFigures ComputeFigures(const Book& book);

// Ends the reconciliation: every state field emptied, the list too, outCap 0.
void CloseReconciliation(Book& book);

enum class FinishResult {
  Stopped,      // the file could not be written: the screens stay
  Again,        // "Another Bank Reconciliation?" Yes: back to the entry screen
  Closed,       // No: the reconciliation is closed
};

// Finishing a pass: unless the sample is open, writes the file; asks "Print
// on Printer?" and prints with the remarks (a failed printout is reported
// and the pass goes on); asks "Another Bank
// Reconciliation?" and on No closes the reconciliation.
FinishResult FinishReconciliation(AppContext& ctx, const std::string& remarks);

}  // namespace pw
