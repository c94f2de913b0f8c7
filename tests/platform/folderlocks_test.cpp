// The folder locks on disk: a folder is held by one program at a time, the
// same folder under two names is one lock, a lock ends with its process
// (however it ends) and is not handed to the programs it starts, and
// holding a folder writes nothing into it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/diskfolderlocks.h"
#include "support/testsupport.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteBytes;

// A program of its own that holds the folder `dir` (its working directory)
// until it is killed, or until it ends by itself when `exitAfterHold`.
class HoldingChild {
 public:
  explicit HoldingChild(const fs::path& dir, bool exitAfterHold = false) {
    int ready[2];
    if (::pipe(ready) != 0) std::abort();
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      DiskFileStore store({}, dir);
      DiskFolderLocks locks(store, dir);
      const char state = locks.Hold("") == LockState::Held ? 'h' : 'x';
      if (::write(ready[1], &state, 1) != 1 || exitAfterHold) std::_Exit(0);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    m_held = ::read(ready[0], &state, 1) == 1 && state == 'h';
    ::close(ready[0]);
  }
  ~HoldingChild() {
    if (m_pid > 0) Kill();
  }
  bool held() const { return m_held; }
  void Signal(int sig) { ::kill(m_pid, sig); }
  // Kills the child and waits until it is gone.
  void Kill() {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = 0;
  }
  void Wait() {
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = 0;
  }

 private:
  pid_t m_pid = 0;
  bool m_held = false;
};

std::map<std::string, std::string> Listing(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = test::ReadBytes(e.path());
  return files;
}

// The folders the locks are tried on: the test's own file system, and a
// tmpfs where the machine has one.
class FolderLocksOn : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "tmpfs") {
      std::error_code ec;
      if (!fs::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no tmpfs at /dev/shm";
      std::string pattern = "/dev/shm/pursewell-lock-XXXXXX";
      if (!::mkdtemp(pattern.data())) GTEST_SKIP() << "/dev/shm takes no folder";
      m_dir = pattern;
    } else {
      m_dir = m_temp.path() / "book";
      fs::create_directory(m_dir);
    }
  }
  void TearDown() override {
    std::error_code ec;
    if (std::string(GetParam()) == "tmpfs" && !m_dir.empty()) fs::remove_all(m_dir, ec);
  }
  TempDir m_temp;
  fs::path m_dir;
};

TEST_P(FolderLocksOn, AFolderIsHeldByOneProgramAndTakenOverWhenItsHolderDies) {
  DiskFileStore store({}, m_dir);
  HoldingChild first(m_dir);
  ASSERT_TRUE(first.held());
  DiskFolderLocks second(store, m_dir);
  EXPECT_EQ(second.Hold(""), LockState::InUse);
  EXPECT_FALSE(second.Holds(""));
  // A stopped program still runs: its folder stays its own.
  first.Signal(SIGSTOP);
  EXPECT_EQ(second.Hold(""), LockState::InUse);
  first.Kill();
  EXPECT_EQ(second.Hold(""), LockState::Held);
  EXPECT_TRUE(second.Holds(""));
  // Taken over, it is this program's now.
  HoldingChild third(m_dir);
  EXPECT_FALSE(third.held());
}

TEST_P(FolderLocksOn, AProgramThatEndedWithoutLettingGoLeavesNoLock) {
  HoldingChild ended(m_dir, true);
  ASSERT_TRUE(ended.held());
  ended.Wait();
  DiskFileStore store({}, m_dir);
  DiskFolderLocks next(store, m_dir);
  EXPECT_EQ(next.Hold(""), LockState::Held);
}

TEST_P(FolderLocksOn, HoldingAFolderWritesNothingIntoIt) {
  WriteBytes(m_dir / "0302.dat", "150,3,0,\"Acct\",\"Bank\",\"1\"\r\n");
  WriteBytes(m_dir / "pursew.opt", "\"\",\"A\",,\r\n");
  const auto before = Listing(m_dir);
  const auto mtime = fs::last_write_time(m_dir);
  {
    DiskFileStore store({}, m_dir);
    DiskFolderLocks locks(store, m_dir);
    ASSERT_EQ(locks.Hold(""), LockState::Held);
    EXPECT_EQ(Listing(m_dir), before);
  }
  EXPECT_EQ(Listing(m_dir), before);
  EXPECT_EQ(fs::last_write_time(m_dir), mtime);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, FolderLocksOn, ::testing::Values("disk", "tmpfs"));

