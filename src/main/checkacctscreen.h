// Checkacct ("Create/Verify Checking Account"): the account's name, bank and
// number and, in the first month of a book or a year, the checkbook balance.
// Reached from the Options menu (menuCmd 17), where a balance typed here is
// a correction that moves the open month's beginning balance by the same
// amount, and as the first step of setting up a new book or year, where it
// becomes that beginning balance.
#pragma once

#include <string>

#include "codes/asksaveaccount.h"
#include "core/book.h"
#include "main/account.h"
#include "platform/appcontext.h"
#include "platform/qt/boxflowfilter.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class CheckacctScreen : public CommandScreen, private BoxFlowHost {
  Q_OBJECT

 public:
  explicit CheckacctScreen(AppContext& ctx, QWidget* parent = nullptr);

  // OK: the account steps; from the Options menu the save prompt when
  // anything is unsaved. The screen closes Accepted.
  void OkClicked();
  // Cancel (also Esc and the close box): the Book keeps its values, and
  // transDirty is what it was when the screen opened.
  void CancelClicked();

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  // Closed without OK: what was typed is dropped, and so is the change mark
  // the typing set; changes made before the screen opened stay unsaved.
  int Closing(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The boxes' keys (CheckacctBoxes): the screen's step is the OK button,
  // and every character typed marks the book changed.
  void BoxScreenStep(int box, BoxKey key) override;
  void BoxTyped(int box) override;

  AppContext& m_ctx;
  bool m_dirtyAtOpen;
  BoxFlowFilter* m_boxes;
  QWidget* m_panel;
  QLabel* m_label1;
  QLineEdit* m_txtNameacct;
  QLabel* m_label2;
  QLineEdit* m_txtBank;
  QLabel* m_label3;
  QLineEdit* m_txtAcct;
  QLabel* m_label4;
  QLineEdit* m_txtBal;
  QLabel* m_label5;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
};


}  // namespace pw
