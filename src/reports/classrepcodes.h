// Classrepcodes ("Classification Reports"): the kind of report and the
// class codes for it, several at a time (a click or the space bar toggles a
// class; at most 6 for the report by class within category). OK sends the
// report to the screen or the printer and the screen stays for another.
// Cancel, Esc and the close box close it.
#pragma once

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"
#include "reports/classrep.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace pw {

// repclass: shows Classrepcodes.
void RepclassCommand(AppContext& ctx, QWidget* parent);

class ClassrepcodesScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit ClassrepcodesScreen(AppContext& ctx, QWidget* parent = nullptr);

  const ClassChoice& choice() const { return m_choice; }
  void OkClicked();
  void CancelClicked();

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SelectionChanged();

  AppContext& m_ctx;
  ClassChoice m_choice;
  bool m_adjusting = false;
  QWidget* m_panel;
  QRadioButton* m_optClasscat;
  QRadioButton* m_optClass;
  QListWidget* m_lstClasscodes;
  QPushButton* m_cmdOK;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdHelp;
};

}  // namespace pw
