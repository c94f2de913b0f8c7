// Two copies of the program on one book. The first copy saves; it is
// stopped just before each of the save's file changes in turn, and a second
// copy is started while it stands there: the second copy says the book is
// open in another window and touches none of the first copy's files (its
// journal, its temporaries, the old files), and the first copy's save then
// ends whole and reported done. A copy killed at the same step leaves its
// folder to the next start, which takes it over and mends the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "core/datafiles.h"
#include "main/folderguard.h"
#include "main/openmonth.h"
#include "platform/diskfolderlocks.h"
#include "support/killrun.h"
#include "support/testsupport.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::GTestPrompter;
using test::TempDir;

constexpr int kRows = 20;
using Listing = std::map<std::string, std::string>;

Listing FilesOf(const fs::path& dir) {
  Listing files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = test::ReadBytes(e.path());
  return files;
}

// A disk store that stops its process (SIGSTOP) just before its stopAt-th
// change of a file (a temporary written, renamed or removed, a file
// removed), once armed; it counts the changes either way.
class PausingStore : public DiskFileStore {
 public:
  PausingStore(DriveLocations drives, fs::path workingDir, int stopAt)
      : DiskFileStore(std::move(drives), std::move(workingDir)), m_stopAt(stopAt) {}
  void Arm() { m_armed = true; }
  int changes() const { return m_changes; }

  FileResult WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                       std::string& tempId) override {
    Step();
    return DiskFileStore::WriteTemp(dataPath, name, bytes, tempId);
  }
  FileResult Commit(const std::string& tempId) override {
    Step();
    return DiskFileStore::Commit(tempId);
  }
  void Discard(const std::string& tempId) override {
    Step();
    DiskFileStore::Discard(tempId);
  }
  FileResult Remove(const std::string& dataPath, const std::string& name) override {
    Step();
    return DiskFileStore::Remove(dataPath, name);
  }

 private:
  void Step() {
    if (!m_armed) return;
    if (++m_changes == m_stopAt) ::raise(SIGSTOP);
  }
  int m_stopAt;
  bool m_armed = false;
  int m_changes = 0;
};

// Where the book lies: in the working directory, or on a: with the options
// file in the working directory.
struct Place {
  const char* name;
  std::string dataPath;
};

void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }

class TwoCopies : public ::testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    m_work = m_root.path() / "work";
    m_stick = m_root.path() / "stick";
    fs::create_directory(m_work);
    fs::create_directory(m_stick);
  }
  DriveLocations Drives() const { return {m_stick.string(), ""}; }
  Book Version(int v) const {
    Book b = test::KillRunBook(v, kRows);
    b.dataPath = GetParam().dataPath;
    return b;
  }
  // The book of version 0 on disk, saved by a copy that has ended.
  void SaveVersion0() {
    DiskFileStore store(Drives(), m_work);
    GTestPrompter quiet;
    Book b = Version(0);
    ASSERT_TRUE(SaveAll(b, store, quiet));
  }
  Listing Files() const {
    Listing all;
    for (const auto& [name, bytes] : FilesOf(m_work)) all["work/" + name] = bytes;
    for (const auto& [name, bytes] : FilesOf(m_stick)) all["stick/" + name] = bytes;
    return all;
  }
  Listing Expected(int v) const {
    const Book b = Version(v);
    const std::string dir = GetParam().dataPath.empty() ? "work/" : "stick/";
    return {{dir + "0302.dat", MonthFileBytes(b).bytes()},
            {dir + "PW02.dat", YearFileBytes(b).bytes()},
            {dir + "recurpmt.dat", RecurringFileBytes(b).bytes()},
            {"work/pursew.opt", OptionsFileBytes(b).bytes()}};
  }
  // How many file changes the first copy's save makes over version 0.
  int ChangesOfASave() {
    TwoCopies::SaveVersion0();
    PausingStore store(Drives(), m_work, 0);
    store.Arm();
    GTestPrompter quiet;
    Book b = Version(1);
    EXPECT_TRUE(SaveAll(b, store, quiet));
    return store.changes();
  }

  // The first copy: starts as the program does in the working directory,
  // holds the book's drive as opening a month there does, and saves version
  // 1, stopping before its stopAt-th file change. Exits 0 when the save
  // was reported done.
  pid_t StartFirstCopy(int stopAt) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    PausingStore store(Drives(), m_work, stopAt);
    DiskFolderLocks locks(store, m_work);
    ScriptedPrompter nothingAsked([](const std::string&) { std::_Exit(4); });
    if (!StartInWorkingFolder(&locks, store, nothingAsked)) std::_Exit(5);
    Book b = Version(1);
    if (!HoldDataFolder(&locks, nothingAsked, b.dataPath)) std::_Exit(6);
    store.Arm();
    std::_Exit(SaveAll(b, store, nothingAsked) ? 0 : 1);
  }

  // The second copy, as a user starts it: in the same working directory
  // when the book lies there, or when `sameWorkingDir`; for a book on a:
  // (the stick) otherwise in a working directory of its own; for a book on
  // a: it then opens March from a:. True when it started.
  bool StartSecondCopy(Prompter& prompter, OpenOutcome* opened, bool sameWorkingDir = false) {
    const bool onDrive = !GetParam().dataPath.empty();
    const fs::path work = onDrive && !sameWorkingDir ? m_root.path() / "other" : m_work;
    fs::create_directories(work);
    DiskFileStore store(Drives(), work);
    DiskFolderLocks locks(store, work);
    if (!StartInWorkingFolder(&locks, store, prompter)) return false;
    if (onDrive) {
      Book book;
      FixedClock clock({3, 2002});
      OpenMonthRequest request;
      request.typed = "302";
      request.dataPath = "a:";
      request.locks = &locks;
      const OpenMonthResult r = OpenMonth(book, store, prompter, clock, request);
      if (opened) *opened = r.outcome;
    }
    return true;
  }

  std::string SecondCopysMessage() const {
    if (GetParam().dataPath.empty()) return StartRefusedMessage();
    return "The book in a: (" + m_stick.string() +
           ") is open in another window of Pursewell.\n\nGo on working in that window, or choose another drive.";
  }

  std::string StartRefusedMessage() const {
    return "The book in " + m_work.string() +
           " is open in another window of Pursewell.\n\nGo on working in that window. This copy of the program "
           "ends now, without changing a file.";
  }

  TempDir m_root;
  fs::path m_work;
  fs::path m_stick;
};

