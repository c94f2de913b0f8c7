// The recurring payments list of the entry screen: F5 in the empty code
// field opens it beside the check, Enter, a double click or OK drops the
// highlighted payment into the row, Cancel, Esc or a double click on the
// screen's background go back to the code field, and the list closes
// whenever it loses the focus. F6 on the Ok button saves the row as a new
// recurring payment. The rules are in recurring.h; this is the widget side.
#pragma once

#include <QObject>
#include <string>

#include "core/book.h"
#include "platform/appcontext.h"
#include "transactions/entrysession.h"

class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace pw {

// The entry screen's controls the list shows, hides and enables.
struct RecurListControls {
  QLabel* label = nullptr;        // lblRecurpmt
  QListWidget* list = nullptr;    // lstRecurpmt
  QPushButton* ok = nullptr;      // cmdOK2
  QPushButton* cancel = nullptr;  // cmdCancel
  QPushButton* help = nullptr;    // cmdHelp
};

// What the list asks of its entry screen.
class RecurListHost {
 public:
  virtual ~RecurListHost() = default;
  virtual EntryField CurrentField() const = 0;
  virtual QLineEdit* FieldBox(EntryField field) const = 0;
  // The Ok button (the list disables it while open).
  virtual QWidget* OkTarget() const = 0;
  // Leaves the field in front, or moves the focus to a field; false when a
  // leave rule refused.
  virtual bool LeaveCurrent() = 0;
  virtual bool Go(EntryField target) = 0;
  virtual void ShowPrompt(const std::string& text) = 0;
  virtual void ClearPrompt() = 0;
  virtual void EraseSurface() = 0;
  virtual void ShowCaption(bool deposit) = 0;
};

class RecurListPanel : public QObject {
  Q_OBJECT

 public:
  // `screen` is the entry screen (a double click on it cancels the list).
  RecurListPanel(QWidget* screen, RecurListHost* host, AppContext& ctx, EntrySession& session,
                 const RecurListControls& controls);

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

  QWidget* m_screen;
  RecurListHost* m_host;
  AppContext& m_ctx;
  EntrySession& m_session;
  RecurListControls m_controls;
  Integer m_lastRecurPick = 0;  // position chosen last on this opening of the screen
  bool m_open = false;
  bool m_okWasEnabled = false;
};

}  // namespace pw
