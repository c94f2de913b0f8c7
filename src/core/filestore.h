// Where the data files live and how they are read and replaced.
//
// A data file is named by its dataPath ("", "a:" or "b:") and its file name
// ("0302.dat"). "" is the working directory; "a:" and "b:" are two
// removable-media directories set in the drive settings (drives.h). A
// location that does not exist is a drive that is not ready.
//
// Writing is two steps so that a save of several files can put all of them
// in place only once every one is written: WriteTemp writes and flushes a
// temporary file beside the target, Commit renames it over the target. A
// save of a set writes its temporaries with WriteTempUnflushed instead, and
// CommitTogether waits for all their flushes at once (FlushTemp).
// CommitTogether puts a set of written temporaries in place as one
// transaction, with a save journal; RecoverSaves, run when the program
// starts, completes or undoes a save that was cut off and removes stray
// temporaries.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pw {

enum class FileStatus {
  Ok,
  NotFound,   // the file does not exist
  NotReady,   // the drive or location is not there
  DiskFull,   // no space left, or the file or location is write protected
  Failed,     // any other failure; detail says what
  NotAFile,   // not a regular file, or larger than the reader takes
};

struct FileResult {
  FileStatus status = FileStatus::Ok;
  std::string detail;
  bool ok() const { return status == FileStatus::Ok; }
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual FileResult Read(const std::string& dataPath, const std::string& name, std::string& bytes) = 0;
  virtual bool Exists(const std::string& dataPath, const std::string& name) = 0;
  // On success tempId names the written temporary for Commit or Discard.
  virtual FileResult WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                               std::string& tempId) = 0;
  virtual FileResult Commit(const std::string& tempId) = 0;
  virtual void Discard(const std::string& tempId) = 0;
  // Writes a temporary through WriteTemp, but lets the store leave its
  // flush to the disk to FlushTemp, so that the disk takes the files of a
  // set together. Until FlushTemp has succeeded the temporary is not to be
  // named by a journal; Commit and Place flush it first, Discard drops it.
  // A store that flushes in WriteTemp whatever it is told (one that hands
  // its writes to another store) stays right: FlushTemp is then nothing.
  FileResult WriteTempUnflushed(const std::string& dataPath, const std::string& name, const std::string& bytes,
                                std::string& tempId);
  // Waits until the temporary tempId is on the disk; a failed flush is a
  // failed write of its file (the temporary is then gone). Nothing to do
  // for a temporary already flushed.
  virtual FileResult FlushTemp(const std::string& tempId);
  virtual FileResult Remove(const std::string& dataPath, const std::string& name) = 0;

  // Reads a regular file of at most maxBytes; anything else is NotAFile.
  virtual FileResult ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                                std::size_t maxBytes);
  // Whether the temporary tempId is still there (not yet renamed or
  // discarded). A store without temporaries of its own has none.
  virtual bool TempExists(const std::string& tempId);
  // The temporaries this program left in a location, as tempIds.
  virtual std::vector<std::string> Temporaries(const std::string& dataPath);

  // A save journal names a temporary by its plain name in its target's
  // folder (".0302.dat.a1B2c3"), never by a path, so that a folder moved
  // between a crash and the next start is still recovered whole. TempName
  // gives that name; TempIdOf makes the tempId of the temporary tempName of
  // the file name at dataPath as the location stands now. A store whose
  // temporaries have no names of their own uses the tempId as the name.
  virtual std::string TempName(const std::string& tempId);
  virtual std::string TempIdOf(const std::string& dataPath, const std::string& name, const std::string& tempName);
  // Whether the location is there now (a drive whose stick is in).
  virtual bool Ready(const std::string& dataPath);
  // The folder behind a location as a path ("/media/me/STICK"); empty for a
  // store without folders. Only a journal of the older, absolute form needs it.
  virtual std::string FolderPath(const std::string& dataPath);

  // The steps of a save of several files (CommitTogether), which flushes
  // each folder once a phase instead of once a file:
  //
  // KeepOld keeps the file name as it stands under a temporary's name
  // beside it (tempId), so that a save can put it back by Commit; NotFound
  // when there is no such file. This one writes a copy (WriteTempUnflushed:
  // flushed by FlushTemp); a store over a file system keeps the same file
  // under a second name instead.
  virtual FileResult KeepOld(const std::string& dataPath, const std::string& name, std::string& tempId);
  // Renames a temporary over its target like Commit, but leaves the flush
  // of the folder to FlushFolder.
  virtual FileResult Place(const std::string& tempId);
  // Flushes the folder of a location, so that every name written, renamed
  // or removed in it so far is on the disk. WriteTemp and Place leave that
  // to this call; Commit and Remove flush the folder themselves.
  virtual FileResult FlushFolder(const std::string& dataPath);

  // Kept backups (core/backups.h): folders of `backup/` in a location, one
  // per save, each holding files under their own names. A store without
  // folders keeps none.
  //
  // Whether the saves at dataPath keep backups.
  virtual bool KeepsBackups(const std::string& dataPath);
  // Moves old files kept by KeepOld (name, tempId) into the new backup
  // folder `folder`, by rename; the folder appears whole or not at all.
  virtual FileResult KeepBackup(const std::string& dataPath, const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& kept);
  // The backup folders of a location (any order), and the files of one.
  virtual std::vector<std::string> BackupFolders(const std::string& dataPath);
  virtual std::vector<std::string> BackupFiles(const std::string& dataPath, const std::string& folder);
  virtual FileResult ReadBackup(const std::string& dataPath, const std::string& folder, const std::string& name,
                                std::string& bytes, std::size_t maxBytes);
  // Removes a backup folder with its files.
  virtual FileResult RemoveBackup(const std::string& dataPath, const std::string& folder);
  // Removes what a backup cut off while it was being kept left behind (it
  // never became a backup folder); the backups themselves stay.
  virtual void RemoveUnfinishedBackups(const std::string& dataPath);

 protected:
  // True while WriteTemp runs for WriteTempUnflushed: it may leave the
  // temporary's flush to FlushTemp.
  bool FlushMayWait() const { return m_flushMayWait; }

 private:
  bool m_flushMayWait = false;
};

