// The recurring payments list of the entry screen: F5 in the empty code
// field opens it beside the check, Enter, a double click or OK drops the
// highlighted payment into the row, Cancel, Esc or a double click on the
// screen's background go back to the code field, and the list closes
// whenever it loses the focus. F6 on the Ok button saves the row as a new
// recurring payment. The rules are in recurring.h; this is the widget side.
#pragma once

#include <QObject>

#include "core/book.h"

class QEvent;

namespace pw {

class CheckView;

class RecurListPanel : public QObject {
  Q_OBJECT

 public:
  explicit RecurListPanel(CheckView* view);

  // The panel of a view, made when first needed.
  static RecurListPanel& Of(CheckView* view);

  // F5 in the code field.
  void Open();
  // F6 on the Ok button.
  void SaveRow();
  bool isOpen() const { return m_open; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose();
  void Cancel();
  void Close();

  CheckView* m_view;
  Integer m_lastRecurPick = 0;  // position chosen last on this opening of the screen
  bool m_open = false;
  bool m_okWasEnabled = false;
};

}  // namespace pw
