// The FileStore over the real file system: the working directory and the
// drive locations. Temporaries are written in the target's own directory,
// flushed to the disk, and renamed over the target; WriteTemp leaves the
// flush of the folder to the rename (Commit) or to FlushFolder. A temporary of
// "0302.dat" is ".0302.dat.XXXXXX"; its tempId is the target's dataPath,
// the temporary's path and the target's, one per line. A failed flush of a
// file or of its folder (fsync, close) is a failed write; a step that fails
// because the drive went away (a stick pulled out) is NotReady.
//
// This is the program's own and not QSaveFile: a save puts up to four files
// in place together under a journal, so each temporary must outlive its
// write until every file of the save is written and the journal says so,
// and the temporaries left by a cut-off save must be found again at the
// next start. QSaveFile commits or discards one file at once and leaves
// nothing to find.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/drives.h"
#include "core/filestore.h"

namespace pw {

class DiskFileStore : public FileStore {
 public:
  DiskFileStore(DriveLocations drives, std::filesystem::path workingDir);
  ~DiskFileStore() override;
  DiskFileStore(const DiskFileStore&) = delete;
  DiskFileStore& operator=(const DiskFileStore&) = delete;

  FileResult Read(const std::string& dataPath, const std::string& name, std::string& bytes) override;
  bool Exists(const std::string& dataPath, const std::string& name) override;
  // For WriteTempUnflushed, only starts the temporary's flush
  // (sync_file_range) and keeps it open until FlushTemp waits for it
  // (fsync, close); Discard closes it, Commit and Place flush it first.
  FileResult WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                       std::string& tempId) override;
  FileResult FlushTemp(const std::string& tempId) override;
  FileResult Commit(const std::string& tempId) override;
  FileResult Place(const std::string& tempId) override;
  FileResult FlushFolder(const std::string& dataPath) override;
  // Keeps the old file by a hard link under a temporary's name (no byte
  // written); where the file system refuses links (EPERM, EXDEV, ENOTSUP,
  // EMLINK: a vfat stick), by a flushed copy.
  FileResult KeepOld(const std::string& dataPath, const std::string& name, std::string& tempId) override;
  void Discard(const std::string& tempId) override;
  FileResult Remove(const std::string& dataPath, const std::string& name) override;
  // Opens only regular files (a FIFO or a device behind a link is refused
  // at once), and never reads more than maxBytes.
  FileResult ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                        std::size_t maxBytes) override;
  bool TempExists(const std::string& tempId) override;
  std::string TempName(const std::string& tempId) override;
  std::string TempIdOf(const std::string& dataPath, const std::string& name, const std::string& tempName) override;
  bool Ready(const std::string& dataPath) override;
  std::string FolderPath(const std::string& dataPath) override;
  // Hidden files ".<name>.XXXXXX" beside a file <name> ending in .dat, .opt
  // or .jnl: the temporaries WriteTemp makes (and older versions made).
  std::vector<std::string> Temporaries(const std::string& dataPath) override;

  // Kept backups in `backup/` of each location, once SetKeepBackups(true)
  // (the program's store; a store made by a test keeps none unless told).
  bool KeepsBackups(const std::string& dataPath) override;
  // A hidden folder ".<folder>.XXXXXX" is filled by rename, flushed, and
  // renamed to its name.
  FileResult KeepBackup(const std::string& dataPath, const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& kept) override;
  std::vector<std::string> BackupFolders(const std::string& dataPath) override;
  std::vector<std::string> BackupFiles(const std::string& dataPath, const std::string& folder) override;
  FileResult ReadBackup(const std::string& dataPath, const std::string& folder, const std::string& name,
                        std::string& bytes, std::size_t maxBytes) override;
  FileResult RemoveBackup(const std::string& dataPath, const std::string& folder) override;
  void RemoveUnfinishedBackups(const std::string& dataPath) override;
  void SetKeepBackups(bool keep) { m_keepBackups = keep; }

  const DriveLocations& drives() const { return m_drives; }
  void SetDrives(DriveLocations drives) { m_drives = std::move(drives); }

 private:
  // The full path of a data file, or a failed result for a location that is
  // not ready or a name that is not a plain file name.
  FileResult Locate(const std::string& dataPath, const std::string& name, std::filesystem::path& path) const;
  // A failure of a step at dataPath: NotReady when the drive is gone now.
  FileResult Failure(const std::string& dataPath, FileResult r) const;

  // The folder of backup folder `folder` ("" for `backup/` itself).
  FileResult BackupDir(const std::string& dataPath, const std::string& folder, std::filesystem::path& dir) const;

  DriveLocations m_drives;
  std::filesystem::path m_workingDir;
  // The temporaries written but not yet flushed, by tempId, with their
  // open descriptors.
  std::map<std::string, int> m_unflushed;
  bool m_keepBackups = false;
};

// Reads a regular file of at most maxBytes anywhere (a file the user chose,
// outside the data folder): a FIFO, a device or a larger file is refused
// (NotAFile), never waited on. The data files go through DiskFileStore.
FileResult ReadRegularFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes);

// Writes a file outside the save (a settings file) as the save writes each
// of its files: a temporary beside it, flushed to the disk and renamed over
// it, so that a failed write leaves the old file whole.
FileResult WriteFileWhole(const std::filesystem::path& path, const std::string& bytes);

// The calls that flush a file or a folder to the disk and close it. Tests
// put in calls that fail the way a failing disk does (EIO); the program
// keeps the system's.
struct FlushCalls {
  int (*fsync)(int fd);
  int (*close)(int fd);
};
FlushCalls& DiskFlushCalls();

// The call that keeps an old file under a second name. Tests put in one
// that fails as a file system without hard links does (EPERM on vfat).
struct LinkCalls {
  int (*link)(const char* from, const char* to);
};
LinkCalls& DiskLinkCalls();

}  // namespace pw
