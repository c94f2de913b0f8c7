// The two removable-media locations behind "a:" and "b:".
//
// Each is a directory the user sets in the drive settings file, a text file
// of lines "a=/media/me/STICK" and "b=/path"; blank lines and lines starting
// with "#" are ignored, and any other line makes the file damaged (reported,
// and no drive taken from it). A drive without a setting, or whose
// directory does not exist, is not ready.
//
// A drive stands for a removable medium when its directory lies under
// /media, /run/media or /mnt (where desktops and users mount sticks and
// cards), or when the settings say so with a line "a.removable=yes"
// ("no" says it is a plain directory wherever it lies). A removable drive
// is ready only while a medium is mounted: while its directory is on the
// same file system as the folder above it (/media/me for /media/me/STICK),
// the stick was pulled out and the directory is a bare mount point.
#pragma once

#include <climits>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/datafiles.h"
#include "core/prompt.h"

namespace pw {

struct DriveLocations {
  std::string a;
  std::string b;
  // Set by a line "a.removable=yes|no"; unset, the directory decides.
  std::optional<bool> aRemovable = std::nullopt;
  std::optional<bool> bRemovable = std::nullopt;

  // The settings of the file, or no drives when it is missing or damaged.
  static DriveLocations Load(const std::filesystem::path& file);
  // Writes the file whole; false, and nothing written, when it fails or a
  // directory holds a control character (the reader would refuse it).
  bool Save(const std::filesystem::path& file) const;

  bool operator==(const DriveLocations&) const = default;
};

// The largest drive settings file: the five lines the program writes (a
// comment, "a=" and "b=" with a directory of at most PATH_MAX bytes each,
// the two removable marks), and as many again for the comments and blank
// lines a user adds, each at most as long as a directory line:
// 10 * (2 + 4096 + 2) = 41,000 bytes.
inline constexpr std::size_t kDriveSettingsLines = 10;
inline constexpr std::size_t kMaxDriveSettingsBytes = kDriveSettingsLines * (2 + PATH_MAX + 2);

// The bytes Save writes.
std::string DriveSettingsBytes(const DriveLocations& drives);
// Reads the settings' bytes. A line is blank, a comment ("#..."), "a=DIR",
// "b=DIR", or "a.removable=" / "b.removable=" with "yes" or "no"; it ends
// in LF or CR LF. Anything else, or a control character in a setting (Save
// writes none), breaks the layout: false, with the line and what broke it,
// and `out` is left as it was.
bool ParseDriveSettings(std::string_view bytes, DriveLocations& out, int& errorLine, std::string& error);
// Reads the settings file through the guarded read (a regular file of at
// most kMaxDriveSettingsBytes: a FIFO or a device behind a link is refused
// at once). A missing file is NotFound and leaves no drives.
ReadResult ReadDriveSettings(const std::filesystem::path& file, DriveLocations& out);
// The settings at start: a damaged file, or one that cannot be read, is
// named through the prompter (OK only), and the program goes on with no
// drives (a: and b: not ready) and the file as it is.
DriveLocations LoadDriveSettings(const std::filesystem::path& file, Prompter& prompter);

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
