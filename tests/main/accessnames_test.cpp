// Every screen of the program, opened the way the main window opens it on the
// sample month, has a name for each of its controls that a screen reader can
// read, and is read whole: the window has a name, whatever it paints as text
// is in its accessibility tree, a value is read with its caption, and no two
// captions share an access key (accesscheck.h). The screens are those of the
// screen walk (support/screenwalk.h), so a command added to the menu table is
// checked without a change here; the watch in qttestapp.h checks every
// window any test shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <set>
#include <string>

#include "main/mainwindow.h"
#include "main/openfilescreen.h"
#include "main/startup.h"
#include "platform/qt/accesscheck.h"
#include "platform/qt/qttestapp.h"
#include "support/screenwalk.h"

namespace pw {
namespace {

using test::UnnamedControls;

class AccessibleNames : public test::ScreenWalk {
 protected:
  // Checks the window's controls and keeps what a screen reader calls each.
  void Visit(QWidget* w) {
    const std::string name = w->objectName().toStdString();
    for (const QString& control : UnnamedControls(w)) ADD_FAILURE() << control.toStdString();
    for (const QString& fault : test::ReadingFaults(w)) ADD_FAILURE() << fault.toStdString();
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c->objectName().isEmpty()) continue;
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c))
        names[name + "/" + c->objectName().toStdString()] = a->text(QAccessible::Name).toStdString();
    }
  }
  test::ScreenVisit Visitor() {
    return [this](QWidget* w) { Visit(w); };
  }

  // What a screen reader calls each control, by "screen/control".
  std::map<std::string, std::string> names;
};

TEST_F(AccessibleNames, EveryScreenOfTheMenusNamesAllItsControls) {
  const std::set<std::string> seen = WalkMenus(Visitor());
  // The screens reached only from inside another are among those checked.
  for (const char* screen : {"Printto", "Checkregister", "Budgetprep", "Outchecks", "Impstmt"})
    EXPECT_TRUE(seen.count(screen)) << screen << " was not walked";
}

TEST_F(AccessibleNames, TheReportViewsBehindTheOutputDestinationAreWalked) {
  const std::set<std::string> seen = WalkCommand("checkreg", Visitor());
  EXPECT_TRUE(seen.count("Printto"));
  EXPECT_TRUE(seen.count("Checkregister"));
}

TEST_F(AccessibleNames, TheStatementReviewIsWalkedNotTheFileDialog) {
  EXPECT_EQ(WalkCommand("importstatement", Visitor()), std::set<std::string>{"Impstmt"});
}

TEST_F(AccessibleNames, LabelsNameTheirFields) {
  for (const auto* item : {"addtran", "bankname", "countrycode", "Bankrec"}) WalkCommand(item, Visitor());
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

TEST_F(AccessibleNames, TitleOpenFileAndMainWindowNameAllTheirControls) { WalkStartWindows(Visitor()); }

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
