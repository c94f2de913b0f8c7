/*
 * Turns what is typed in the code and class fields into slots of the book's code table, posts the
 * change to the row and finds room for new codes. LeaveCodeField and LeaveClassField set
 * book.codeIdx and go through ValidateCode to the category or class check; an unknown code leads,
 * after the user's yes, to FindNewCodeSlot. Payments, deposits and classes share one table, and
 * the markers "end", "end2" and "end3" close their areas. The CodeOutcome tells the caller what
 * text to show and whether the focus must stay, and book.uiState carries the request to open the
 * class field.
 */
#include "transactions/codeentry.h"

#include <algorithm>

#include "core/textfold.h"
#include "transactions/posting.h"

namespace pw {

namespace {

// The two limits are places for a marker, so the codes themselves stop one slot earlier: payments
// at 40, deposits at 49.
constexpr int kPaymentEndLimit = kLastPaymentSlot + 1;  // "end" cannot move past 41
constexpr int kDepositEndLimit = kClassBaseSlot;        // "end2" cannot move past 50
constexpr int kSampleClassEnd = kClassBaseSlot + 9;     // slot 59: 8 classes in the sample

void ClearPrompt(const EntryHooks& h) {
  if (h.clearPrompt) h.clearPrompt();
}
void ShowPrompt(const EntryHooks& h, const std::string& text) {
  if (h.showPrompt) h.showPrompt(text);
}

// Rows count from 1, so row 0 gives null just as a row past the end does; callers must test the
// result.
Transaction* RowAt(Book& book, int row) {
  if (row < 1 || static_cast<std::size_t>(row) >= book.tr.size()) return nullptr;
  return &book.tr[static_cast<std::size_t>(row)];
}

// The later of the two months, held to 0..12 so that it can bound a month index: lastMonth 3 and
// curMonth 5 give 5.
int LastMonthUsed(const Book& book) {
  return std::clamp<int>(std::max<int>(book.lastMonth, book.curMonth), 0, 12);
}

Answer AskYesNo(Prompter& p, const std::string& text) { return p.Ask(text, Buttons::YesNo, Icon::Question); }

void AllReviewed(Prompter& p) {
  p.Ask("All codes have been reviewed.\n\nRe-enter a valid Code.", Buttons::Ok, Icon::Information);
}

void NotValid(Prompter& p, const std::string& text) {
  p.Ask(text + " is not a valid code", Buttons::Ok, Icon::Exclamation);
}

// Accepting category slot s for the row.
CodeOutcome AcceptCategory(Book& book, int row, int s, const std::string& text) {
  CodeOutcome out;
  out.text = text;
  out.accepted = true;
  out.slot = s;
  out.depositSide = s >= kFirstDepositSlot;
  // Without a row the code still counts as accepted, but nothing is posted and codeIdx keeps its
  // value.
  Transaction* t = RowAt(book, row);
  if (!t) return out;
  if (out.depositSide) t->trCheckNo.clear();
  // The repost must come before trCat is overwritten: the test needs the old slot, and an
  // unchanged category is not posted again.
  if (t->trCat != s) out.checkCleared = RepostCategory(book, row, s);
  t->trCat = static_cast<Integer>(s);
  book.codeIdx = static_cast<Integer>(s);
  return out;
}

// Asks for the name of a new category; nullopt when the user gives none.
std::optional<std::string> AskCategoryName(Prompter& p, const std::string& code) {
  // Asks again only when the name is too long. Quotes are removed before the length is measured,
  // so 18 typed characters with two quotes among them count as 16 and pass.
  for (;;) {
    std::optional<std::string> name =
        p.Input("Enter name of Category for: " + code + "\n\nCategory names are printed on reports", "", "");
    if (!name) return std::nullopt;
    std::string clean = WithoutQuotes(*name);
    if (clean.empty()) return std::nullopt;
    if (clean.size() > static_cast<std::size_t>(kMaxCategoryNameLength)) {
      p.Ask("Category Name exceeds 16 digits", Buttons::Ok, Icon::Exclamation);
      continue;
    }
    return clean;
  }
}

CodeOutcome NewCategory(Book& book, Prompter& p, const EntryHooks& hooks, int row, const std::string& text) {
  CodeOutcome out;
  // Going idle here also cancels a pending slash, so LeaveCodeField does not go on to the class
  // field after a new category.
  book.uiState = kUiIdle;
  Transaction* t = RowAt(book, row);
  const std::string current = t ? SlotText(book, t->trCat) : std::string();
  if (AskYesNo(p, "Is this a new Category Code?") != Answer::Yes) {
    out.text = current;
    out.refocus = true;
    return out;
  }
  // Any answer but Yes makes it a deposit code.
  const CodeArea area = AskYesNo(p, "Is this a Payment Category Code?") == Answer::Yes ? CodeArea::Payment
                                                                                        : CodeArea::Deposit;
  const int slot = FindNewCodeSlot(book, p, hooks, area, text);
  if (slot == 0) return out;  // the field is emptied
  ClearPrompt(hooks);
  ShowPrompt(hooks, kNewCategoryPrompt);
  const std::optional<std::string> name = AskCategoryName(p, text);
  if (!name) return out;
  // The table is filled in only once a name is given. If the user gives none, a slot freed by
  // moving the marker stays empty and the next search takes it without asking.
  book.codeTab.name[static_cast<std::size_t>(slot)] = *name;
  book.codeTab.code[static_cast<std::size_t>(slot)] = text;
  book.codeTab.parent[static_cast<std::size_t>(slot)].clear();
  book.transDirty = true;
  ClearPrompt(hooks);
  // AcceptCategory's outcome replaces the whole of out, so created has to be set after it.
  out = AcceptCategory(book, row, slot, text);
  out.created = true;
  return out;
}

CodeOutcome ValidateCategory(Book& book, Prompter& p, const EntryHooks& hooks, int row, const std::string& text) {
  const CodeTable& codes = book.codeTab;
  // Returns true when slot s holds the text, which ends the search whether the code was taken or
  // not. A control code cannot be posted to: its outcome has empty text, which LeaveCodeField
  // turns into a refusal.
  auto check = [&](int s, CodeOutcome& out) {
    if (codes.code[static_cast<std::size_t>(s)] != text) return false;
    if (codes.IsControl(s)) {
      p.Ask("Enter Subsidiary Code for " + text, Buttons::Ok, Icon::Exclamation);
      out = CodeOutcome{};
      out.refocus = true;
      return true;
    }
    out = AcceptCategory(book, row, s, text);
    return true;
  };
  CodeOutcome out;
  // Payments are searched first, so a code present in both areas is taken as a payment.
  for (int s : codes.PaymentSlots())
    if (check(s, out)) return out;
  for (int s : codes.DepositSlots())
    if (check(s, out)) return out;
  return NewCategory(book, p, hooks, row, text);
}

CodeOutcome ValidateClass(Book& book, Prompter& p, const EntryHooks& hooks, int row, const std::string& text) {
  CodeOutcome out;
  Transaction* t = RowAt(book, row);
  if (!t) return out;
  const std::string current = SlotText(book, t->trClass);
  const std::string folded = FoldLatin1(text);
  for (int s : book.codeTab.ClassSlots()) {
    // Only the first classCount class slots are in use: with 3 classes the search ends after slot
    // 53.
    if (s - kClassBaseSlot > book.classCount) break;
    if (FoldLatin1(book.codeTab.code[static_cast<std::size_t>(s)]) != folded) continue;
    // Compared with the row's old class, so this must run before trClass is set.
    if (text != current) MoveClass(book, row, s);
    t->trClass = static_cast<Integer>(s);
    book.codeIdx = static_cast<Integer>(s);
    out.text = text;
    out.accepted = true;
    out.slot = s;
    return out;
  }
  if (AskYesNo(p, "Is this a new Class Code?") != Answer::Yes) {
    out.text = current;
    out.refocus = true;
    return out;
  }
  const int slot = FindNewCodeSlot(book, p, hooks, CodeArea::Class, text);
  if (slot == 0) return out;
  ClearPrompt(hooks);
  ShowPrompt(hooks, kNewClassPrompt);
  if (hooks.pause) hooks.pause(kNewClassPauseMs);
  book.codeTab.code[static_cast<std::size_t>(slot)] = text;
  book.transDirty = true;
  MoveClass(book, row, slot);
  book.codeIdx = static_cast<Integer>(slot);
  out.text = text;
  out.accepted = true;
  out.created = true;
  out.slot = slot;
  return out;
}

}  // namespace

// Folded first, so "END" is refused too. A code spelled like a marker would be taken for the end
// of its area by FindNewCodeSlot.
bool IsEndMarker(std::string_view text) {
  const std::string f = FoldLatin1(text);
  return f == "end" || f == "end2" || f == "end3";
}

// Slot 0, a row without a code, gives empty text, as does a slot outside the table.
std::string SlotText(const Book& book, int slot) {
  if (slot < 1 || slot > kLastSlot) return {};
  return book.codeTab.code[static_cast<std::size_t>(slot)];
}

// The rows are searched as well as the totals, because amounts that cancel out leave a zero total
// while rows still carry the slot.
bool CategoryUsed(const Book& book, int slot) {
  if (slot < 1 || slot > kClassBaseSlot) return false;
  if (CategoryTotalsUsed(book, slot, LastMonthUsed(book))) return true;
  return std::ranges::any_of(MonthRows(book), [slot](const Transaction& t) { return t.trCat == slot; });
}

// classTotal is indexed by class number, month and category slot; slot 53 is class 3. A class
// beyond the table's size is judged by the rows alone.
bool ClassUsed(const Book& book, int classSlot) {
  const int k = classSlot - kClassBaseSlot;
  if (k >= 1 && static_cast<std::size_t>(k) < book.classTotal.size()) {
    const int months = LastMonthUsed(book);
    for (int m = 1; m <= months; ++m)
      for (int s = 1; s <= kClassBaseSlot; ++s)
        if (!book.classTotal[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)][static_cast<std::size_t>(s)]
                 .IsZero())
          return true;
  }
  return std::ranges::any_of(MonthRows(book), [classSlot](const Transaction& t) { return t.trClass == classSlot; });
}

