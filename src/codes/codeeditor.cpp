/*
 * Checks what was typed and applies Add, Change and Delete to the two lists held in memory. An
 * operation works on the list of m_depositSide at m_selIndex, so Select has to come before it. A
 * successful one ends in RebuildAlone, which writes the lists to the code table and reads them
 * back, so that list texts, marks and slot numbers agree with the table again. A refusal leaves
 * the lists as they were and tells the screen through Outcome where the focus belongs.
 */
#include "codes/codeeditor.h"

#include <algorithm>

#include "core/textfold.h"

namespace pw {

namespace {

constexpr std::size_t kMaxCodeLength = 4;
constexpr std::size_t kMaxNameLength = 16;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The name as it will be kept: without a final "(S)" (and the blank before
// it) and without the control mark ":".
std::string BareName(std::string name) {
  // The length limit is applied to this result, so the marks do not count: "Electricity (S)" is
  // measured as "Electricity", 11 characters.
  if (EndsWith(name, "(S)")) {
    name.erase(name.size() - 3);
    if (EndsWith(name, " ")) name.pop_back();
  } else if (EndsWith(name, ":")) {
    name.pop_back();
  }
  return name;
}

void Refusal(Prompter& prompter, const std::string& text, const std::string& title) {
  prompter.Ask(text, Buttons::Ok, Icon::Exclamation, title);
}

}  // namespace

// The leading blank decides and the ending follows it: " gas Gasoline" becomes " gas Gasoline
// (S)", and "gas Gasoline (S)" becomes "gas Gasoline".
std::string MarkSubsidiary(const std::string& text) {
  const bool subsidiary = IsSubsidiaryEntry(text);
  const bool marked = EndsWith(text, "(S)");
  if (subsidiary && !marked) return text + " (S)";
  if (!subsidiary && marked) {
    std::string t = text.substr(0, text.size() - 3);
    if (EndsWith(t, " ")) t.pop_back();
    return t;
  }
  return text;
}

CodeEditor::CodeEditor(Book& book, Prompter& prompter) : m_book(book), m_prompter(prompter) {}

void CodeEditor::Load(bool newBook) {
  // The defaults go into the code table first, because Reload takes the lists from there.
  if (newBook) RebuildCodeTable(m_book, DefaultCodeLists());
  Reload();
}

// The slots are refilled together with the lists: WriteEntriesInPlace pairs the two by position.
void CodeEditor::Reload() { m_lists = ListsFromCodeTable(m_book, !establishing(), &m_slots); }

// Only the lower bound is enforced. An empty list gives index 0, which is already past its end, so
// the operations compare m_selIndex with the list size themselves.
void CodeEditor::Select(int depositSide, int index) {
  m_depositSide = depositSide == 0 ? 0 : 1;
  m_selIndex = std::max(0, index);
}

// A whole rebuild numbers the slots anew from the top of each group. During the year an entry must
// stay in its slot, since the totals that mark it as used are looked up by slot number.
void CodeEditor::Rebuild() {
  if (establishing())
    RebuildCodeTable(m_book, m_lists);
  else
    WriteEntriesInPlace(m_book, m_lists, m_slots);
}

void CodeEditor::RebuildAlone() {
  m_book.uiState = kUiRebuildAlone;
  Rebuild();
  m_book.uiState = kUiIdle;
  // Reading back gives the entries their final form, such as the ":" that a code gets with its
  // first subsidiary.
  Reload();
}

// A code must be unique over payments and deposits together. `code` has to be folded already, as
// only the list's side is folded here.
bool CodeEditor::IsDuplicate(const std::string& code, int changing) const {
  for (int side = 0; side < 2; ++side) {
    const std::vector<std::string>& list = m_lists.Side(side);
    for (std::size_t v = 0; v < list.size(); ++v) {
      if (side == m_depositSide && static_cast<int>(v) == changing) continue;
      if (FoldLatin1(EntryCode(list[v])) == code) return true;
    }
  }
  return false;
}

std::optional<std::string> CodeEditor::CheckCodeEntry(const std::string& typed, int changing) {
  auto refuse = [this]() -> std::optional<std::string> {
    m_book.uiState = kUiCodeRefused;
    return std::nullopt;
  };
  // No stored text may hold a double quote: the data files could not keep it.
  std::string text;
  std::copy_if(typed.begin(), typed.end(), std::back_inserter(text), [](char c) { return c != '"'; });

  // Tested before the leading blanks are cut off, since they are what tells a subsidiary entry.
  const bool subsidiary = IsSubsidiaryEntry(text);
  if (subsidiary && m_selIndex == 0) return refuse();  // nothing above it to belong to
  text.erase(0, text.find_first_not_of(' '));
  if (text.empty()) return refuse();

  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    Refusal(m_prompter, "No space after Cat Code", "Cat Code Error");
    return refuse();
  }
  // The position of the blank equals the length of the code: "otha Other Auto" has it at 4 and
  // passes, "house Rent" at 5 and is refused.
  if (blank > kMaxCodeLength) {
    Refusal(m_prompter, "Cat Code exceeds four digits", "Cat Code Error");
    return refuse();
  }
  const std::string code = FoldLatin1(text.substr(0, blank));
  // The end markers are not codes: the code table and the year file would
  // take them for the end of a group.
  if (code == "end" || code == "end2" || code == "end3") {
    Refusal(m_prompter, code + " is not a valid code", "Cat Code Error");
    return refuse();
  }

