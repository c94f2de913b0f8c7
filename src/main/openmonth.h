// Opening a month: from the text typed on the Open File screen, load the
// month, start a new month from the previous one, start a new year from
// December, open the sample data, or set up a new book.
//
// OpenMonth works on a scratch copy of the Book and hands it over only when
// the whole open succeeded; a refused month, a missing or damaged file, a
// Cancel or a No leave the open month, its totals, its data path, its budget
// flag and its recurring payments exactly as they were.
#pragma once

#include <functional>
#include <string>

#include "core/book.h"
#include "platform/clock.h"
#include "core/filestore.h"
#include "core/months.h"
#include "core/prompt.h"
#include "platform/folderlocks.h"

namespace pw {

enum class OpenOutcome {
  Stay,          // the Open File screen stays (see clearMonthField / notice)
  MainWindow,    // the month is open: close the screen, show the main window
  SetupNewBook,  // a new book: close the screen, run the set-up chain
  SetupNewYear,  // January from December: close the screen, run the set-up chain
  Restart,       // close the Open File screen and show it again, fresh
};

struct OpenMonthResult {
  OpenOutcome outcome = OpenOutcome::Stay;
  bool clearMonthField = false;  // empty the mmyy field and focus it
  std::string notice;            // non-empty: disable the controls and print this line
  bool showContinue = false;     // make cmdContinue visible with the notice
  bool showHelp2 = false;        // make cmdHelp2 visible with the notice
};

struct OpenMonthRequest {
  std::string typed;     // the mmyy field: "test", or one to four digits
  std::string dataPath;  // the drive chosen on the screen: "", "a:" or "b:"
  // Shows or hides Label3 (the new year notice) while a question is asked.
  std::function<void(bool)> showLabel3 = [](bool) {};
  // Disables the screen's fields and buttons before a missing month's
  // question, as before its notices.
  std::function<void()> disableControls = [] {};
  // The folders this program holds against a second copy; null holds none.
  FolderLocks* locks = nullptr;
};

// The month proposed at start: month and two-digit year of today, with the
// leading zero of the month dropped (302 for March 2002).
std::string ProposedMmyy(const Today& today);

// The month field names files, so only "test" or one to four digits pass.
bool AcceptableMonthText(const std::string& typed);

OpenMonthResult OpenMonth(Book& book, FileStore& files, Prompter& prompter, const Clock& clock,
                          const OpenMonthRequest& request);

}  // namespace pw