// Walks the area from its first slot and returns the first one that is empty, freed by moving the
// marker, or unused and given up by the user; 0 means none. The caller must write the new code,
// since a replaced slot still holds its old one.
int FindNewCodeSlot(Book& book, Prompter& p, const EntryHooks& hooks, CodeArea area, const std::string& newCode) {
  CodeTable& codes = book.codeTab;
  const bool isClass = area == CodeArea::Class;
  const int first = area == CodeArea::Payment ? kFirstPaymentSlot
                    : area == CodeArea::Deposit ? kFirstDepositSlot
                                                : kClassBaseSlot + 1;
  // The last slot a code of the area can have; the marker stands after it
  // when the area is full.
  const int last = area == CodeArea::Payment ? kPaymentEndLimit - 1
                   : area == CodeArea::Deposit ? kDepositEndLimit - 1
                                               : kLastSlot - 1;
  const char* marker = area == CodeArea::Payment ? "end" : area == CodeArea::Deposit ? "end2" : "end3";
  auto take = [&](int s) {
    codes.parent[static_cast<std::size_t>(s)].clear();
    return s;
  };
  for (int s = first; s <= last; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (isClass && book.testMode && s >= kSampleClassEnd) break;  // the sample keeps at most 8 classes
    if (codes.code[i] == marker) {
      if (isClass) {
        if (book.classCount >= kMaxClasses) break;
        // Index 0 belongs to no class, so a short table is padded first: with 2 classes it grows
        // to 3 entries, and the pushed one lands at index 3, the new class's number.
        if (book.classTotal.size() < static_cast<std::size_t>(book.classCount) + 1)
          book.classTotal.resize(static_cast<std::size_t>(book.classCount) + 1);
        book.classTotal.push_back(MonthSlotTotals{});
        ++book.classCount;
        if (book.classCount == 1 && hooks.classCodesAvailable) hooks.classCodesAvailable();
      }
      codes.code[i].clear();
      codes.code[i + 1] = marker;
      codes.parent[i + 1].clear();
      book.transDirty = true;
      return take(s);
    }
    if (codes.code[i].empty()) return take(s);
    // Control codes and the codes under them are passed over, so a replacement cannot break up
    // such a group.
    if (!isClass && (codes.IsControl(s) || codes.ControlSlot(s) != 0)) continue;
    if (isClass ? ClassUsed(book, s) : CategoryUsed(book, s)) continue;
    MessageSpec ask{"Replace unused code " + codes.code[i] + " with " + newCode + "?", Buttons::YesNoCancel,
                    Icon::Question, 2, ""};
    const Answer a = p.Message(ask);
    if (a == Answer::Yes) return take(s);
    // Cancel ends the search without the closing message, while No goes on to the next unused
    // code.
    if (a == Answer::Cancel) return 0;
  }
  AllReviewed(p);
  return 0;
}

