// The main window's commands as one table: the five menus in their order,
// every item with its object name, its caption ("&" before the access key),
// the screen it runs and what it tells that screen about its caller, and the
// commands the seven picture buttons stand for. The main window builds its
// menus and pictures from it and tests walk it; a new command is one row
// here and one command function in its subsystem (a member of Screens).
#pragma once

#include <cstddef>
#include <iterator>

#include "main/screens.h"

namespace pw {

// Every item of the menus, in the order of kMenuCommands.
enum class MenuCommand {
  SaveFile,
  SaveAs,
  ExportFile,
  RestoreBackup,
  Quit,
  AddTran,
  CheckReg,
  Search,
  BankRec,
  NewMonth,
  ImportStatement,
  RepMonYtd,
  RepMonGraph,
  RepYtdGraph,
  RepClass,
  PrepareBud,
  BudAnal,
  PrintBud,
  RecurPmts,
  BankName,
  ChangeCatCode,
  DeleteFile,
  CountryCode,
};

// The menus left to right, in the order of kMenus.
enum class MenuId { File, Transactions, Reports, Budget, Options };

struct MenuRow {
  MenuId menu;
  const char* name;     // the QMenu's object name
  const char* caption;  // three leading blanks, "&" before the access key
};

inline constexpr MenuRow kMenus[] = {
    {MenuId::File, "mnufile", "   &File"},
    {MenuId::Transactions, "mnumenu", "   &Transactions"},
    {MenuId::Reports, "reports", "   &Reports"},
    {MenuId::Budget, "budget", "   &Budget"},
    {MenuId::Options, "options", "   &Options"},
};

// What an item sets in menuCmd before its screen opens.
enum class MenuCaller {
  Kept,     // menuCmd as it is: the command sets what its screens need
  Options,  // kMenuOptions: the shared screens tell the Options menu from the set-up chain
};

struct MenuCommandRow {
  MenuCommand command;
  MenuId menu;
  const char* name;     // the QAction's object name
  const char* caption;  // "&" before the access key
  // The subsystem's command the item runs; an item whose command this build
  // lacks is unavailable. Null for the main window's own Save File, Quit and
  // New Month; Add Transactions runs its screen between hiding and showing
  // the main window.
  Screens::Command Screens::*screen;
  MenuCaller caller;
};

// Items in menu order within each menu.
inline constexpr MenuCommandRow kMenuCommands[] = {
    {MenuCommand::SaveFile, MenuId::File, "savefile", "&Save File", nullptr, MenuCaller::Kept},
    {MenuCommand::SaveAs, MenuId::File, "saveas", "Save &As...", &Screens::saveas, MenuCaller::Kept},
    {MenuCommand::ExportFile, MenuId::File, "exportfile", "&Export...", &Screens::exportfile, MenuCaller::Kept},
    {MenuCommand::RestoreBackup, MenuId::File, "restorebackup", "Restore from &Backup...", &Screens::restorebackup,
     MenuCaller::Kept},
    {MenuCommand::Quit, MenuId::File, "quit", "&Quit", nullptr, MenuCaller::Kept},
    {MenuCommand::AddTran, MenuId::Transactions, "addtran", "&Add Transactions", &Screens::addtran, MenuCaller::Kept},
    {MenuCommand::CheckReg, MenuId::Transactions, "checkreg", "&Check Register", &Screens::checkreg, MenuCaller::Kept},
    {MenuCommand::Search, MenuId::Transactions, "Search", "&Search Transactions", &Screens::search, MenuCaller::Kept},
    {MenuCommand::BankRec, MenuId::Transactions, "Bankrec", "&Bank Reconciliation", &Screens::bankrec,
     MenuCaller::Kept},
    {MenuCommand::NewMonth, MenuId::Transactions, "newmonth", "&New Month", nullptr, MenuCaller::Kept},
    {MenuCommand::ImportStatement, MenuId::Transactions, "importstatement", "&Import Bank Statement...",
     &Screens::importstatement, MenuCaller::Kept},
    {MenuCommand::RepMonYtd, MenuId::Reports, "repmonytd", "&Monthly/YTD Report", &Screens::repmonytd,
     MenuCaller::Kept},
    {MenuCommand::RepMonGraph, MenuId::Reports, "repmongraph", "Monthly &Report - Graphics", &Screens::repmongraph,
     MenuCaller::Kept},
    {MenuCommand::RepYtdGraph, MenuId::Reports, "repytdgraph", "&Yearly Report - Graphics", &Screens::repytdgraph,
     MenuCaller::Kept},
    {MenuCommand::RepClass, MenuId::Reports, "repclass", "&Classification Reports", &Screens::repclass,
     MenuCaller::Kept},
    {MenuCommand::PrepareBud, MenuId::Budget, "preparebud", "&Prepare Budget", &Screens::preparebud,
     MenuCaller::Kept},
    {MenuCommand::BudAnal, MenuId::Budget, "budanal", "Budget &Analysis", &Screens::budanal, MenuCaller::Kept},
    {MenuCommand::PrintBud, MenuId::Budget, "printbud", "Print &Budget", &Screens::printbud, MenuCaller::Kept},
    {MenuCommand::RecurPmts, MenuId::Options, "recurpmts", "Change &Recurring Payments", &Screens::recurpmts,
     MenuCaller::Options},
    {MenuCommand::BankName, MenuId::Options, "bankname", "Change &Account or Bank Name", &Screens::bankname,
     MenuCaller::Options},
    {MenuCommand::ChangeCatCode, MenuId::Options, "changecatcode", "Change &Category Code or Name",
     &Screens::changecatcode, MenuCaller::Options},
    // Delete Files is no shared screen: it leaves menuCmd alone.
    {MenuCommand::DeleteFile, MenuId::Options, "deletefile", "Delete &Files", &Screens::deletefile, MenuCaller::Kept},
    {MenuCommand::CountryCode, MenuId::Options, "countrycode", "C&ountry", &Screens::countrycode,
     MenuCaller::Options},
};

inline constexpr std::size_t kMenuCommandCount = std::size(kMenuCommands);

// The row of a command: the table is in the order of the enum.
constexpr const MenuCommandRow& CommandRow(MenuCommand command) {
  return kMenuCommands[static_cast<std::size_t>(command)];
}

constexpr bool RowsInCommandOrder() {
  for (std::size_t i = 0; i < kMenuCommandCount; ++i)
    if (static_cast<std::size_t>(kMenuCommands[i].command) != i) return false;
  return true;
}
static_assert(RowsInCommandOrder(), "kMenuCommands lists every command once, in the order of MenuCommand");

struct PictureRow {
  MenuCommand command;  // the item whose command the picture runs
  const char* caption;  // its hover label's text, also the name a screen reader gives it
};

// The picture buttons Image1..Image7 left to right: kPictures[n - 1] is
// Image`n`.
inline constexpr PictureRow kPictures[] = {
    {MenuCommand::AddTran, "Add Transactions"},    {MenuCommand::Search, "Search Transactions"},
    {MenuCommand::CheckReg, "Check Register"},     {MenuCommand::RepMonYtd, "Monthly/YTD Report"},
    {MenuCommand::BudAnal, "Budget Analysis"},     {MenuCommand::SaveFile, "Save"},
    {MenuCommand::Quit, "Quit"},
};

inline constexpr int kPictureCount = static_cast<int>(std::size(kPictures));

// The picture button `n` (1..kPictureCount).
constexpr const PictureRow& PictureOf(int n) { return kPictures[static_cast<std::size_t>(n - 1)]; }

}  // namespace pw
