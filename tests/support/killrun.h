// The kill run: a helper program saves two versions of a book in turn, over
// and over, in a data folder; the run kills it with SIGKILL at random
// moments, starts the recovery as a start of the program would, and checks
// that the files are whole, that all four come from one save, and that no
// temporary or journal is left. Used by the kill test and its long run in
// bench/.
#pragma once

#include <filesystem>
#include <string>

#include "core/book.h"

namespace pw::test {

// Version 0 or 1 of the book the helper saves: a March month of `rows`
// rows (version 1 has a few more) with its year, recurring payments and
// options; every file tells its version apart.
Book KillRunBook(int version, int rows);

struct KillRunFigures {
  int kills = 0;
  int wholeSets = 0;         // four files, all of one save, each byte for byte
  int mixedSets = 0;         // files of different saves
  int tornFiles = 0;         // files that are neither version
  int disagreements = 0;     // month and year that fail the consistency check
  int leftovers = 0;         // temporaries or journals left after recovery
  int completed = 0;         // journals the recovery completed
  int undone = 0;            // journals the recovery took back
  int removedTemporaries = 0;
  int helperFailures = 0;    // the helper ended by itself
  double saveMillis = 0;     // one save, measured before the run
  std::string firstProblem;  // the first kill that went wrong, described
};

// Runs `kills` rounds in dir with the helper program at helperPath.
KillRunFigures RunKills(const std::string& helperPath, const std::filesystem::path& dir, int kills, int rows,
                        unsigned seed);

// The helper's own loop: saves version after version in dir, forever.
int KillRunHelperMain(const std::filesystem::path& dir, int rows);

}  // namespace pw::test
