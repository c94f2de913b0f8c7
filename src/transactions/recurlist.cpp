/*
 * Runs the pop-up list that fills the current row from a stored recurring payment. Open leaves the
 * code field, fills the list and gives it the focus; from then on the event filter turns keys,
 * double clicks and loss of focus into Choose, Cancel or Close. Each way out goes through Close,
 * which hides the controls but leaves the Ok button's state and the next focus to its caller.
 * m_open guards the whole cycle: while it is false the filter lets everything pass.
 */
#include "transactions/recurlist.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qtsupport.h"
#include "transactions/recurring.h"

namespace pw {

RecurListPanel::RecurListPanel(QWidget* screen, RecurListHost* host, AppContext& ctx, EntrySession& session,
                               const RecurListControls& controls)
    : QObject(screen), m_screen(screen), m_host(host), m_ctx(ctx), m_session(session), m_controls(controls) {
  setObjectName(QStringLiteral("recurListPanel"));
  m_controls.list->installEventFilter(this);
  // Mouse events of a list widget arrive at its viewport, key and focus events at the list itself,
  // so both are watched.
  m_controls.list->viewport()->installEventFilter(this);
  m_screen->installEventFilter(this);
  // OK acts already on mouse down, before the list could lose the focus.
  connect(m_controls.ok, &QPushButton::pressed, this, &RecurListPanel::Choose);
  connect(m_controls.cancel, &QPushButton::pressed, this, &RecurListPanel::Cancel);
}

void RecurListPanel::Open() {
  RecurListHost& v = *m_host;
  const Book& book = m_ctx.book;
  if (m_open || v.CurrentField() != EntryField::Code || !v.FieldBox(EntryField::Code)->text().isEmpty() ||
      !HasRecurringPayments(book))
    return;
  // The code field is left as the list takes the focus.
  if (!v.LeaveCurrent()) return;
  m_okWasEnabled = v.OkTarget()->isEnabled();
  QListWidget* list = m_controls.list;
  list->clear();
  // Stored payments count from 1 and list rows from 0, so payment i stands in row i - 1.
  for (int i = 1; i <= book.recurCount; ++i) list->addItem(FromLatin1(book.recurPayee[i]));
  list->setCurrentRow(RecurringStartIndex(m_lastRecurPick, book.recurCount));
  m_controls.label->show();
  list->show();
  list->raise();
  m_controls.ok->show();
  m_controls.cancel->show();
  v.OkTarget()->setEnabled(false);
  m_controls.help->setEnabled(false);
  v.ShowPrompt(kRecurListPrompt1);
  v.ShowPrompt(kRecurListPrompt2);
  // Set before the list takes the focus, so that the filter is already at work when the first key
  // arrives.
  m_open = true;
  list->setFocus(Qt::OtherFocusReason);
}

void RecurListPanel::Choose() {
  if (!m_open) return;
  RecurListHost& v = *m_host;
  Book& book = m_ctx.book;
  // Read before Close empties the list. Row 2 is position 3; with no current row, -1 becomes 0.
  const int position = m_controls.list->currentRow() + 1;
  const RecurringChoice c = ChooseRecurring(book, m_ctx.prompter, book.trCur, position, m_lastRecurPick);
  if (!c.chosen) {
    Close();
    // Nothing was taken over, so the Ok button returns to its state from before Open.
    v.OkTarget()->setEnabled(m_okWasEnabled);
    v.Go(EntryField::Code);
    return;
  }
  // Closed before Go moves the focus, so the list's loss of focus is not handled a second time.
  Close();
  v.FieldBox(EntryField::Code)->setText(FromLatin1(c.code));
  v.FieldBox(EntryField::Payto)->setText(FromLatin1(c.payee));
  v.FieldBox(EntryField::Amount)->setText(FromLatin1(c.amountText));
  // A payment row: the check field shows its number, never "Deposit".
  if (v.FieldBox(EntryField::Check)->text() == kDepositCheckText)
    v.FieldBox(EntryField::Check)->setText(FromLatin1(m_session.row().trCheckNo));
  v.ShowCaption(false);
  v.OkTarget()->setEnabled(true);
  v.Go(c.amountFocus ? EntryField::Amount : EntryField::Memo);
}

void RecurListPanel::Cancel() {
  if (!m_open) return;
  Close();
  m_host->OkTarget()->setEnabled(m_okWasEnabled);
  m_host->Go(EntryField::Code);
}

// Does not touch the Ok button: Cancel and loss of focus restore its old state, while a chosen
// payment enables it.
void RecurListPanel::Close() {
  if (!m_open) return;
  // Cleared first, because hiding the focused list makes it lose the focus and would bring the
  // filter back here.
  m_open = false;
  m_controls.label->hide();
  m_controls.list->hide();
  m_controls.ok->hide();
  m_controls.cancel->hide();
  m_controls.list->clear();
  m_host->ClearPrompt();
  m_host->EraseSurface();
  m_controls.help->setEnabled(true);
}

void RecurListPanel::SaveRow() {
  if (!m_session.CanSplit()) return;  // entry mode on a payment row only
  // When nothing was saved, the prompt on screen stays.
  if (!SaveAsRecurring(m_ctx.book, m_ctx.prompter, m_ctx.book.trCur)) return;
  m_host->ClearPrompt();
  m_host->ShowPrompt(kSavedAsRecurring);
}

bool RecurListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (!m_open) return false;
  if (watched == m_controls.list) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Choose();
        return true;
      }
      if (key == Qt::Key_Escape) {
        Cancel();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // A message box or another window taking the keys leaves the list open.
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
        // No Go here: the focus has already gone elsewhere and must not be pulled back to the code
        // field.
        Close();
        m_host->OkTarget()->setEnabled(m_okWasEnabled);
      }
    }
    // The list still handles its other keys itself, such as the arrows that move the highlight.
    return false;
  }
  if (watched == m_controls.list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Choose();
    return true;
  }
  if (watched == m_screen && event->type() == QEvent::MouseButtonDblClick) {
    Cancel();
    return true;
  }
  return false;
}

}  // namespace pw
