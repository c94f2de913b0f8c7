// What the tests of Qt screens share: one QApplication for the whole test
// program (made by a GoogleTest environment, only when none exists yet, so
// every test file may include this), a watch on every window the tests show
// that fails the test when a control in it has no accessible name, a way to
// act on a modal window once its event loop runs, and screenshots on request.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace pw::test {

// The controls of `window` (hidden ones too) that a screen reader would read
// as nothing: buttons, text fields, lists, combo boxes, spin boxes and
// sliders whose accessible name is empty. A field gets its name from its
// label (QLabel::setBuddy, the label beside it in the same parent) or from
// setAccessibleName; a button from its caption. The parts Qt builds inside
// a combo box, a spin box or a menu bar (named "qt_...") are its own and not
// counted.
inline QStringList UnnamedControls(QWidget* window) {
  QStringList unnamed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool control =
        qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w));
    if (!control || w->window() != window || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p);
    if (inner) continue;
    // On Linux a combo box reads its current entry as its name, so a combo
    // box needs a name of its own or a label.
    bool named = !w->accessibleName().trimmed().isEmpty();
    if (qobject_cast<QComboBox*>(w)) {
      for (const QLabel* l : window->findChildren<QLabel*>()) named = named || l->buddy() == w;
    } else if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
      named = named || !a->text(QAccessible::Name).trimmed().isEmpty();
    }
    if (named) continue;
    unnamed << QStringLiteral("%1 %2 in %3")
                   .arg(QString::fromLatin1(w->metaObject()->className()),
                        w->objectName().isEmpty() ? QStringLiteral("(no object name)") : w->objectName(),
                        window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                       : window->objectName());
  }
  return unnamed;
}

// Qt's own printer, page, file, colour and font dialogs, whose insides are
// Qt's and not the program's.
inline bool QtStandardDialog(const QWidget* window) {
  for (const char* name : {"QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QFileDialog",
                           "QColorDialog", "QFontDialog"})
    if (window->inherits(name)) return true;
  return false;
}

// Watches every window the tests show and fails the running test, once per
// control, when a control in it has no accessible name: a new screen is
// checked as soon as a test shows it.
class AccessibleNameWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && !QtStandardDialog(w)) {
        for (const QString& control : UnnamedControls(w)) {
          if (m_reported.contains(control)) continue;
          m_reported.insert(control);
          ADD_FAILURE() << "no accessible name: " << control.toStdString();
        }
      }
    }
    return false;
  }

 private:
  QSet<QString> m_reported;
};

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QApplication::instance()) {
      // Run straight from the shell, the tests still draw off the screen.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      // Nor do they see the machine's printers: a CUPS server that the
      // machine happens to run would change what the print dialog offers.
      if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) qputenv("CUPS_SERVER", "/nonexistent/pursewell-tests-no-cups.sock");
      static int argc = 1;
      static char name[] = "pursewell-test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);  // lives to the end of the program
    }
    [[maybe_unused]] static AccessibleNameWatch* const watch = [] {
      auto* w = new AccessibleNameWatch(QApplication::instance());
      QApplication::instance()->installEventFilter(w);
      return w;
    }();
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
