// Printto ("Print to:"): where a report goes, to the screen or to the
// printer after the printer dialog. The answer is left in Book::outputDest
// (1 screen, 2 printer, 3 cancelled); the memo box sets Book::printMemo.
//
// The OK action also runs on a screen that is never shown: a report view's
// Printer button and the printouts that always print use RunOkAction.
#pragma once

#include <QDialog>

#include "core/book.h"
#include "platform/appcontext.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace pw {

inline constexpr const char* kPrinterProblem =
    "There was a problem printing to your printer.\n\nMake sure your printer is on and ready to print.";

class PrinttoScreen : public QDialog {
  Q_OBJECT

 public:
  explicit PrinttoScreen(AppContext& ctx, QWidget* parent = nullptr);

  // Shows the screen modally, with the memo box when `withMemo`, and returns
  // outputDest.
  static Integer Ask(AppContext& ctx, bool withMemo, QWidget* parent = nullptr);
  // The OK action of a screen that is not shown, with neither option
  // selected: the printer dialog. Returns outputDest; printMemo is kept.
  static Integer RunOkAction(AppContext& ctx);

  void SetMemoVisible(bool visible);
  // Selects or clears the Screen Display option (clearing leaves neither
  // option selected).
  void SetScreenOption(bool on);

  // cmdOk: 1 and close for the screen; otherwise 2 and the printer dialog,
  // closing unless the dialog was cancelled or failed for good.
  void OkAction();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 public slots:
  // Every way of closing ends here: the screen's own buttons after setting
  // uiState to 10, Esc, or the window's close box (outputDest 3).
  void done(int result) override;

 private:
  void CancelClicked();
  void MemoClicked(bool checked);

  AppContext& m_ctx;
  QRadioButton* m_optScreen;
  QRadioButton* m_optPrinter;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
  QCheckBox* m_chkMemo;
  bool m_unloaded = false;
};

}  // namespace pw
