// What the tests of the report views share: an AppContext over a scripted
// prompter, a recording print service and no data files (reports never
// touch one), and the widgets found by their control names.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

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

}  // namespace pw::test
