// Budgetprep ("Budget - Mar 02"): the month's budget code by code. The
// payments and deposits lists show each code with the month's amount; the
// box above a list edits the selected line's amount (Enter stores it, Up
// and Down store it and move, skipping control codes); Alt+C copies the
// stored amount to the rest of the year. Exit offers the printed month
// budget, the next month, and the save; Cancel (also Esc and the close box)
// asks whether to drop the changes.
//
// While the screen is open curMonth and curMonthName hold the budget month;
// Exit and Cancel set them back to the open month.
#pragma once

#include <string>
#include <vector>

#include "platform/appcontext.h"
#include "platform/qt/boxflowfilter.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pw {

class BudgetprepScreen : public CommandScreen, private BoxFlowHost {
  Q_OBJECT

 public:
  explicit BudgetprepScreen(AppContext& ctx, QWidget* parent = nullptr);

  void ExitClicked();
  void CancelClicked();

  // The copy message printed on the screen ("" when none).
  const std::string& copyMessage() const { return m_copyMessage; }
  int selRow() const { return m_selRow; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Any other way of closing is Cancel.
  void ClosedFromOutside() override { CancelClicked(); }

 private:
  struct Side {
    QListWidget* list = nullptr;
    QLineEdit* box = nullptr;
    std::vector<int> lineSlots;  // the slot of each line
  };

  // Load: caption, both lists for curMonth, the totals.
  void Load();
  void ShowBudgetTotals();
  // Selects line `row` of a side and handles it as a click on it.
  void SelectLine(Side& side, int row);
  void LineClicked(Side& side);
  // Enter: the box's amount stored for the selected line.
  void EnterAmount(Side& side);
  // The boxes' keys (kBudgetprepFlow). Any key ends a pending copy
  // question; Alt+C copies the line's amount to the later months. Enter,
  // Down and Up store the amount and choose the same line, the next or the
  // previous one (past a control code's line).
  bool BoxKeyFirst(int box, const QKeyEvent& key) override;
  void BoxScreenStep(int box, BoxKey key) override;
  Side& SideOf(int box);
  bool IsControlLine(const Side& side, int row) const;
  void SetCopyMessage(const std::string& text);
  // Exit and Cancel: the screen closes and the open month comes back.
  void CloseScreen();

  AppContext& m_ctx;
  BoxFlowFilter* m_flow;
  QWidget* m_panel;
  Side m_payments;
  Side m_deposits;
  QLabel* m_picIncome;
  QLabel* m_picPayments;
  QLabel* m_picBalance;
  QLabel* m_copyLabel;
  QPushButton* m_cmdExit;
  QPushButton* m_cmdCancel;
  int m_selRow = 0;
  std::string m_copyMessage;
  bool m_inClick = false;  // a line's click is moving the focus to its box
};

}  // namespace pw
