// Recovery that keeps its hands off locations another running program works
// in: that program's journal and temporaries belong to a save still under
// way, not to one a crash cut off.
#pragma once

#include <string>
#include <vector>

#include "core/filestore.h"
#include "core/prompt.h"

namespace pw {

// Runs RecoverInterruptedSaves as if the locations named in leaveAlone ("",
// "a:", "b:") were not there: no journal of theirs is read, completed or
// taken back, and no temporary of theirs is removed.
void RecoverSavesLeavingAlone(FileStore& store, Prompter& prompter, const std::vector<std::string>& leaveAlone);

}  // namespace pw
