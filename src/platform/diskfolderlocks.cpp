#include "platform/diskfolderlocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

namespace fs = std::filesystem;

class HeldFolder {
 public:
  HeldFolder(int fd, dev_t dev, ino_t ino) : m_fd(fd), m_dev(dev), m_ino(ino) {}
  ~HeldFolder() { ::close(m_fd); }  // closing the last descriptor lets go of the lock
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  bool Is(dev_t dev, ino_t ino) const { return m_dev == dev && m_ino == ino; }

 private:
  int m_fd;
  dev_t m_dev;
  ino_t m_ino;
};

DiskFolderLocks::DiskFolderLocks(const DiskFileStore& store, fs::path workingDir)
    : m_store(store), m_workingDir(std::move(workingDir)) {}

DiskFolderLocks::~DiskFolderLocks() = default;

LockState DiskFolderLocks::Hold(const std::string& dataPath) {
  const ResolvedLocation where = ResolveDataPath(m_store.drives(), dataPath, m_workingDir);
  if (where.state != LocationState::Ready) {
    m_held.erase(dataPath);
    return LockState::Unlocked;
  }
  // Close-on-exec: a program this one starts (a printer filter) must not
  // inherit the lock and keep the folder after this program has ended.
  const int fd = ::open(where.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    m_held.erase(dataPath);
    return LockState::Unlocked;
  }
  // Already held, under this name or another: a second descriptor of the
  // same folder would be refused by the first one's lock.
  if (auto it = m_held.find(dataPath); it != m_held.end() && it->second->Is(st.st_dev, st.st_ino)) {
    ::close(fd);
    return LockState::Held;
  }
  for (const auto& [name, held] : m_held) {
    if (!held->Is(st.st_dev, st.st_ino)) continue;
    ::close(fd);
    m_held[dataPath] = held;
    return LockState::Held;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool inUse = errno == EWOULDBLOCK;
    ::close(fd);
    m_held.erase(dataPath);
    // Any other failure is a file system that keeps no locks: the folder
    // is worked in unlocked, as before there were locks.
    return inUse ? LockState::InUse : LockState::Unlocked;
  }
  m_held[dataPath] = std::make_shared<HeldFolder>(fd, st.st_dev, st.st_ino);
  return LockState::Held;
}

void DiskFolderLocks::Release(const std::string& dataPath) { m_held.erase(dataPath); }

bool DiskFolderLocks::Holds(const std::string& dataPath) const { return m_held.count(dataPath) != 0; }

std::string DiskFolderLocks::FolderName(const std::string& dataPath) const {
  if (dataPath.empty()) return m_workingDir.string();
  const ResolvedLocation where = ResolveDataPath(m_store.drives(), dataPath, m_workingDir);
  if (where.dir.empty()) return dataPath;
  return dataPath + " (" + where.dir.string() + ")";
}

}  // namespace pw
