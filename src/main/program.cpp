#include "main/program.h"

#include <QApplication>
#include <QIcon>

#include "import/importscreen.h"
#include "main/folderguard.h"
#include "platform/qt/colours.h"
#include "platform/qt/qtsupport.h"
#include "platform/qt/windowkeeper.h"

namespace pw {

Program::Program()
    : m_driveSettings(DriveSettingsFile()),
      m_workingDir(std::filesystem::current_path()),
      // A damaged drive settings file is named before anything else shows;
      // the program then starts with the drives not ready.
      m_files(LoadDriveSettings(m_driveSettings, m_prompter), m_workingDir),
      m_folders(m_files, m_driveSettings, m_workingDir),
      m_locks(m_files, m_workingDir),
      m_ctx{m_book, m_prompter, m_files, m_clock, m_printing, PauseKeepingEvents, &m_folders, &m_locks},
      m_screens(ProgramScreens()),
      m_intro(m_ctx, m_screens) {
  // Every save keeps the files it replaced in the data folder's backup/.
  m_files.SetKeepBackups(true);
  // A printout that went to a file of its own is announced in a message box.
  m_printing.SetPrompter(&m_prompter);
  m_ctx.chooseStatement = ChooseStatementFile;
  // The title screen reads nothing until it is shown.
  m_worksHere = StartInWorkingFolder(&m_locks, m_files, m_prompter);
}

void Program::SetUpApplication(QApplication& app) {
  app.setApplicationName("Pursewell");
  app.setDesktopFileName("org.pursewell.Pursewell");
  app.setWindowIcon(QIcon::fromTheme("org.pursewell.Pursewell"));
  app.setQuitOnLastWindowClosed(false);
  ShowFocusRings();
}

void Program::Start(const std::function<void()>& end) {
  WindowKeeper::Instance().SetBackdrop(&m_intro);
  QObject::connect(&m_intro, &IntroScreen::quitRequested, qApp, end, Qt::QueuedConnection);
  QObject::connect(&m_intro, &IntroScreen::monthOpened, [this, end] {
    if (!m_menu) {
      m_menu = std::make_unique<MainWindow>(m_ctx, m_screens, &m_intro);
      WindowKeeper::Instance().SetMainWindow(m_menu.get());
      QObject::connect(m_menu.get(), &MainWindow::quitRequested, qApp, end, Qt::QueuedConnection);
    }
    m_menu->showMaximized();
    m_menu->Refresh();
  });
  QObject::connect(&m_intro, &IntroScreen::closeRequested, [this, end] {
    if (m_menu && m_menu->isVisible()) m_menu->close();  // the quit sequence
    else if (!m_menu) end();
  });
  m_intro.showMaximized();
}

}  // namespace pw
