// The book's folders kept from a second copy of the program: the working
// directory is held for the whole run, and a: or b: while it is the data
// path, from the moment a month is opened or saved there. A copy that finds
// its folder held by another running copy says so and keeps its hands off:
// it does not start, or does not open or save there; its recovery of
// interrupted saves passes over every folder another copy holds.
//
// Every function takes the locks as a pointer; without locks (a test that
// has none) they hold nothing and recover everywhere.
#pragma once

#include <string>

#include "core/filestore.h"
#include "core/prompt.h"
#include "platform/folderlocks.h"

namespace pw {

// "The book in <folder> is open in another window." and what to do; at
// start the program then ends, elsewhere the user chooses another place.
std::string OpenInAnotherWindowMessage(const std::string& folder, bool atStart);

// The program's start: holds the working directory and finishes the saves a
// crash cut off in the folders no other copy holds. False when another
// running copy works in the working directory: the user is told, nothing is
// touched, and the program ends.
bool StartInWorkingFolder(FolderLocks* locks, FileStore& files, Prompter& prompter);

// Finishes interrupted saves in "", a: and b:, passing over each folder
// another running copy holds. A drive that is not the data path is held
// only while its recovery runs.
void RecoverFreeFolders(FolderLocks* locks, FileStore& files, Prompter& prompter);

// Holds the folder of dataPath before the book is read or saved there.
// False when another running copy holds it: the user is told.
bool HoldDataFolder(FolderLocks* locks, Prompter& prompter, const std::string& dataPath);

// After an open or a Save As: holds the folder of the book's dataPath and
// lets go of the other drives.
void KeepOnlyDataFolder(FolderLocks* locks, const std::string& dataPath);

}  // namespace pw
