// Outchecks ("Outsanding Checks"): the check list, one line per check, on
// which O or the space bar marks a check outstanding and unmarks it again.
// On a second pass with the same closing day OK offers to add older
// outstanding checks by hand in the frame Frame1; otherwise it shows the
// report. Its result (reconui.h) tells the entry screen where to go next;
// Esc and the close box go back to the entry screen as it stands
// (kReconBack).
#pragma once

#include <string>
#include <vector>

#include "platform/appcontext.h"
#include "platform/qt/boxflowfilter.h"
#include "platform/qt/commandscreen.h"
#include "reconcile/reconui.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pw {

class OutchecksScreen : public CommandScreen, private BoxFlowHost {
  Q_OBJECT

 public:
  explicit OutchecksScreen(AppContext& ctx, QWidget* parent = nullptr);

  // The list's lines as shown (Latin-1).
  std::vector<std::string> ListLines() const;

  void OkClicked();
  void Ok2Clicked();
  void ExitClicked();
  void HelpClicked();
  void Help2Clicked();

 protected:
  void ClosedFromOutside() override { Close(kReconBack, false); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // O or the space bar on the selected line.
  void ToggleSelected();
  // The boxes' keys (kOutchecksFlow): the step after the amount leaves it
  // for the frame's OK.
  void BoxScreenStep(int box, BoxKey key) override;
  void LeaveAmount();
  // Shows the report; closes this screen too when the report leaves the
  // reconciliation or goes back to the entry screen.
  void ShowReport();
  void AddLine(int row, int entry, const std::string& amountText);
  void Layout();

  AppContext& m_ctx;
  BoxFlowFilter* m_flow;
  QListWidget* m_list;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdHelp;
  QGroupBox* m_frame;
  QLabel* m_label1;
  QLineEdit* m_txtCheck;
  QLabel* m_label2;
  QLineEdit* m_txtAmount;
  QPushButton* m_cmdOk2;
  QPushButton* m_cmdExit;
  QPushButton* m_cmdHelp2;
  // Per list line: its check list position and the amount text it shows.
  std::vector<int> m_entry;
  std::vector<std::string> m_amountText;
  bool m_amountPending = false;  // txtAmount was typed into since it was last normalised
};

}  // namespace pw
