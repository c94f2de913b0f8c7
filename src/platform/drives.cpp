#include "platform/drives.h"

#include <cstdlib>
#include <fstream>
#include <system_error>


namespace pw {

namespace fs = std::filesystem;

fs::path DriveLocations::DefaultSettingsFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "pursewell" / "drives";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".config" / "pursewell" / "drives";
}

DriveLocations DriveLocations::Load(const fs::path& file) {
  DriveLocations d;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2 || line[0] == '#' || line[1] != '=') continue;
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
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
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
  if (dir.empty() || !fs::is_directory(dir, ec)) {
    r.state = LocationState::NotReady;
    return r;
  }
  r.state = LocationState::Ready;
  r.dir = dir;
  return r;
}

}  // namespace pw