TEST(DiskFolderLocks, TheSameFolderUnderTwoNamesIsOneLock) {
  TempDir work;
  fs::create_directory_symlink(work.path(), work / "link");
  // a: is the working directory itself, b: a link to it.
  DiskFileStore store({work.path().string(), (work / "link").string()}, work.path());
  DiskFolderLocks mine(store, work.path());
  EXPECT_EQ(mine.Hold(""), LockState::Held);
  EXPECT_EQ(mine.Hold("a:"), LockState::Held);
  EXPECT_EQ(mine.Hold("b:"), LockState::Held);
  DiskFolderLocks other(store, work.path());
  EXPECT_EQ(other.Hold("b:"), LockState::InUse);
  // Still held through the other names until the last lets go.
  mine.Release("");
  mine.Release("a:");
  EXPECT_EQ(other.Hold("a:"), LockState::InUse);
  mine.Release("b:");
  EXPECT_EQ(other.Hold("a:"), LockState::Held);
}

TEST(DiskFolderLocks, ADrivePointedElsewhereIsHeldWhereItPointsNow) {
  TempDir work, stick1, stick2;
  DiskFileStore store({stick1.path().string(), ""}, work.path());
  DiskFolderLocks mine(store, work.path());
  ASSERT_EQ(mine.Hold("a:"), LockState::Held);
  store.SetDrives({stick2.path().string(), ""});
  ASSERT_EQ(mine.Hold("a:"), LockState::Held);
  DiskFileStore otherStore({stick1.path().string(), stick2.path().string()}, work.path());
  DiskFolderLocks other(otherStore, work.path());
  EXPECT_EQ(other.Hold("a:"), LockState::Held);  // the old folder was let go
  EXPECT_EQ(other.Hold("b:"), LockState::InUse);
}

TEST(DiskFolderLocks, ADriveThatIsNotReadyHoldsNothing) {
  TempDir work, stick;
  DriveLocations drives{stick.path().string(), (work / "gone").string()};
  drives.aRemovable = true;  // nothing mounted on the stick's folder
  DiskFileStore store(drives, work.path());
  DiskFolderLocks locks(store, work.path());
  EXPECT_EQ(locks.Hold("a:"), LockState::Unlocked);
  EXPECT_EQ(locks.Hold("b:"), LockState::Unlocked);
  EXPECT_FALSE(locks.Holds("a:"));
  EXPECT_FALSE(locks.Holds("b:"));
}

TEST(DiskFolderLocks, AProgramItStartsDoesNotInheritTheLock) {
  TempDir work;
  DiskFileStore store({}, work.path());
  pid_t pid = 0;
  {
    DiskFolderLocks mine(store, work.path());
    ASSERT_EQ(mine.Hold(""), LockState::Held);
    // The pipe closes in the child when it has started the other program.
    int started[2];
    ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
    pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ::close(started[1]);
    char byte;
    ASSERT_EQ(::read(started[0], &byte, 1), 0);
    ::close(started[0]);
  }
  // The program ended its hold; the program it started runs on.
  DiskFolderLocks next(store, work.path());
  EXPECT_EQ(next.Hold(""), LockState::Held);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

TEST(DiskFolderLocks, NamesTheFolderAsTheUserKnowsIt) {
  TempDir work, stick;
  DiskFileStore store({stick.path().string(), ""}, work.path());
  DiskFolderLocks locks(store, work.path());
  EXPECT_EQ(locks.FolderName(""), work.path().string());
  EXPECT_EQ(locks.FolderName("a:"), "a: (" + stick.path().string() + ")");
  EXPECT_EQ(locks.FolderName("b:"), "b:");
}

}  // namespace
}  // namespace pw
