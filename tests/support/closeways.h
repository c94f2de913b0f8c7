// The ways a shown screen is closed: by its own command (a button), by Esc
// pressed where the focus is, and by the window's close box (a close event
// from the window system). The screens' tests run each way from one table.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>
#include <string>

namespace pw::test {

enum class CloseWay { kCommand, kEsc, kCloseBox };

inline const char* CloseWayName(CloseWay way) {
  switch (way) {
    case CloseWay::kCommand:
      return "its command";
    case CloseWay::kEsc:
      return "Esc";
    case CloseWay::kCloseBox:
      return "the close box";
  }
  return "";
}

// Closes `screen` the given way; `command` names the button pressed for
// CloseWay::kCommand. True when the screen is hidden afterwards.
inline bool CloseScreen(QWidget& screen, CloseWay way, const char* command = "") {
  switch (way) {
    case CloseWay::kCommand: {
      auto* button = screen.findChild<QAbstractButton*>(QString::fromLatin1(command));
      EXPECT_TRUE(button) << command;
      if (button) button->click();
      break;
    }
    case CloseWay::kEsc: {
      QWidget* target = screen.focusWidget() ? screen.focusWidget() : &screen;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(target, &release);
      break;
    }
    case CloseWay::kCloseBox:
      screen.close();
      break;
  }
  return !screen.isVisible();
}

// One row of a screen's table: a way of closing it and the result it
// closes with.
struct CloseCase {
  CloseWay way;
  const char* command;  // the button, for CloseWay::kCommand
  int result;
};

inline std::string CloseCaseName(const CloseCase& c) {
  return std::string("closed by ") + CloseWayName(c.way) + (c.way == CloseWay::kCommand ? std::string(" ") + c.command : "");
}

// Shows `screen` and closes it as `c` says: it is hidden and closed with
// c.result.
inline void ExpectCloses(QDialog& screen, const CloseCase& c) {
  screen.show();
  EXPECT_TRUE(CloseScreen(screen, c.way, c.command));
  EXPECT_EQ(screen.result(), c.result);
}

}  // namespace pw::test
