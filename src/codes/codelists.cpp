/*
 * Converts between the code table's slots and the entry texts that the editor shows. In the table
 * a parent mark tells ordinary, control and subsidiary codes apart; in the text an indent and the
 * endings ":" and "(S)" do. ListsFromCodeTable builds the texts and can note the slot of each. The
 * way back is either RebuildCodeTable, which lays out both groups anew with their end markers, or
 * WriteEntriesInPlace, which replaces code and name in the noted slots.
 */
#include "codes/codelists.h"

#include <algorithm>

namespace pw {

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string TrimLeft(const std::string& text) {
  const std::size_t p = text.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : text.substr(p);
}

// The parts of an entry as the code table keeps them.
struct EntryParts {
  bool subsidiary = false;
  std::string code;
  std::string name;
};

EntryParts SplitEntry(const std::string& entry) {
  EntryParts parts;
  // The used mark is the last character of an entry, so it has to go before the other endings can
  // be recognised. " gas Gasoline (S)*" gives subsidiary, code "gas", name "Gasoline".
  std::string text = WithoutUsedMark(entry);
  parts.subsidiary = IsSubsidiaryEntry(text);
  text = TrimLeft(text);
  const std::size_t blank = text.find(' ');
  parts.code = text.substr(0, blank);
  std::string name = blank == std::string::npos ? std::string() : TrimLeft(text.substr(blank + 1));
  if (EndsWith(name, "(S)")) {
    name.erase(name.size() - 3);
    if (EndsWith(name, " ")) name.pop_back();
  }
  // The ":" is not stored; EntryText adds it again from the parent mark "C".
  if (EndsWith(name, ":")) name.pop_back();
  parts.name = name;
  return parts;
}

void ClearSlot(CodeTable& t, int s) {
  t.code[s].clear();
  t.parent[s].clear();
  // Names are kept up to the last deposit slot; the class slots above have none.
  if (s <= kLastDepositSlot) t.name[s].clear();
}

// Writes one list into the slots first.. (at most `capacity` entries) and
// its end marker after them; parent marks follow the indents.
void WriteGroup(CodeTable& t, const std::vector<std::string>& entries, int first, int capacity,
                const std::string& marker) {
  const int count = std::min<int>(static_cast<int>(entries.size()), capacity);
  int control = 0;  // slot of the nearest control code above
  for (int v = 0; v < count; ++v) {
    const int s = first + v;
    const EntryParts parts = SplitEntry(entries[static_cast<std::size_t>(v)]);
    t.code[s] = parts.code;
    t.name[s] = parts.name;
    // With "uti" in slot s, " ele" in s + 1 finds the parent of s empty, marks it "C" and gets s
    // as its own parent. For " ngas" in s + 2 the slot above already has a parent, so control
    // stays s. A control code is thus made by the subsidiary after it, not by a ":" in its text.
    if (parts.subsidiary && v > 0) {
      const int above = s - 1;
      if (t.parent[above].empty()) {
        t.parent[above] = "C";
        control = above;
      }
      t.parent[s] = " " + std::to_string(control);
    } else {
      // A first entry has nothing above it to belong to: it stays ordinary.
      t.parent[s].clear();
      control = 0;
    }
  }
  // The marker stands right after the last entry, so a group takes up capacity + 1 slots. With
  // room for 3 and 2 entries it goes to first + 2, and first + 3 is cleared.
  const int end = first + count;
  ClearSlot(t, end);
  t.code[end] = marker;
  // Whatever stood after the marker in this group is dropped.
  for (int s = end + 1; s < first + capacity + 1; ++s) ClearSlot(t, s);
}

}  // namespace

