/*
 * Reads data files from the folders that data paths resolve to, and replaces them by renaming a
 * hidden temporary over them instead of writing into them. WriteTemp makes the temporary and gives
 * a tempId, Commit or Place flushes and renames it, and Discard drops it; KeepOld gives a tempId
 * for the present contents. While FlushMayWait() holds, the open descriptors wait in m_unflushed
 * until FlushTemp, Discard or the destructor closes them. A backup is a folder of kept files,
 * filled under a hidden name and renamed once it is whole.
 */
#include "platform/diskstore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "core/backups.h"

namespace pw {

namespace fs = std::filesystem;

namespace {

// DiskFull covers a refusal to write of several kinds, a read-only disk and missing permission
// included, so a read refused with EACCES comes back as DiskFull too.
FileResult FromErrno(int err, const std::string& what) {
  FileResult r;
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
    case EFBIG:
      r.status = FileStatus::DiskFull;
      break;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
      r.status = FileStatus::NotReady;
      break;
    case ENOENT:
      r.status = FileStatus::NotFound;
      break;
    default:
      r.status = FileStatus::Failed;
      break;
  }
  r.detail = what + ": " + std::strerror(err);
  return r;
}

// Keeps a name inside its folder: a slash or ".." would lead out of it, and a zero byte would cut
// the path short in the system calls.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// A write may take fewer bytes than it was given, so the rest is offered again: of 10 bytes with 6
// taken, the next call starts at byte 6 with 4. On false, errno still holds the cause for the
// caller.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes a folder, so that a rename or a new name in it is on the disk.
FileResult SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno, dir.string());
  const bool synced = DiskFlushCalls().fsync(fd) == 0;
  // Saved before the close below, which runs in either case and may change errno. The flush's
  // error wins over the close's.
  const int err = errno;
  if (DiskFlushCalls().close(fd) != 0 || !synced) return FromErrno(synced ? errno : err, dir.string());
  return {};
}

// Writes bytes to a new temporary ".<name>.XXXXXX" beside path, not yet
// flushed; gives its path and its open descriptor for FlushWritten.
FileResult WriteUnflushedBeside(const fs::path& path, const std::string& bytes, std::string& temp, int& fd) {
  // In the same folder as the target, so that the later rename stays within one file system.
  // mkstemp replaces the six X in place, so pattern then holds the real name.
  std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  fd = ::mkstemp(pattern.data());
  if (fd < 0) return FromErrno(errno, path.string());
  // Readable by the user like any file the user creates.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (!WriteAll(fd, bytes)) {
    // Closing and unlinking may change errno, so the cause of the failed write is taken first.
    const int err = errno;
    DiskFlushCalls().close(fd);
    ::unlink(pattern.c_str());
    // The descriptor is closed already; the caller must not get its old number.
    fd = -1;
    return FromErrno(err, path.string());
  }
  temp = pattern;
  return {};
}

// Flushes a temporary of path to the disk and closes it; a temporary that
// cannot be flushed is removed.
FileResult FlushWritten(int fd, const std::string& temp, const fs::path& path) {
  // The descriptor is closed on each way out of here, so the caller must not use or close it
  // afterwards.
  if (DiskFlushCalls().fsync(fd) != 0) {
    const int err = errno;
    DiskFlushCalls().close(fd);
    ::unlink(temp.c_str());
    return FromErrno(err, path.string());
  }
  // A file system may report a failed write only at the close, so this counts as a failed flush.
  if (DiskFlushCalls().close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return FromErrno(err, path.string());
  }
  // Its name goes on the disk with the folder's next flush: before a journal
  // names it (CommitTogether) or with the rename that puts it in place.
  return {};
}

// Writes bytes to a new temporary ".<name>.XXXXXX" beside path, flushed to
// the disk, and gives its path.
FileResult WriteTempBeside(const fs::path& path, const std::string& bytes, std::string& temp) {
  int fd = -1;
  FileResult r = WriteUnflushedBeside(path, bytes, temp, fd);
  if (r.ok()) r = FlushWritten(fd, temp, path);
  // After a failure the temporary is gone, so its path is not handed out.
  if (!r.ok()) temp.clear();
  return r;
}

// The parts of a tempId: dataPath, temporary, target.
struct TempParts {
  std::string dataPath;
  fs::path temp;
  fs::path target;
};

