// The category code editor's rules: checking a typed entry, and Add, Change
// and Delete on the two lists, each followed by the rebuild of the code
// table. The screen only shows the lists and passes on what was typed.
//
// Two modes, told apart by menuCmd: establishing the codes of a new book or
// a new year (anything but 17), where every operation is open, and changing
// codes during the year (17), where only Change is, the lists show "*" on
// used codes, and no entry may become or stop being a subsidiary code.
#pragma once

#include <optional>
#include <string>

#include "codes/codelists.h"
#include "core/book.h"
#include "core/prompt.h"

namespace pw {

// Subsidiary entries end in " (S)", other entries do not.
std::string MarkSubsidiary(const std::string& text);

class CodeEditor {
 public:
  CodeEditor(Book& book, Prompter& prompter);

  // Fills the lists from the code table; with newBook the default lists
  // become the book's codes first.
  void Load(bool newBook);
  // The lists again from the code table (after every operation).
  void Reload();

  bool establishing() const { return m_book.menuCmd != kMenuOptions; }
  const CodeLists& lists() const { return m_lists; }
  // The entry clicked last (0-based) and its list (0 payments, 1 deposits).
  int selIndex() const { return m_selIndex; }
  int depositSide() const { return m_depositSide; }
  // A click on an entry, or the highlight put on one by the editor.
  void Select(int depositSide, int index);

  // Checks a typed entry and returns it normalised: an optional leading
  // blank, the code in lower case, one blank, the name. A refusal shows its
  // message, sets uiState to 1 and returns nothing. `changing` is the
  // position of the entry being changed in the list of depositSide (it is
  // not a duplicate of itself), or -1.
  std::optional<std::string> CheckCodeEntry(const std::string& text, int changing);

  // What the screen does after an operation.
  struct Outcome {
    bool refused = false;    // nothing changed; the highlight is back on selIndex
    bool focusList = false;  // the list of depositSide takes the focus
  };
  // typed is the edit field's text when the user typed it, nullopt when an
  // entry is highlighted. Delete takes the edit field's text either way.
  Outcome Add(const std::optional<std::string>& typed);
  Outcome Change(const std::optional<std::string>& typed);
  Outcome Delete(const std::string& editText);

  // Writes the code table from the lists: whole while establishing, entry
  // by entry into their own slots during the year.
  void Rebuild();

 private:
  std::vector<std::string>& CurrentList() { return m_lists.Side(m_depositSide); }
  bool IsDuplicate(const std::string& code, int changing) const;
  void RebuildAlone();

  Book& m_book;
  Prompter& m_prompter;
  CodeLists m_lists;
  CodeSlots m_slots;  // where each entry of the lists came from
  int m_selIndex = 0;
  int m_depositSide = 0;
};

}  // namespace pw
