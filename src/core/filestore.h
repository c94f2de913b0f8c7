// Where the data files live and how they are read and replaced.
//
// A data file is named by its dataPath ("", "a:" or "b:") and its file name
// ("0302.dat"). "" is the working directory; "a:" and "b:" are two
// removable-media directories set in the drive settings (drives.h). A
// location that does not exist is a drive that is not ready.
//
// Writing is two steps so that a save of several files can put all of them
// in place only once every one is written: WriteTemp writes and flushes a
// temporary file beside the target, Commit renames it over the target.
// CommitTogether puts a set of written temporaries in place as one
// transaction, with a save journal; RecoverSaves, run when the program
// starts, completes or undoes a save that was cut off and removes stray
// temporaries.
#pragma once

#include <cstddef>
#include <string>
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
  virtual FileResult Remove(const std::string& dataPath, const std::string& name) = 0;

  // Reads a regular file of at most maxBytes; anything else is NotAFile.
  virtual FileResult ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                                std::size_t maxBytes);
  // Whether the temporary tempId is still there (not yet renamed or
  // discarded). A store without temporaries of its own has none.
  virtual bool TempExists(const std::string& tempId);
  // The temporaries this program left in a location, as tempIds.
  virtual std::vector<std::string> Temporaries(const std::string& dataPath);
};

// One file of a set saved together: its new bytes are already written to
// the temporary tempId.
struct StagedFile {
  std::string dataPath;
  std::string name;
  std::string tempId;
};

// The save journal: in the location of the set's first file while a set is
// being put in place; its undo form while a set that failed part-way is
// being taken back.
inline constexpr const char* kSaveJournalName = ".pursew.jnl";
inline constexpr const char* kUndoJournalName = ".pursew.undo.jnl";

// Puts every staged file in place, or none. It keeps a flushed copy of each
// old file, writes the save journal (naming the temporaries, the copies and
// the targets) in the location of files.front(), renames the temporaries
// over their targets, then removes the copies and the journal. A rename that
// fails part-way puts the old files back and returns that rename's failure,
// with failedName naming its file. In every outcome but one the temporaries
// are gone when it returns; if even the old files cannot be put back, the
// undo journal stays for RecoverSaves to finish, and the detail says so.
FileResult CommitTogether(FileStore& store, const std::vector<StagedFile>& files, std::string& failedName);

// Writes one file whole: a temporary, then the journaled rename. Either the
// old file or the new one is left, never a torn one.
FileResult WriteWhole(FileStore& store, const std::string& dataPath, const std::string& name,
                      const std::string& bytes);

// What RecoverSaves found in the locations it could reach.
struct RecoveryReport {
  int completed = 0;           // interrupted saves finished: the new set stands
  int undone = 0;              // saves taken back: the old set stands
  int removedTemporaries = 0;  // temporaries no journal named
  std::vector<std::string> problems;  // journals that could not be finished
};

// Finishes the saves that were cut off in each location that is ready
// ("", "a:", "b:"): a save journal is completed (its temporaries were
// flushed before it was written), failing that taken back; an undo journal
// is taken back; then every temporary no remaining journal names is removed.
RecoveryReport RecoverSaves(FileStore& store);

// A data file name as the user sees it: dataPath + name ("a:0302.dat").
inline std::string DisplayName(const std::string& dataPath, const std::string& name) { return dataPath + name; }

}  // namespace pw
