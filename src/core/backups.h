// Kept backups: each save moves the files it replaced (the month, year and
// recurring payments files of the data folder) into a folder of its own
// under `backup/` of the data folder, named by the save's date and time
// ("2026-12-20_193608"; a second save within the same second gets "-2").
// The files are moved by rename: the old files a save keeps for its undo
// (a hard link, or a copy on a stick without links) become the backup, so
// keeping one writes no byte of the book again.
//
// Which backups stay: the newest kKeepLastSaves and every one of the last
// kKeepDays days; a backup that is neither goes when the next one is kept.
// The backup folder is never read as data: no data file name is a folder,
// and the program's listings look only at the data folder's own files.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "core/filestore.h"
#include "core/prompt.h"

namespace pw {

inline constexpr const char* kBackupFolderName = "backup";
inline constexpr int kKeepLastSaves = 20;
inline constexpr int kKeepDays = 7;

// A save's local date and time.
struct SaveTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The clock the saves stamp their backups with: the system's local time
// unless a test puts in another.
using SaveClock = SaveTime (*)();
SaveClock& BackupClock();
SaveTime SystemSaveTime();

// "2026-12-20_193608", or with "-N" for the N-th backup of that second.
std::string BackupFolderFor(const SaveTime& t, int sequence = 1);
// The time a backup folder's name stands for; false for any other name.
bool ParseBackupFolder(const std::string& name, SaveTime& t);
// The name for a backup of a save at t that no folder of `existing` has.
std::string NewBackupFolder(const SaveTime& t, const std::vector<std::string>& existing);
// The backups of `folders` that go once a save at `now` is kept: those
// neither among the kKeepLastSaves newest nor of the last kKeepDays days.
// Names that are not backup folders are never among them.
std::vector<std::string> BackupsToRemove(const std::vector<std::string>& folders, const SaveTime& now);
// "20 Dec 2026 19:36:08", as the restore lists a backup.
std::string ShownSaveTime(const SaveTime& t);

// Whether the book's files a save at dataPath keeps as a backup include
// name: the month, year and recurring payments files (not the options file,
// which names only the data folder).
bool IsBackedUpFile(const std::string& name);

// The backup of a save of `names` at dataPath (those of them it keeps), in a
// folder named by the BackupClock's time; false when the store keeps no
// backups there.
bool PlanBackup(FileStore& store, const std::string& dataPath, const std::vector<std::string>& names,
                BackupRequest& request);
// After a save done with `request`: tells the user when its backup could not
// be kept (the save itself stands), and removes the backups the rule above
// lets go once one is kept.
void FinishBackup(FileStore& store, const BackupRequest& request, Prompter& prompter);

// Puts the files of backup `folder` at dataPath back through the journaled
// save, keeping the files they replace as a backup of their own (so a
// restore is itself undone from the backups). False, after saying why,
// when a file of the backup cannot be read or the save did not go through.
bool RestoreBackup(Book& book, FileStore& store, Prompter& prompter, const std::string& dataPath,
                   const std::string& folder);

}  // namespace pw
