// Save As: the whole book saved at another location, either moving the data
// there or, with Temporary Change, only leaving a copy there.
//
// The locations are the removable drives a: and b: (each a folder set in the
// drive settings) and the working directory (dataPath ""). The screen
// remembers dataPath as it was when it opened; every way back (giving up at
// a drive that is not ready, a temporary change) returns to that path.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/book.h"
#include "core/filestore.h"
#include "core/prompt.h"
#include "platform/drives.h"

namespace pw {

struct SaveLocation {
  std::string dataPath;  // "a:", "b:" or "" for the working directory
  std::string label;     // the line of the drive list
};

// The drive list: a: and b: with the folder each points to, then the working
// directory with its folder.
std::vector<SaveLocation> SaveLocations(const DriveLocations& drives, const std::filesystem::path& workingDir);

// What the directory box shows for a location: the working directory's
// folder for "", the drive and a backslash ("a:\") for a drive.
std::string DirectoryText(const std::string& dataPath, const std::filesystem::path& workingDir);

// Copies one data file unchanged from one location to another through the
// file store's temporary-and-rename. A file missing at `from` is nothing to
// copy. On a full or read-only disk it asks "Disk is full or write
// protected", on a drive that is not ready "Disk is not ready"; OK tries
// again, Cancel gives up. True when the file is in place (or there was none).
bool CopyDataFile(FileStore& store, Prompter& prompter, const std::string& from, const std::string& to,
                  const std::string& name);

// The year's budget at dataPath. The budget table is written only while it
// holds changes the budget file lacks (budgetDirty); otherwise the table may
// never have been read this run, and the budget file of `from` is copied as
// it stands, so a year's budget is never replaced by an empty table.
bool SaveYearBudget(Book& book, FileStore& store, Prompter& prompter, const std::string& from);

// Save: every file at `target`, then the budget, then for a temporary change
// everything again at `remembered`, which stays the data path (also in the
// options file). True when the screen closes; false when it stays open for
// another choice, with dataPath back at `remembered`: the user gave up at
// "Floppy disk is not ready.", or the files could not be written there.
// transDirty stays set.
bool SaveFileAs(Book& book, FileStore& store, Prompter& prompter, const std::string& target,
                const std::string& remembered, bool temporary);

}  // namespace pw
