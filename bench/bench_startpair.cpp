// Start-up to a painted main window with a year of 12 months of 10,000 rows,
// against an empty Qt main window started the same way, and against one with
// a menu bar and a line of text. Each is a separate process started under
// QT_QPA_PLATFORM=offscreen, the three one after the other in each round;
// the time is from fork to exit (each ends at its main window's first paint)
// and the memory is the peak resident size. Prints the medians and the
// medians of the rounds' ratios.
// Run on demand: build/bench/bench_startpair [rounds [data folder]]; a data
// folder named here is filled and kept, to profile either side in it.
//
// The program's side (startup_pursewell) runs the program's own start:
// recovery of interrupted saves, the title screen, Continue, the Open File
// screen with the proposed month (this month), OK, the month's and the
// year's files read, the main window shown maximized and painted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchbook.h"
#include "core/datafiles.h"
#include "main/openmonth.h"
#include "platform/clock.h"
#include "platform/diskstore.h"
#include "testing/scriptedprompt.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  double ms = 0;
  double mib = 0;
};

using pw::bench::Median;

// A year of twelve months, each written by the program's own save.
bool WriteYear(const fs::path& dir, const std::string& mmyy) {
  pw::DiskFileStore store({}, dir);
  pw::ScriptedPrompter prompter;
  const std::string yy = mmyy.substr(mmyy.size() - 2);
  for (int m = 1; m <= 12; ++m) {
    pw::Book b = pw::bench::BigBook(m, yy, 12);
    b.transDirty = true;
    if (!pw::SaveAll(b, store, prompter)) return false;
  }
  return true;
}

Run Start(const char* program, const char* argument, const fs::path& dir) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet) _exit(126);
    execl(program, program, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", program, status);
    std::exit(1);
  }
  return {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  const bool keep = argc > 2;
  const fs::path dir = keep ? fs::absolute(argv[2]) : fs::temp_directory_path() / "pw_bench_startpair";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string mmyy = pw::ProposedMmyy(pw::SystemClock().Date());
  if (!WriteYear(dir, mmyy.size() == 3 ? "0" + mmyy : mmyy)) {
    std::fprintf(stderr, "cannot write the year in %s\n", dir.c_str());
    return 1;
  }
  // The program against the empty window, and against a window with a menu
  // bar and a line of text; the three start in turn, in a rotating order.
  enum { kProgram, kEmpty, kText, kSides };
  const char* const names[kSides] = {"program", "empty window", "text window"};
  std::vector<double> ms[kSides], mib[kSides], timeRatio[kSides], memRatio[kSides];
  for (int p = 0; p < rounds; ++p) {
    Run runs[kSides];
    for (int i = 0; i < kSides; ++i) {
      const int side = (p + i) % kSides;
      runs[side] = side == kProgram ? Start(PW_STARTUP_PROGRAM, nullptr, dir)
                                    : Start(PW_STARTUP_EMPTY, side == kText ? "--text" : nullptr, dir);
    }
    for (int side = 0; side < kSides; ++side) {
      ms[side].push_back(runs[side].ms);
      mib[side].push_back(runs[side].mib);
      timeRatio[side].push_back(runs[kProgram].ms / runs[side].ms);
      memRatio[side].push_back(runs[kProgram].mib / runs[side].mib);
    }
  }
  if (!keep) fs::remove_all(dir);
  std::printf("start-up to a painted main window, month %s of a year of 12 x %d rows, %d rounds\n", mmyy.c_str(),
              pw::bench::kBenchRows, rounds);
  for (int side = 0; side < kSides; ++side)
    std::printf("%-13s %8.1f ms %7.1f MiB\n", names[side], Median(ms[side]), Median(mib[side]));
  for (int side = kEmpty; side < kSides; ++side)
    std::printf("program / %-13s %5.2f x time %5.2f x memory\n", names[side], Median(timeRatio[side]),
                Median(memRatio[side]));
  return 0;
}
