#include "platform/diskstore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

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

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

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

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

DiskFileStore::DiskFileStore(DriveLocations drives, fs::path workingDir)
    : m_drives(std::move(drives)), m_workingDir(std::move(workingDir)) {}

FileResult DiskFileStore::Locate(const std::string& dataPath, const std::string& name, fs::path& path) const {
  if (!PlainName(name)) return {FileStatus::Failed, "\"" + name + "\" is not a file name"};
  const ResolvedLocation loc = ResolveDataPath(m_drives, dataPath, m_workingDir);
  if (loc.state == LocationState::Invalid) return {FileStatus::Failed, "\"" + dataPath + "\" is not a drive"};
  if (loc.state == LocationState::NotReady) return {FileStatus::NotReady, dataPath + " is not ready"};
  path = loc.dir / name;
  return {};
}

FileResult DiskFileStore::Read(const std::string& dataPath, const std::string& name, std::string& bytes) {
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno, path.string());
  bytes.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return FromErrno(err, path.string());
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

bool DiskFileStore::Exists(const std::string& dataPath, const std::string& name) {
  fs::path path;
  if (!Locate(dataPath, name, path).ok()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

FileResult DiskFileStore::WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                                    std::string& tempId) {
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  std::string pattern = (path.parent_path() / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return FromErrno(errno, path.string());
  // Readable by the user like any file the user creates.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    return FromErrno(err, path.string());
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(pattern.c_str());
    return FromErrno(err, path.string());
  }
  // The temporary's path and the target's, one per line.
  tempId = pattern + "\n" + path.string();
  return {};
}

FileResult DiskFileStore::Commit(const std::string& tempId) {
  const std::size_t nl = tempId.find('\n');
  const fs::path temp = tempId.substr(0, nl);
  const fs::path target = tempId.substr(nl + 1);
  if (::rename(temp.c_str(), target.c_str()) != 0) return FromErrno(errno, target.string());
  SyncDirectory(target.parent_path());
  return {};
}

void DiskFileStore::Discard(const std::string& tempId) {
  const std::size_t nl = tempId.find('\n');
  ::unlink(tempId.substr(0, nl).c_str());
}

FileResult DiskFileStore::Remove(const std::string& dataPath, const std::string& name) {
  fs::path path;
  FileResult r = Locate(dataPath, name, path);
  if (!r.ok()) return r;
  if (::unlink(path.c_str()) != 0) return FromErrno(errno, path.string());
  return {};
}

}  // namespace pw
