// Tab and Shift+Tab on the entry screen: through the fields to Ok as the
// field flow goes, on through the buttons beside and below the check
// (passing over the hidden and disabled ones), and round to the day; a
// button with the focus is pressed by Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "help/helpscreen.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "transactions/entryscreen.h"

namespace pw {
namespace {

class EntryKeysTest : public test::EntryScreenTest {
 protected:
  QString Focused() const {
    QWidget* w = view->focusWidget();
    return w ? w->objectName() : QString();
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = view->focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key, mods);
  }
  // A new row with a code, the focus on its memo.
  void RowToMemo() {
    Type("3");
    Press(Qt::Key_Return);
    Type("hou");
    Press(Qt::Key_Return);
    Type("Landlord");
    Press(Qt::Key_Return);
    Type("50000");
    Press(Qt::Key_Return);
    ASSERT_EQ(Focused(), "txtMemo");
  }
  // From the memo, Tab until `name` has the focus.
  void TabTo(const char* name) {
    for (int i = 0; i < 12 && Focused() != name; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), name);
  }
};

enum class Setup { EntryRow, BrowsedRow, EmptyRow };

struct TabCase {
  const char* name;
  Setup setup;
  const char* start;  // reached from the memo (or the day) with Tab
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  const char* expected;
};

class EntryTabOrderTest : public EntryKeysTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(EntryTabOrderTest, KeyMovesTheFocus) {
  const TabCase& c = GetParam();
  Open();
  switch (c.setup) {
    case Setup::EntryRow: RowToMemo(); break;
    case Setup::BrowsedRow:
      RowToMemo();
      Press(Qt::Key_Return);  // to Ok
      Press(Qt::Key_Return);  // the row is done: a new row
      Button("cmdPrev")->click();  // browse row 1
      ASSERT_TRUE(view->session().browsing());
      Press(Qt::Key_Down);
      Press(Qt::Key_Down);
      Press(Qt::Key_Down);
      Press(Qt::Key_Down);
      Press(Qt::Key_Down);
      ASSERT_EQ(Focused(), "txtMemo");
      break;
    case Setup::EmptyRow: ASSERT_EQ(Focused(), "txtDate"); break;
  }
  if (std::string(c.start) != Focused().toStdString()) TabTo(c.start);
  Press(c.key, c.mods);
  EXPECT_EQ(Focused().toStdString(), c.expected);
}

