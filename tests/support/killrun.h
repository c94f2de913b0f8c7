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
  int backups = 0;           // backup folders found after the kills, summed
  int brokenBackups = 0;     // backup folders not holding one whole earlier set
  int completed = 0;         // journals the recovery completed
  int undone = 0;            // journals the recovery took back
  int removedTemporaries = 0;
  int helperFailures = 0;    // the helper ended by itself
  double saveMillis = 0;     // one save, measured before the run
  std::string firstProblem;  // the first kill that went wrong, described
};

// Runs `kills` rounds in dir with the helper program at helperPath. With
// `backups`, every save keeps a backup, and after each kill every backup
// folder must hold the month, year and recurring payments files of one
// version, and nothing half kept may be left.
KillRunFigures RunKills(const std::string& helperPath, const std::filesystem::path& dir, int kills, int rows,
                        unsigned seed, bool backups = false);

// The helper's own loop: saves version after version in dir, forever. With
// backupsSince (the run's start, in milliseconds since 1970) every save keeps
// a backup, on a clock that runs two hours a millisecond from then, so that
// the saves are soon older than the days a backup is kept for and rotate.
int KillRunHelperMain(const std::filesystem::path& dir, int rows, long long backupsSince = 0);

// Save As ended at every file operation. The book (version 0 of the month,
// with two earlier months, a budget file and an outstanding checks file
// beside it) stands in the working directory dir/work; the helper moves
// version 1 to a: (dir/stick), or makes a temporary change there, and ends
// itself (as a kill does) just before its stopAt-th file operation. After
// each end the recovery runs as a start of the program does, and the book
// is checked at both places.
struct SaveAsStopFigures {
  int operations = 0;  // file operations of one whole Save As
  int stops = 0;
  int wholeOld = 0;    // the options file names the old place, whole and old
  int wholeNew = 0;    // the options file names a place that holds the whole new book
  int broken = 0;      // anything else: a missing or mixed file, the options file naming a broken place
  int leftovers = 0;   // temporaries or journals left after recovery
  int helperFailures = 0;
  std::string firstProblem;
};

SaveAsStopFigures RunSaveAsStops(const std::string& helperPath, const std::filesystem::path& dir, int rows,
                                 bool temporary);

// The helper's Save As: one Save As in dir, ending itself before operation
// stopAt (never when stopAt is negative); prints the count of operations.
int SaveAsHelperMain(const std::filesystem::path& dir, int rows, bool temporary, int stopAt);

}  // namespace pw::test