// One file of a set saved together: its new bytes are already written to
// the temporary tempId.
struct StagedFile {
  std::string dataPath;
  std::string name;
  std::string tempId;
};

// The save journal: while a set is being put in place, in the folder of its
// files, or in the working directory when the set spans folders (the
// options file is always there); its undo form while a set that failed
// part-way is being taken back. It names only plain names of the program's
// own files and their temporaries: a journal in a drive's folder only files
// of that folder, a journal in the working directory also files of a: and
// b: by their location. A journal that names anything else is damaged and
// nothing it names is touched.
inline constexpr const char* kSaveJournalName = ".pursew.jnl";
inline constexpr const char* kUndoJournalName = ".pursew.undo.jnl";

// Puts every staged file in place, or none. It keeps each old file under a
// temporary's name (KeepOld), writes the save journal (naming the
// temporaries, the kept old files and the targets; see above for its
// folder), waits for the flush of the new files' temporaries, the kept
// copies and the journal (FlushTemp, in that order; a failed flush fails
// the save, naming its file, and leaves nothing of it), flushes the
// folders, puts the journal in place, renames the
// temporaries over their targets, flushes the folders again, then removes
// the kept old files and the journal. A rename that
// fails part-way puts the old files back and returns that rename's failure,
// with failedName naming its file. In every outcome but one the temporaries
// are gone when it returns; if even the old files cannot be put back, the
// undo journal stays for RecoverSaves to finish, and the detail says so.
// A journal still in the journal's folder from a save cut off earlier is
// finished first; when it cannot be (its drive is not ready), the set is not
// started and the failure names that drive.
//
// With `backup`, once every file is in place the old files of backup->names
// at backup->dataPath are moved into the new backup folder backup->folder
// (KeepBackup) instead of being removed; a backup that cannot be kept
// leaves the save done and says why in backup->problem.
struct BackupRequest {
  std::string dataPath;
  std::string folder;
  std::vector<std::string> names;
  bool kept = false;
  std::string problem;
};
// failedPath, when given, gets the location of the file failedName names.
FileResult CommitTogether(FileStore& store, const std::vector<StagedFile>& files, std::string& failedName,
                          BackupRequest* backup = nullptr, std::string* failedPath = nullptr);

// Writes one file whole: a temporary, then the journaled rename. Either the
// old file or the new one is left, never a torn one.
FileResult WriteWhole(FileStore& store, const std::string& dataPath, const std::string& name,
                      const std::string& bytes);

// What RecoverSaves found in the locations it could reach.
struct RecoveryReport {
  int completed = 0;           // interrupted saves finished: the new set stands
  int undone = 0;              // saves taken back: the old set stands
  int removedTemporaries = 0;  // temporaries no journal named
  int waiting = 0;             // journals left for a drive that is not ready
  std::vector<std::string> completedFiles;  // as the user sees them ("a:0302.dat")
  std::vector<std::string> undoneFiles;
  std::vector<std::string> problems;  // journals that could not be finished
};

// Finishes the saves that were cut off in each location that is ready
// ("", "a:", "b:"): a save journal is completed (its temporaries were on
// the disk before it was put in place), failing that taken back; an undo
// journal is taken back; then every temporary no remaining journal names
// is removed.
// A journal in the working directory that names a drive that is not ready
// stays, with every temporary it names, until the drive is back.
RecoveryReport RecoverSaves(FileStore& store);

// What the user is told about a recovery that finished or took back a save:
// one message naming the files; empty when there was none.
std::string RecoveryNotice(const RecoveryReport& report);

// Whether name is one of the program's own data files: a month, year,
// budget or outstanding checks file, the recurring payments or the options
// file, as the program names them ("0302.dat", "PW02.dat", "BU02.dat",
// "outc0302.dat", "recurpmt.dat", "pursew.opt").
bool IsDataFileName(const std::string& name);
// Whether tempName is a temporary of the file name: "." + name + "." and six
// letters or digits.
bool IsTemporaryOf(const std::string& tempName, const std::string& name);

// A data file name as the user sees it: dataPath + name ("a:0302.dat").
inline std::string DisplayName(const std::string& dataPath, const std::string& name) { return dataPath + name; }

}  // namespace pw