constexpr auto kBack = Qt::ShiftModifier;
constexpr auto kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Table, EntryTabOrderTest,
    ::testing::Values(
        // A new row: Ok, then the buttons that are shown and enabled.
        TabCase{"MemoTabToOk", Setup::EntryRow, "txtMemo", Qt::Key_Tab, kNone, "cmdOk"},
        TabCase{"OkTabToExit", Setup::EntryRow, "cmdOk", Qt::Key_Tab, kNone, "cmdExit"},
        TabCase{"ExitTabToHelp", Setup::EntryRow, "cmdExit", Qt::Key_Tab, kNone, "cmdHelp"},
        TabCase{"HelpTabToPrev", Setup::EntryRow, "cmdHelp", Qt::Key_Tab, kNone, "cmdPrev"},
        // Next, First and Last are disabled and Insert and Delete hidden on a new row.
        TabCase{"PrevTabRoundToTheDay", Setup::EntryRow, "cmdPrev", Qt::Key_Tab, kNone, "txtDate"},
        TabCase{"PrevBackToHelp", Setup::EntryRow, "cmdPrev", Qt::Key_Tab, kBack, "cmdHelp"},
        TabCase{"HelpBackToExit", Setup::EntryRow, "cmdHelp", Qt::Key_Tab, kBack, "cmdExit"},
        TabCase{"ExitBackToOk", Setup::EntryRow, "cmdExit", Qt::Key_Tab, kBack, "cmdOk"},
        TabCase{"OkBackToMemo", Setup::EntryRow, "cmdOk", Qt::Key_Tab, kBack, "txtMemo"},
        TabCase{"OkUpToMemo", Setup::EntryRow, "cmdOk", Qt::Key_Up, kNone, "txtMemo"},
        TabCase{"OkBacktabKeyToMemo", Setup::EntryRow, "cmdOk", Qt::Key_Backtab, kNone, "txtMemo"},
        // The field flow itself is unchanged.
        TabCase{"MemoUpToAmount", Setup::EntryRow, "txtMemo", Qt::Key_Up, kNone, "txtAmount"},
        TabCase{"OkDownStays", Setup::EntryRow, "cmdOk", Qt::Key_Down, kNone, "cmdOk"},
        // A browsed row: every button is there.
        TabCase{"BrowsedPrevTabToNext", Setup::BrowsedRow, "cmdPrev", Qt::Key_Tab, kNone, "cmdNext"},
        TabCase{"BrowsedNextTabToFirst", Setup::BrowsedRow, "cmdNext", Qt::Key_Tab, kNone, "cmdFirst"},
        TabCase{"BrowsedFirstTabToLast", Setup::BrowsedRow, "cmdFirst", Qt::Key_Tab, kNone, "cmdLast"},
        TabCase{"BrowsedLastTabToInsert", Setup::BrowsedRow, "cmdLast", Qt::Key_Tab, kNone, "cmdInsert"},
        TabCase{"BrowsedInsertTabToDelete", Setup::BrowsedRow, "cmdInsert", Qt::Key_Tab, kNone, "cmdDelete"},
        TabCase{"BrowsedDeleteTabToTheDay", Setup::BrowsedRow, "cmdDelete", Qt::Key_Tab, kNone, "txtDate"},
        TabCase{"BrowsedDeleteBackToInsert", Setup::BrowsedRow, "cmdDelete", Qt::Key_Tab, kBack, "cmdInsert"},
        // Back from the day: the last button.
        TabCase{"BrowsedDayBackToDelete", Setup::BrowsedRow, "txtDate", Qt::Key_Tab, kBack, "cmdDelete"},
        TabCase{"EmptyRowDayBackToPrev", Setup::EmptyRow, "txtDate", Qt::Key_Tab, kBack, "cmdPrev"}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST_F(EntryKeysTest, RowWithoutCodeGoesBackFromExitToTheDay) {
  Open();
  Press(Qt::Key_Tab, Qt::ShiftModifier);  // to Prev
  Press(Qt::Key_Tab, Qt::ShiftModifier);  // Help
  Press(Qt::Key_Tab, Qt::ShiftModifier);  // Exit
  ASSERT_EQ(Focused(), "cmdExit");
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), "txtDate");
  EXPECT_EQ(view->currentField(), EntryField::Date);
}

TEST_F(EntryKeysTest, EnterPressesTheButtonWithTheFocus) {
  Open();
  RowToMemo();
  TabTo("cmdHelp");
  int shownTopic = 0;
  test::WhenModal<HelpScreen>([&](HelpScreen* help) {
    shownTopic = help->topic();
    help->accept();
  });
  Press(Qt::Key_Return);
  EXPECT_EQ(shownTopic, 5);
  // Help gives the day the focus again, the row kept.
  EXPECT_EQ(Focused(), "txtDate");
  EXPECT_EQ(F("txtPayto")->text(), "Landlord");
}

TEST_F(EntryKeysTest, PrevWithTheFocusBrowsesAndTheFieldFlowGoesOn) {
  Open();
  RowToMemo();
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);  // the row is done
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), "cmdPrev");
  Press(Qt::Key_Space);
  EXPECT_TRUE(view->session().browsing());
  EXPECT_EQ(F("txtPayto")->text(), "Landlord");
  // The focus is where the screen put it, and the fields take keys again.
  EXPECT_EQ(Focused().toStdString(), "txtDate");
  Press(Qt::Key_Return);
  EXPECT_EQ(view->currentField(), EntryField::Code);
}

TEST_F(EntryKeysTest, ExitWithTheFocusLeavesTheScreen) {
  Open();
  for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab, Qt::ShiftModifier);  // Prev, Help, Exit
  ASSERT_EQ(Focused(), "cmdExit");
  Press(Qt::Key_Return);
  EXPECT_FALSE(view->isVisible());
}

TEST_F(EntryKeysTest, EveryButtonCanTakeTheFocusButAClickLeavesItInTheField) {
  Open();
  for (const char* name : {"cmdOk", "cmdExit", "cmdHelp", "cmdPrev", "cmdNext", "cmdFirst", "cmdLast", "cmdInsert",
                           "cmdDelete"})
    EXPECT_EQ(Button(name)->focusPolicy(), Qt::TabFocus) << name;
  RowToMemo();
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  Button("cmdPrev")->click();
  EXPECT_TRUE(view->session().browsing());
  EXPECT_NE(view->currentField(), EntryField::None);
}

}  // namespace
}  // namespace pw
