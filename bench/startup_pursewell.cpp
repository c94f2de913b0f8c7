// The program's start-up path, for the start-up benchmark: started in a data
// folder, it starts the same Program as main() does, shows the title
// screen, presses its Continue, then OK on the Open File screen's proposed
// month (as Enter does), and ends at once when the main window has painted
// itself for the first time. Nothing in the program is changed for it: the
// presses and the watch for the first paint are this file's own.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "main/openfilescreen.h"
#include "main/program.h"
#include "main/startup.h"

namespace {

// Presses the title screen's Continue once it has painted, the Open File
// screen's OK once it shows, and ends the process at the main window's
// first paint.
class StartWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The main window or any of its children painting is the main window painted.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        qobject_cast<pw::MainWindow*>(static_cast<QWidget*>(watched)->window())) {
      std::fflush(stdout);
      std::_Exit(0);
    }
    if (event->type() == QEvent::Paint && !m_continued && qobject_cast<pw::IntroScreen*>(watched)) {
      m_continued = true;
      auto* intro = static_cast<pw::IntroScreen*>(watched);
      QTimer::singleShot(0, intro, [intro] { intro->ContinueClicked(); });
    }
    if (event->type() == QEvent::Show && qobject_cast<pw::OpenFileScreen*>(watched)) {
      auto* ok = static_cast<QWidget*>(watched)->findChild<QPushButton*>("cmdOK");
      QTimer::singleShot(0, ok, [ok] { ok->click(); });
    }
    return false;
  }

 private:
  bool m_continued = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  pw::Program::SetUpApplication(app);
  StartWatch watch;
  app.installEventFilter(&watch);

  // As started from a shell in a data folder.
  pw::Program program;
  program.Start([] { std::_Exit(2); });
  return app.exec();
}
