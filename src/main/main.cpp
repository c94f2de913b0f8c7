// Pursewell: starts the title screen in the working directory, which is the
// data folder; started from the desktop menu, in the program's own data
// folder (main/datafolder.h).
#include <QApplication>

#include "main/datafolder.h"
#include "main/program.h"
#include "platform/qt/qtprompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  pw::Program::SetUpApplication(app);

  if (pw::QtPrompter prompter; pw::StartedFromMenu(app.arguments()) && !pw::EnterOwnDataFolder(prompter)) return 1;
  pw::Program program;
  // Another copy works in this folder: it said so, and this one ends.
  if (!program.WorksHere()) return 1;
  // Once the quit sequence (or a cancelled start) has decided that the
  // program ends, it ends: the event loop stops without closing the windows
  // first. QApplication::quit() would close every window, which runs the main
  // window's close handler, and so the quit sequence, a second time, and the
  // title screen, which refuses its close, would then cancel the quit.
  program.Start([] { QCoreApplication::exit(0); });
  return app.exec();
}
