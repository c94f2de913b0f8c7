// The long kill run: a helper program saves two versions of a book (a month
// of 5,000 rows, its year, recurring payments, options) in turn; this kills
// it with SIGKILL at 1,000 random moments, runs the start's recovery after
// each kill and checks the files; then it ends a Save As (a move to a: and a
// temporary change) at each of its file operations in turn and checks the
// book at both places. Run on demand:
//   build/test/bench/bench_killsave [KILLS [ROWS [SEED]]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/killrun.h"

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int rows = argc > 2 ? std::atoi(argv[2]) : 5000;
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "pursewell-kill-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  const pw::test::KillRunFigures f = pw::test::RunKills(PW_KILLSAVE_HELPER, pattern, kills, rows, seed);
  pw::test::SaveAsStopFigures saveAs[2];
  for (int temporary = 0; temporary < 2; ++temporary)
    saveAs[temporary] = pw::test::RunSaveAsStops(PW_KILLSAVE_HELPER, pattern, rows, temporary != 0);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  std::printf("kills                      %d\n", f.kills);
  std::printf("rows in the month          %d\n", rows);
  std::printf("one save                   %.1f ms\n", f.saveMillis);
  std::printf("whole sets                 %d\n", f.wholeSets);
  std::printf("mixed sets                 %d\n", f.mixedSets);
  std::printf("torn files                 %d\n", f.tornFiles);
  std::printf("month/year disagreements   %d\n", f.disagreements);
  std::printf("temporaries/journals left  %d\n", f.leftovers);
  std::printf("journals completed         %d\n", f.completed);
  std::printf("journals taken back        %d\n", f.undone);
  std::printf("temporaries removed        %d\n", f.removedTemporaries);
  std::printf("helper failures            %d\n", f.helperFailures);
  if (!f.firstProblem.empty()) std::printf("first problem: %s\n", f.firstProblem.c_str());
  bool clean = f.wholeSets == f.kills && f.mixedSets == 0 && f.tornFiles == 0 && f.leftovers == 0 &&
               f.disagreements == 0 && f.helperFailures == 0;
  for (int temporary = 0; temporary < 2; ++temporary) {
    const pw::test::SaveAsStopFigures& s = saveAs[temporary];
    std::printf("\nSave As, %s, ended at each of its %d file operations\n",
                temporary ? "temporary change" : "move", s.operations);
    std::printf("ends                       %d\n", s.stops);
    std::printf("whole at the old place     %d\n", s.wholeOld);
    std::printf("whole at the new place     %d\n", s.wholeNew);
    std::printf("broken books               %d\n", s.broken);
    std::printf("temporaries/journals left  %d\n", s.leftovers);
    std::printf("helper failures            %d\n", s.helperFailures);
    if (!s.firstProblem.empty()) std::printf("first problem: %s\n", s.firstProblem.c_str());
    clean = clean && s.broken == 0 && s.leftovers == 0 && s.helperFailures == 0;
  }
  return clean ? 0 : 1;
}
