// The screens of this build: each subsystem's entry points, gathered for the
// start-up screens and the main window.
#include "main/screens.h"

#include "help/helpscreen.h"
#include "reports/reportcommands.h"

namespace pw {

Screens ProgramScreens() {
  Screens s;
  s.help = [](AppContext& ctx, QWidget* parent) { ShowHelp(ctx, ctx.book.helpTopic, parent); };
  s.checkreg = CheckregCommand;
  s.repmonytd = RepmonytdCommand;
  s.repmongraph = RepmongraphCommand;
  s.repytdgraph = RepytdgraphCommand;
  return s;
}

}  // namespace pw
