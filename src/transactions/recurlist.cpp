#include "transactions/recurlist.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qtsupport.h"
#include "transactions/checkview.h"
#include "transactions/recurring.h"

namespace pw {

RecurListPanel::RecurListPanel(CheckView* view) : QObject(view), m_view(view) {
  setObjectName(QStringLiteral("recurListPanel"));
  m_view->m_lstRecurpmt->installEventFilter(this);
  m_view->m_lstRecurpmt->viewport()->installEventFilter(this);
  m_view->installEventFilter(this);
  // OK acts already on mouse down, before the list could lose the focus.
  connect(m_view->m_cmdOK2, &QPushButton::pressed, this, &RecurListPanel::Choose);
  connect(m_view->m_cmdCancel, &QPushButton::pressed, this, &RecurListPanel::Cancel);
}

RecurListPanel& RecurListPanel::Of(CheckView* view) {
  auto* panel = view->findChild<RecurListPanel*>(QString(), Qt::FindDirectChildrenOnly);
  return panel ? *panel : *new RecurListPanel(view);
}

void RecurListPanel::Open() {
  CheckView& v = *m_view;
  const Book& book = v.m_book;
  if (m_open || v.m_current != EntryField::Code || !v.Edit(EntryField::Code)->text().isEmpty() || !HasRecurringPayments(book))
    return;
  // The code field is left as the list takes the focus.
  if (!v.LeaveCurrent()) return;
  m_okWasEnabled = v.FocusTarget(EntryField::Ok)->isEnabled();
  QListWidget* list = v.m_lstRecurpmt;
  list->clear();
  for (int i = 1; i <= book.recurCount; ++i) list->addItem(FromLatin1(book.recurPayee[i]));
  list->setCurrentRow(RecurringStartIndex(m_lastRecurPick, book.recurCount));
  v.m_lblRecurpmt->show();
  list->show();
  list->raise();
  v.m_cmdOK2->show();
  v.m_cmdCancel->show();
  v.FocusTarget(EntryField::Ok)->setEnabled(false);
  v.m_cmdHelp->setEnabled(false);
  v.ShowPrompt(kRecurListPrompt1);
  v.ShowPrompt(kRecurListPrompt2);
  m_open = true;
  list->setFocus(Qt::OtherFocusReason);
}

void RecurListPanel::Choose() {
  if (!m_open) return;
  CheckView& v = *m_view;
  const int position = v.m_lstRecurpmt->currentRow() + 1;
  const RecurringChoice c = ChooseRecurring(v.m_book, v.m_ctx.prompter, v.m_book.trCur, position, m_lastRecurPick);
  if (!c.chosen) {
    Close();
    v.FocusTarget(EntryField::Ok)->setEnabled(m_okWasEnabled);
    v.Go(EntryField::Code);
    return;
  }
  Close();
  v.Edit(EntryField::Code)->setText(FromLatin1(c.code));
  v.Edit(EntryField::Payto)->setText(FromLatin1(c.payee));
  v.Edit(EntryField::Amount)->setText(FromLatin1(c.amountText));
  // A payment row: the check field shows its number, never "Deposit".
  if (v.Edit(EntryField::Check)->text() == kDepositCheckText) v.Edit(EntryField::Check)->setText(FromLatin1(v.m_session.row().trCheckNo));
  v.ShowCaption(false);
  v.FocusTarget(EntryField::Ok)->setEnabled(true);
  v.Go(c.amountFocus ? EntryField::Amount : EntryField::Memo);
}

void RecurListPanel::Cancel() {
  if (!m_open) return;
  Close();
  m_view->FocusTarget(EntryField::Ok)->setEnabled(m_okWasEnabled);
  m_view->Go(EntryField::Code);
}

void RecurListPanel::Close() {
  if (!m_open) return;
  m_open = false;
  CheckView& v = *m_view;
  v.m_lblRecurpmt->hide();
  v.m_lstRecurpmt->hide();
  v.m_cmdOK2->hide();
  v.m_cmdCancel->hide();
  v.m_lstRecurpmt->clear();
  v.ClearPrompt();
  v.EraseSurface();
  v.m_cmdHelp->setEnabled(true);
}

void RecurListPanel::SaveRow() {
  CheckView& v = *m_view;
  if (!v.m_session.CanSplit()) return;  // entry mode on a payment row only
  if (!SaveAsRecurring(v.m_book, v.m_ctx.prompter, v.m_book.trCur)) return;
  v.ClearPrompt();
  v.ShowPrompt(kSavedAsRecurring);
}

bool RecurListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (!m_open) return false;
  CheckView& v = *m_view;
  if (watched == v.m_lstRecurpmt) {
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
        Close();
        v.FocusTarget(EntryField::Ok)->setEnabled(m_okWasEnabled);
      }
    }
    return false;
  }
  if (watched == v.m_lstRecurpmt->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Choose();
    return true;
  }
  if (watched == m_view && event->type() == QEvent::MouseButtonDblClick) {
    Cancel();
    return true;
  }
  return false;
}

}  // namespace pw
