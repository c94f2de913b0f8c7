// Every screen of the program, opened the way the main window opens it on the
// sample month, has a name for each of its controls that a screen reader can
// read, and is read whole: the window has a name, whatever it paints as text
// is in its accessibility tree, a value is read with its caption, and no two
// captions share an access key (accesscheck.h). A screen that ProgramScreens() gives one of the menu's commands is
// walked here without a change to this test; the watch in qttestapp.h
// checks every window any test shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "import/importscreen.h"
#include "main/mainwindow.h"
#include "main/menucommands.h"
#include "main/openfilescreen.h"
#include "main/openmonth.h"
#include "main/screens.h"
#include "main/startup.h"
#include "platform/qt/accesscheck.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::UnnamedControls;

// Answers every question the way that leaves a screen soonest and changes
// nothing: No, Cancel, or OK where that is the only button.
class LeavingPrompter : public Prompter {
 public:
  Answer Message(const MessageSpec& spec) override {
    ++asked;
    switch (spec.buttons) {
      case Buttons::Ok:
        return Answer::Ok;
      case Buttons::OkCancel:
        return Answer::Cancel;
      case Buttons::YesNo:
      case Buttons::YesNoCancel:
        return Answer::No;
    }
    return Answer::Cancel;
  }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}

  int asked = 0;  // messages answered so far
};

// The menu commands of this build by item name, and the help screen.
std::map<std::string, Screens::Command> Commands(const Screens& s) {
  std::map<std::string, Screens::Command> present;
  for (const MenuCommandRow& row : kMenuCommands)
    if (row.screen && s.*row.screen) present.emplace(row.name, s.*row.screen);
  if (s.help) present.emplace("help", s.help);
  return present;
}

class AccessibleNames : public test::ScreenTestWith<LeavingPrompter> {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(test::TestData("test.dat"), dir / "test.dat");
    OpenMonthRequest request;
    request.typed = "test";
    OpenMonth(book, files, prompter, clock, request);
    ASSERT_TRUE(book.testMode);
    ASSERT_GT(book.trCount, 0) << "the sample month is open";
    // Import Bank Statement chooses a statement of the sample month, so the
    // walk reaches its review rather than the toolkit's file dialog.
    const std::filesystem::path statement = dir / "feb.qif";
    test::WriteBytes(statement, "!Type:Bank\nD2/ 3/02\nT-12.50\nN102\nPLandlord\n^\nD2/15/02\nT263.00\nPPay day\n^\n");
    ctx.chooseStatement = [statement](QWidget*) { return statement.string(); };
  }

  // Runs `open` and walks every modal window that comes up meanwhile: its
  // controls are checked, then it is closed the way the user closes it. The
  // output destination screen answers Screen Display, so the report views
  // behind it are walked too.
  std::set<std::string> Walk(const std::function<void()>& open) {
    std::set<std::string> seen;
    QTimer closer;
    closer.setInterval(0);
    int closes = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      const std::string name = w->objectName().toStdString();
      if (seen.insert(name).second) {
        for (const QString& control : UnnamedControls(w)) ADD_FAILURE() << control.toStdString();
        for (const QString& fault : test::ReadingFaults(w)) ADD_FAILURE() << fault.toStdString();
        for (QWidget* c : w->findChildren<QWidget*>()) {
          if (c->objectName().isEmpty()) continue;
          if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c))
            names[name + "/" + c->objectName().toStdString()] = a->text(QAccessible::Name).toStdString();
        }
      }
      if (++closes > 50) {
        ADD_FAILURE() << name << " does not close";
        closer.stop();
        return;
      }
      auto* screen = w->findChild<QRadioButton*>("optScreen");
      auto* ok = w->findChild<QPushButton*>("cmdOk");
      if (name == "Printto" && screen && ok) {
        screen->click();
        ok->click();
      } else if (!w->close()) {
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      }
    });
    closer.start();
    open();
    closer.stop();
    return seen;
  }

  // What a screen reader calls each control, by "screen/control".
  std::map<std::string, std::string> names;
  const Screens screens = ProgramScreens();
};

