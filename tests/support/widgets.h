// The widgets of a screen under test, found by their control names; a
// missing one fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "platform/appcontext.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw::test {

template <class W>
W* Child(QWidget& screen, const char* name) {
  W* w = screen.findChild<W*>(QString::fromLatin1(name));
  EXPECT_TRUE(w) << name;
  return w;
}
template <class W>
W* Child(QWidget* screen, const char* name) {
  return Child<W>(*screen, name);
}

// The control name of the widget that has the screen's focus; "" for none.
inline std::string FocusName(QWidget& screen) {
  return screen.focusWidget() ? screen.focusWidget()->objectName().toStdString() : "";
}
inline std::string FocusName(QWidget* screen) { return FocusName(*screen); }

}  // namespace pw::test