// Cuts at the first two newlines; the rest is the target. An id with fewer than two newlines, the
// empty one included, gives three empty parts, which callers notice by the empty temp.
TempParts SplitTempId(const std::string& tempId) {
  const std::size_t a = tempId.find('\n');
  const std::size_t b = a == std::string::npos ? std::string::npos : tempId.find('\n', a + 1);
  if (b == std::string::npos) return {};
  return {tempId.substr(0, a), tempId.substr(a + 1, b - a - 1), tempId.substr(b + 1)};
}

std::string JoinTempId(const std::string& dataPath, const fs::path& temp, const fs::path& target) {
  return dataPath + "\n" + temp.string() + "\n" + target.string();
}

}  // namespace

// The flush calls go through this one table for the whole process. It is returned by reference, so
// a replaced entry takes effect for each later flush.
FlushCalls& DiskFlushCalls() {
  static FlushCalls calls{::fsync, ::close};
  return calls;
}

LinkCalls& DiskLinkCalls() {
  static LinkCalls calls{::link};
  return calls;
}

DiskFileStore::DiskFileStore(DriveLocations drives, fs::path workingDir)
    : m_drives(std::move(drives)), m_workingDir(std::move(workingDir)) {}

// Sets path only on success, and does not ask whether the file exists. The results here are
// returned as they are, without going through Failure, since the drive has just been resolved.
FileResult DiskFileStore::Locate(const std::string& dataPath, const std::string& name, fs::path& path) const {
  if (!PlainName(name)) return {FileStatus::Failed, "\"" + name + "\" is not a file name"};
  const ResolvedLocation loc = ResolveDataPath(m_drives, dataPath, m_workingDir);
  if (loc.state == LocationState::Invalid) return {FileStatus::Failed, "\"" + dataPath + "\" is not a drive"};
  if (loc.state == LocationState::NotReady) return {FileStatus::NotReady, dataPath + " is not ready"};
  path = loc.dir / name;
  return {};
}

// Looks at the drive again after a failure: a stick pulled out during a write gives some general
// error, which becomes NotReady when the drive no longer resolves. The first error stays in the
// detail text.
FileResult DiskFileStore::Failure(const std::string& dataPath, FileResult r) const {
  if (!r.ok() && r.status != FileStatus::NotReady &&
      ResolveDataPath(m_drives, dataPath, m_workingDir).state == LocationState::NotReady)
    return {FileStatus::NotReady, dataPath + " is not ready (" + r.detail + ")"};
  return r;
}

bool DiskFileStore::Ready(const std::string& dataPath) {
  return ResolveDataPath(m_drives, dataPath, m_workingDir).state == LocationState::Ready;
}

std::string DiskFileStore::FolderPath(const std::string& dataPath) {
  const ResolvedLocation loc = ResolveDataPath(m_drives, dataPath, m_workingDir);
  return loc.state == LocationState::Ready ? loc.dir.string() : std::string();
}

std::string DiskFileStore::TempName(const std::string& tempId) { return SplitTempId(tempId).temp.filename().string(); }

// Builds the id from names alone, without looking for the temporary on the disk. Such an id has no
// entry in m_unflushed unless WriteTemp made the same one in this run, so FlushTemp does nothing
// for it.
std::string DiskFileStore::TempIdOf(const std::string& dataPath, const std::string& name,
                                    const std::string& tempName) {
  fs::path path;
  if (!PlainName(tempName) || !Locate(dataPath, name, path).ok()) return {};
  return JoinTempId(dataPath, path.parent_path() / tempName, path);
}

FileResult DiskFileStore::Read(const std::string& dataPath, const std::string& name, std::string& bytes) {
  return ReadAtMost(dataPath, name, bytes, std::numeric_limits<std::size_t>::max() - 1);
}

FileResult DiskFileStore::ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                                     std::size_t maxBytes) {
  bytes.clear();
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  return ReadRegularFile(path, bytes, maxBytes);
}

