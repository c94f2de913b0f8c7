// The kill run's helper: saves two versions of a book in turn in the folder
// given, until it is killed. Usage: pw_killsave_helper DIR ROWS
#include <cstdlib>

#include "support/killrun.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  return pw::test::KillRunHelperMain(argv[1], std::atoi(argv[2]));
}
