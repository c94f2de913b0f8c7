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
#include "core/datafiles.h"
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

// The files of the book at its place beyond the ones the book itself holds
// (the open month, the year, the recurring payments): every other month file
// of the open year, the budget file (unless the budget table holds changes
// of its own: it is then written from the table), and the outstanding checks
// files of the year's months and of December before it.
std::vector<std::string> BookFilesToCopy(const Book& book);

// Reads each of those files that exists at `from` as a file of the set for
// `to`. A drive that is not ready asks "Floppy disk is not ready." (OK tries
// again; Cancel gives up and sets uiState to 2); any other failure is named.
bool ReadBookCopies(Book& book, FileStore& store, Prompter& prompter, const std::string& from, const std::string& to,
                    std::vector<SetFile>& files);

// Save: the whole book at `target` (the book's own files, the copies above,
// the budget) and, for a temporary change, the book's own files and budget
// again at `remembered`, which stays the data path; the options file names
// the data path. All of it is one set (one save journal), so a crash at any
// moment leaves the book whole at the old place or at the new one, and the
// options file naming it. True when the screen closes: the book is saved,
// transDirty and budgetDirty are cleared. False when it stays open for
// another choice, with dataPath back at `remembered` and nothing changed
// anywhere: the user gave up at "Floppy disk is not ready." (uiState 2) or a
// full disk, or the files could not be read or written.
bool SaveFileAs(Book& book, FileStore& store, Prompter& prompter, const std::string& target,
                const std::string& remembered, bool temporary);

}  // namespace pw
