#include "platform/qt/windowkeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace pw {

WindowKeeper& WindowKeeper::Instance() {
  static WindowKeeper* keeper = [] {
    auto* k = new WindowKeeper;
    k->setParent(qApp);
    qApp->installEventFilter(k);
    return k;
  }();
  return *keeper;
}

QWidget* WindowKeeper::FrontWindow() const {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (m_main && m_main->isVisible() && !m_main->isMinimized()) return m_main;
  if (m_backdrop && m_backdrop->isVisible()) return m_backdrop;
  return nullptr;
}

void WindowKeeper::BringFrontWindowForward() {
  QWidget* front = FrontWindow();
  if (!front || QApplication::activeWindow() == front) return;
  front->raise();
  front->activateWindow();
}

void WindowKeeper::BringForwardSoon() {
  if (m_pending) return;
  m_pending = true;
  QTimer::singleShot(0, this, [this] {
    m_pending = false;
    BringFrontWindowForward();
  });
}

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (!w->isWindow()) return false;
  switch (event->type()) {
    case QEvent::Hide:
      // A modal screen or box closed: its window system may hand the focus
      // to any window of ours.
      if (w->isModal() || w->windowType() == Qt::Dialog) BringForwardSoon();
      break;
    case QEvent::WindowActivate:
      // The title screen is a backdrop while another window is in front.
      if (w == m_backdrop && FrontWindow() != w) BringForwardSoon();
      break;
    default: break;
  }
  return false;
}

}  // namespace pw
