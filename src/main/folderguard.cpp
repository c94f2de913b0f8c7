/*
 * Keeps two running copies of the program from working on the same book by holding folder locks.
 * At the start the working directory is held before interrupted saves are recovered; later
 * HoldDataFolder guards an open or save, and KeepOnlyDataFolder drops the drives no longer used.
 */
#include "main/folderguard.h"

#include <vector>

#include "core/datafiles.h"
#include "core/leftalone.h"

namespace pw {

namespace {

const char* const kDrives[] = {"a:", "b:"};

}  // namespace

std::string OpenInAnotherWindowMessage(const std::string& folder, bool atStart) {
  return "The book in " + folder + " is open in another window of Pursewell.\n\n" +
         (atStart ? "Go on working in that window. This copy of the program ends now, without changing a file."
                  : "Go on working in that window, or choose another drive.");
}

bool StartInWorkingFolder(FolderLocks* locks, FileStore& files, Prompter& prompter) {
  // Holding comes before recovery: a save that looks interrupted may be one the other copy is
  // still writing.
  if (locks && locks->Hold("") == LockState::InUse) {
    prompter.Ask(OpenInAnotherWindowMessage(locks->FolderName(""), true), Buttons::Ok, Icon::Exclamation);
    return false;
  }
  RecoverFreeFolders(locks, files, prompter);
  return true;
}

void RecoverFreeFolders(FolderLocks* locks, FileStore& files, Prompter& prompter) {
  if (!locks) return RecoverInterruptedSaves(files, prompter);
  std::vector<std::string> leaveAlone;
  std::vector<std::string> heldForRecovery;
  if (locks->Hold("") == LockState::InUse) leaveAlone.push_back("");
  for (const char* drive : kDrives) {
    // Asked before Hold, since afterwards an old lock and a new one look alike. With a: already
    // held and b: free, only b: is released after recovery.
    const bool held = locks->Holds(drive);
    const LockState state = locks->Hold(drive);
    if (state == LockState::InUse) leaveAlone.push_back(drive);
    else if (state == LockState::Held && !held) heldForRecovery.push_back(drive);
  }
  RecoverSavesLeavingAlone(files, prompter, leaveAlone);
  for (const std::string& drive : heldForRecovery) locks->Release(drive);
}

bool HoldDataFolder(FolderLocks* locks, Prompter& prompter, const std::string& dataPath) {
  // Only InUse refuses; any other lock state lets the work go on.
  if (!locks || locks->Hold(dataPath) != LockState::InUse) return true;
  prompter.Ask(OpenInAnotherWindowMessage(locks->FolderName(dataPath), false), Buttons::Ok, Icon::Exclamation);
  return false;
}

void KeepOnlyDataFolder(FolderLocks* locks, const std::string& dataPath) {
  if (!locks) return;
  locks->Hold(dataPath);
  // With "a:" as the path only b: is released; with the working directory, "", both drives are.
  for (const char* drive : kDrives)
    if (dataPath != drive) locks->Release(drive);
}

}  // namespace pw