TEST_F(AccessibleNames, EveryScreenOfTheMenusNamesAllItsControls) {
  const auto commands = Commands(screens);
  ASSERT_FALSE(commands.empty());
  QWidget parent;
  for (const auto& [item, command] : commands) {
    SCOPED_TRACE(item);
    const int before = prompter.asked;
    const std::set<std::string> seen = Walk([&, &command = command] { command(ctx, &parent); });
    EXPECT_TRUE(!seen.empty() || prompter.asked > before) << item << " showed no screen and asked nothing";
  }
}

TEST_F(AccessibleNames, TheReportViewsBehindTheOutputDestinationAreWalked) {
  ASSERT_TRUE(screens.checkreg);
  QWidget parent;
  const std::set<std::string> seen = Walk([&] { screens.checkreg(ctx, &parent); });
  EXPECT_TRUE(seen.count("Printto"));
  EXPECT_TRUE(seen.count("Checkregister"));
}

TEST_F(AccessibleNames, TheStatementReviewIsWalkedNotTheFileDialog) {
  ASSERT_TRUE(screens.importstatement);
  QWidget parent;
  const std::set<std::string> seen = Walk([&] { screens.importstatement(ctx, &parent); });
  EXPECT_EQ(seen, std::set<std::string>{"Impstmt"});
}

TEST_F(AccessibleNames, LabelsNameTheirFields) {
  QWidget parent;
  for (const auto* item : {"addtran", "bankname", "countrycode", "Bankrec"})
    Walk([&] { Commands(screens).at(item)(ctx, &parent); });
  const std::map<std::string, std::string> expected = {
      {"Check/txtCode", "Code:"},
      {"Check/txtMemo", "Memo:"},
      {"Check/txtTrans", "Transaction No:"},
      {"Check/txtAmount", "Amount"},
      {"Check/cmdOk", "Ok"},
      {"Checkacct/txtNameacct", "Name of Account:"},
      {"Checkacct/txtBal", "Checkbook Balance:"},
      {"Country/Text1", "Enter USA, Canada, Britain, or Other (U, C, B, or O):"},
      {"Bankrecon/txtBankbal", "Enter bank balance:"},
  };
  for (const auto& [control, name] : expected) EXPECT_EQ(names[control], name) << control;
}

TEST_F(AccessibleNames, TitleOpenFileAndMainWindowNameAllTheirControls) {
  IntroScreen intro(ctx, screens);
  EXPECT_EQ(UnnamedControls(&intro), QStringList());
  OpenFileScreen openFile(ctx, screens, nullptr);
  EXPECT_EQ(UnnamedControls(&openFile), QStringList());
  MainWindow menu(ctx, screens);
  EXPECT_EQ(UnnamedControls(&menu), QStringList());
}

TEST_F(AccessibleNames, TheMainWindowAndTheTitleAreReadWhole) {
  MainWindow menu(ctx, screens);
  menu.Refresh();
  menu.show();
  EXPECT_EQ(test::ReadingFaults(&menu), QStringList());
  EXPECT_EQ(test::ReadAs(menu.findChild<QLabel*>("picFile")), "File: " + menu.fileText());
  EXPECT_EQ(test::ReadAs(menu.findChild<QLabel*>("picBal")), "Bal: " + menu.balanceText());
  menu.hide();
  IntroScreen intro(ctx, screens);
  intro.show();
  EXPECT_EQ(test::ReadingFaults(&intro), QStringList());
  intro.hide();
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST(UnnamedControls, FindsFieldsListsAndComboBoxesWithoutANameAndNothingElse) {
  QWidget window;
  window.setObjectName("Sample");
  auto* label = new QLabel("Amount:", &window);
  auto* labelled = new QLineEdit(&window);
  label->setBuddy(labelled);
  auto* bare = new QLineEdit("typed text is no name", &window);
  bare->setObjectName("txtBare");
  auto* named = new QLineEdit(&window);
  named->setAccessibleName("Memo");
  new QPushButton("&Ok", &window);
  auto* combo = new QComboBox(&window);
  combo->setObjectName("cboBare");
  combo->addItem("an entry is no name either");
  auto* list = new QListWidget(&window);
  list->setObjectName("lstBare");
  auto* hidden = new QLineEdit(&window);
  hidden->setObjectName("txtHidden");
  hidden->hide();
  EXPECT_EQ(UnnamedControls(&window), QStringList({"QLineEdit txtBare in Sample", "QComboBox cboBare in Sample",
                                                   "QListWidget lstBare in Sample", "QLineEdit txtHidden in Sample"}));
}

}  // namespace
}  // namespace pw