CodeOutcome ValidateCode(Book& book, Prompter& p, const EntryHooks& hooks, int row, const std::string& text) {
  // codeIdx picks the kind of check, and an accepted code leaves its own slot there. Callers must
  // therefore set it before each call, or a category typed after class slot 53 would be checked as
  // a class.
  const bool isClass = book.codeIdx >= kClassBaseSlot;
  if (IsEndMarker(text)) {
    NotValid(p, text);
    CodeOutcome out;
    out.refocus = true;
    return out;
  }
  return isClass ? ValidateClass(book, p, hooks, row, text) : ValidateCategory(book, p, hooks, row, text);
}

CodeOutcome LeaveCodeField(Book& book, Prompter& p, const EntryHooks& hooks, int row, std::string text) {
  CodeOutcome out;
  const Transaction* t = RowAt(book, row);
  const std::string current = t ? SlotText(book, t->trCat) : std::string();
  // A "/" is never part of a code: it only opens the class field.
  if (const std::size_t slash = text.find('/'); slash != std::string::npos) text.erase(slash);
  // A single blank stands for the row's present code and brings it back.
  if (text == " ") text = current;
  if (IsEndMarker(text)) {
    NotValid(p, text);
    book.uiState = kUiIdle;
    out.refocus = true;
    return out;
  }
  out.text = text;
  // An emptied field or an unchanged code skips the check, so neither asks anything nor posts
  // again.
  if (!text.empty() && text != current) {
    book.codeIdx = 0;
    out = ValidateCode(book, p, hooks, row, text);
    // Empty text means that no code came out of the check, as after a cancelled search; the focus
    // stays and a pending slash is dropped.
    if (out.text.empty()) {
      out.refocus = true;
      book.uiState = kUiIdle;
      return out;
    }
  }
  ClearPrompt(hooks);
  // The slash was cut off above for the check and is put back for display: "gas" shows as "gas/"
  // while the class is typed.
  if (book.uiState == kUiClassAfterSlash) {
    out.text += "/";
    out.slash = true;
    ShowPrompt(hooks, kClassPrompt);
  }
  return out;
}

