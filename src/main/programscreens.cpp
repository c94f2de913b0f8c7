// The screens of this build: each subsystem's entry points, gathered for the
// start-up screens and the main window.
#include "main/screens.h"

namespace pw {

Screens ProgramScreens() {
  Screens s;
  return s;
}

}  // namespace pw
