// The window that is brought to the front after a modal window closes: the
// topmost modal window still open, else the main window, else the title
// screen; and a box asked with no parent belongs to that window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/qt/qtprompter.h"
#include "platform/qt/qttestapp.h"
#include "platform/qt/windowkeeper.h"

namespace pw {
namespace {

class WindowKeeperTest : public ::testing::Test {
 protected:
  WindowKeeperTest() {
    keeper.SetBackdrop(&backdrop);
    keeper.SetMainWindow(&main);
  }
  ~WindowKeeperTest() override {
    keeper.SetBackdrop(nullptr);
    keeper.SetMainWindow(nullptr);
  }
  WindowKeeper& keeper = WindowKeeper::Instance();
  QWidget backdrop;
  QWidget main;
};

TEST_F(WindowKeeperTest, MainWindowWhenShownElseTheBackdrop) {
  EXPECT_EQ(keeper.FrontWindow(), nullptr);
  backdrop.show();
  EXPECT_EQ(keeper.FrontWindow(), &backdrop);
  main.show();
  EXPECT_EQ(keeper.FrontWindow(), &main);
  main.hide();  // the entry screen hides the main window
  EXPECT_EQ(keeper.FrontWindow(), &backdrop);
}

TEST_F(WindowKeeperTest, AnOpenModalScreenComesFirst) {
  backdrop.show();
  main.show();
  QDialog screen(&main);
  QWidget* front = nullptr;
  QTimer::singleShot(0, &screen, [&] {
    front = keeper.FrontWindow();
    screen.accept();
  });
  screen.exec();
  EXPECT_EQ(front, &screen);
  EXPECT_EQ(keeper.FrontWindow(), &main);
}

TEST_F(WindowKeeperTest, ABoxWithoutParentBelongsToTheWindowInFront) {
  backdrop.show();
  main.show();
  QtPrompter prompter;
  QWidget* parent = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    parent = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  prompter.Ask("Enter payment data");
  EXPECT_EQ(parent, &main);
}

}  // namespace
}  // namespace pw
