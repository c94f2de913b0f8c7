// The program put together in the working directory, which is its data
// folder: the book with the real message boxes, disk, drives, clock and
// printer, and the title screen, which opens the main window once a month
// is open. main() and the start-up benchmark start the same program.
#pragma once

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/book.h"
#include "main/mainwindow.h"
#include "main/screens.h"
#include "main/startup.h"
#include "platform/appcontext.h"
#include "platform/clock.h"
#include "platform/diskfolderlocks.h"
#include "platform/diskfolders.h"
#include "platform/diskstore.h"
#include "platform/qt/qtprintservice.h"
#include "platform/qt/qtprompter.h"

namespace pw {

class Program {
 public:
  // Names the application and its icon as the installed menu entry (data/)
  // knows them, by which the desktop knows the window, and keeps the
  // program running while no window shows.
  static void SetUpApplication(QApplication& app);

  // Reads the drive settings (naming a damaged file), holds the working
  // directory against a second copy of the program and finishes any save
  // that a crash or a power cut left half done, before anything else is
  // read. When another running copy works in the working directory, it says
  // so and touches nothing; the program then ends (WorksHere is false).
  Program();

  // False when another running copy holds the working directory.
  bool WorksHere() const { return m_worksHere; }

  // Shows the title screen. `end` is called once the program is to end: the
  // quit sequence has decided, or the start was cancelled.
  void Start(const std::function<void()>& end);

 private:
  const std::filesystem::path m_driveSettings;
  const std::filesystem::path m_workingDir;
  Book m_book;
  QtPrompter m_prompter;
  DiskFileStore m_files;
  DiskFolders m_folders;
  DiskFolderLocks m_locks;
  SystemClock m_clock;
  QtPrintService m_printing;
  AppContext m_ctx;
  const Screens m_screens;
  bool m_worksHere = false;
  // Declared before the main window, which it parents, so that the main
  // window goes first.
  IntroScreen m_intro;
  std::unique_ptr<MainWindow> m_menu;
};

}  // namespace pw