TEST_P(TwoCopies, ASecondCopyStartedAtEachStepOfASaveLeavesItsFilesAlone) {
  const int changes = ChangesOfASave();
  ASSERT_GT(changes, 8);
  for (int step = 1; step <= changes; ++step) {
    SCOPED_TRACE("stopped before file change " + std::to_string(step) + " of " + std::to_string(changes));
    SaveVersion0();
    const pid_t first = StartFirstCopy(step);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    const Listing during = Files();

    GTestPrompter prompter;
    prompter.ExpectMessage(SecondCopysMessage(), Answer::Ok, Buttons::Ok, Icon::Exclamation);
    OpenOutcome opened = OpenOutcome::MainWindow;
    const bool started = StartSecondCopy(prompter, &opened);
    if (GetParam().dataPath.empty()) {
      EXPECT_FALSE(started);
    } else {
      EXPECT_EQ(opened, OpenOutcome::Stay);
    }
    EXPECT_EQ(Files(), during) << "the second copy changed the first copy's files";
    if (!GetParam().dataPath.empty()) {
      // Started in the first copy's working directory, it does not start.
      GTestPrompter again;
      again.ExpectMessage(StartRefusedMessage(), Answer::Ok, Buttons::Ok, Icon::Exclamation);
      EXPECT_FALSE(StartSecondCopy(again, nullptr, true));
      EXPECT_EQ(Files(), during) << "the second copy changed the first copy's files";
    }

    ::kill(first, SIGCONT);
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first copy's save was not reported done";
    EXPECT_EQ(Files(), Expected(1));
  }
}

// The start after a copy was killed says at most once that it finished or
// took back the save that was cut off, and asks nothing else.
class RecoveryNoticeOnly : public Prompter {
 public:
  Answer Message(const MessageSpec& spec) override {
    EXPECT_EQ(spec.text.rfind("A save that was cut off has been ", 0), 0u) << spec.text;
    EXPECT_EQ(spec.icon, Icon::Information);
    ++notices;
    return Answer::Ok;
  }
  std::optional<std::string> Input(const std::string& prompt, const std::string&, const std::string&) override {
    ADD_FAILURE() << "asked for " << prompt;
    return std::nullopt;
  }
  void Beep() override {}
  int notices = 0;
};

