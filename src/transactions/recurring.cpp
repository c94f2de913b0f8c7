/*
 * Keeps the book's recurring payments, held in the parallel arrays recurCode, recurPayee and
 * recurAmount from position 1 to recurCount, and copies them to and from transaction rows.
 * ChooseRecurring writes an entry into a row and SaveAsRecurring appends a row to the list; both
 * resolve the code text through RecurringSlot. RecurpmtEditor edits the same arrays and answers
 * with a Step that tells the screen what to redraw and focus. Ok checks the code, then hands over
 * to InsertEntry, DeleteEntry or ChangeEntry, which finish in Refilled when the list has changed.
 * Load comes first, because the selection starts at 0.
 */
#include "transactions/recurring.h"

#include <algorithm>

#include "core/amounts.h"
#include "transactions/codeentry.h"
#include "transactions/posting.h"

namespace pw {

int RecurringSlot(const Book& book, const std::string& code) {
  if (code.empty()) return 0;
  const CodeTable& codes = book.codeTab;
  // The first slot with this text decides: if it is a control code the result is 0, even when a
  // later slot has the same text.
  for (int s : codes.PaymentSlots()) {
    if (codes.code[s] != code) continue;
    return codes.IsControl(s) ? 0 : s;
  }
  return 0;
}

bool HasRecurringPayments(const Book& book) { return book.recurCount > 0 && !book.recurPayee[1].empty(); }

int RecurringStartIndex(Integer& lastRecurPick, int recurCount) {
  // The 1-based last pick is also the 0-based index of the entry after it, so nothing is added.
  // With 5 entries, a last pick of 2 returns 2, the third entry, while picks of 1 and 5 both
  // return 0.
  if (lastRecurPick == 1 || lastRecurPick >= recurCount || lastRecurPick < 0) lastRecurPick = 0;
  return lastRecurPick;
}

RecurringChoice ChooseRecurring(Book& book, Prompter& prompter, int row, int position, Integer& lastRecurPick) {
  RecurringChoice out;
  // An out-of-range row or position returns without a message and leaves lastRecurPick as it was,
  // unlike a refused code.
  if (position < 1 || position > book.recurCount || row < 1 || row >= static_cast<int>(book.tr.size()))
    return out;
  lastRecurPick = static_cast<Integer>(position);
  const std::string& code = book.recurCode[position];
  const std::string& payee = book.recurPayee[position];
  const int slot = RecurringSlot(book, code);
  if (slot == 0) {
    prompter.Ask("Code " + code + " in " + payee + " is invalid", Buttons::Ok, Icon::Exclamation);
    return out;
  }
  // The row must be unposted while it still holds its old code and amounts, and posted once the
  // new ones are in. Changing the fields first would unpost values that were never posted.
  UnpostRow(book, row);
  Transaction& t = book.tr[static_cast<std::size_t>(row)];
  t.trCat = static_cast<Integer>(slot);
  t.trPayto = payee;
  t.trPayment = book.recurAmount[position];
  t.trDeposit = Currency{};
  PostRow(book, row);
  book.transDirty = true;

  out.chosen = true;
  out.code = code;
  out.payee = payee;
  out.amountText = t.trPayment.IsZero() ? std::string() : MoneyText(t.trPayment);
  out.amountFocus = t.trPayment.IsZero();
  return out;
}

std::string RecurringQuestionAmount(Currency payment) { return StrForm(payment); }

bool SaveAsRecurring(Book& book, Prompter& prompter, int row) {
  if (row < 1 || row >= static_cast<int>(book.tr.size())) return false;
  const Transaction& t = book.tr[static_cast<std::size_t>(row)];
  // Only a row with a payment code can be made again: F5 would refuse any
  // other code, and an empty payee would hide the whole list from F5.
  if (!IsPaymentSlot(t.trCat) || RecurringSlot(book, book.codeTab.code[t.trCat]) == 0) return false;
  if (t.trPayto.empty()) {
    prompter.Ask(kEnterPaymentData, Buttons::Ok, Icon::Question);
    return false;
  }
  // One loop both looks for a duplicate and appends. With 3 entries, positions 1 to 3 are compared
  // by exact payee and position 4 takes the new entry; with a full list the loop runs out and the
  // maximum message follows.
  for (int i = 1; i <= kMaxRecurring; ++i) {
    if (i <= book.recurCount) {
      if (book.recurPayee[i] != t.trPayto) continue;
      prompter.Ask("A Recurring Payment for " + t.trPayto +
                   " already exists.\n\nYou can change Recurring Payments in the Options Menu.");
      return false;
    }
    const Answer a = prompter.Ask("Include amount paid ($" + RecurringQuestionAmount(t.trPayment) +
                                      ") in recurring payment?",
                                  Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Cancel) return false;
    book.recurCode[i] = book.codeTab.code[t.trCat];
    book.recurPayee[i] = t.trPayto;
    // Answering No stores a zero amount, which ChooseRecurring later reports through amountFocus
    // so that the user types it.
    book.recurAmount[i] = a == Answer::Yes ? t.trPayment : Currency{};
    book.recurCount = static_cast<Integer>(i);
    book.transDirty = true;
    return true;
  }
  prompter.Ask("Maximum Recurring Payments have been saved.");
  return false;
}

// ---- The editor ------------------------------------------------------------

RecurpmtEditor::RecurpmtEditor(Book& book, Prompter& prompter) : m_book(book), m_prompter(prompter) {}

RecurpmtEditor::Fields RecurpmtEditor::Shown() const {
  // Without a valid selection all three texts are empty, so callers can show the result even for
  // an empty list.
  if (m_selIndex < 1 || m_selIndex > m_book.recurCount) return {};
  const Currency amount = m_book.recurAmount[m_selIndex];
  return {m_book.recurCode[m_selIndex], m_book.recurPayee[m_selIndex],
          amount.IsZero() ? std::string() : MoneyText(amount)};
}

RecurpmtEditor::Step RecurpmtEditor::Load() {
  m_selIndex = m_book.recurCount > 0 ? 1 : 0;
  Step step;
  step.refill = true;
  step.showFields = m_selIndex != 0;
  step.fields = Shown();
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::Select(int index) {
  Step step;
  // An index of -1 or past the end gives an empty Step and keeps the current selection.
  if (index < 0 || index >= m_book.recurCount) return step;
  m_selIndex = index + 1;
  step.showFields = true;
  step.fields = Shown();
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::ChooseChange() {
  m_option = Option::Change;
  Step step;
  step.showFields = true;
  step.fields = Shown();
  step.focus = Target::Code;
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::ChooseInsert() {
  m_option = Option::Insert;
  Step step;
  // The fields member is left at its default, so showing it blanks all three fields. The selection
  // stays, because InsertEntry places the new entry after it.
  step.showFields = true;
  step.focus = Target::Code;
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::ChooseDelete() {
  m_option = Option::Delete;
  Step step;
  step.focus = Target::Ok;
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::Cancel() {
  Step step;
  step.showFields = true;
  step.fields = Shown();
  if (m_selIndex >= 1 && m_selIndex <= m_book.recurCount) {
    const Currency amount = m_book.recurAmount[m_selIndex];
    step.fields.amount = amount.IsZero() ? std::string() : CurrencyFieldText(amount);
  }
  step.focus = Target::List;
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::Refilled() {
  // One step back is enough, since callers leave the selection at most one past the end. Changing
  // entry 5 of 5 moves it to 6 and this returns it to 5; deleting the only entry leaves 0.
  if (m_selIndex > m_book.recurCount) --m_selIndex;
  if (m_selIndex < 1 && m_book.recurCount > 0) m_selIndex = 1;
  Step step;
  step.refill = true;
  step.showFields = true;
  step.fields = Shown();
  step.focus = Target::List;
  m_book.transDirty = true;
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::AskForPaymentData(Target focus) {
  m_prompter.Ask(kEnterPaymentData, Buttons::Ok, Icon::Question);
  Step step;
  step.focus = focus;
  return step;
}

bool RecurpmtEditor::CodePasses(const std::string& code) const {
  if (m_option == Option::Delete) return true;
  // An empty code passes under Insert so that InsertEntry can ask for payment data instead of
  // reporting an invalid code.
  if (code.empty() && m_option != Option::Change) return true;
  return RecurringSlot(m_book, code) != 0;
}

RecurpmtEditor::Step RecurpmtEditor::RefuseCode() {
  m_prompter.Ask(kInvalidRecurCode);
  Step step;
  step.setCode = true;
  if (m_option == Option::Change) {
    step.code = Shown().code;
    step.focus = Target::List;
  } else {
    step.focus = Target::Code;
  }
  return step;
}

RecurpmtEditor::Step RecurpmtEditor::InsertEntry(const std::string& code, const std::string& payee,
                                                 const std::string& amountText) {
  Book& b = m_book;
  if (code.empty()) return AskForPaymentData(Target::Code);
  if (payee.size() < 2) return AskForPaymentData(Target::Payee);
  if (b.recurCount >= kMaxRecurring) {
    m_prompter.Ask(kMaxRecurItems, Buttons::Ok, Icon::Information);
    return Cancel();
  }
  // With entry 2 of 5 selected the new one goes to 3; in an empty list it goes to 0 + 1 = 1.
  const int at = std::clamp(m_selIndex, 0, static_cast<int>(b.recurCount)) + 1;
  // Copying runs from the end down so that no entry is overwritten before it has moved. The check
  // for a full list above keeps i + 1 within kMaxRecurring.
  for (int i = b.recurCount; i >= at; --i) {
    b.recurCode[i + 1] = b.recurCode[i];
    b.recurPayee[i + 1] = b.recurPayee[i];
    b.recurAmount[i + 1] = b.recurAmount[i];
  }
  b.recurCode[at] = code;
  b.recurPayee[at] = payee;
  b.recurAmount[at] = AmountValue(CommaAsPoint(amountText));
  ++b.recurCount;
  m_selIndex = at;
  return Refilled();
}

RecurpmtEditor::Step RecurpmtEditor::DeleteEntry() {
  Book& b = m_book;
  if (b.recurCount == 0 || m_selIndex < 1 || m_selIndex > b.recurCount) return {};
  // Copying runs upwards here: deleting 2 of 4 moves 3 to 2 and 4 to 3, then clears 4. The
  // selection number stays, so it now names the following entry.
  for (int i = m_selIndex; i < b.recurCount; ++i) {
    b.recurCode[i] = b.recurCode[i + 1];
    b.recurPayee[i] = b.recurPayee[i + 1];
    b.recurAmount[i] = b.recurAmount[i + 1];
  }
  b.recurCode[b.recurCount].clear();
  b.recurPayee[b.recurCount].clear();
  b.recurAmount[b.recurCount] = Currency{};
  --b.recurCount;
  return Refilled();
}

RecurpmtEditor::Step RecurpmtEditor::ChangeEntry(const std::string& code, const std::string& payee,
                                                 const std::string& amountText) {
  Book& b = m_book;
  if (payee.size() < 2) return AskForPaymentData(Target::Payee);
  // The selection must be at least 1 here; Load sees to that for a filled list, and Ok turns an
  // empty one away.
  b.recurCode[m_selIndex] = code;
  b.recurPayee[m_selIndex] = payee;
  b.recurAmount[m_selIndex] = AmountValue(CommaAsPoint(amountText));
  ++m_selIndex;
  return Refilled();
}

RecurpmtEditor::Step RecurpmtEditor::Ok(const std::string& codeText, const std::string& payeeText,
                                        const std::string& amountText) {
  // Code and payee pass through WithoutQuotes before any check, so the text that is tested is the
  // text that is stored.
  const std::string code = WithoutQuotes(codeText);
  const std::string payee = WithoutQuotes(payeeText);
  // There is no entry to change in an empty list.
  if (m_option == Option::Change && m_book.recurCount == 0) return AskForPaymentData(Target::Code);
  if (!CodePasses(code)) return RefuseCode();
  switch (m_option) {
    case Option::Insert: return InsertEntry(code, payee, amountText);
    case Option::Delete: return DeleteEntry();
    case Option::Change: return ChangeEntry(code, payee, amountText);
  }
  return {};
}

}  // namespace pw