// The size limit is applied twice: to the size fstat reports, before room is made for the bytes,
// and again while reading, for a file that grows meanwhile. On failure bytes is left empty.
FileResult ReadRegularFile(const fs::path& path, std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  // Without O_NONBLOCK, opening a FIFO waits for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FromErrno(errno, path.string());
  // Asked of the open descriptor and not of the path, so that the file checked is the file read,
  // even if the name is given to another one in between.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return FromErrno(err, path.string());
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {FileStatus::NotAFile, path.string() + " is not a regular file"};
  }
  const std::string tooLarge = path.string() + " is larger than any data file (" + std::to_string(maxBytes) + " bytes)";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return {FileStatus::NotAFile, tooLarge};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Read straight into the bytes, sized as fstat says; once they are full, a
  // read of one byte more tells whether the file grew while being read (it
  // then gets room for more, up to maxBytes), or ends where fstat said.
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    // An empty file is full from the start and goes straight to the probe. With 100 bytes reported
    // and read, the probe asks for byte 101: nothing there ends the loop, a byte there means the
    // file grew.
    const bool full = got == bytes.size();
    char past = 0;
    const ssize_t n = full ? ::read(fd, &past, 1) : ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      bytes.clear();
      return FromErrno(err, path.string());
    }
    if (n == 0) break;
    if (full) {
      if (got == maxBytes) {  // it grew past what it may hold while being read
        ::close(fd);
        bytes.clear();
        return {FileStatus::NotAFile, tooLarge};
      }
      constexpr std::size_t kGrowth = 65536;
      // got is below maxBytes here, so there is room for at least the probed byte. From 100 bytes,
      // under a large enough limit, the size becomes 65636; above 65536 it doubles at each step.
      bytes.resize(got + std::min(maxBytes - got, std::max(got, kGrowth)));
      bytes[got] = past;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);  // it shrank while being read, or had room to grow
  return {};
}

// False also stands for a bad name, a drive not ready or a failed look, so it does not prove that
// the file is gone. A link to a plain file counts as one.
bool DiskFileStore::Exists(const std::string& dataPath, const std::string& name) {
  fs::path path;
  if (!Locate(dataPath, name, path).ok()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The target is not touched. tempId is set only on success.
FileResult DiskFileStore::WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                                    std::string& tempId) {
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  std::string temp;
  int fd = -1;
  r = WriteUnflushedBeside(path, bytes, temp, fd);
  // FlushWritten closes the descriptor, so only one that waits may go into m_unflushed below.
  // FlushMayWait() must therefore answer the same both times within this call.
  if (r.ok() && !FlushMayWait()) r = FlushWritten(fd, temp, path);
  if (!r.ok()) return Failure(dataPath, r);
  tempId = JoinTempId(dataPath, temp, path);
  if (FlushMayWait()) {
    // The disk starts on it now, while the other files of the set are written.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // The call above only starts the writing and waits for nothing, so the fsync in FlushTemp is
    // still needed, and the descriptor stays open for it.
    m_unflushed[tempId] = fd;
  }
  return {};
}

FileResult DiskFileStore::FlushTemp(const std::string& tempId) {
  const auto it = m_unflushed.find(tempId);
  // Not waiting means flushed already by WriteTemp or an earlier call, or never written by it, as
  // with a file linked by KeepOld.
  if (it == m_unflushed.end()) return {};
  const int fd = it->second;
  // Taken out before the flush, because FlushWritten closes the descriptor even when it fails; an
  // entry left behind would be closed a second time by Discard or the destructor.
  m_unflushed.erase(it);
  const TempParts t = SplitTempId(tempId);
  return Failure(t.dataPath, FlushWritten(fd, t.temp.string(), t.target));
}

DiskFileStore::~DiskFileStore() {
  // A temporary never flushed stays for the next start to remove, as after
  // a crash.
  for (const auto& [tempId, fd] : m_unflushed) ::close(fd);
}

// The order matters: the bytes are flushed before the rename, or a crash could leave the target's
// name on an incomplete file, and the folder is flushed last so that the rename itself lasts. An
// error from that last step comes when the new file is already in place.
FileResult DiskFileStore::Commit(const std::string& tempId) {
  const TempParts t = SplitTempId(tempId);
  if (t.temp.empty()) return {FileStatus::Failed, "no temporary"};
  if (FileResult r = FlushTemp(tempId); !r.ok()) return r;
  if (::rename(t.temp.c_str(), t.target.c_str()) != 0) return Failure(t.dataPath, FromErrno(errno, t.target.string()));
  return Failure(t.dataPath, SyncDirectory(t.target.parent_path()));
}

// Commit without the folder flush, so several files can be placed and then share one FlushFolder.
// Until that flush a crash may undo the renames.
FileResult DiskFileStore::Place(const std::string& tempId) {
  const TempParts t = SplitTempId(tempId);
  if (t.temp.empty()) return {FileStatus::Failed, "no temporary"};
  if (FileResult r = FlushTemp(tempId); !r.ok()) return r;
  if (::rename(t.temp.c_str(), t.target.c_str()) != 0) return Failure(t.dataPath, FromErrno(errno, t.target.string()));
  return {};
}

FileResult DiskFileStore::FlushFolder(const std::string& dataPath) {
  const ResolvedLocation loc = ResolveDataPath(m_drives, dataPath, m_workingDir);
  if (loc.state == LocationState::Invalid) return {FileStatus::Failed, "\"" + dataPath + "\" is not a drive"};
  if (loc.state == LocationState::NotReady) return {FileStatus::NotReady, dataPath + " is not ready"};
  return Failure(dataPath, SyncDirectory(loc.dir));
}

// Keeps the old contents by a second hard link, with no bytes copied. That holds because a
// replacement is renamed over the name and never written into the file: the name moves on to the
// new file, and the link still leads to the old one. The tempId has WriteTemp's form, so Commit
// can put the old file back over a new one. The link's name is not flushed here.
FileResult DiskFileStore::KeepOld(const std::string& dataPath, const std::string& name, std::string& tempId) {
  tempId.clear();
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  struct stat st {};
  // lstat sees a symbolic link itself; a hard link made to that would keep the pointer and not the
  // contents.
  if (::lstat(path.c_str(), &st) != 0) return Failure(dataPath, FromErrno(errno, path.string()));
  // Anything but a plain file (a link to one) is kept the way it is read.
  if (!S_ISREG(st.st_mode)) return FileStore::KeepOld(dataPath, name, tempId);
  static std::mt19937 names{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, ' ');
    // sizeof counts the closing zero byte as well, so 63 - 1 leaves the 62 letters and digits.
    for (char& c : suffix) c = kLetters[names() % (sizeof kLetters - 1)];
    const fs::path kept = path.parent_path() / ("." + name + "." + suffix);
    if (DiskLinkCalls().link(path.c_str(), kept.c_str()) == 0) {
      tempId = JoinTempId(dataPath, kept, path);
      return {};
    }
    const int err = errno;
    // The name is taken, so another suffix is tried; link never replaces an existing file. After
    // 100 taken names the copy below serves instead.
    if (err == EEXIST) continue;
    // A file system without hard links (a vfat or exFAT stick) keeps a
    // flushed copy instead.
    if (err == EPERM || err == EXDEV || err == ENOTSUP || err == EMLINK) break;
    return Failure(dataPath, FromErrno(err, path.string()));
  }
  return FileStore::KeepOld(dataPath, name, tempId);
}

