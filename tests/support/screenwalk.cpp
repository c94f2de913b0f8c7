#include "support/screenwalk.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "main/mainwindow.h"
#include "main/menucommands.h"
#include "main/openfilescreen.h"
#include "main/openmonth.h"
#include "main/startup.h"

namespace pw::test {
namespace {

// How often one walk may leave a window before it counts as one that does
// not close.
constexpr int kMostLeaves = 50;

// Fills the named boxes of `window` and presses its OK; false when one of
// them or the OK is missing.
bool FillAndOk(QWidget* window, std::initializer_list<std::pair<const char*, const char*>> boxes) {
  auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOk"));
  if (!ok) return false;
  for (const auto& [name, text] : boxes) {
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!box) return false;
    box->setText(QString::fromLatin1(text));
  }
  ok->click();
  return true;
}

// The windows the walk goes on past, the first time it comes to each, to
// the screen behind them, as a user does; `on` is false when the window
// lacks what it takes.
struct WayOn {
  const char* window;
  bool (*on)(QWidget* window);
};
const WayOn kWaysOn[] = {
    {"Printto",
     [](QWidget* w) {
       auto* screen = w->findChild<QRadioButton*>(QStringLiteral("optScreen"));
       auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOk"));
       if (!screen || !ok) return false;
       screen->click();
       ok->click();
       return true;
     }},
    {"Budgetstart", [](QWidget* w) { return FillAndOk(w, {{"Text1", "2"}}); }},
    {"Bankrecon", [](QWidget* w) { return FillAndOk(w, {{"txtDate", "20"}, {"txtBankbal", "100000"}}); }},
};

const WayOn* WayOnFrom(const std::string& name) {
  for (const WayOn& way : kWaysOn)
    if (name == way.window) return &way;
  return nullptr;
}

// Closes a window the way the user closes it: its close box, or Escape for
// a dialog that refuses the close box.
void Leave(QWidget* window) {
  if (window->close()) return;
  if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
}

}  // namespace

Answer LeavingPrompter::Message(const MessageSpec& spec) {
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

void ScreenWalk::SetUp() {
  std::filesystem::copy_file(TestData("test.dat"), dir / "test.dat");
  OpenMonthRequest request;
  request.typed = "test";
  OpenMonth(book, files, prompter, clock, request);
  ASSERT_TRUE(book.testMode);
  ASSERT_GT(book.trCount, 0) << "the sample month is open";
  m_menuCmd = book.menuCmd;
  const std::filesystem::path statement = dir / "feb.qif";
  WriteBytes(statement, "!Type:Bank\nD2/ 3/02\nT-12.50\nN102\nPLandlord\n^\nD2/15/02\nT263.00\nPPay day\n^\n");
  ctx.chooseStatement = [statement](QWidget*) { return statement.string(); };
}

std::vector<std::string> ScreenWalk::Items() const {
  std::vector<std::string> items;
  for (const MenuCommandRow& row : kMenuCommands)
    if (row.screen && screens.*row.screen) items.emplace_back(row.name);
  if (screens.help) items.emplace_back("help");
  return items;
}

std::set<std::string> ScreenWalk::WalkCommand(const std::string& item, const ScreenVisit& visit) {
  Screens::Command command = item == "help" ? screens.help : nullptr;
  book.menuCmd = m_menuCmd;
  for (const MenuCommandRow& row : kMenuCommands) {
    if (item != row.name || !row.screen) continue;
    command = screens.*row.screen;
    if (row.caller == MenuCaller::Options) book.menuCmd = kMenuOptions;
  }
  if (!command) {
    ADD_FAILURE() << "no command " << item;
    return {};
  }
  QWidget parent;
  return Walk([&] { command(ctx, &parent); }, visit);
}

std::set<std::string> ScreenWalk::Walk(const std::function<void()>& open, const ScreenVisit& visit) {
  std::set<std::string> seen;
  QTimer leaver;
  leaver.setInterval(0);
  int leaves = 0;
  bool goingOn = false;  // a window's way on waits for the event loop
  QObject::connect(&leaver, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (goingOn || !w || !w->isVisible()) return;
    const std::string name = w->objectName().toStdString();
    const bool first = seen.insert(name).second;
    if (first) visit(w);
    if (++leaves > kMostLeaves) {
      ADD_FAILURE() << name << " does not close";
      leaver.stop();
      return;
    }
    const WayOn* way = first ? WayOnFrom(name) : nullptr;
    if (!way) {
      Leave(w);
      return;
    }
    // The way on may open a modal screen of its own, which this timer has
    // to walk too: it is taken from the event loop, not from here.
    goingOn = true;
    QTimer::singleShot(0, &leaver, [window = QPointer<QWidget>(w), way, &goingOn] {
      goingOn = false;
      if (window && !way->on(window)) Leave(window);
    });
  });
  leaver.start();
  open();
  leaver.stop();
  return seen;
}

std::set<std::string> ScreenWalk::WalkMenus(const ScreenVisit& visit) {
  const std::vector<std::string> items = Items();
  EXPECT_FALSE(items.empty());
  std::set<std::string> seen;
  for (const std::string& item : items) {
    SCOPED_TRACE(item);
    const int asked = prompter.asked;
    const std::set<std::string> shown = WalkCommand(item, visit);
    EXPECT_TRUE(!shown.empty() || prompter.asked > asked) << item << " showed no screen and asked nothing";
    seen.insert(shown.begin(), shown.end());
  }
  return seen;
}

void ScreenWalk::WalkStartWindows(const ScreenVisit& visit) {
  book.menuCmd = m_menuCmd;
  IntroScreen intro(ctx, screens);
  OpenFileScreen openFile(ctx, screens, nullptr);
  MainWindow menu(ctx, screens);
  menu.Refresh();
  for (QWidget* window : {static_cast<QWidget*>(&intro), static_cast<QWidget*>(&openFile),
                          static_cast<QWidget*>(&menu)}) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->showMaximized();  // as the program shows each of them
    QApplication::processEvents();  // and the screen's size comes to it
    visit(window);
    window->hide();
  }
}

}  // namespace pw::test
