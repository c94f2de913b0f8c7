// The two removable-media locations behind "a:" and "b:".
//
// Each is a directory the user sets in the drive settings file, a text file
// of lines "a=/media/me/STICK" and "b=/path"; blank lines and lines starting
// with "#" are ignored. A drive without a setting, or whose directory does
// not exist, is not ready.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

struct DriveLocations {
  std::string a;
  std::string b;

  // The settings file: $XDG_CONFIG_HOME/pursewell/drives, by default
  // ~/.config/pursewell/drives.
  static std::filesystem::path DefaultSettingsFile();
  static DriveLocations Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
};

enum class LocationState { Ready, NotReady, Invalid };

struct ResolvedLocation {
  LocationState state = LocationState::Invalid;
  std::filesystem::path dir;
};

// The directory behind a dataPath: "" is the working directory, "a:" and
// "b:" the drives; any other dataPath is Invalid.
ResolvedLocation ResolveDataPath(const DriveLocations& drives, const std::string& dataPath,
                                 const std::filesystem::path& workingDir);

}  // namespace pw
