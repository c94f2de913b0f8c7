#include "platform/drives.h"

#include <sys/stat.h>

#include <fstream>
#include <system_error>

#include "platform/diskstore.h"

namespace pw {

namespace fs = std::filesystem;

DriveLocations DriveLocations::Load(const fs::path& file) {
  DriveLocations d;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2 || line[0] == '#') continue;
    if (line.rfind("a.removable=", 0) == 0 || line.rfind("b.removable=", 0) == 0) {
      const std::string v = line.substr(12);
      const std::optional<bool> mark = v == "yes" ? std::optional<bool>(true)
                                       : v == "no" ? std::optional<bool>(false)
                                                   : std::nullopt;
      (line[0] == 'a' ? d.aRemovable : d.bRemovable) = mark;
      continue;
    }
    if (line.size() < 2 || line[1] != '=') continue;
    if (line[0] == 'a') d.a = line.substr(2);
    else if (line[0] == 'b') d.b = line.substr(2);
  }
  return d;
}

bool DriveLocations::Save(const fs::path& file) const {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string bytes = "# Directories behind the drives a: and b:\n";
  bytes += "a=" + a + "\n";
  bytes += "b=" + b + "\n";
  if (aRemovable) bytes += std::string("a.removable=") + (*aRemovable ? "yes" : "no") + "\n";
  if (bRemovable) bytes += std::string("b.removable=") + (*bRemovable ? "yes" : "no") + "\n";
  return WriteFileWhole(file, bytes).ok();
}

namespace {

const char* const kMediaFolders[] = {"/media", "/run/media", "/mnt"};

bool SameFileSystem(const fs::path& x, const fs::path& y) {
  struct stat sx {}, sy {};
  if (::stat(x.c_str(), &sx) != 0 || ::stat(y.c_str(), &sy) != 0) return false;
  return sx.st_dev == sy.st_dev;
}

// The media folder dir lies strictly under, or empty.
fs::path MediaFolderOf(const fs::path& dir) {
  const fs::path d = dir.lexically_normal();
  for (const char* folder : kMediaFolders) {
    const fs::path rel = d.lexically_relative(folder);
    if (!rel.empty() && rel != "." && *rel.begin() != "..") return folder;
  }
  return {};
}

}  // namespace

bool UnderRemovableMediaFolder(const fs::path& dir) { return !MediaFolderOf(dir).empty(); }

bool DriveIsRemovable(const DriveLocations& drives, const std::string& dataPath) {
  const bool isA = dataPath == "a:";
  if (!isA && dataPath != "b:") return false;
  const std::optional<bool>& mark = isA ? drives.aRemovable : drives.bRemovable;
  if (mark) return *mark;
  return UnderRemovableMediaFolder(isA ? drives.a : drives.b);
}

bool MediumMounted(const fs::path& dir) {
  std::error_code ec;
  const fs::path d = fs::weakly_canonical(dir, ec);
  const fs::path folder = MediaFolderOf(ec ? dir : d);
  // Under a media folder the medium may be mounted on any directory above
  // dir (/media/me/STICK for /media/me/STICK/books); elsewhere on dir.
  const fs::path above = folder.empty() ? (ec ? dir : d).parent_path() : folder;
  return !SameFileSystem(ec ? dir : d, above);
}

ResolvedLocation ResolveDataPath(const DriveLocations& drives, const std::string& dataPath,
                                 const fs::path& workingDir) {
  ResolvedLocation r;
  std::string dir;
  if (dataPath.empty()) {
    r.state = LocationState::Ready;
    r.dir = workingDir;
    return r;
  }
  if (dataPath == "a:") dir = drives.a;
  else if (dataPath == "b:") dir = drives.b;
  else return r;  // Invalid
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec) || (DriveIsRemovable(drives, dataPath) && !MediumMounted(dir))) {
    r.state = LocationState::NotReady;
    return r;
  }
  r.state = LocationState::Ready;
  r.dir = dir;
  return r;
}

}  // namespace pw
