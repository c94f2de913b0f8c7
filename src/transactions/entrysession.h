// One opening of the transaction entry screen, without its widgets.
//
// The session keeps the screen's two modes (entry: the current row is the
// new-entry row, the last of the table; browse: an earlier row is shown and
// changed in place) and runs every action of the screen on the Book: the
// field rules, Prev, Next, First, Last, the page keys, Insert, Delete, the
// split check and Exit. Each action that leaves the current row first
// finishes it: an amount typed but not yet posted is posted, so no key that
// moves to another row or closes the screen can lose it.
//
// The screen shows what the returned EntryStep says and asks the session
// for everything else; questions, refusals and beeps go through the
// Prompter.
#pragma once

#include <optional>
#include <string>

#include "core/book.h"
#include "core/filestore.h"
#include "core/prompt.h"
#include "transactions/codeentry.h"

namespace pw {

enum class EntryField { None, Date, Code, Class, Check, Payto, Amount, Memo, Ok };

// The paging keys of the entry screen.
enum PageKey { kKeyPageUp, kKeyPageDown };
inline constexpr int kCheckNoKeep = 7;  // characters of a check number kept on Ok
inline constexpr const char* kDepositCheckText = "Deposit";
inline constexpr const char* kPayToCaption = "  Pay to the          Order of";
inline constexpr const char* kDescriptionCaption = "             Description";
inline constexpr const char* kSplitPrompt = "Type S to split transaction, F6 to save as recurring payment";

// What an action asks of the screen.
struct EntryStep {
  bool shown = false;    // the current row is shown anew (ShowTransaction ran)
  bool fromRow = false;  // ... in browse mode: every field takes the row's values;
                         // otherwise code, class, payee, amount and memo keep their text
  EntryField focus = EntryField::None;
};

class EntrySession {
 public:
  EntrySession(Book& book, Prompter& prompter);

  Book& book() { return m_book; }
  bool browsing() const { return m_browsing; }
  bool splitPending() const { return m_splitPending; }
  // The current row (trCur).
  Transaction& row();
  const Transaction& row() const;
  // The row has a code / is a payment row (trCat below 42) / has a class.
  bool HasCode() const { return row().trCat != 0; }
  bool PaymentRow() const { return row().trCat < kFirstDepositSlot; }
  bool HasClass() const { return row().trClass != 0; }

  // The screen opens: entry mode, and the new-entry row is appended.
  EntryStep Open();

  // Field rules. A typed key other than Enter marks the book changed (in
  // the day field only in browse mode).
  void KeyTyped(EntryField field);
  // The day field's text after a key: 1..31 is stored; anything else beeps
  // and returns false (the field is emptied, the row keeps its day).
  bool DayTyped(const std::string& text);
  // Stores the check number, not while the field shows "Deposit" nor on a
  // deposit row.
  void CheckTyped(const std::string& text);
  void PaytoTyped(const std::string& text);
  void MemoTyped(const std::string& text);
  // The memo field is left: a memo of one blank becomes empty. Returns the
  // text the field shows.
  std::string MemoLeft();
  // The amount field's text changed by typing; posted when it is left.
  void AmountTyped(const std::string& text);
  // The amount field is left: posts its text. text receives what the field
  // shows afterwards. A field left untyped with the row's own money text
  // posts nothing.
  bool PostAmount(std::string& text);
  // The Ok button gets the focus: the split ends, a check number of 8 or
  // more characters keeps its last 7. Returns whether the split prompt shows.
  bool OkFocused();

  // The code rules for the current row (codeentry.h).
  CodeOutcome LeaveCode(const std::string& text);
  CodeOutcome LeaveClass(const std::string& text);
  EntryHooks& hooks() { return m_hooks; }

  // Navigation and table actions.
  EntryStep Prev();
  EntryStep Next();
  EntryStep First();
  EntryStep Last();
  EntryStep PageKeys(PageKey key);
  EntryStep Insert();  // asks first; browse mode only
  EntryStep Delete();  // asks first; browse mode only
  // S on the Ok button: the next row continues the same check.
  bool CanSplit() const;
  EntryStep Split();
  // Leaves the screen: control codes rolled up, the empty new-entry row
  // dropped, and the save question. Returns the balance text for the main
  // window ("$ 12.50"). On return uiState is 10.
  std::string Exit(FileStore& files);

 private:
  // Finishes the current row before another is shown.
  void LeaveRow();
  // LeaveRow on the way to an earlier row: the new-entry row left behind
  // keeps no check number.
  void LeaveRowBackward();
  // Shows row `n` in browse mode, the focus on the date.
  EntryStep BrowseTo(Integer n);
  // The Book part of showing the current row: the check-number refresh and,
  // in entry mode, the new-entry row.
  EntryStep ShowTransaction();
  void ClampCurrent();

  Book& m_book;
  Prompter& m_prompter;
  EntryHooks m_hooks;
  bool m_browsing = false;
  bool m_splitPending = false;
  std::optional<std::string> m_pendingAmount;
  Transaction m_noRow;  // what row() gives while the table has no rows at all
};

}  // namespace pw
