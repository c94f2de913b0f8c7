// Typing into the screens under test: key events delivered the way the
// window system delivers them, to the widget that has the focus, and
// screenshots of a screen at the two sizes the program is looked at in.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>

#include "platform/qt/qttestapp.h"

namespace pw::test {

// Presses and releases one key on `target`.
inline void PressKey(QWidget* target, int key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_TRUE(target);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// The widget of `window` that has the focus.
inline QWidget* Focus(QWidget* window) { return window->focusWidget(); }

// Types the characters of `text` (Latin-1) into the focus widget of `window`.
inline void TypeText(QWidget* window, const std::string& text) {
  for (char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    int key = Qt::Key_unknown;
    if (u >= 'a' && u <= 'z') key = Qt::Key_A + (u - 'a');
    else if (u >= 'A' && u <= 'Z') key = Qt::Key_A + (u - 'A');
    else if (u >= '0' && u <= '9') key = Qt::Key_0 + (u - '0');
    else if (u == ' ') key = Qt::Key_Space;
    else if (u == '.') key = Qt::Key_Period;
    else if (u == '-') key = Qt::Key_Minus;
    PressKey(Focus(window), key, QString(QChar(u)));
  }
}

inline void PressEnter(QWidget* window) { PressKey(Focus(window), Qt::Key_Return, QStringLiteral("\r")); }
inline void PressSpecial(QWidget* window, int key) { PressKey(Focus(window), key); }

// Screenshots of a screen at 800 x 600 and 1920 x 1080, as <name>-800.png
// and <name>-1920.png when PW_SCREENSHOT_DIR is set.
inline void SaveScreenshots(QWidget& window, const std::string& name) {
  const QSize before = window.size();
  window.setWindowState(Qt::WindowNoState);
  window.resize(800, 600);
  SaveScreenshot(window, name + "-800");
  window.resize(1920, 1080);
  SaveScreenshot(window, name + "-1920");
  window.resize(before);
}

}  // namespace pw::test
