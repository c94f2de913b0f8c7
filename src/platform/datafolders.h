// The data folders as folders: where the removable drives a: and b: point,
// the working directory, and the names of the files a folder holds. The
// file store reads and writes single files; this is for the screens that
// choose a location (Save As) or clear a year's files (Delete Files).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/filestore.h"
#include "platform/drives.h"

namespace pw {

class DataFolders {
 public:
  virtual ~DataFolders() = default;
  // Where a: and b: point now.
  virtual DriveLocations Drives() const = 0;
  // Points a: and b: elsewhere, for the file store at once and in the drive
  // settings file for later runs. False when the settings file could not be
  // written; the change holds for this run all the same.
  virtual bool SetDrives(const DriveLocations& drives) = 0;
  // The folder behind the dataPath "".
  virtual std::filesystem::path WorkingDir() const = 0;
  // The names of the plain files in the folder behind dataPath, sorted.
  // NotReady for a drive that is not ready, Failed when it cannot be read.
  virtual FileResult List(const std::string& dataPath, std::vector<std::string>& names) = 0;
};

}  // namespace pw
