// The kill run's helper: saves two versions of a book in turn in the folder
// given, until it is killed. Usage: pw_killsave_helper DIR ROWS [SINCE]
// (with SINCE, the run's start in milliseconds, every save keeps the files
// it replaced as a backup).
// With "saveas" first, one Save As that ends itself before a file operation:
// pw_killsave_helper saveas DIR ROWS TEMPORARY STOPAT
#include <cstdlib>
#include <string>

#include "support/killrun.h"

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "saveas")
    return pw::test::SaveAsHelperMain(argv[2], std::atoi(argv[3]), std::atoi(argv[4]) != 0, std::atoi(argv[5]));
  if (argc == 4) return pw::test::KillRunHelperMain(argv[1], std::atoi(argv[2]), std::atoll(argv[3]));
  if (argc != 3) return 2;
  return pw::test::KillRunHelperMain(argv[1], std::atoi(argv[2]));
}
