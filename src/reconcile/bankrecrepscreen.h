// Bankrecrep (the reconciliation report): the adjusted bank balance against
// the checkbook balance at the closing day, a congratulation when they
// agree and help when they do not. OK (after remarks, if the user wants to
// add some) finishes the pass: the outstanding checks file, the printout and
// the question of another pass. Change goes back to the entry screen; Esc
// and the close box go back to the outstanding checks (kReconBack).
#pragma once

#include <string>
#include <vector>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"
#include "reconcile/reconui.h"
#include "reconcile/reconcile.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pw {

class BankrecrepScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit BankrecrepScreen(AppContext& ctx, QWidget* parent = nullptr);

  // The lines printed on the screen's surface.
  const std::vector<std::string>& lines() const { return m_lines; }

  void OkClicked();
  void ExitClicked();
  void ChangeClicked();
  void HelpClicked();

 protected:
  void ClosedFromOutside() override { Close(kReconBack, false); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Finish();
  void Layout();

  AppContext& m_ctx;
  ReconFigures m_figures;
  std::vector<std::string> m_lines;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdChange;
  QPushButton* m_cmdHelp;
  QLabel* m_label1;
  QLabel* m_image1;
  QLabel* m_lblRemarks;
  QPlainTextEdit* m_txtRemarks;
  QPushButton* m_cmdExit;
};

}  // namespace pw
