// The two removable-media locations behind "a:" and "b:".
//
// Each is a directory the user sets in the drive settings file, a text file
// of lines "a=/media/me/STICK" and "b=/path"; blank lines and lines starting
// with "#" are ignored. A drive without a setting, or whose directory does
// not exist, is not ready.
//
// A drive stands for a removable medium when its directory lies under
// /media, /run/media or /mnt (where desktops and users mount sticks and
// cards), or when the settings say so with a line "a.removable=yes"
// ("no" says it is a plain directory wherever it lies). A removable drive
// is ready only while a medium is mounted: while its directory is on the
// same file system as the folder above it (/media/me for /media/me/STICK),
// the stick was pulled out and the directory is a bare mount point.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

struct DriveLocations {
  std::string a;
  std::string b;
  // Set by a line "a.removable=yes|no"; unset, the directory decides.
  std::optional<bool> aRemovable = std::nullopt;
  std::optional<bool> bRemovable = std::nullopt;

  static DriveLocations Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
};

// Whether a directory lies under /media, /run/media or /mnt.
bool UnderRemovableMediaFolder(const std::filesystem::path& dir);
// Whether the drive ("a:" or "b:") stands for a removable medium.
bool DriveIsRemovable(const DriveLocations& drives, const std::string& dataPath);
// Whether something is mounted on or above dir below the folder it
// hangs from: dir's file system differs from its parent's, or, under a
// removable-media folder, from that folder's.
bool MediumMounted(const std::filesystem::path& dir);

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
