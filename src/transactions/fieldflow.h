// The field flow of the entry screen, without its widgets: one table says,
// for every field, where Enter, Down (and Tab) and Up move the focus, what
// happens when the field gets the focus and when it is left, and which
// typed characters it takes. The screen looks its fields up here and only
// does the widget side (showing texts, giving the focus).
//
// The counters the keys keep on the Book are written here too: keysTyped
// (0 when a field gets the focus, so that the first character typed
// replaces the text shown: the type-over rule) and uiState
// kUiClassAfterSlash (the class code follows the category code).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/book.h"
#include "transactions/entrysession.h"

namespace pw {

inline constexpr std::size_t kEntryFieldCount = static_cast<std::size_t>(EntryField::Ok) + 1;
constexpr std::size_t FieldIndex(EntryField f) { return static_cast<std::size_t>(f); }

// The amount field takes at most 8 typed characters.
inline constexpr int kAmountTyped = 8;

// The keys that move the focus along the flow.
enum class FlowKey { Enter, Down, Up };

// What the flow needs of the current row. It is taken before the focus
// moves: the row as it is before a code is checked decides where Enter goes.
struct FlowRow {
  bool hasCode = false;
  bool hasClass = false;
  bool paymentRow = false;
  bool browsing = false;
  static FlowRow Of(const EntrySession& session);
};

struct FieldMove {
  EntryField to = EntryField::None;  // None: the focus stays where it is
  // Arrived in the payee field while a split check continues: the payee is
  // kept as it is and the focus goes on to the amount.
  bool onToAmountInSplit = false;
};
using MoveRule = FieldMove (*)(const FlowRow&);

// What a field does when it gets the focus, beyond resetting the type-over.
enum class EnterRule {
  Plain,
  CodeHint,       // the code field: the F1 hint, and the class part taken off its text
  ClassCode,      // the class field: uiState kUiClassAfterSlash
  EraseSurface,   // the payee field: the code overlay goes
  OkFocused,      // the Ok button: the split ends, the split prompt, the check number shown anew
};

// What a field does when it is left.
enum class LeaveRule {
  None,
  ShowDate,    // the date is shown anew
  CheckCode,   // the code is checked (and may be created); may refuse
  CheckClass,  // the class code is checked; may refuse
  PostAmount,  // the amount is posted
  TrimMemo,    // a memo of one blank becomes empty
};

// Which typed characters a field takes.
enum class KeyRule {
  None,        // the Ok button: no text
  Any,         // the day: checked as a whole after each key
  CodeKeys,    // CodeFieldKey
  AmountKeys,  // AmountKeyAccepted, at most kAmountTyped characters
  StoredText,  // no double quote
};

struct FieldFlow {
  MoveRule enter;
  MoveRule down;
  MoveRule up;
  // The field cannot be entered before the row has a code: the focus goes
  // back to the date.
  bool needsCode;
  EnterRule onEnter;
  LeaveRule onLeave;
  KeyRule keys;
};

// The flow of a field (None has no moves and no rules).
const FieldFlow& FlowOf(EntryField field);
FieldMove NextField(EntryField from, FlowKey key, const FlowRow& row);

// The focus arrives in a field: keysTyped starts again at 0 (not on the Ok
// button), and the class field sets uiState kUiClassAfterSlash.
void FieldEntered(Book& book, EntryField field);
// Enter counts as a typed key: a field that keeps the focus after it no
// longer types over.
void EnterTyped(Book& book);
// Right or End: the user edits the text shown, so later keys add to it.
void ShownTextEdited(Book& book);

// What a typed character does to the field's text.
enum class KeyEffect { Drop, Insert, Backspace, OpenClass };
struct TypedKey {
  bool typesOver = false;  // the text shown goes first (the first key since the focus came)
  bool beep = false;       // the key is refused with a beep (a second decimal separator)
  KeyEffect effect = KeyEffect::Drop;
  char key = 0;  // the character inserted (the code field takes letters in lower case)
};
// A Latin-1 character (or '\b') typed into `field` whose text is `text`,
// `selection` telling whether part of it is selected. Applies the
// type-over rule (keysTyped) and, for "/" in the code field, sets uiState
// kUiClassAfterSlash.
TypedKey TypeKey(Book& book, EntryField field, std::string_view text, bool selection, char key);

// The field's text after a key goes to the row (an amount waits to be
// posted until the field is left). Returns false when the field is to be
// emptied: a day that is not 1..31 (the session beeps).
bool FieldTyped(EntrySession& session, EntryField field, const std::string& text);

// What a field keeps of a text that did not come key by key (a paste):
// only the characters its keys would take, no control characters.
std::string AcceptableText(EntryField field, std::string_view latin1);

// The prompt shown when the code field gets the focus.
std::string CodeFieldHint(const Book& book, bool codeFieldEmpty);
// The code field's text when it gets the focus: a row with a class shows
// the code without its "/" and class.
std::string CodeTextOnEntry(std::string_view text, bool hasClass);

}  // namespace pw
