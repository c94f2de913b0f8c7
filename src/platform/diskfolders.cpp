/*
 * Lists the plain files behind a data path and points the drives elsewhere. The drive locations
 * live in the shared DiskFileStore and are read from it at each call, so a change made by
 * SetDrives shows at once in the store and here.
 */
#include "platform/diskfolders.h"

#include <algorithm>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

DiskFolders::DiskFolders(DiskFileStore& store, fs::path settingsFile, fs::path workingDir)
    : m_store(store), m_settingsFile(std::move(settingsFile)), m_workingDir(std::move(workingDir)) {}

bool DiskFolders::SetDrives(const DriveLocations& drives) {
  m_store.SetDrives(drives);
  return drives.Save(m_settingsFile);
}

FileResult DiskFolders::List(const std::string& dataPath, std::vector<std::string>& names) {
  names.clear();
  // The same resolution the file store uses, so a drive the store would call
  // not ready is not ready here too.
  const ResolvedLocation where = ResolveDataPath(m_store.drives(), dataPath, m_workingDir);
  if (where.state == LocationState::NotReady) return {FileStatus::NotReady, "the drive " + dataPath + " is not ready"};
  if (where.state != LocationState::Ready) return {FileStatus::Failed, "no such location: " + dataPath};
  std::error_code ec;
  fs::directory_iterator it(where.dir, ec);
  if (ec) return {FileStatus::NotReady, ec.message()};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An entry whose type cannot be read is skipped; its error stays apart from ec, which ends the
    // listing.
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
  }
  // A failed increment ends the loop just as the end of the folder does; only ec tells them apart.
  if (ec) {
    names.clear();
    return {FileStatus::Failed, ec.message()};
  }
  std::sort(names.begin(), names.end());
  return {};
}

}  // namespace pw
