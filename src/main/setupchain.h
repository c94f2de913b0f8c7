// The set-up of a new book or a new year: the account screen, the country
// screen, the category code editor, which goes on to the class code review
// (when there are class codes) and the save prompt.
#pragma once

#include <QWidget>

#include "platform/appcontext.h"

namespace pw {

// Runs the chain. newYear: the codes are last year's (a January started
// from December); otherwise a new book starts from the default codes.
// Returns true when the chain reached its end (the caller shows the main
// window), false when the account screen was cancelled (nothing written).
bool RunSetupChain(AppContext& ctx, bool newYear, QWidget* parent = nullptr);

// The category code editor on its own, as the Options menu's Change
// Category Code or Name opens it (menuCmd 17), printing through the output
// destination screen's OK action.
void RunCatcodeScreen(AppContext& ctx, QWidget* parent = nullptr);

}  // namespace pw
