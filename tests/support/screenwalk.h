// The walk of every screen of the program, as the tests that hold every
// screen to one rule (accessible names, text fields, contrast, fit) share
// it: the sample month is open, each command of the menu table
// (main/menucommands.h) and the help screen is run the way the main window
// runs it, and every modal window that comes up meanwhile is handed to the
// test's visit once, then left the way a user leaves it. A row added to the
// menu table is walked without a change to those tests.
//
// The walk reaches the screens behind others as a user does: the output
// destination answers Screen Display (so the report views are walked), the
// budget's start screen takes a month (the budget preparation), the bank
// reconciliation takes a date and a balance (the outstanding checks), and
// Import Bank Statement is given a statement of the sample month (its
// review, not the toolkit's file dialog). Every question is answered the
// way that leaves a screen soonest and changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/book.h"
#include "core/prompt.h"
#include "main/screens.h"
#include "support/testsupport.h"

class QWidget;

namespace pw::test {

// Answers every question the way that leaves a screen soonest and changes
// nothing: No, Cancel, or OK where that is the only button; every input box
// is cancelled. Counts the questions and the beeps.
class LeavingPrompter : public Prompter {
 public:
  Answer Message(const MessageSpec& spec) override;
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override { ++beeps; }

  int asked = 0;  // messages answered so far
  int beeps = 0;
};

// What a test does with each window the walk comes to, while it is up.
using ScreenVisit = std::function<void(QWidget* window)>;

class ScreenWalk : public ScreenTestWith<LeavingPrompter> {
 protected:
  // Opens the sample month and writes the statement the import is given.
  void SetUp() override;

  // The items of the menu table whose command this build has, in menu
  // order, and last "help" for the help screen.
  std::vector<std::string> Items() const;
  // Runs the command of one item (or "help") the way the main window runs
  // it, with what the item tells its screens about its caller, and walks it
  // (Walk). A missing command fails the test.
  std::set<std::string> WalkCommand(const std::string& item, const ScreenVisit& visit);

  // Runs `open` and visits every modal window that comes up meanwhile, once
  // for each window name, then leaves it. Returns the names of the windows
  // visited.
  std::set<std::string> Walk(const std::function<void()>& open, const ScreenVisit& visit);
  // Walks the command of every item of Items(), each under a trace of its
  // name; a command that shows no window and asks nothing fails the test.
  // Returns the names of every window visited.
  std::set<std::string> WalkMenus(const ScreenVisit& visit);
  // Visits the windows around the menus, each shown on its own and
  // maximized, as the program shows them: the title, Open File and the main
  // window.
  void WalkStartWindows(const ScreenVisit& visit);

  const Screens screens = ProgramScreens();

 private:
  Integer m_menuCmd = kMenuNone;  // as the sample month leaves it
};

}  // namespace pw::test
