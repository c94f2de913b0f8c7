// DataFolders over the real file system, beside the DiskFileStore whose
// drive locations it keeps in step.
#pragma once

#include <filesystem>

#include "platform/datafolders.h"
#include "platform/diskstore.h"

namespace pw {

class DiskFolders : public DataFolders {
 public:
  DiskFolders(DiskFileStore& store, std::filesystem::path settingsFile, std::filesystem::path workingDir);

  DriveLocations Drives() const override { return m_store.drives(); }
  bool SetDrives(const DriveLocations& drives) override;
  std::filesystem::path WorkingDir() const override { return m_workingDir; }
  FileResult List(const std::string& dataPath, std::vector<std::string>& names) override;

 private:
  DiskFileStore& m_store;
  std::filesystem::path m_settingsFile;
  std::filesystem::path m_workingDir;
};

}  // namespace pw
