// Which program works in a data folder: each running copy holds the folders
// it works in, so that a second copy started on the same book keeps its
// hands off the first one's save (its journal and its temporaries) and
// tells the user instead.
//
// A folder is named by its dataPath ("" the working directory, "a:" or
// "b:"). Holding is per folder, not per name: a: set to the working
// directory is the one folder held once. The lock ends with the program,
// however it ends.
#pragma once

#include <string>

namespace pw {

enum class LockState {
  Held,      // this program holds the folder (it took it now or held it already)
  InUse,     // another running program holds it
  Unlocked,  // nothing to hold: the drive is not ready, or its file system keeps no locks
};

class FolderLocks {
 public:
  virtual ~FolderLocks() = default;
  // Takes the folder behind dataPath, or keeps it when already held. A
  // drive pointed elsewhere since it was taken is taken anew where it
  // points now, and its old folder let go.
  virtual LockState Hold(const std::string& dataPath) = 0;
  // Lets go of the folder behind dataPath (still held while another held
  // dataPath is the same folder).
  virtual void Release(const std::string& dataPath) = 0;
  virtual bool Holds(const std::string& dataPath) const = 0;
  // The folder as the user knows it: the working directory's path, or the
  // drive with its folder ("a: (/media/me/STICK)").
  virtual std::string FolderName(const std::string& dataPath) const = 0;
};

}  // namespace pw
