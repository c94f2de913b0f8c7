// Recurpmt ("Change Recurring Payments"), from the Options menu: the list of
// recurring payments by payee, and Change, Insert and Delete on the entry
// selected, with its code, payee and amount in three type-over fields.
// The rules are the RecurpmtEditor's (recurring.h); leaving the screen with
// changes asks the shared save question.
#pragma once

#include <QDialog>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"
#include "transactions/recurring.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pw {

class RecurpmtScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit RecurpmtScreen(AppContext& ctx, QWidget* parent = nullptr);

  const RecurpmtEditor& editor() const { return m_editor; }

 protected:
  // Every way out: in sample mode nothing is kept unsaved; changes ask
  // "Save changes to Options now?".
  int Closing(int result) override;
  // Esc and the close box leave the screen as Exit does.
  void ClosedFromOutside() override { Close(QDialog::Rejected, false); }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Apply(const RecurpmtEditor::Step& step);
  void Focus(RecurpmtEditor::Target target);
  bool FieldKey(QLineEdit* field, QKeyEvent* key);
  void ListRowChanged(int row);
  void OkClicked();
  void CancelClicked();
  void HelpClicked();

  AppContext& m_ctx;
  RecurpmtEditor m_editor;
  bool m_closed = false;
  QWidget* m_panel;
  QListWidget* m_lstRecurpmt;
  QPushButton* m_cmdExit;
  QPushButton* m_cmdHelp;
  QRadioButton* m_optChange;
  QRadioButton* m_optInsert;
  QRadioButton* m_optDelete;
  QWidget* m_picture1;
  QLineEdit* m_txtCode;
  QLineEdit* m_txtPayee;
  QLineEdit* m_txtAmount;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
};

}  // namespace pw