// Harmless after a Commit, when no file has the temporary's name any more, and for an empty id. A
// failed unlink is not reported.
void DiskFileStore::Discard(const std::string& tempId) {
  if (const auto it = m_unflushed.find(tempId); it != m_unflushed.end()) {
    ::close(it->second);
    m_unflushed.erase(it);
  }
  const TempParts t = SplitTempId(tempId);
  if (!t.temp.empty()) ::unlink(t.temp.c_str());
}

// The folder flush makes the removal last through a crash. If only that flush fails, an error
// comes back although the name is already gone.
FileResult DiskFileStore::Remove(const std::string& dataPath, const std::string& name) {
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  if (::unlink(path.c_str()) != 0) return Failure(dataPath, FromErrno(errno, path.string()));
  return Failure(dataPath, SyncDirectory(path.parent_path()));
}

bool DiskFileStore::TempExists(const std::string& tempId) {
  const TempParts t = SplitTempId(tempId);
  struct stat st {};
  return !t.temp.empty() && ::lstat(t.temp.c_str(), &st) == 0;
}

// Goes by the form of the names alone, so it also finds temporaries this run still uses, and the
// files KeepOld made. The order is the folder's own, not sorted.
std::vector<std::string> DiskFileStore::Temporaries(const std::string& dataPath) {
  std::vector<std::string> out;
  const ResolvedLocation loc = ResolveDataPath(m_drives, dataPath, m_workingDir);
  if (loc.state != LocationState::Ready) return out;
  std::error_code ec;
  for (fs::directory_iterator it(loc.dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // At least 13 characters: a dot, a target of five such as "x.dat", and a dot with six suffix
    // characters. In ".x.dat.Ab12Cd" the second dot sought is at 13 - 7 = 6, and the target is the
    // 13 - 8 = 5 characters from position 1.
    if (n.size() < 1 + 5 + 7 || n[0] != '.' || n[n.size() - 7] != '.') continue;
    const std::string target = n.substr(1, n.size() - 8);
    const std::string suffix = n.substr(n.size() - 6);
    if (!std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) continue;
    std::string ext = target.size() >= 4 ? target.substr(target.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // Other programs name hidden files in this way too; the ending of the target, in either case,
    // narrows the list to this program's kinds.
    if (ext != ".dat" && ext != ".opt" && ext != ".jnl") continue;
    if (!it->is_regular_file(ec)) continue;
    out.push_back(JoinTempId(dataPath, loc.dir / n, loc.dir / target));
  }
  return out;
}

bool DiskFileStore::KeepsBackups(const std::string& dataPath) { return m_keepBackups && Ready(dataPath); }

// An empty folder gives the folder that holds all backups. Nothing is created or looked for here.
FileResult DiskFileStore::BackupDir(const std::string& dataPath, const std::string& folder, fs::path& dir) const {
  fs::path anyFile;
  // Any plain name would do: only the folder Locate finds for it is used.
  FileResult r = Locate(dataPath, "x", anyFile);
  if (!r.ok()) return r;
  dir = anyFile.parent_path() / kBackupFolderName;
  if (folder.empty()) return {};
  // A leading dot marks a backup being built or removed, so such a folder cannot be reached as a
  // finished one.
  if (!PlainName(folder) || folder[0] == '.') return {FileStatus::Failed, "\"" + folder + "\" is not a backup"};
  dir /= folder;
  return {};
}

namespace {

// Removes a folder of plain files (a backup, or one cut off while it was
// being kept); anything else in it stays, and so does the folder then.
FileResult RemoveFolderOfFiles(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->symlink_status(ec).type() == fs::file_type::regular) ::unlink(it->path().c_str());
  // Errors of the listing and the unlinks are not looked at, since rmdir refuses a folder that
  // still holds something and so reports for them.
  if (::rmdir(dir.c_str()) != 0) return FromErrno(errno, dir.string());
  return {};
}

}  // namespace

// The kept files are moved in, not copied, so their tempIds lead nowhere afterwards. A backup F is
// filled as ".F.XXXXXX" beside its final place, and gets its name only when it holds all its
// files; one cut off earlier stays hidden from BackupFolders.
FileResult DiskFileStore::KeepBackup(const std::string& dataPath, const std::string& folder,
                                     const std::vector<std::pair<std::string, std::string>>& kept) {
  fs::path backups, target;
  FileResult r = BackupDir(dataPath, "", backups);
  if (r.ok()) r = BackupDir(dataPath, folder, target);
  if (!r.ok()) return r;
  // EEXIST is the usual case after the first backup.
  if (::mkdir(backups.c_str(), 0777) != 0 && errno != EEXIST) return Failure(dataPath, FromErrno(errno, backups.string()));
  std::string staging = (backups / ("." + folder + ".XXXXXX")).string();
  if (!::mkdtemp(staging.data())) return Failure(dataPath, FromErrno(errno, backups.string()));
  // The folder is readable like the files it holds.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(staging.c_str(), 0777 & ~mask);
  auto giveUp = [&](FileResult failed) {
    // Files already moved in are deleted with the staging folder; those not yet moved keep their
    // temporaries, which remain the caller's to discard.
    RemoveFolderOfFiles(staging);
    return Failure(dataPath, std::move(failed));
  };
  for (const auto& [name, tempId] : kept) {
    const TempParts t = SplitTempId(tempId);
    if (!PlainName(name) || t.temp.empty()) return giveUp({FileStatus::Failed, "\"" + name + "\" is not a kept file"});
    const fs::path to = fs::path(staging) / name;
    if (::rename(t.temp.c_str(), to.c_str()) != 0) return giveUp(FromErrno(errno, to.string()));
  }
  // Puts the names of the files on the disk before the folder gets its final name. The files' own
  // bytes are not flushed here.
  if (FileResult flushed = SyncDirectory(staging); !flushed.ok()) return giveUp(flushed);
  // Fails when a backup of this name already holds files, so a finished backup is not overwritten.
  // This rename is not flushed here.
  if (::rename(staging.c_str(), target.c_str()) != 0) return giveUp(FromErrno(errno, target.string()));
  return {};
}

std::vector<std::string> DiskFileStore::BackupFolders(const std::string& dataPath) {
  std::vector<std::string> out;
  fs::path backups;
  // Without a backup folder the iterator below fails to open and the list stays empty.
  if (!BackupDir(dataPath, "", backups).ok()) return out;
  std::error_code ec;
  for (fs::directory_iterator it(backups, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    // symlink_status does not follow links, so a link to a folder is not taken for a backup.
    if (n[0] != '.' && it->symlink_status(ec).type() == fs::file_type::directory) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> DiskFileStore::BackupFiles(const std::string& dataPath, const std::string& folder) {
  std::vector<std::string> out;
  fs::path dir;
  if (!BackupDir(dataPath, folder, dir).ok()) return out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (IsDataFileName(n) && it->symlink_status(ec).type() == fs::file_type::regular) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

FileResult DiskFileStore::ReadBackup(const std::string& dataPath, const std::string& folder, const std::string& name,
                                     std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  fs::path dir;
  FileResult r = BackupDir(dataPath, folder, dir);
  if (!r.ok()) return r;
  // BackupDir has checked only the folder, so the file name needs its own check to stay within the
  // backup.
  if (!PlainName(name)) return {FileStatus::Failed, "\"" + name + "\" is not a file name"};
  return ReadRegularFile(dir / name, bytes, maxBytes);
}

FileResult DiskFileStore::RemoveBackup(const std::string& dataPath, const std::string& folder) {
  fs::path dir;
  FileResult r = BackupDir(dataPath, folder, dir);
  // An empty name would mean the folder of all backups, which must not be moved away.
  if (!r.ok() || folder.empty()) return r.ok() ? FileResult{FileStatus::Failed, "no backup named"} : r;
  // First out of the list, whole, under the hidden name of a backup not
  // finished: one cut off while its files go is never a backup of some of
  // them, and the next start removes the rest.
  const fs::path going = dir.parent_path() / ("." + folder + ".remove");
  if (::rename(dir.c_str(), going.c_str()) != 0) {
    // These two errors mean that files of an earlier removal of the same backup are still under
    // the hidden name. They are cleared and the rename is tried once more.
    if (errno != EEXIST && errno != ENOTEMPTY) return Failure(dataPath, FromErrno(errno, dir.string()));
    RemoveFolderOfFiles(going);
    if (::rename(dir.c_str(), going.c_str()) != 0) return Failure(dataPath, FromErrno(errno, dir.string()));
  }
  return Failure(dataPath, RemoveFolderOfFiles(going));
}

// The six letters of "remove" fit the place of the random suffix, so this finds both the folders
// KeepBackup left unfinished and those RemoveBackup did not finish deleting.
void DiskFileStore::RemoveUnfinishedBackups(const std::string& dataPath) {
  fs::path backups;
  if (!BackupDir(dataPath, "", backups).ok()) return;
  std::error_code ec;
  // Collected first and removed after the loop, because whether a listing still shows entries
  // deleted during it is not defined.
  std::vector<fs::path> unfinished;
  for (fs::directory_iterator it(backups, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    SaveTime t;
    // ".<backup folder>.XXXXXX", as KeepBackup makes them.
    if (n.size() > 8 && n[0] == '.' && n[n.size() - 7] == '.' && ParseBackupFolder(n.substr(1, n.size() - 8), t) &&
        it->symlink_status(ec).type() == fs::file_type::directory)
      unfinished.push_back(it->path());
  }
  for (const fs::path& dir : unfinished) RemoveFolderOfFiles(dir);
}

// Makes the change for a path outside the tempId scheme, flushing at once whatever FlushMayWait()
// says. Until the rename succeeds, path keeps its old contents; an error from the final folder
// flush comes with the new contents already in place.
FileResult WriteFileWhole(const fs::path& path, const std::string& bytes) {
  std::string temp;
  FileResult r = WriteTempBeside(path, bytes, temp);
  if (!r.ok()) return r;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return FromErrno(err, path.string());
  }
  return SyncDirectory(path.parent_path());
}

}  // namespace pw
