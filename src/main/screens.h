// The screens the start-up screens and the main window open, as functions.
// Each subsystem provides its own; a command whose screen is missing stays
// unavailable in the menu rather than opening a placeholder. Tests replace
// them with recording stand-ins.
#pragma once

#include <functional>

#include "platform/appcontext.h"

class QWidget;

namespace pw {

struct Screens {
  using Command = std::function<void(AppContext&, QWidget* parent)>;

  // The help screen for book.helpTopic.
  Command help;
  // Account, country, category codes, class review, save prompt. True when
  // the chain reached its end; false when the account screen was cancelled.
  std::function<bool(AppContext&, bool newYear, QWidget* parent)> setupChain;
  // Writes the budget file; false when the budget could not be saved.
  std::function<bool(AppContext&)> saveBudget;

  // The menu commands, each named by its row of kMenuCommands
  // (main/menucommands.h); each runs the whole command.
  Command addtran;
  Command checkreg;
  Command search;
  Command bankrec;
  Command importstatement;
  Command repmonytd;
  Command repmongraph;
  Command repytdgraph;
  Command repclass;
  Command preparebud;
  Command budanal;
  Command printbud;
  Command saveas;
  Command exportfile;
  Command restorebackup;
  Command recurpmts;
  Command bankname;
  Command changecatcode;
  Command deletefile;
  Command countrycode;
};

// The screens this build of the program has.
Screens ProgramScreens();

}  // namespace pw
