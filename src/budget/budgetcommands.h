// The Budget menu's commands (preparebud, budanal, printbud), the budget
// save the quit sequence runs, and the yearly printout.
#pragma once

#include "platform/appcontext.h"

class QWidget;

namespace pw {

inline constexpr const char* kPrintBudgetNotice =
    "Make sure your printer is on and ready to print.\n\nThe Budget should print on one page. If not, your\n"
    "printer may not be accepting MS Windows fonts.";

// Reads the budget file. A missing file is no error (`missing` tells it);
// a file that is damaged, cannot be read or sits on a drive that is not
// ready is reported, and false tells the command to stop.
bool LoadBudget(AppContext& ctx, bool* missing);

// SaveBudget over the context's files and prompter.
bool SaveBudgetFile(AppContext& ctx);

// The yearly printout: the budget file (unless unsaved changes are in
// memory), the printer dialog, the page.
void PrintBudget(AppContext& ctx);

// preparebud: the start screen, then the budget screen for the month chosen.
void PreparebudCommand(AppContext& ctx, QWidget* parent);
// budanal: where to, then the monthly analysis on the screen or the printer.
void BudanalCommand(AppContext& ctx, QWidget* parent);
// printbud: the printer notice, then PrintBudget unless Cancel.
void PrintbudCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