CodeOutcome LeaveClassField(Book& book, Prompter& p, const EntryHooks& hooks, int row, std::string text) {
  CodeOutcome out;
  Transaction* t = RowAt(book, row);
  if (text == " ") text.clear();
  if (IsEndMarker(text)) {
    NotValid(p, text);
    out.refocus = true;
    return out;
  }
  if (!text.empty()) {
    book.codeIdx = kClassBaseSlot;
    out = ValidateCode(book, p, hooks, row, text);
    if (out.text.empty()) {
      out.refocus = true;
      return out;
    }
  } else {
    // An empty class field takes the class off the row, and the code is handed back without its
    // slash.
    if (t && t->trClass != 0) MoveClass(book, row, 0);
    out.codeRestored = true;
    out.codeText = t ? SlotText(book, t->trCat) : std::string();
    book.uiState = kUiIdle;
  }
  ClearPrompt(hooks);
  return out;
}

CodeKey CodeFieldKey(std::string_view fieldText, char& key) {
  if (key == '\r' || key == '\n') return CodeKey::Enter;
  if (key == '/') return CodeKey::OpenClass;
  // Let through before the length test, or a full field could not be shortened.
  if (key == '\b') return CodeKey::Type;
  if (fieldText.size() >= static_cast<std::size_t>(kCodeFieldLength)) return CodeKey::Drop;
  // A blank would split a code from its name in the code list.
  if (key == ' ' || !StoredTextKeyAccepted(key) || static_cast<unsigned char>(key) < 32) return CodeKey::Drop;
  // Changes the caller's key in place, so the folded character is what gets typed.
  key = FoldLatin1(key);
  return CodeKey::Type;
}

bool StoredTextKeyAccepted(char key) { return key != '"'; }

std::string WithoutQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

}  // namespace pw
