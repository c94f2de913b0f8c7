#include "transactions/entrysession.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "core/saveprompts.h"
#include "transactions/posting.h"

namespace pw {

EntrySession::EntrySession(Book& book, Prompter& prompter) : m_book(book), m_prompter(prompter) {}

Transaction& EntrySession::row() {
  const int r = m_book.trCur;
  if (r < 0 || static_cast<std::size_t>(r) >= m_book.tr.size()) {
    m_noRow = Transaction{};
    return m_noRow;
  }
  return m_book.tr[static_cast<std::size_t>(r)];
}

const Transaction& EntrySession::row() const { return const_cast<EntrySession*>(this)->row(); }

void EntrySession::ClampCurrent() {
  // The current row is always one of the month's rows (or the first row of
  // an empty month): never past trCount, never past the table.
  const int hi = std::max<int>(1, m_book.trCount);
  m_book.trCur = static_cast<Integer>(std::clamp<int>(m_book.trCur, 1, hi));
  EnsureCapacity(m_book, std::max<int>(m_book.trCap, 1));
}

EntryStep EntrySession::ShowTransaction() {
  Book& b = m_book;
  if (b.trCur >= b.trCount && b.trCount != 0) {
    RefreshLastCheckNo(b);
    // The proposal goes to the new-entry row. In entry mode that row is
    // appended just below and gets it there; the row trCur is then a
    // finished transaction whose check number stays as it is.
    // A deposit has no check number.
    if (m_browsing && b.trCur == b.trCount && !IsDepositSlot(row().trCat))
      row().trCheckNo = ProposedCheckNo(b, b.trCur, m_splitPending);
  }
  b.keysTyped = 0;
  b.uiState = kUiIdle;
  EntryStep step;
  step.shown = true;
  step.fromRow = m_browsing;
  if (!m_browsing && !AppendRow(b, m_splitPending)) {
    // The month is full: the last row stays the current one.
    m_prompter.Ask(TableFullMessage(), Buttons::Ok, Icon::Exclamation);
    b.trCur = b.trCount;
    step.fromRow = true;
  }
  return step;
}

EntryStep EntrySession::Open() {
  m_browsing = false;
  m_splitPending = false;
  m_pendingAmount.reset();
  ClampCurrent();
  EntryStep step = ShowTransaction();
  step.focus = EntryField::Date;
  return step;
}

void EntrySession::KeyTyped(EntryField field) {
  if (field != EntryField::Date || m_browsing) m_book.transDirty = true;
}

bool EntrySession::DayTyped(const std::string& text) {
  const Long day = CheckNumberValue(text);
  if (day >= 1 && day <= 31) {
    row().trDay = static_cast<Integer>(day);
    return true;
  }
  m_prompter.Beep();
  return false;
}

void EntrySession::CheckTyped(const std::string& text) {
  // A deposit has no check number, whatever its field is made to show.
  if (text == kDepositCheckText || IsDepositSlot(row().trCat)) return;
  row().trCheckNo = WithoutQuotes(text);
}

void EntrySession::PaytoTyped(const std::string& text) { row().trPayto = WithoutQuotes(text); }

void EntrySession::MemoTyped(const std::string& text) { row().trMemo = WithoutQuotes(text); }

std::string EntrySession::MemoLeft() {
  if (row().trMemo == " ") row().trMemo.clear();
  return row().trMemo;
}

void EntrySession::AmountTyped(const std::string& text) { m_pendingAmount = text; }

bool EntrySession::PostAmount(std::string& text) {
  const bool typed = m_pendingAmount.has_value();
  m_pendingAmount.reset();
  // The field left as the row showed it keeps the row's amount, also the
  // decimals that its two-decimal text does not show (7.125 shown as 7.13).
  const Currency amount = RowAmount(row());
  if (!typed && text == (amount.IsZero() ? std::string() : MoneyText(amount))) return false;
  return ::pw::PostAmount(m_book, m_book.trCur, text);
}

bool EntrySession::OkFocused() {
  m_splitPending = false;
  std::string& no = row().trCheckNo;
  if (no.size() > static_cast<std::size_t>(kCheckNoKeep)) no = no.substr(no.size() - kCheckNoKeep);
  return !m_browsing && row().trCat <= kLastPaymentSlot;
}

CodeOutcome EntrySession::LeaveCode(const std::string& text) {
  return LeaveCodeField(m_book, m_prompter, m_hooks, m_book.trCur, text);
}

CodeOutcome EntrySession::LeaveClass(const std::string& text) {
  return LeaveClassField(m_book, m_prompter, m_hooks, m_book.trCur, text);
}

void EntrySession::LeaveRow() {
  if (m_pendingAmount) {
    std::string text = *m_pendingAmount;
    PostAmount(text);
  }
  MemoLeft();
}

void EntrySession::LeaveRowBackward() {
  LeaveRow();
  if (m_book.trCur == m_book.trCount) row().trCheckNo.clear();
}

EntryStep EntrySession::BrowseTo(Integer n) {
  m_book.trCur = n;
  m_browsing = true;
  EntryStep step = ShowTransaction();
  step.focus = EntryField::Date;
  return step;
}

EntryStep EntrySession::Prev() {
  LeaveRowBackward();
  if (m_book.trCur < 2) return {};
  return BrowseTo(static_cast<Integer>(m_book.trCur - 1));
}

EntryStep EntrySession::First() {
  LeaveRowBackward();
  // A month whose only row is the new-entry row has nothing to browse.
  if (m_book.trCount < 2) return {};
  return BrowseTo(1);
}

EntryStep EntrySession::Next() {
  LeaveRow();
  Book& b = m_book;
  if (!m_browsing && b.trCount >= kMaxCapacity) {
    m_prompter.Ask(TableFullMessage(), Buttons::Ok, Icon::Exclamation);
    return {};
  }
  if (m_browsing && b.trCur >= b.trCount) return {};
  ++b.trCur;
  EntryStep step = ShowTransaction();
  if (b.trCur == b.trCount) m_browsing = false;
  step.focus = m_splitPending ? EntryField::Code : EntryField::Date;
  return step;
}

EntryStep EntrySession::Last() {
  LeaveRow();
  m_book.trCur = m_book.trCount;
  ClampCurrent();
  // The last row is shown with what it holds; no row is appended.
  m_browsing = true;
  EntryStep step = ShowTransaction();
  m_browsing = false;
  step.focus = EntryField::Date;
  return step;
}

EntryStep EntrySession::PageKeys(PageKey key) {
  if (key == kKeyPageUp) return Prev();
  if (key == kKeyPageDown && m_book.trCur < m_book.trCount) return Next();
  return {};
}

EntryStep EntrySession::Insert() {
  if (!m_browsing || m_book.trCur >= m_book.trCount) return {};
  LeaveRow();
  if (m_prompter.Ask("Insert Transaction!! Are you sure?", Buttons::YesNo, Icon::Question) != Answer::Yes) return {};
  if (!InsertRow(m_book, m_book.trCur)) {
    m_prompter.Ask(TableFullMessage(), Buttons::Ok, Icon::Exclamation);
    return {};
  }
  EntryStep step = ShowTransaction();
  step.focus = EntryField::Date;
  return step;
}

EntryStep EntrySession::Delete() {
  if (!m_browsing || m_book.trCur >= m_book.trCount) return {};
  LeaveRow();
  if (m_prompter.Ask("Delete Transaction!! Are you sure?", Buttons::YesNo, Icon::Question) != Answer::Yes) return {};
  const int oldCount = m_book.trCount;
  DeleteRow(m_book, m_book.trCur);
  if (oldCount == m_book.trCur + 1) return Last();
  EntryStep step = ShowTransaction();
  step.focus = EntryField::Date;
  return step;
}

bool EntrySession::CanSplit() const { return !m_browsing && row().trCat <= kLastPaymentSlot; }

EntryStep EntrySession::Split() {
  if (!CanSplit()) return {};
  LeaveRow();
  m_splitPending = true;
  EntryStep step = Next();
  if (!step.shown) m_splitPending = false;
  return step;
}

std::string EntrySession::Exit(FileStore& files) {
  LeaveRow();
  Book& b = m_book;
  b.uiState = kUiIdle;
  m_splitPending = false;
  RollUpControlCodes(b);
  DropEmptyLastRow(b);
  ClampCurrent();
  std::string balance = MoneyWithSign(b.currencySign, b.checkbookBal);
  if (b.testMode) b.transDirty = false;
  if (b.transDirty &&
      m_prompter.Ask("Save changes to transactions now?", Buttons::YesNo, Icon::Question) == Answer::Yes) {
    // A save that fails keeps the changes marked as unsaved.
    SaveTransactions(b, files, m_prompter);
  }
  b.uiState = kUiClosedByCommand;
  return balance;
}

}  // namespace pw
