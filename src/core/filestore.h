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
#pragma once

#include <string>

namespace pw {

enum class FileStatus {
  Ok,
  NotFound,   // the file does not exist
  NotReady,   // the drive or location is not there
  DiskFull,   // no space left, or the location is read-only
  Failed,     // any other failure; detail says what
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
};

// Writes one file whole: a temporary, then the rename. Either the old file
// or the new one is left, never a torn one.
FileResult WriteWhole(FileStore& store, const std::string& dataPath, const std::string& name,
                      const std::string& bytes);

// A data file name as the user sees it: dataPath + name ("a:0302.dat").
inline std::string DisplayName(const std::string& dataPath, const std::string& name) { return dataPath + name; }

}  // namespace pw
