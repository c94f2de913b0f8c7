// Typing category and class codes on the entry screen.
//
// A typed category code is looked up in the year's code table (payment slots
// up to "end", deposit slots up to "end2"); a control code takes no
// transactions. A code not in the table can be created on the spot: the user
// confirms it, picks the payment or deposit side and names it, and the slot
// search finds it a place, offering first, in slot order, every code of the
// area that has not been used this year, and only then extending the area at
// its end marker. Class codes work the same way without a name; they compare
// ignoring case and the class list holds at most 18 codes (8 while the sample
// data are open). Accepting a code re-posts the row (posting.h).
//
// The functions ask their questions through the Prompter and tell the screen
// through the returned CodeOutcome what its fields show afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/book.h"
#include "core/prompt.h"

namespace pw {

// What the code rules tell the screen while they run.
struct EntryHooks {
  std::function<void()> clearPrompt;
  std::function<void(const std::string&)> showPrompt;
  // Keeps a confirmation visible for a while (milliseconds).
  std::function<void(int)> pause;
  // The first class code exists: the classification reports become available.
  std::function<void()> classCodesAvailable;
};

inline constexpr const char* kClassPrompt = "          Enter Class Code. If none, press Enter";
inline constexpr const char* kNewCategoryPrompt = "          New Category Code is established";
inline constexpr const char* kNewClassPrompt = "          New Class Code is established";
inline constexpr int kNewClassPauseMs = 3000;
inline constexpr int kMaxCategoryNameLength = 16;
inline constexpr int kCodeFieldLength = 4;  // characters a category code can have
inline constexpr int kClassFieldLength = 9;

// The outcome of checking a code field.
struct CodeOutcome {
  std::string text;           // what the checked field holds afterwards
  bool refocus = false;       // the field gets the focus back
  bool accepted = false;      // the row took the code (slot)
  bool created = false;       // the code was new and now is in the table
  bool depositSide = false;   // accepted category is a deposit code
  bool checkCleared = false;  // a deposit became a payment: empty the check field and focus it
  bool slash = false;         // code field: "/" appended, class underline and prompt shown
  bool codeRestored = false;  // class field left empty: the code field shows codeText
  std::string codeText;       // with codeRestored: the row's code text
  int slot = 0;
};

enum class CodeArea { Payment, Deposit, Class };

// The end markers "end", "end2" and "end3", in any case.
bool IsEndMarker(std::string_view text);

// The code text of a slot (slot 0: "").
std::string SlotText(const Book& book, int slot);

// A category code has been used this year when one of its month totals from
// month 1 to the later of lastMonth and curMonth is not zero, or a row of
// the open month has it. A class code the same with its class totals.
bool CategoryUsed(const Book& book, int slot);
bool ClassUsed(const Book& book, int classSlot);

// Finds a slot for newCode in its area (see the file comment); asks before
// replacing an unused code. 0 when it gives up. A slot taken from an empty
// slot or from the old end marker has its parent mark cleared.
int FindNewCodeSlot(Book& book, Prompter& prompter, const EntryHooks& hooks, CodeArea area,
                    const std::string& newCode);

// Checks the text of the category field (codeIdx 0) or the class field
// (codeIdx 50) for row `row`, creating a new code when the user wants one.
CodeOutcome ValidateCode(Book& book, Prompter& prompter, const EntryHooks& hooks, int row, const std::string& text);

// The code field is left: end markers refused, the code checked unless it is
// empty or the row's own, the "/" and class prompt added while uiState is 50.
CodeOutcome LeaveCodeField(Book& book, Prompter& prompter, const EntryHooks& hooks, int row, std::string text);

// The class field is left: the class checked or, when empty, removed.
CodeOutcome LeaveClassField(Book& book, Prompter& prompter, const EntryHooks& hooks, int row, std::string text);

// A key typed into the code field (after the type-over step).
enum class CodeKey {
  Drop,       // the field does not take it
  Type,       // typed into the field (key is given in lower case)
  OpenClass,  // "/": the class code follows
  Enter,
};
CodeKey CodeFieldKey(std::string_view fieldText, char& key);

// Whether a text field whose text is stored takes this character: the data
// files cannot hold a double quote.
bool StoredTextKeyAccepted(char key);
// The text without its double quotes.
std::string WithoutQuotes(std::string_view text);

}  // namespace pw
