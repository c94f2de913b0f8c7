// Pursewell: starts the title screen in the working directory, which is the
// data folder; started from the desktop menu, in the program's own data
// folder (main/datafolder.h).
#include <QApplication>
#include <QIcon>

#include <filesystem>
#include <memory>

#include "core/book.h"
#include "core/datafiles.h"
#include "main/datafolder.h"
#include "main/mainwindow.h"
#include "main/startup.h"
#include "platform/clock.h"
#include "platform/diskfolders.h"
#include "platform/diskstore.h"
#include "platform/qt/qtprintservice.h"
#include "platform/qt/qtprompter.h"
#include "platform/qt/qtsupport.h"
#include "platform/qt/windowkeeper.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Pursewell");
  // The installed menu entry and icon (data/), by which the desktop knows
  // the window.
  app.setDesktopFileName("org.pursewell.Pursewell");
  app.setWindowIcon(QIcon::fromTheme("org.pursewell.Pursewell"));
  app.setQuitOnLastWindowClosed(false);

  pw::Book book;
  pw::QtPrompter prompter;
  if (pw::StartedFromMenu(app.arguments()) && !pw::EnterOwnDataFolder(prompter)) return 1;
  const std::filesystem::path driveSettings = pw::DriveSettingsFile();
  pw::DiskFileStore files(pw::DriveLocations::Load(driveSettings), std::filesystem::current_path());
  pw::DiskFolders folders(files, driveSettings, std::filesystem::current_path());
  // A save cut off by a crash or a power cut is finished before anything is read.
  pw::RecoverInterruptedSaves(files, prompter);
  pw::SystemClock clock;
  pw::QtPrintService printing;
  pw::AppContext ctx{book, prompter, files, clock, printing, pw::PauseKeepingEvents, &folders};
  const pw::Screens screens = pw::ProgramScreens();

  // Once the quit sequence (or a cancelled start) has decided that the
  // program ends, it ends: the event loop stops without closing the windows
  // first. QApplication::quit() would close every window, which runs the main
  // window's close handler, and so the quit sequence, a second time, and the
  // title screen, which refuses its close, would then cancel the quit.
  const auto endProgram = [] { QCoreApplication::exit(0); };

  pw::IntroScreen intro(ctx, screens);
  std::unique_ptr<pw::MainWindow> menu;
  pw::WindowKeeper::Instance().SetBackdrop(&intro);
  QObject::connect(&intro, &pw::IntroScreen::quitRequested, &app, endProgram, Qt::QueuedConnection);
  QObject::connect(&intro, &pw::IntroScreen::monthOpened, [&] {
    if (!menu) {
      menu = std::make_unique<pw::MainWindow>(ctx, screens, &intro);
      pw::WindowKeeper::Instance().SetMainWindow(menu.get());
      QObject::connect(menu.get(), &pw::MainWindow::quitRequested, &app, endProgram, Qt::QueuedConnection);
    }
    menu->showMaximized();
    menu->Refresh();
  });
  QObject::connect(&intro, &pw::IntroScreen::closeRequested, [&] {
    if (menu && menu->isVisible()) menu->close();  // the quit sequence
    else if (!menu) endProgram();
  });
  intro.showMaximized();
  return app.exec();
}
