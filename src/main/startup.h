// The program's start: the title screen Intro, which stays behind everything
// for the whole run, and the road from the Open File screen through the
// set-up chain to an open month.
#pragma once

#include <QWidget>

#include "main/screens.h"

class QPushButton;

namespace pw {

enum class StartResult {
  MonthOpen,    // a month is open: the main window shows it
  BackToTitle,  // a new book's set-up was cancelled
  Cancelled,    // the Open File screen was cancelled
};

// Shows the Open File screen (again, fresh, as often as it asks) and runs
// the set-up chain for a new book or a new year.
StartResult ShowOpenFile(AppContext& ctx, const Screens& screens, QWidget* parent);

class IntroScreen : public QWidget {
  Q_OBJECT

 public:
  IntroScreen(AppContext& ctx, const Screens& screens, QWidget* parent = nullptr);

 signals:
  // A month is open: the main window takes over.
  void monthOpened();
  // The Open File screen was cancelled before any month was open.
  void quitRequested();
  // The user closed the title screen: the program ends the way Quit ends it.
  void closeRequested();

 public slots:
  void ContinueClicked();
  void HelpClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlacePanel();

  AppContext& m_ctx;
  const Screens& m_screens;
  QWidget* m_panel;
  QPushButton* m_cmdContinue;
  QPushButton* m_cmdHelp;
};

}  // namespace pw