  std::string name = text.substr(blank + 1);
  name.erase(0, name.find_first_not_of(' '));
  const std::string bare = BareName(name);
  // The name and the duplicate check both run before the refusal, so one entry can bring up two
  // messages.
  bool refused = false;
  if (bare.size() > kMaxNameLength) {
    Refusal(m_prompter, "Category Name exceeds 16 digits", "");
    refused = true;
  } else if (bare.empty()) {
    Refusal(m_prompter, "No Category Name entered", "");
    refused = true;
  }
  if (IsDuplicate(code, changing)) {
    Refusal(m_prompter, "Cat Code duplicates another Code", "Duplicate Code");
    refused = true;
  }
  if (refused) return refuse();
  // "  GAS   Gasoline" comes back as " gas Gasoline". Marks typed with the name are still on it;
  // MarkSubsidiary puts "(S)" right afterwards.
  return (subsidiary ? " " : "") + code + " " + name;
}

CodeEditor::Outcome CodeEditor::Add(const std::optional<std::string>& typed) {
  if (!establishing()) return {true, false};
  m_book.uiState = kUiIdle;
  m_book.transDirty = true;
  if (typed) {
    std::vector<std::string>& list = CurrentList();
    const int at = std::min<int>(m_selIndex, static_cast<int>(list.size()));
    // Stored before the check, which reads m_selIndex to see whether a subsidiary would have an
    // entry above it.
    m_selIndex = at;
    const std::optional<std::string> checked = CheckCodeEntry(*typed, -1);
    if (!checked) return {true, true};
    const std::string text = MarkSubsidiary(*checked);
    const std::size_t full = m_depositSide == 0 ? kMaxPaymentCodes : kMaxDepositCodes;
    // An entry over the limit must not get into the list, because WriteGroup stops at the group's
    // capacity and would drop the last one.
    if (list.size() >= full) {
      Refusal(m_prompter, "Maximum codes are established", "");
      return {true, false};
    }
    // The new entry goes in above the highlighted one. At 2 in a list of 5 the highlight moves to
    // 3; at the end, 5, it stays at 5, on the new entry.
    list.insert(list.begin() + at, text);
    // The entry that was highlighted stays highlighted, one position lower.
    Select(m_depositSide, std::min<int>(at + 1, static_cast<int>(list.size()) - 1));
  }
  RebuildAlone();
  return {};
}

CodeEditor::Outcome CodeEditor::Change(const std::optional<std::string>& typed) {
  m_book.uiState = kUiIdle;
  m_book.transDirty = true;
  if (!typed) return {false, true};
  std::vector<std::string>& list = CurrentList();
  if (m_selIndex >= static_cast<int>(list.size())) return {true, true};
  const std::string& entry = list[static_cast<std::size_t>(m_selIndex)];
  // The first characters show whether the indent changes. " gas Gasoline (S)" may become " pet
  // Petrol", as both begin with a blank, but not "gas Gasoline". Two ordinary entries do not come
  // under this test.
  if (!establishing() && (IsSubsidiaryEntry(entry) || IsSubsidiaryEntry(*typed)) &&
      (typed->empty() || entry[0] != (*typed)[0])) {
    Refusal(m_prompter, "Don't add or change Subsidiary Codes during the year.", "");
    return {true, false};
  }
  // The text being edited may still end in the "*" shown during the year; it must not become part
  // of the name. Reload puts the mark back on used codes.
  const std::optional<std::string> checked = CheckCodeEntry(WithoutUsedMark(*typed), m_selIndex);
  if (!checked) return {true, true};
  list[static_cast<std::size_t>(m_selIndex)] = MarkSubsidiary(*checked);
  // The highlight moves on to the next entry, or stays on the last one.
  Select(m_depositSide, std::min<int>(m_selIndex + 1, static_cast<int>(list.size()) - 1));
  RebuildAlone();
  return {};
}

CodeEditor::Outcome CodeEditor::Delete(const std::string& editText) {
  if (!establishing()) return {true, false};
  m_book.transDirty = true;
  if (editText.size() < 2) return {false, true};
  std::vector<std::string>& list = CurrentList();
  if (m_selIndex >= static_cast<int>(list.size())) return {false, true};
  const auto at = static_cast<std::size_t>(m_selIndex);
  // A control code's subsidiaries become ordinary codes. Whether the entry
  // is one is read from the list itself, not from the edit field, which may
  // hold something the user typed.
  if (!IsSubsidiaryEntry(list[at])) {
    // The blank is cut off and MarkSubsidiary then drops "(S)": without "uti Utilities:", " ele
    // Electricity (S)" becomes "ele Electricity". Left indented, these entries would be attached
    // by WriteGroup to the code above the deleted one. This has to happen before the erase, while
    // `at` still points to the control code.
    for (std::size_t v = at + 1; v < list.size() && IsSubsidiaryEntry(list[v]); ++v)
      list[v] = MarkSubsidiary(list[v].substr(1));
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  // The same index now means the entry that followed. After the last one is deleted it moves up by
  // one, and an empty list ends at 0.
  Select(m_depositSide, std::min<int>(m_selIndex, static_cast<int>(list.size()) - 1));
  RebuildAlone();
  return {};
}

}  // namespace pw
