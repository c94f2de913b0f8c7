/*
 * Turns the drive settings text into a DriveLocations and back, and works out which directory, if
 * any, stands behind a data path. Reading runs from the guarded file read through the parser, and
 * a failure at either step leaves the caller's DriveLocations untouched, which the loaders rely on
 * to come back with no drives. Resolving asks first whether the drive counts as removable, then
 * whether a medium is mounted. Nothing is cached, so a stick plugged in or pulled out shows at the
 * next call.
 */
#include "platform/drives.h"

#include <sys/stat.h>

#include <system_error>

#include "platform/diskstore.h"

namespace pw {

namespace fs = std::filesystem;

namespace {

bool HoldsControlCharacter(std::string_view text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there, pass
  // as below 0x20, and have accented directory names refused.
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

std::string DriveSettingsBytes(const DriveLocations& d) {
  std::string bytes = "# Directories behind the drives a: and b:\n";
  bytes += "a=" + d.a + "\n";
  bytes += "b=" + d.b + "\n";
  // An unset mark writes no line, so it is still unset when read back and the directory goes on
  // deciding.
  if (d.aRemovable) bytes += std::string("a.removable=") + (*d.aRemovable ? "yes" : "no") + "\n";
  if (d.bRemovable) bytes += std::string("b.removable=") + (*d.bRemovable ? "yes" : "no") + "\n";
  return bytes;
}

bool ParseDriveSettings(std::string_view bytes, DriveLocations& out, int& errorLine, std::string& error) {
  DriveLocations d;
  int number = 0;
  auto fail = [&](const std::string& what) {
    errorLine = number;
    error = what;
    return false;
  };
  for (std::size_t pos = 0; pos < bytes.size();) {
    ++number;
    const std::size_t nl = bytes.find('\n', pos);
    std::string_view line = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    // Must come before the control character check, which would refuse the CR of a CR LF ending.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (HoldsControlCharacter(line)) return fail("the line \"" + QuotedPiece(line) + "\" holds a control character");
    // Tested before the plain settings, whose check for '=' as the second character would refuse
    // these lines. Both prefixes are 12 characters long, hence the substr(12).
    if (line.rfind("a.removable=", 0) == 0 || line.rfind("b.removable=", 0) == 0) {
      const std::string_view v = line.substr(12);
      if (v != "yes" && v != "no")
        return fail("the line \"" + QuotedPiece(line) + "\" marks a drive neither yes nor no");
      (line[0] == 'a' ? d.aRemovable : d.bRemovable) = v == "yes";
      continue;
    }
    if (line.size() < 2 || line[1] != '=' || (line[0] != 'a' && line[0] != 'b'))
      return fail("the line \"" + QuotedPiece(line) + "\" sets neither a: nor b:");
    (line[0] == 'a' ? d.a : d.b) = std::string(line.substr(2));
  }
  out = std::move(d);
  return true;
}

ReadResult ReadDriveSettings(const fs::path& file, DriveLocations& out) {
  std::string bytes;
  ReadResult r = GuardedReadResult(ReadRegularFile(file, bytes, kMaxDriveSettingsBytes), file.string(),
                                   kMaxDriveSettingsBytes, "drive settings file");
  if (!r.ok()) return r;
  int line = 0;
  std::string error;
  if (!ParseDriveSettings(bytes, out, line, error)) return {ReadStatus::Damaged, r.file, line, error};
  return r;
}

DriveLocations DriveLocations::Load(const fs::path& file) {
  DriveLocations d;
  ReadDriveSettings(file, d);
  return d;
}

DriveLocations LoadDriveSettings(const fs::path& file, Prompter& prompter) {
  DriveLocations d;
  const ReadResult r = ReadDriveSettings(file, d);
  // A missing file is passed over without a prompt, and d is then still empty.
  if (r.ok() || r.status == ReadStatus::NotFound) return d;
  prompter.Ask(r.Message() +
                   "\n\nThe drives a: and b: are not ready until the file is mended, or a drive's folder is set "
                   "again (File > Save As..., Folder...).",
               Buttons::Ok, Icon::Exclamation);
  return {};
}

bool DriveLocations::Save(const fs::path& file) const {
  // The reader would call such a file damaged at the next start.
  if (HoldsControlCharacter(a) || HoldsControlCharacter(b)) return false;
  std::error_code ec;
  // ec is left unchecked: a bare file name has an empty parent path and needs no folder, and if a
  // needed folder could not be made, the write below fails.
  fs::create_directories(file.parent_path(), ec);
  return WriteFileWhole(file, DriveSettingsBytes(*this)).ok();
}

namespace {

const char* const kMediaFolders[] = {"/media", "/run/media", "/mnt"};

bool SameFileSystem(const fs::path& x, const fs::path& y) {
  struct stat sx {}, sy {};
  // A failed stat counts as a different file system, which MediumMounted reports as mounted;
  // ResolveDataPath therefore checks first that the directory exists.
  if (::stat(x.c_str(), &sx) != 0 || ::stat(y.c_str(), &sy) != 0) return false;
  return sx.st_dev == sy.st_dev;
}

// The media folder dir lies strictly under, or empty.
fs::path MediaFolderOf(const fs::path& dir) {
  const fs::path d = dir.lexically_normal();
  for (const char* folder : kMediaFolders) {
    // Compares whole path components without touching the disk: against /media, "/media/me/STICK"
    // gives "me/STICK" and matches, "/media" gives "." and "/mediaX" gives "../mediaX", which do
    // not. A relative dir gives an empty path.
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
  // An explicit mark wins in both directions, so "no" makes even a directory under /mnt a plain
  // one.
  if (mark) return *mark;
  return UnderRemovableMediaFolder(isA ? drives.a : drives.b);
}

bool MediumMounted(const fs::path& dir) {
  std::error_code ec;
  // Links are resolved so that the comparison uses the real place: a link to /media/me/STICK is
  // held against /media, not against the folder the link lies in.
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
  // MediumMounted is asked just for removable drives, since an ordinary directory shares its
  // parent's file system and would look like an empty mount point. r.dir stays empty unless the
  // state is Ready.
  if (dir.empty() || !fs::is_directory(dir, ec) || (DriveIsRemovable(drives, dataPath) && !MediumMounted(dir))) {
    r.state = LocationState::NotReady;
    return r;
  }
  r.state = LocationState::Ready;
  r.dir = dir;
  return r;
}

}  // namespace pw
