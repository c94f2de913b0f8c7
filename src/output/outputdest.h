// Where a report goes: to the screen, into the report's own view, or to the
// printer after the printer dialog. The answer is left in Book::outputDest.
//
// The choice is the Print to: screen's (printtoscreen.h); its OK action is
// the plain rule below, which also runs without the screen for a report
// view's Printer button and for the printouts that always print.
#pragma once

#include "core/book.h"
#include "core/prompt.h"
#include "platform/appcontext.h"
#include "platform/printservice.h"

namespace pw {

inline constexpr const char* kPrinterProblem =
    "There was a problem printing to your printer.\n\nMake sure your printer is on and ready to print.";

enum class OkActionEnd {
  Close,  // the choice is made: the screen closes (uiState 10)
  Stay,   // the printer dialog was cancelled or failed for good: choose again
};

// The OK action. With the screen option: outputDest 1. Otherwise outputDest
// 2 and the printer dialog, until it is answered: a printer with no copies
// gives 3; a cancelled dialog or no printer gives 3 and Stay; a failure asks
// whether to try again (OK) or give up (Cancel: 3 and Stay).
OkActionEnd OutputOkAction(Book& book, PrintService& printing, Prompter& prompter, bool screenChosen);

// The OK action without the screen, with neither option chosen: the printer
// dialog. Returns outputDest; printMemo is kept.
Integer PrinterOkAction(AppContext& ctx);

}  // namespace pw
