// Printto ("Print to:"): the screen on which the user chooses where a report
// goes (outputdest.h holds the rule of its OK action); the memo box sets
// Book::printMemo.
#pragma once

#include "platform/qt/commandscreen.h"

#include "core/book.h"
#include "output/outputdest.h"
#include "platform/appcontext.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace pw {

class PrinttoScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit PrinttoScreen(AppContext& ctx, QWidget* parent = nullptr);

  // Shows the screen modally, with the memo box when `withMemo`, and returns
  // outputDest.
  static Integer Ask(AppContext& ctx, bool withMemo, QWidget* parent = nullptr);

  void SetMemoVisible(bool visible);
  // Selects or clears the Screen Display option (clearing leaves neither
  // option selected).
  void SetScreenOption(bool on);

  // cmdOk: the OK action, closing the screen unless the printer dialog was
  // cancelled or failed for good.
  void OkAction();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

  // Esc and the window's close box: Cancel.
  void ClosedFromOutside() override { Close(Rejected, false); }
  // Every close but the one through OK (which marks uiState) answers 3.
  int Closing(int result) override;

 private:
  void CancelClicked();
  void MemoClicked(bool checked);

  AppContext& m_ctx;
  QRadioButton* m_optScreen;
  QRadioButton* m_optPrinter;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
  QCheckBox* m_chkMemo;
};

}  // namespace pw
