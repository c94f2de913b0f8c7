// Menu, the main window: the open month and the balance, five menus and
// seven picture buttons that start each command's screen, and the guards
// against losing unsaved changes when quitting or starting a new month.
#pragma once

#include <QMainWindow>
#include <array>

#include "main/menucommands.h"
#include "main/screens.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace pw {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `backdrop` is the title screen, shown behind the entry screen and hidden
  // while the window is minimised.
  MainWindow(AppContext& ctx, const Screens& screens, QWidget* backdrop = nullptr);

  // Activate: shows curMmyy and the balance with the currency sign.
  void Refresh();
  // The quit sequence; true when the program may end.
  bool QuitSequence();
  // Save File and the Save picture button.
  void SaveFile();
  // The New Month command.
  void NewMonth();
  // A picture button's click: its command, then its hover label hidden.
  void PictureClicked(int n);

  // The picture button the mouse was last over (0: none yet); its hover
  // label shows when the timer ticks.
  int hoveredPicture() const { return m_hovered; }

  QString fileText() const;
  QString balanceText() const;

 signals:
  // The quit sequence agreed: the program ends.
  void quitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void AddItem(QMenu* menu, const MenuCommandRow& row);
  // An item's command: menuCmd as its row says, the command, then the end
  // of the program or the boxes redrawn.
  void RunCommand(MenuCommand command);
  void AddTransactions();
  void QuitCommand();
  void TimerTick();
  void HideHoverLabels();
  // Saves through SaveAll; clears transDirty only when the save succeeded.
  bool Save();

  AppContext& m_ctx;
  const Screens& m_screens;
  QWidget* m_backdrop;
  QWidget* m_strip;
  std::array<QToolButton*, kPictureCount + 1> m_images{};  // Image1..Image7
  std::array<QLabel*, kPictureCount + 1> m_hover{};        // Text1..Text7
  int m_hovered = 0;                                       // Image`n` under the mouse
  std::array<QAction*, kMenuCommandCount> m_items{};       // by MenuCommand
  QLabel* m_picFile;
  QLabel* m_picBal;
  QTimer* m_timer;
  QAction* m_repclass = nullptr;
};

}  // namespace pw
