// Quitting with an unsaved budget: the program's own budget save writes the
// budget file, and a save that fails keeps the program running.
#include <gtest/gtest.h>

#include <QAction>

#include "core/amounts.h"
#include "main/mainwindow.h"
#include "main/screens.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// Each test gets a fresh book whose budget is already marked unsaved, and Quit takes it through
// the main window over a store in a temporary folder. Answers must be queued on `prompter` before
// Quit, since the questions come up while it runs.
class QuitWithBudgetTest : public ::testing::Test {
 protected:
  QuitWithBudgetTest() {
    book = test::MonthBook("0302", {"rent"}, {});
    book.budget[7][1] = "800.00";
    // The amount goes straight into the array, so the mark that makes quitting ask about the
    // budget is set by hand.
    book.budgetDirty = true;
  }
  // Returns how often the window asked to quit: 1 when the quit went through, 0 when it was called
  // off.
  int Quit() {
    MainWindow w(ctx, screens);
    int quits = 0;
    QObject::connect(&w, &MainWindow::quitRequested, [&] { ++quits; });
    w.findChild<QAction*>("quit")->trigger();
    return quits;
  }

  test::TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  test::FaultyFileStore files{disk};
  test::GTestPrompter prompter;
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  Book book;
  AppContext ctx{book, prompter, files, clock, printing};
  Screens screens = ProgramScreens();
};

TEST_F(QuitWithBudgetTest, YesWritesTheBudgetFile) {
  prompter.ExpectMessage("Are you sure?", Answer::Yes)
      .ExpectMessage("Budget transactions have not been saved.  Save them now?", Answer::Yes, Buttons::YesNoCancel,
                     Icon::Question);
  EXPECT_EQ(Quit(), 1);
  const std::string bytes = test::ReadBytes(dir / "BU02.dat");
  EXPECT_NE(bytes.find("\"800.00\""), std::string::npos);
}

TEST_F(QuitWithBudgetTest, AFailedBudgetSaveKeepsTheProgramRunning) {
  // One failed write pairs with the one disk-full message below; Cancel there gives up instead of
  // trying again.
  files.FailWrites("BU02.dat", FileStatus::DiskFull, 1);
  prompter.ExpectMessage("Are you sure?", Answer::Yes)
      .ExpectMessage("Budget transactions have not been saved.  Save them now?", Answer::Yes)
      .ExpectMessage("Disk is full or write protected", Answer::Cancel);
  EXPECT_EQ(Quit(), 0);
  EXPECT_TRUE(book.budgetDirty);
  EXPECT_FALSE(std::filesystem::exists(dir / "BU02.dat"));
}

}  // namespace
}  // namespace pw
