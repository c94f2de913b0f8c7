// The floors of the start-up benchmark: an empty Qt main window, shown
// maximized the way the program shows its windows, ending at its first
// paint. With --text it holds a menu bar with one menu and a line of text,
// the least a main window with words on it costs: the toolkit's font
// database and its menu bar's icons.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdlib>
#include <cstring>

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()))
      std::_Exit(0);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaint watch;
  app.installEventFilter(&watch);
  QMainWindow window;
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("A line of text"), &window));
  }
  window.showMaximized();
  return app.exec();
}