TEST_P(TwoCopies, ACopyKilledAtEachStepOfASaveIsTakenOverByTheNextStart) {
  const int changes = ChangesOfASave();
  for (int step = 1; step <= changes; ++step) {
    SCOPED_TRACE("killed before file change " + std::to_string(step) + " of " + std::to_string(changes));
    SaveVersion0();
    const pid_t first = StartFirstCopy(step);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    ::kill(first, SIGKILL);
    ASSERT_EQ(::waitpid(first, &status, 0), first);

    RecoveryNoticeOnly told;
    OpenOutcome opened = OpenOutcome::Stay;
    EXPECT_TRUE(StartSecondCopy(told, &opened, true));
    EXPECT_LE(told.notices, 1);
    if (!GetParam().dataPath.empty()) {
      EXPECT_EQ(opened, OpenOutcome::MainWindow);
    }
    // The interrupted save is finished or taken back, as a whole.
    const Listing after = Files();
    EXPECT_TRUE(after == Expected(0) || after == Expected(1)) << "the book is not one whole save";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, TwoCopies,
                         ::testing::Values(Place{"WorkingDirectory", ""}, Place{"DriveA", "a:"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recovery at a start passes over a folder another copy holds and still
// mends the folders no one holds.
TEST(TwoCopiesRecovery, PassesOverAHeldFolderAndMendsTheFreeOnes) {
  TempDir work, held, free;
  const DriveLocations drives{held.path().string(), free.path().string()};
  test::WriteBytes(held / ".0302.dat.abc123", "a temporary of a save under way");
  test::WriteBytes(free / ".0302.dat.def456", "a temporary a crash left");
  test::WriteBytes(work / ".pursew.opt.ghi789", "a temporary a crash left");
  DiskFileStore otherStore(drives, work.path());
  DiskFolderLocks other(otherStore, work.path());
  ASSERT_EQ(other.Hold("a:"), LockState::Held);

  DiskFileStore store(drives, work.path());
  DiskFolderLocks locks(store, work.path());
  GTestPrompter nothingAsked;
  // The other copy works at a: only: this copy starts in the working folder.
  ASSERT_TRUE(StartInWorkingFolder(&locks, store, nothingAsked));
  EXPECT_TRUE(fs::exists(held / ".0302.dat.abc123"));
  EXPECT_FALSE(fs::exists(free / ".0302.dat.def456"));
  EXPECT_FALSE(fs::exists(work / ".pursew.opt.ghi789"));
  // b: was held only for its recovery; the working folder for the run.
  EXPECT_TRUE(locks.Holds(""));
  EXPECT_FALSE(locks.Holds("b:"));
  EXPECT_FALSE(locks.Holds("a:"));
}

// The lock follows the data path: a month opened from a: holds a:, and
// opening one from the working directory afterwards lets a: go.
TEST(TwoCopiesRecovery, TheLockFollowsTheOpenedMonthsDrive) {
  TempDir work, stick;
  const DriveLocations drives{stick.path().string(), ""};
  DiskFileStore store(drives, work.path());
  GTestPrompter quiet;
  for (const char* path : {"a:", ""}) {
    Book b = test::KillRunBook(0, 3);
    b.dataPath = path;
    ASSERT_TRUE(SaveAll(b, store, quiet));
  }
  DiskFolderLocks locks(store, work.path());
  ASSERT_TRUE(StartInWorkingFolder(&locks, store, quiet));
  FixedClock clock({3, 2002});
  Book book;
  OpenMonthRequest request;
  request.typed = "302";
  request.locks = &locks;
  request.dataPath = "a:";
  ASSERT_EQ(OpenMonth(book, store, quiet, clock, request).outcome, OpenOutcome::MainWindow);
  EXPECT_TRUE(locks.Holds("a:"));
  DiskFolderLocks other(store, work.path());
  EXPECT_EQ(other.Hold("a:"), LockState::InUse);
  request.dataPath = "";
  ASSERT_EQ(OpenMonth(book, store, quiet, clock, request).outcome, OpenOutcome::MainWindow);
  EXPECT_FALSE(locks.Holds("a:"));
  EXPECT_EQ(other.Hold("a:"), LockState::Held);
}

// A prompter that, at the not-ready question, lets the stick come back
// with another copy already working in it, and answers No (try the drive
// again).
class StickComesBack : public Prompter {
 public:
  StickComesBack(const fs::path& stick, std::function<void()> otherCopyTakesIt)
      : m_stick(stick), m_otherCopyTakesIt(std::move(otherCopyTakesIt)) {}
  Answer Message(const MessageSpec& spec) override {
    asked.push_back(spec.text);
    if (spec.text.rfind("Floppy disk is not ready.", 0) != 0) return Answer::Ok;
    fs::create_directory(m_stick);
    test::WriteBytes(m_stick / ".0302.dat.abc123", "the other copy's temporary");
    m_otherCopyTakesIt();
    return Answer::No;
  }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}
  std::vector<std::string> asked;

 private:
  fs::path m_stick;
  std::function<void()> m_otherCopyTakesIt;
};

TEST(TwoCopiesRecovery, ADriveThatComesBackAtTheNotReadyQuestionIsHeldBeforeItIsRead) {
  TempDir work, root;
  const fs::path stick = root.path() / "stick";
  const DriveLocations drives{stick.string(), ""};
  DiskFileStore store(drives, work.path());
  DiskFolderLocks locks(store, work.path());
  GTestPrompter quiet;
  ASSERT_TRUE(StartInWorkingFolder(&locks, store, quiet));
  DiskFileStore otherStore(drives, root.path());
  DiskFolderLocks otherCopy(otherStore, root.path());
  StickComesBack prompter(stick, [&] { ASSERT_EQ(otherCopy.Hold("a:"), LockState::Held); });
  FixedClock clock({3, 2002});
  Book book;
  OpenMonthRequest request;
  request.typed = "302";
  request.dataPath = "a:";
  request.locks = &locks;
  EXPECT_EQ(OpenMonth(book, store, prompter, clock, request).outcome, OpenOutcome::Stay);
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(prompter.asked[1], "The book in a: (" + stick.string() +
                                   ") is open in another window of Pursewell.\n\nGo on working in that window, or "
                                   "choose another drive.");
  EXPECT_TRUE(fs::exists(stick / ".0302.dat.abc123"));
  EXPECT_FALSE(locks.Holds("a:"));
}

}  // namespace
}  // namespace pw
