// Bankrecon (the reconciliation entry screen): the statement's closing day,
// the bank balance, the deposits the bank has not credited and the bank
// charges not in the checkbook, with the checkbook balance at the closing
// day. Its OK builds the check list and opens the outstanding checks screen;
// a Change or another pass brings the user back to the closing day here.
// Statement... takes the bank's statement file of the period: its
// balance at the closing day is proposed as the bank balance (again when the
// day changes, unless the user typed a balance of his own), and the check
// list built on OK is marked from the checks it pays up to that day.
// Cancel, Esc and the close box close it; the reconciliation's state stays.
#pragma once

#include <optional>
#include <string>

#include "import/statement.h"
#include "platform/appcontext.h"
#include "platform/qt/boxflowfilter.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class BankreconScreen : public CommandScreen, private BoxFlowHost {
  Q_OBJECT

 public:
  explicit BankreconScreen(AppContext& ctx, QWidget* parent = nullptr);

  // cmdOk: an empty day or bank balance takes the focus back to its box;
  // otherwise the amounts are stored, the check list is built and the
  // outstanding checks screen is shown.
  void OkClicked();
  void CancelClicked();
  void HelpClicked();
  // cmdStatement: chooses and reads the statement file.
  void StatementClicked();

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The boxes' keys (kBankreconFlow): the step after the charges presses
  // Ok; a box emptied by its type-over has its leaving step to run.
  void BoxScreenStep(int box, BoxKey key) override;
  void BoxCleared(int box) override;
  // Moves the focus to a box: keysTyped starts again at 0.
  void MoveTo(QWidget* target);
  // The box's leaving step, once for every time the box was entered or
  // typed into.
  void LeaveBox(QLineEdit* box);
  // Back from the later screens: the focus in the day box, keysTyped 0.
  void EnterDateBox();
  // After Statement...: the day box when it is empty, else the bank balance.
  void BackFromStatement();
  // The statement's balance at the closing day into the bank balance box, or
  // the reason why none is proposed.
  void ProposeBankBalance();

  AppContext& m_ctx;
  BoxFlowFilter* m_flow;
  QWidget* m_panel;
  QLabel* m_picMonth;
  QLineEdit* m_txtDate;
  QLabel* m_picYear;
  QLineEdit* m_txtBankbal;
  QLineEdit* m_txtNobank;
  QLineEdit* m_txtNocheckbook;
  QLabel* m_picture3;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdHelp;
  QPushButton* m_cmdStatement;
  std::optional<Statement> m_statement;  // read by Statement..., for the check list
  std::string m_statementName;
  std::string m_proposed;  // the bank balance last proposed from the statement
  QLineEdit* m_pending = nullptr;  // the box whose leaving step is still to run
};

// The menu command Bankrec: the entry screen, modally.
void BankrecCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
