// The table of the main window's commands, checked as a table and against
// the window built from it: every row is one item of its menu in the
// table's order, access keys are unique within each menu, every picture
// stands for a row, and each item runs its own screen with the menuCmd its
// row gives.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/amounts.h"
#include "main/mainwindow.h"
#include "main/menucommands.h"
#include "platform/diskstore.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "testing/fixedclock.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

// The access keys of a caption: the characters after a single "&".
std::vector<char> AccessKeys(const std::string& caption) {
  std::vector<char> keys;
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    keys.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1]))));
  }
  return keys;
}

TEST(MenuCommandTable, ObjectNamesAreUnique) {
  std::set<std::string> names;
  for (const MenuRow& m : kMenus) EXPECT_TRUE(names.insert(m.name).second) << m.name;
  for (const MenuCommandRow& row : kMenuCommands) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

TEST(MenuCommandTable, EachCaptionHasOneAccessKeyUniqueWithinItsMenu) {
  std::set<char> menuKeys;
  for (const MenuRow& m : kMenus) {
    SCOPED_TRACE(m.name);
    const std::vector<char> own = AccessKeys(m.caption);
    ASSERT_EQ(own.size(), 1u) << m.caption;
    EXPECT_TRUE(menuKeys.insert(own[0]).second) << m.caption;
    std::set<char> keys;
    for (const MenuCommandRow& row : kMenuCommands) {
      if (row.menu != m.menu) continue;
      const std::vector<char> k = AccessKeys(row.caption);
      ASSERT_EQ(k.size(), 1u) << row.caption;
      EXPECT_TRUE(keys.insert(k[0]).second) << row.caption << " takes a key another item of its menu has";
    }
    EXPECT_FALSE(keys.empty()) << "a menu without items";
  }
}

TEST(MenuCommandTable, EveryPictureStandsForADifferentRow) {
  ASSERT_EQ(kPictureCount, 7);
  std::set<MenuCommand> seen;
  for (int n = 1; n <= kPictureCount; ++n) {
    const PictureRow& p = PictureOf(n);
    ASSERT_LT(static_cast<std::size_t>(p.command), kMenuCommandCount) << "Image" << n;
    EXPECT_TRUE(seen.insert(p.command).second) << "Image" << n;
    EXPECT_NE(std::string(p.caption), "") << "Image" << n;
  }
  EXPECT_EQ(CommandRow(PictureOf(1).command).name, std::string("addtran"));
  EXPECT_EQ(CommandRow(PictureOf(7).command).name, std::string("quit"));
}

class MenuCommandWindow : public ::testing::Test {
 protected:
  test::TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  test::GTestPrompter prompter;
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  Book book = test::MonthBook("0302", {"hou"}, {});
  AppContext ctx{book, prompter, disk, clock, printing};
  Screens screens;
  // The item whose screen ran, with the menuCmd it found.
  std::vector<std::pair<std::string, Integer>> ran;

  // Every screen of the table is a stand-in that records its item.
  void RecordEveryScreen() {
    for (const MenuCommandRow& row : kMenuCommands) {
      if (!row.screen) continue;
      screens.*row.screen = [this, name = std::string(row.name)](AppContext& c, QWidget*) {
        ran.emplace_back(name, c.book.menuCmd);
      };
    }
  }
};

TEST_F(MenuCommandWindow, EveryRowIsAnItemOfItsMenuInTheTablesOrder) {
  MainWindow w(ctx, screens);
  const QList<QAction*> bar = w.menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(std::size(kMenus)));
  for (std::size_t i = 0; i < std::size(kMenus); ++i) {
    const MenuRow& m = kMenus[i];
    SCOPED_TRACE(m.name);
    QMenu* menu = bar[static_cast<qsizetype>(i)]->menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), m.name);
    EXPECT_EQ(menu->title(), m.caption);
    std::vector<std::string> want;
    for (const MenuCommandRow& row : kMenuCommands)
      if (row.menu == m.menu) want.push_back(row.name);
    std::vector<std::string> got;
    for (QAction* a : menu->actions()) got.push_back(a->objectName().toStdString());
    EXPECT_EQ(got, want);
  }
  for (const MenuCommandRow& row : kMenuCommands) {
    const QList<QAction*> found = w.findChildren<QAction*>(row.name);
    ASSERT_EQ(found.size(), 1) << row.name;
    EXPECT_EQ(found[0]->text(), row.caption);
    // Only the window's own commands are there without a screen.
    EXPECT_EQ(found[0]->isEnabled(), row.screen == nullptr) << row.name;
  }
}

TEST_F(MenuCommandWindow, EachItemRunsItsOwnScreenWithTheCallerOfItsRow) {
  RecordEveryScreen();
  book.classCount = 1;  // Classification Reports is available
  MainWindow w(ctx, screens);
  for (const MenuCommandRow& row : kMenuCommands) {
    if (!row.screen) continue;
    SCOPED_TRACE(row.name);
    book.menuCmd = kMenuNone;
    ran.clear();
    QAction* item = w.findChild<QAction*>(row.name);
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, row.name);
    EXPECT_EQ(ran[0].second, row.caller == MenuCaller::Options ? kMenuOptions : kMenuNone);
  }
}

TEST_F(MenuCommandWindow, EachPictureRunsItsRowsCommand) {
  RecordEveryScreen();
  book.transDirty = true;
  MainWindow w(ctx, screens);
  for (int n = 1; n <= kPictureCount; ++n) {
    const MenuCommandRow& row = CommandRow(PictureOf(n).command);
    SCOPED_TRACE(row.name);
    auto* image = w.findChild<QToolButton*>(QString("Image%1").arg(n));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->accessibleName(), PictureOf(n).caption);
    if (!row.screen) continue;  // Save and Quit: the main window's tests
    ran.clear();
    w.PictureClicked(n);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, row.name);
  }
  EXPECT_TRUE(book.transDirty) << "no picture with a screen saved";
}

}  // namespace
}  // namespace pw
