// What the tests of Qt screens share: one QApplication for the whole test
// program (made by a GoogleTest environment, only when none exists yet, so
// every test file may include this), a way to act on a modal window once its
// event loop runs, and screenshots on request.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace pw::test {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    // Run straight from the shell, the tests still draw off the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pursewell-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives to the end of the program
  }
};

inline ::testing::Environment* const kQtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Calls `act` with the modal window of type W as soon as it is up, from the
// window's own event loop; start it before the call that opens the window.
// The test fails when no such window comes up.
template <class W>
void WhenModal(std::function<void(W*)> act) {
  auto* timer = new QTimer(QApplication::instance());
  auto tries = std::make_shared<int>(0);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act = std::move(act)] {
    W* window = qobject_cast<W*>(QApplication::activeModalWidget());
    if (window && window->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(window);
      return;
    }
    if (++*tries > 100000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the expected modal window never came up";
    }
  });
  timer->start();
}

// Saves a picture of the window as $PW_SCREENSHOT_DIR/<name>.png when that
// variable is set; does nothing otherwise.
inline void SaveScreenshot(QWidget& window, const std::string& name) {
  const char* dir = std::getenv("PW_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  window.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace pw::test
