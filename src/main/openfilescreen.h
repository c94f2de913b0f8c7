// mmyy, the Open File screen: the user types the month to open (mmyy) or
// test for the sample, and may choose drive a or b. OK runs OpenMonth.
#pragma once

#include <QDialog>

#include "main/openmonth.h"
#include "main/screens.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class OpenFileScreen : public CommandScreen {
  Q_OBJECT

 public:
  // How the screen ended.
  enum class Result { Opened, SetupNewBook, SetupNewYear, ShowAgain, Cancelled };

  OpenFileScreen(AppContext& ctx, const Screens& screens, QWidget* parent = nullptr);

  Result result() const { return m_result; }
  // After a cancelled new year from the New Month command the user must
  // open a month: Cancel is then unavailable.
  void DisableCancel();
  // The line printed on the screen's surface, "" when none.
  QString noticeLine() const { return m_notice; }

  // Shows the screen, again and fresh as long as it asks to be, and returns
  // how it ended at last.
  static Result Run(AppContext& ctx, const Screens& screens, QWidget* parent, bool cancelDisabled = false);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Esc and a close from the window system (the screen has no close box)
  // press Cancel, as long as Cancel is there to press.
  void ClosedFromOutside() override;

 private:
  void Load();
  void OkClicked();
  void CancelClicked();
  void ContinueClicked();
  void HelpClicked(int topic, QWidget* focusAfter);
  void DriveLostFocus();
  // Disables the controls and prints the notice at column 11, row 14.
  void DisableControls();
  void ShowNotice(const OpenMonthResult& r);
  void Finish(Result result);
  QPoint Cell(int column, int row) const;

  AppContext& m_ctx;
  const Screens& m_screens;
  Result m_result = Result::Cancelled;
  QString m_notice;
  std::string m_dataPath;  // the drive chosen here; the Book takes it when a month opens

  QLabel* m_label1;
  QLineEdit* m_text1;
  QLabel* m_label2;
  QLabel* m_label4;
  QLineEdit* m_text2;
  QPushButton* m_cmdOK;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdHelp;
  QPushButton* m_cmdContinue;
  QPushButton* m_cmdHelp2;
  QLabel* m_label3;
};

}  // namespace pw
