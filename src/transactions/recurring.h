// Recurring payments: up to 40 payments made again and again, each a
// payment code (its text, not its slot), a payee and an amount (0 allowed).
//
// On the entry screen F5 in the empty code field drops one into the row and
// F6 on the Ok button saves the row as a new one; the Recurpmt screen
// changes, inserts and deletes them. Positions after recurCount hold
// nothing: every removal clears the position it vacates.
//
// A recurring payment only ever posts into an ordinary or subsidiary payment
// code: a control code's total is replaced by its subsidiaries' sum when the
// entry screen is left, so an amount posted there would leave the totals
// disagreeing with the balance. The editor and F5 both refuse control codes.
#pragma once

#include <string>

#include "core/book.h"
#include "core/prompt.h"

namespace pw {

inline constexpr const char* kSavedAsRecurring = "          Saved as Recurring Payment.";
inline constexpr const char* kRecurListPrompt1 = "                  Select with the Mouse, Cursor keys,";
inline constexpr const char* kRecurListPrompt2 = "                  or press the 1st letter of the payee.";
inline constexpr const char* kEnterPaymentData = "Enter payment data";
inline constexpr const char* kInvalidRecurCode = "Invalid Code!";
inline constexpr const char* kMaxRecurItems = "Maximum items are established";

// The slot of the live payment code (slots 1 up to "end") whose text is
// `code` and that takes transactions (not a control code); 0 when none.
int RecurringSlot(const Book& book, const std::string& code);

// F5 offers the list only while it is not empty (position 1 has a payee).
bool HasRecurringPayments(const Book& book);

// The 0-based list position F5 highlights first: the entry after the one
// chosen last, except that the first is offered when nothing was chosen yet,
// when the first was chosen last and when the last was. Resets lastRecurPick
// to 0 in those cases.
int RecurringStartIndex(Integer& lastRecurPick, int recurCount);

// What choosing a recurring payment did to the row.
struct RecurringChoice {
  bool chosen = false;      // false: the code was refused (message shown)
  std::string code;         // what the code field shows
  std::string payee;        // ... the payee field
  std::string amountText;   // ... the amount field: money text, "" for 0
  bool amountFocus = false; // amount 0: the user types the amount next
};

// Drops recurring payment `position` (1-based) into row `row`: the row is
// unposted, takes the code's slot, the payee and the amount as its payment
// (deposit 0), and is posted again. Sets lastRecurPick to `position` and
// transDirty. A code that is no payment code taking transactions is refused
// with "Code <code> in <payee> is invalid" and nothing changes but
// lastRecurPick.
RecurringChoice ChooseRecurring(Book& book, Prompter& prompter, int row, int position, Integer& lastRecurPick);

// F6: saves row `row` as a new recurring payment at the end of the list,
// after asking whether its amount goes with it. False when nothing was saved
// (payee already in the list, the list full, Cancel, or a row without a
// payment code).
bool SaveAsRecurring(Book& book, Prompter& prompter, int row);

// The payment as the F6 question writes it: a plain number without trailing
// zeros, a blank in front of zero and positive values (" 25.5").
std::string RecurringQuestionAmount(Currency payment);

// The Recurpmt editor without its widgets: the selected entry, the chosen
// option and what OK, Cancel and the list do with the three fields.
class RecurpmtEditor {
 public:
  enum class Option { Change, Insert, Delete };
  enum class Target { None, List, Code, Payee, Amount, Ok };

  // What the screen shows after an action.
  struct Fields {
    std::string code, payee, amount;
  };
  struct Step {
    bool refill = false;      // the list is filled again with the payees
    bool showFields = false;  // the three fields take `fields`
    Fields fields;
    bool setCode = false;     // only the code field takes `code`
    std::string code;
    Target focus = Target::None;
  };

  RecurpmtEditor(Book& book, Prompter& prompter);

  // 1-based position of the selected entry; 0 while the list is empty.
  int selIndex() const { return m_selIndex; }
  Option option() const { return m_option; }

  // Load: the first entry selected when there is one.
  Step Load();
  // A list click: the entry at 0-based `index` is selected and shown.
  Step Select(int index);
  // The option buttons.
  Step ChooseChange();
  Step ChooseInsert();
  Step ChooseDelete();
  // The list gets the focus: Change becomes the option.
  void ListFocused() { m_option = Option::Change; }
  // Cancel: the fields show the selected entry again, the amount in its
  // plain form (25.5), and the focus goes to the list.
  Step Cancel();
  // OK: carries out the chosen option with the fields' texts.
  Step Ok(const std::string& code, const std::string& payee, const std::string& amountText);
  // The selected entry as the fields show it after a list click.
  Fields Shown() const;

 private:
  // The list filled again after an entry was inserted, deleted or changed;
  // transDirty is set.
  Step Refilled();
  // "Enter payment data"; the focus goes to `focus`.
  Step AskForPaymentData(Target focus);
  // The code check: under Change the code must be a payment code taking
  // transactions, under Insert a code typed must be one; Delete checks
  // nothing.
  bool CodePasses(const std::string& code) const;
  // "Invalid Code!": under Change the code field shows the selected entry's
  // code again and the list gets the focus; under Insert the field is
  // emptied and focused.
  Step RefuseCode();
  // Insert: the new entry goes after the selected one (first in an empty
  // list) and becomes the selected one.
  Step InsertEntry(const std::string& code, const std::string& payee, const std::string& amountText);
  // Delete: the selected entry goes, the ones after it move up, and the
  // vacated last position is cleared.
  Step DeleteEntry();
  // Change: the selected entry takes the fields, and the next one is offered.
  Step ChangeEntry(const std::string& code, const std::string& payee, const std::string& amountText);

  Book& m_book;
  Prompter& m_prompter;
  int m_selIndex = 0;
  Option m_option = Option::Change;
};

}  // namespace pw
