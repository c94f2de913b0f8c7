// FolderLocks over the real folders: an advisory lock (flock) on the folder
// itself, held through a read-only descriptor of the directory.
//
// Nothing is written into the folder, so the data files and the folder's
// listing stay exactly as they were. The kernel lets go of the lock when the
// process ends, by a crash or a kill as much as by Quit, so a lock is never
// left behind by a program that no longer runs, and the next start simply
// takes it. A stopped process (a debugger, Ctrl+Z) still runs and still
// holds its folders. The lock is on the directory, not on its name: the same
// folder reached by a link or a bind mount is the same lock. Works on every
// local file system (ext4, btrfs, xfs, tmpfs, vfat and exFAT sticks); on a
// network share it holds against programs of the same machine only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/diskstore.h"
#include "platform/folderlocks.h"

namespace pw {

// One held directory: its descriptor, locked, closed with the last holder.
class HeldFolder;

class DiskFolderLocks : public FolderLocks {
 public:
  // The folders are found as the store finds them: the same drive settings,
  // read at each Hold, and the same working directory.
  DiskFolderLocks(const DiskFileStore& store, std::filesystem::path workingDir);
  ~DiskFolderLocks() override;

  LockState Hold(const std::string& dataPath) override;
  void Release(const std::string& dataPath) override;
  bool Holds(const std::string& dataPath) const override;
  std::string FolderName(const std::string& dataPath) const override;

 private:
  const DiskFileStore& m_store;
  std::filesystem::path m_workingDir;
  std::map<std::string, std::shared_ptr<HeldFolder>> m_held;  // by dataPath
};

}  // namespace pw