CodeLists DefaultCodeLists() {
  CodeLists lists;
  // The leading blank makes an entry a subsidiary of the nearest unindented one above it, so the
  // order matters.
  lists.payments = {"hou Housing",       "uti Utilities:",   " ele Electricity (S)", " ngas Natural Gas (S)",
                    " wat Water & Sewer (S)", "tel Telephone", "ins Insurance",     "sav Savings",
                    "cha Charge Accts",  "cas Cash",         "gro Groceries",        "aut Automobile:",
                    " gas Gasoline (S)", " ser Service/Repair (S)", " pmt Payments (S)", " otha Other Auto (S)",
                    "ent Entertainment", "res Restaurant",   "clo Clothing",         "don Donation",
                    "med Medical",       "equ Equipment",    "mis Miscellaneous"};
  lists.deposits = {"inc1 Income1", "inc2 Income2", "inc3 Income3", "inc4 Income4",
                    "int Interest", "inv Investment", "sale Sales", "oth Other"};
  return lists;
}

// A text without a blank after the code is returned whole, and an empty one stays empty.
std::string EntryCode(const std::string& entry) {
  const std::string text = TrimLeft(entry);
  return text.substr(0, text.find(' '));
}

std::string WithoutUsedMark(const std::string& entry) {
  return EndsWith(entry, "*") ? entry.substr(0, entry.size() - 1) : entry;
}

bool IsControlEntry(const std::string& entry) { return EndsWith(WithoutUsedMark(entry), ":"); }

bool CodeUsed(const Book& book, int s) { return CategoryTotalsUsed(book, s, book.lastMonth); }

// The parent is empty for an ordinary code, "C" for a control code, and otherwise holds the slot
// number of the control code. "*" must come last, as in "uti Utilities:*", because WithoutUsedMark
// looks for it at the very end.
std::string EntryText(const Book& book, int s, bool withUsedMark) {
  const CodeTable& t = book.codeTab;
  const bool subsidiary = !t.parent[s].empty() && t.parent[s] != "C";
  std::string text = subsidiary ? " " : "";
  text += t.code[s] + " " + t.name[s];
  if (t.parent[s] == "C") text += ":";
  if (subsidiary) text += " (S)";
  if (withUsedMark && CodeUsed(book, s)) text += "*";
  return text;
}

CodeLists ListsFromCodeTable(const Book& book, bool withUsedMark, CodeSlots* slots) {
  const CodeTable& t = book.codeTab;
  CodeLists lists;
  CodeSlots found;
  for (int s : t.PaymentSlots()) {
    // Empty slots are passed over, so a position in the list does not give the slot number;
    // `found` grows in step with the list to keep the two paired.
    if (t.code[s].empty()) continue;
    lists.payments.push_back(EntryText(book, s, withUsedMark));
    found.payments.push_back(s);
  }
  for (int s : t.DepositSlots()) {
    if (t.code[s].empty()) continue;
    lists.deposits.push_back(EntryText(book, s, withUsedMark));
    found.deposits.push_back(s);
  }
  if (slots) *slots = std::move(found);
  return lists;
}

// `slots` must come from the same reading as `lists`. Parent marks are left alone, so a changed
// indent would have no effect here.
void WriteEntriesInPlace(Book& book, const CodeLists& lists, const CodeSlots& slots) {
  CodeTable& t = book.codeTab;
  auto write = [&t](const std::vector<std::string>& entries, const std::vector<int>& at) {
    for (std::size_t v = 0; v < entries.size() && v < at.size(); ++v) {
      const int s = at[v];
      if (s < kFirstPaymentSlot || s > kLastDepositSlot) continue;
      const EntryParts parts = SplitEntry(entries[v]);
      t.code[s] = parts.code;
      t.name[s] = parts.name;
    }
  };
  write(lists.payments, slots.payments);
  write(lists.deposits, slots.deposits);
}

void RebuildCodeTable(Book& book, const CodeLists& lists) {
  CodeTable& t = book.codeTab;
  WriteGroup(t, lists.payments, kFirstPaymentSlot, kMaxPaymentCodes, "end");
  WriteGroup(t, lists.deposits, kFirstDepositSlot, kMaxDepositCodes, "end2");
  // Existing class codes keep their slots and their marker; without classes the marker is set
  // afresh, which gives a new table its third end.
  if (book.classCount == 0) {
    ClearSlot(t, kClassBaseSlot + 1);
    t.code[kClassBaseSlot + 1] = "end3";
  }
}

}  // namespace pw
