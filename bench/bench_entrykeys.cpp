// The entry screen from a key to its painted field, on a month of 2,000 and
// of 10,000 rows: the real CheckView, offscreen, driven with QTest key
// events as a user types rows in (day, code, payee, amount, memo, OK), each
// key sent to the widget that has the focus and timed until that widget has
// painted itself again. Prints the median, p95 and worst of every key.
// Run on demand, in a Release build: build/rel/bench/bench_entrykeys [rows...]
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchbook.h"
#include "platform/appcontext.h"
#include "platform/diskstore.h"
#include "testing/fixedclock.h"
#include "testing/recordingprintservice.h"
#include "testing/scriptedprompt.h"
#include "transactions/checkview.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes that a watched widget has painted.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Types `rowsTyped` rows into the screen over a month of `rows` rows; the
// times of every key, in milliseconds.
std::vector<double> TimeKeys(int rows, int rowsTyped, int& oddities, int& unpainted, int& posted) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pw_bench_entrykeys";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  pw::Book book = pw::bench::BigBook(3, "02", 3);
  book.trCount = static_cast<pw::Integer>(rows);
  book.trCur = static_cast<pw::Integer>(rows);
  pw::ScriptedPrompter prompter([&](const std::string&) { ++oddities; });
  pw::DiskFileStore files(pw::DriveLocations{}, dir);
  pw::FixedClock clock(pw::Today{3, 2002});
  pw::RecordingPrintService printing;
  pw::AppContext ctx{book, prompter, files, clock, printing};
  std::vector<double> times;
  {
    pw::CheckView view(ctx);
    view.show();
    QApplication::processEvents();
    PaintWatch watch;
    for (QLineEdit* field : view.findChildren<QLineEdit*>()) field->installEventFilter(&watch);
    auto key = [&](auto k) {
      QWidget* target = view.focusWidget() ? view.focusWidget() : &view;
      watch.painted = false;
      const auto start = Clock::now();
      QTest::keyClick(target, k);
      // The paint comes with the next pass of the event loop.
      for (int pass = 0; pass < 1000 && !watch.painted; ++pass) QApplication::processEvents();
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      unpainted += !watch.painted;
    };
    auto type = [&](const char* text) {
      for (const char* c = text; *c; ++c) key(*c);
      key(Qt::Key_Return);
    };
    for (int r = 0; r < rowsTyped; ++r) {
      type("7");
      type("c1");
      type("Shop");
      type("1234");
      type("memo");
      key(Qt::Key_Return);  // OK posts the row
    }
    view.hide();
  }
  posted = static_cast<int>(book.trCount) - rows;
  std::filesystem::remove_all(dir);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {2000, 10000};
  for (const int rows : sizes) {
    int oddities = 0, unpainted = 0, posted = 0;
    const std::vector<double> t = TimeKeys(rows, 20, oddities, unpainted, posted);
    std::printf("%5d rows: %zu keys, %d rows posted, key to painted field median %.3f ms, p95 %.3f ms, worst %.3f ms\n",
                rows, t.size(), posted, Percentile(t, 0.5), Percentile(t, 0.95), Percentile(t, 1.0));
    if (oddities || unpainted)
      std::printf("       %d keys painted nothing, %d questions the script did not expect\n", unpainted, oddities);
  }
  return 0;
}
