// Budgetstart ("Prepare/Change Budget"): asks for the month to start the
// budget with. OK with a month of 1..12 reads the budget file (unless the
// budget in memory holds unsaved changes), makes that month curMonth and
// closes Accepted; the command then shows the budget screen. Cancel, Esc
// and the close box close it Rejected.
#pragma once

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class BudgetstartScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit BudgetstartScreen(AppContext& ctx, QWidget* parent = nullptr);

  void OkClicked();
  void CancelClicked();

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppContext& m_ctx;
  QLabel* m_label1;
  QLineEdit* m_text1;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
};

}  // namespace pw
