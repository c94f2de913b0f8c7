// Which window is in front and has the keyboard.
//
// The title screen stays open behind everything for the whole run, and the
// main window is a window of its own beside it. When a modal screen or a
// message box closes, the window system chooses the window that gets the
// focus next, and under load it sometimes chooses the title screen, which
// then sits above the main window with the keys going to it. The keeper
// decides instead: after every modal window closes, and whenever the title
// screen would become active while it is only the backdrop, it activates the
// window the user works in:
//  - the topmost modal screen or box that is still open, else
//  - the main window when it is shown, else
//  - the title screen.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pw {

class WindowKeeper : public QObject {
 public:
  // The keeper of this run, installed on the application by the first call.
  static WindowKeeper& Instance();

  void SetBackdrop(QWidget* backdrop) { m_backdrop = backdrop; }
  void SetMainWindow(QWidget* main) { m_main = main; }

  // The window that should be active now, as above (null before any is set).
  QWidget* FrontWindow() const;
  // Raises and activates FrontWindow() unless it is active already.
  void BringFrontWindowForward();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowKeeper() = default;
  // Once the events in hand are handled: a screen that closes is often
  // followed at once by the next one, which must win.
  void BringForwardSoon();

  QPointer<QWidget> m_backdrop;
  QPointer<QWidget> m_main;
  bool m_pending = false;
};

}  // namespace pw
