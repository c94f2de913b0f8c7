// The save journal where it meets a hostile or moved folder and a failing
// disk: a journal names only the program's own files of its folder, so a
// planted one touches nothing and a moved folder is recovered whole; a
// failed flush and a drive that goes away are failures, never a save
// reported done; the user is told what the recovery at start changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include <iterator>
#include <map>

#include "core/datafiles.h"
#include "support/killrun.h"
#include "support/testsupport.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileStore;
using test::TempDir;

const char* const kSet[] = {"0302.dat", "PW02.dat", "recurpmt.dat"};

// Every file under a folder with its bytes, by path relative to it.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = test::ReadBytes(e.path());
  return out;
}

ScriptedPrompter Quiet() {
  return ScriptedPrompter([](const std::string&) {});
}

// ---------------------------------------------------------------------------
// A planted journal: names with a separator, "..", an absolute path, names
// that are no data file or no temporary of their file, a location a drive's
// journal may not name, and the older absolute form pointing elsewhere.

struct Hostile {
  const char* label;
  const char* where;    // "" for the working directory, "a:" for the stick
  const char* journal;  // the journal's name
  std::string text;     // %O stands for the outside folder's path
};

std::vector<Hostile> HostileJournals() {
  const std::string h = "pursewell save journal 2\n";
  const std::string v1 = "pursewell save journal 1\n";
  return {
      {"a name with a separator", "", kSaveJournalName, h + "F\t\t../outside/0302.dat\t.0302.dat.Ab12Cd\t\nend\n"},
      {"a temporary with a separator", "", kSaveJournalName,
       h + "F\t\t0302.dat\t../outside/.0302.dat.Ab12Cd\t\nend\n"},
      {"a copy outside", "", kUndoJournalName,
       h + "F\t\t0302.dat\t.0302.dat.Ab12Cd\t../outside/.0302.dat.Ab12Cd\nend\n"},
      {"dot dot", "", kUndoJournalName, h + "F\t\t..\t.0302.dat.Ab12Cd\t\nend\n"},
      {"an absolute name", "", kUndoJournalName, h + "F\t\t%O/0302.dat\t.0302.dat.Ab12Cd\t\nend\n"},
      {"an absolute temporary", "", kSaveJournalName, h + "F\t\t0302.dat\t%O/.0302.dat.Ab12Cd\t\nend\n"},
      {"a file of someone else", "", kUndoJournalName, h + "F\t\tnotes.txt\t.notes.txt.Ab12Cd\t\nend\n"},
      {"a temporary of another file", "", kSaveJournalName, h + "F\t\t0302.dat\t.PW02.dat.Ab12Cd\t\nend\n"},
      {"an unknown location", "", kUndoJournalName, h + "F\tc:\t0302.dat\t.0302.dat.Ab12Cd\t\nend\n"},
      {"a stick naming the working directory", "a:", kUndoJournalName,
       h + "F\tw:\tpursew.opt\t.pursew.opt.Ab12Cd\t\nend\n"},
      {"a stick naming the other drive", "a:", kUndoJournalName, h + "F\tb:\t0302.dat\t.0302.dat.Ab12Cd\t\nend\n"},
      {"the absolute form pointing elsewhere", "", kSaveJournalName,
       v1 + "F\t%O/.0302.dat.Ab12Cd%0A%O/0302.dat\t\t\t0302.dat\nend\n"},
      {"the absolute form on a stick naming the working directory", "a:", kSaveJournalName,
       v1 + "F\t%W/.pursew.opt.Ab12Cd%0A%W/pursew.opt\t\t\tpursew.opt\nend\n"},
  };
}

class HostileJournal : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileJournal, IsReportedAsDamagedAndNothingIsTouched) {
  TempDir root;
  const fs::path work = root / "work", stick = root / "stick", outside = root / "outside";
  for (const fs::path& d : {work, stick, outside}) fs::create_directory(d);
  DiskFileStore disk(DriveLocations{stick.string(), ""}, work);
  const std::string where = GetParam().where;
  const fs::path home = where.empty() ? work : stick;
  // Temporaries only where no recovery may take them as strays: beside the
  // damaged journal, and outside.
  for (const fs::path& d : {work, stick, outside})
    for (const char* n : {"0302.dat", "PW02.dat", "notes.txt", "pursew.opt", ".0302.dat.Ab12Cd",
                          ".notes.txt.Ab12Cd", ".pursew.opt.Ab12Cd", ".PW02.dat.Ab12Cd"})
      if (n[0] != '.' || d == home || d == outside) test::WriteBytes(d / n, d.filename().string() + " " + n);
  std::string text = GetParam().text;
  for (std::size_t at; (at = text.find("%O")) != std::string::npos;) text.replace(at, 2, outside.string());
  for (std::size_t at; (at = text.find("%W")) != std::string::npos;) text.replace(at, 2, work.string());
  test::WriteBytes(home / GetParam().journal, text);
  const auto before = Tree(root.path());

  ScriptedPrompter prompter = Quiet();
  RecoverInterruptedSaves(disk, prompter);
  ASSERT_EQ(prompter.messages().size(), 1u);
  const std::string message = prompter.messages()[0].text;
  const std::string head = "The save journal " + where + GetParam().journal + " is damaged: ";
  EXPECT_EQ(message.substr(0, head.size()), head) << message;
  EXPECT_NE(message.find(";\nthe files of the interrupted save are left as they are."), std::string::npos);
  EXPECT_EQ(Tree(root.path()), before) << "nothing renamed, removed or written anywhere";
}

INSTANTIATE_TEST_SUITE_P(Journals, HostileJournal, ::testing::ValuesIn(HostileJournals()),
                         [](const ::testing::TestParamInfo<Hostile>& info) {
                           std::string n;
                           for (const char* c = info.param.label; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

// ---------------------------------------------------------------------------
// A crash part-way through the renames, then the folder moves before the
// next start: the working directory (all files in one folder), a stick
// mounted at another path, a: pointed elsewhere.

// Stops the save after a number of renames, the way a crash does.
class StopAfterCommits : public FaultyFileStore {
 public:
  StopAfterCommits(FileStore& inner, int commits) : FaultyFileStore(inner), m_left(commits) {}
  FileResult Commit(const std::string& id) override {
    if (m_left-- <= 0) throw std::runtime_error("crash");
    return FaultyFileStore::Commit(id);
  }

 private:
  int m_left;
};

struct Move {
  const char* label;
  const char* dataPath;
};

class MovedFolder : public ::testing::TestWithParam<Move> {};

TEST_P(MovedFolder, IsRecoveredIntoTheWholeNewSet) {
  const std::string dataPath = GetParam().dataPath;
  const Book oldBook = test::KillRunBook(0, 30);
  const Book newBook = test::KillRunBook(1, 30);
  // The journal and one file renamed, then the crash; for every count of
  // renames done before it.
  for (int renames = 1; renames <= 3; ++renames) {
    SCOPED_TRACE(renames);
    TempDir root;
    const fs::path before = root / "before", after = root / "after";
    fs::create_directory(before);
    const bool onStick = !dataPath.empty();
    DiskFileStore first(DriveLocations{onStick ? before.string() : "", ""}, onStick ? root / "work" : before);
    if (onStick) fs::create_directory(root / "work");
    ScriptedPrompter quiet = Quiet();
    Book b = oldBook;
    b.dataPath = dataPath;
    ASSERT_TRUE(SaveAll(b, first, quiet));
    StopAfterCommits crashing(first, 1 + renames);
    b = newBook;
    b.dataPath = dataPath;
    EXPECT_THROW(SaveAll(b, crashing, quiet), std::runtime_error);

    fs::rename(before, after);
    DiskFileStore moved(DriveLocations{onStick ? after.string() : "", ""}, onStick ? root / "work" : after);
    const RecoveryReport report = RecoverSaves(moved);
    EXPECT_EQ(report.completed, 1);
    EXPECT_TRUE(report.problems.empty());
    for (std::size_t i = 0; i < std::size(kSet); ++i) {
      SCOPED_TRACE(kSet[i]);
      const std::string want = i == 0   ? MonthFileBytes(b).bytes()
                               : i == 1 ? YearFileBytes(b).bytes()
                                        : RecurringFileBytes(b).bytes();
      EXPECT_EQ(test::ReadBytes(after / kSet[i]), want);
    }
    const fs::path optionsDir = onStick ? root / "work" : after;
    EXPECT_EQ(test::ReadBytes(optionsDir / kOptionsFileName), OptionsFileBytes(b).bytes());
    std::vector<std::string> left;
    for (const fs::path& d : {after, optionsDir})
      for (const auto& e : fs::directory_iterator(d))
        if (e.path().filename().string()[0] == '.') left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, MovedFolder,
                         ::testing::Values(Move{"TheWorkingDirectory", ""}, Move{"TheStickOfA", "a:"}),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.label); });

// The journal the previous version wrote names absolute paths; one whose
// every path lies in its own folder is finished as before.
TEST(OlderJournal, OfItsOwnFolderIsCompleted) {
  TempDir dir;
  DiskFileStore disk({}, dir.path());
  test::WriteBytes(dir / "0126.dat", "old month");
  test::WriteBytes(dir / ".0126.dat.Ab12Cd", "new month");
  test::WriteBytes(dir / ".PW26.dat.Xy34Zw", "new year");
  test::WriteBytes(dir / ".PW26.dat.Qq11Rr", "old year");
  test::WriteBytes(dir / "PW26.dat", "new year");  // renamed before the crash
  const std::string d = dir.path().string();
  test::WriteBytes(dir / kSaveJournalName,
                   "pursewell save journal 1\n"
                   "F\t" + d + "/.0126.dat.Ab12Cd%0A" + d + "/0126.dat\t\t\t0126.dat\n"
                   "F\t" + d + "/.PW26.dat.Zz00Zz%0A" + d + "/PW26.dat\t" + d + "/.PW26.dat.Qq11Rr%0A" + d +
                       "/PW26.dat\t\tPW26.dat\n"
                   "end\n");
  fs::remove(dir / ".PW26.dat.Xy34Zw");
  ScriptedPrompter prompter = Quiet();
  RecoverInterruptedSaves(disk, prompter);
  EXPECT_EQ(test::ReadBytes(dir / "0126.dat"), "new month");
  EXPECT_EQ(test::ReadBytes(dir / "PW26.dat"), "new year");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"0126.dat", "PW26.dat"}));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            "A save that was cut off has been finished; these files now hold what was saved:\n\n0126.dat\nPW26.dat");
}

// ---------------------------------------------------------------------------
// What the user is told at start: once, naming the files.

// The books are kept on the stick a: below a fresh folder that is the
// working directory.
class RecoveryNoticeTest : public ::testing::Test {
 protected:
  // The stick's folder, made.
  static fs::path MadeStick(const TempDir& root) {
    fs::create_directory(root / "stick");
    return root / "stick";
  }
  // The kill run's book of `version`, kept on the stick.
  static Book OnTheStick(int version) {
    Book b = test::KillRunBook(version, 10);
    b.dataPath = "a:";
    return b;
  }
  // Saves `b` with the save cut off after `commits` renames (the journal's
  // is the first).
  void CutOffSave(Book& b, int commits) {
    StopAfterCommits crashing(disk, commits);
    EXPECT_THROW(SaveAll(b, crashing, quiet), std::runtime_error);
  }

  TempDir root;
  DiskFileStore disk{DriveLocations{MadeStick(root).string(), ""}, root.path()};
  ScriptedPrompter quiet = Quiet();
};

TEST_F(RecoveryNoticeTest, NamesTheFilesOfASaveFinishedOrTakenBack) {
  Book first = OnTheStick(0);
  ASSERT_TRUE(SaveAll(first, disk, quiet));
  Book b = OnTheStick(1);
  CutOffSave(b, 2);  // the journal and the month
  test::GTestPrompter prompter;
  prompter.ExpectMessage("A save that was cut off has been finished; these files now hold what was saved:\n\n"
                         "a:0302.dat\na:PW02.dat\na:recurpmt.dat\npursew.opt",
                         Answer::Ok, Buttons::Ok, Icon::Information);
  RecoverInterruptedSaves(disk, prompter);

  // A rename that still fails at the next start: the save is taken back.
  Book c = OnTheStick(0);
  CutOffSave(c, 2);
  FaultyFileStore refusing(disk);
  refusing.FailCommits("PW02.dat", FileStatus::DiskFull, 1);
  test::GTestPrompter second;
  second.ExpectMessage("A save that was cut off has been taken back; these files hold what was saved before it:\n\n"
                       "a:0302.dat\na:PW02.dat\na:recurpmt.dat\npursew.opt",
                       Answer::Ok, Buttons::Ok, Icon::Information);
  RecoverInterruptedSaves(refusing, second);
  EXPECT_EQ(test::ReadBytes(root / "stick" / "0302.dat"), MonthFileBytes(b).bytes());
  // Nothing more to tell at the start after.
  test::GTestPrompter third;
  RecoverInterruptedSaves(disk, third);
}

// A journal of the working directory whose drive is not ready waits, with
// every temporary it names, until the stick is back.
TEST_F(RecoveryNoticeTest, ASaveToAStickThatIsOutWaitsForIt) {
  Book first = OnTheStick(0);
  ASSERT_TRUE(SaveAll(first, disk, quiet));
  Book b = OnTheStick(1);
  CutOffSave(b, 3);
  fs::rename(root / "stick", root / "away");
  const auto before = Tree(root.path());
  RecoveryReport report = RecoverSaves(disk);
  EXPECT_EQ(report.waiting, 1);
  EXPECT_EQ(Tree(root.path()), before) << "nothing is removed while the stick is out";
  fs::rename(root / "away", root / "stick");
  report = RecoverSaves(disk);
  EXPECT_EQ(report.completed, 1);
  for (const char* n : kSet)
    EXPECT_EQ(test::ReadBytes(root / "stick" / n).empty(), false) << n;
  EXPECT_EQ(test::ReadBytes(root / "stick" / "0302.dat"), MonthFileBytes(b).bytes());
  EXPECT_EQ(test::ReadBytes(root / kOptionsFileName), OptionsFileBytes(b).bytes());
}

// ---------------------------------------------------------------------------
// A failing disk: the N-th flush (fsync or close, of a file or a folder)
// fails with EIO. The save is then never reported done, and after the next
// start the set is whole, old or new.

int g_flushCalls = 0;
int g_failAt = -1;
int FailingFsync(int fd) {
  if (g_flushCalls++ == g_failAt) {
    ::fsync(fd);
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}
int FailingClose(int fd) {
  if (g_flushCalls++ == g_failAt) {
    ::close(fd);
    errno = EIO;
    return -1;
  }
  return ::close(fd);
}

class FlushFaults {
 public:
  FlushFaults() : m_saved(DiskFlushCalls()) { DiskFlushCalls() = {FailingFsync, FailingClose}; }
  ~FlushFaults() { DiskFlushCalls() = m_saved; }
  void FailAt(int n) {
    g_flushCalls = 0;
    g_failAt = n;
  }

 private:
  FlushCalls m_saved;
};

TEST(FailingFlush, AnyFailedFlushIsAFailedSaveAndTheSetStaysWhole) {
  TempDir dir;
  DiskFileStore disk({}, dir.path());
  const Book oldBook = test::KillRunBook(0, 20), newBook = test::KillRunBook(1, 20);
  auto onDisk = [&] {
    std::vector<std::string> out;
    for (const char* n : {"0302.dat", "PW02.dat", "recurpmt.dat", "pursew.opt"})
      out.push_back(test::ReadBytes(dir / n));
    return out;
  };
  auto set = [](const Book& b) {
    return std::vector<std::string>{MonthFileBytes(b).bytes(), YearFileBytes(b).bytes(),
                                    RecurringFileBytes(b).bytes(), OptionsFileBytes(b).bytes()};
  };
  FlushFaults faults;
  ScriptedPrompter quiet = Quiet();
  int total = 0;
  {
    Book b = oldBook;
    faults.FailAt(-1);
    ASSERT_TRUE(SaveAll(b, disk, quiet));
    b = newBook;
    faults.FailAt(-1);
    ASSERT_TRUE(SaveAll(b, disk, quiet));
    total = g_flushCalls;
  }
  ASSERT_GE(total, 18) << "fsync and close of the four temporaries, the journal, and the folder once a phase";
  for (int n = 0; n < total; ++n) {
    SCOPED_TRACE("the flush that fails: " + std::to_string(n));
    faults.FailAt(-1);
    Book b = oldBook;
    ASSERT_TRUE(SaveAll(b, disk, quiet));
    ScriptedPrompter prompter = Quiet();
    faults.FailAt(n);
    b = newBook;
    EXPECT_FALSE(SaveAll(b, disk, prompter)) << "a save whose flush failed is not done";
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].text.find(" could not be written.\n\n"), std::string::npos);
    EXPECT_NE(prompter.messages()[0].text.find("Input/output error"), std::string::npos)
        << prompter.messages()[0].text;
    faults.FailAt(-1);
    RecoverSaves(disk);
    const auto files = onDisk();
    EXPECT_TRUE(files == set(oldBook) || files == set(newBook)) << "a mixed set";
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 4);
  }
}

// ---------------------------------------------------------------------------
// The stick is pulled out during the renames: the not-ready question, and
// once the stick is back the set there is whole.

class PulledOut : public FaultyFileStore {
 public:
  PulledOut(FileStore& inner, fs::path stick, int commits)
      : FaultyFileStore(inner), m_stick(std::move(stick)), m_left(commits) {}
  FileResult Commit(const std::string& id) override {
    if (m_left-- == 0) fs::rename(m_stick, m_stick.string() + ".out");
    return FaultyFileStore::Commit(id);
  }

 private:
  fs::path m_stick;
  int m_left;
};

TEST(VanishedDrive, AStickPulledOutDuringTheRenamesAsksTheNotReadyQuestion) {
  // The journal's rename comes first, then the stick's three files; once
  // they are in place the save is done (the options file is not on the stick).
  for (int commits = 1; commits <= 3; ++commits) {
    SCOPED_TRACE("renames before the stick is out: " + std::to_string(commits));
    TempDir root;
    const fs::path stick = root / "stick";
    fs::create_directory(stick);
    DiskFileStore disk(DriveLocations{stick.string(), ""}, root.path());
    ScriptedPrompter quiet = Quiet();
    const Book oldBook = [] {
      Book o = test::KillRunBook(0, 10);
      o.dataPath = "a:";
      return o;
    }();
    Book b = oldBook;
    ASSERT_TRUE(SaveAll(b, disk, quiet));
    PulledOut pulling(disk, stick, commits);
    test::GTestPrompter prompter;
    prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
    b = test::KillRunBook(1, 10);
    b.dataPath = "a:";
    EXPECT_FALSE(SaveAll(b, pulling, prompter));
    EXPECT_EQ(b.uiState, 2);
    fs::rename(stick.string() + ".out", stick);
    const RecoveryReport report = RecoverSaves(disk);
    EXPECT_TRUE(report.problems.empty());
    std::vector<std::string> files;
    for (const char* n : kSet) files.push_back(test::ReadBytes(stick / n));
    const std::vector<std::string> oldSet{MonthFileBytes(oldBook).bytes(), YearFileBytes(oldBook).bytes(),
                                          RecurringFileBytes(oldBook).bytes()};
    EXPECT_EQ(files, oldSet) << "the save that was given up is taken back";
    EXPECT_EQ(test::ReadBytes(root / kOptionsFileName), OptionsFileBytes(oldBook).bytes());
    for (const fs::path& d : {root.path(), stick})
      for (const auto& e : fs::directory_iterator(d))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

// ---------------------------------------------------------------------------
// The old file a save keeps for its undo: the same file under a second name
// (a hard link, no byte written), or where the file system refuses links a
// flushed copy; either way Commit puts it back over a newer file.

int g_linkErrno = 0;
int RefusingLink(const char*, const char*) {
  errno = g_linkErrno;
  return -1;
}

class ScopedLinkRefusal {
 public:
  explicit ScopedLinkRefusal(int err) : m_saved(DiskLinkCalls()) {
    g_linkErrno = err;
    if (err != 0) DiskLinkCalls().link = RefusingLink;
  }
  ~ScopedLinkRefusal() { DiskLinkCalls() = m_saved; }
  ScopedLinkRefusal(const ScopedLinkRefusal&) = delete;
  ScopedLinkRefusal& operator=(const ScopedLinkRefusal&) = delete;

 private:
  LinkCalls m_saved;
};

ino_t Inode(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct KeepCase {
  const char* what;
  int linkErrno;  // 0: the file system takes links
  bool sameFile;  // kept by a link
};

class KeptOldFile : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeptOldFile, IsTheOldBytesAndPutsThemBack) {
  const KeepCase& c = GetParam();
  TempDir dir;
  DiskFileStore store({}, dir.path());
  test::WriteBytes(dir / "0302.dat", "the old month");
  ScopedLinkRefusal refusal(c.linkErrno);
  std::string kept;
  ASSERT_TRUE(store.KeepOld("", "0302.dat", kept).ok());
  ASSERT_TRUE(IsTemporaryOf(store.TempName(kept), "0302.dat")) << store.TempName(kept);
  const std::filesystem::path keptPath = dir / store.TempName(kept);
  EXPECT_EQ(test::ReadBytes(keptPath), "the old month");
  EXPECT_EQ(Inode(keptPath) == Inode(dir / "0302.dat"), c.sameFile);
  std::string temp;
  ASSERT_TRUE(store.WriteTemp("", "0302.dat", "the new month", temp).ok());
  ASSERT_TRUE(store.Place(temp).ok());
  ASSERT_TRUE(store.FlushFolder("").ok());
  EXPECT_EQ(test::ReadBytes(keptPath), "the old month") << "the kept file is not the one replaced";
  ASSERT_TRUE(store.Commit(kept).ok());
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), "the old month");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, KeptOldFile,
                         ::testing::Values(KeepCase{"linked", 0, true}, KeepCase{"vfat", EPERM, false},
                                           KeepCase{"otherdevice", EXDEV, false},
                                           KeepCase{"nolinks", ENOTSUP, false},
                                           KeepCase{"toomanylinks", EMLINK, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(KeptOldFile, NoOldFileIsNotFoundAndAnyOtherFailureIsReported) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string kept;
  EXPECT_EQ(store.KeepOld("", "0302.dat", kept).status, FileStatus::NotFound);
  test::WriteBytes(dir / "0302.dat", "old");
  ScopedLinkRefusal refusal(EIO);
  const FileResult r = store.KeepOld("", "0302.dat", kept);
  EXPECT_EQ(r.status, FileStatus::Failed);
  EXPECT_NE(r.detail.find("Input/output error"), std::string::npos) << r.detail;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing left behind";
}

// A save of the month, year, recurring payments and options files flushes
// each new file and its journal once, and its folder once a phase: with the
// temporaries written, with the journal in place, with the renames done and
// with the journal gone. Only a file system without links writes (and
// flushes) copies of the old files.
int g_fsyncs = 0;
int CountingFsync(int fd) {
  ++g_fsyncs;
  return ::fsync(fd);
}

TEST(SaveFlushes, EachFolderOnceAPhaseAndTheOldFilesOnlyWithoutLinks) {
  for (const int linkErrno : {0, EPERM}) {
    SCOPED_TRACE(linkErrno == 0 ? "links" : "no links");
    TempDir dir;
    DiskFileStore store({}, dir.path());
    ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
    Book b = test::KillRunBook(0, 50);
    ASSERT_TRUE(SaveAll(b, store, quiet));
    const FlushCalls saved = DiskFlushCalls();
    DiskFlushCalls().fsync = CountingFsync;
    g_fsyncs = 0;
    {
      ScopedLinkRefusal refusal(linkErrno);
      b = test::KillRunBook(1, 50);
      EXPECT_TRUE(SaveAll(b, store, quiet));
    }
    DiskFlushCalls() = saved;
    EXPECT_EQ(g_fsyncs, linkErrno == 0 ? 9 : 13);
    EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), MonthFileBytes(b).bytes());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
  }
}

// Each flush of a save as it happens: the file flushed (its name, or the
// folder) and whether the journal was in place then.
struct SeenFlush {
  std::string name;  // empty for a folder
  bool journalInPlace = false;
};
fs::path g_watched;
std::vector<SeenFlush> g_seen;
// The flush of a temporary of this file in this folder fails with EIO.
fs::path g_failFolder;
std::string g_failName;

std::string FlushedName(int fd) {
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return fs::is_directory(p, ec) ? std::string() : p.string();
}

int WatchingFsync(int fd) {
  const fs::path flushed = FlushedName(fd);
  g_seen.push_back({flushed.empty() ? std::string() : flushed.filename().string(),
                    fs::exists(g_watched / kSaveJournalName)});
  const int r = ::fsync(fd);
  if (!flushed.empty() && flushed.parent_path() == g_failFolder &&
      IsTemporaryOf(flushed.filename().string(), g_failName)) {
    errno = EIO;
    return -1;
  }
  return r;
}

class WatchedFlushes {
 public:
  explicit WatchedFlushes(fs::path journalFolder, fs::path failFolder = {}, std::string failName = {})
      : m_saved(DiskFlushCalls()) {
    g_watched = std::move(journalFolder);
    g_failFolder = std::move(failFolder);
    g_failName = std::move(failName);
    g_seen.clear();
    DiskFlushCalls().fsync = WatchingFsync;
  }
  ~WatchedFlushes() { DiskFlushCalls() = m_saved; }
  WatchedFlushes(const WatchedFlushes&) = delete;
  WatchedFlushes& operator=(const WatchedFlushes&) = delete;

 private:
  FlushCalls m_saved;
};

TEST(SaveFlushes, EveryTemporaryAndKeptCopyIsOnTheDiskBeforeTheJournalIsInPlace) {
  for (const int linkErrno : {0, EPERM}) {
    SCOPED_TRACE(linkErrno == 0 ? "links" : "no links");
    TempDir dir;
    DiskFileStore store({}, dir.path());
    ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
    Book b = test::KillRunBook(0, 50);
    ASSERT_TRUE(SaveAll(b, store, quiet));
    {
      WatchedFlushes watched(dir.path());
      ScopedLinkRefusal refusal(linkErrno);
      b = test::KillRunBook(1, 50);
      ASSERT_TRUE(SaveAll(b, store, quiet));
    }
    // The new files' temporaries, the copies of the old files (only without
    // links), the journal: then the folder, all before the journal is in place.
    std::vector<std::string> before{"0302.dat", "PW02.dat", "recurpmt.dat", "pursew.opt"};
    if (linkErrno != 0) before.insert(before.end(), {"0302.dat", "PW02.dat", "recurpmt.dat", "pursew.opt"});
    before.push_back(kSaveJournalName);
    ASSERT_EQ(g_seen.size(), before.size() + 4);
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_TRUE(IsTemporaryOf(g_seen[i].name, before[i])) << i << ": " << g_seen[i].name;
      EXPECT_FALSE(g_seen[i].journalInPlace) << g_seen[i].name;
    }
    EXPECT_EQ(g_seen[before.size()].name, "") << "the folder, once";
    EXPECT_FALSE(g_seen[before.size()].journalInPlace);
    EXPECT_TRUE(g_seen[before.size() + 1].journalInPlace) << "the journal's rename flushed";
    EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), MonthFileBytes(b).bytes());
  }
}

// A temporary whose flush fails is a failed write of its file, named where
// it lies (a Save As keeps each name at two places), with nothing of the
// save left.
struct FailedTemp {
  const char* what;
  bool twoPlaces;        // the set is saved on a: and in the working directory
  bool onStick;          // the failing temporary is a:'s
  const char* name;      // its file
  const char* shown;     // the name the message gives
};

void PrintTo(const FailedTemp& c, std::ostream* os) { *os << c.what; }

class FailedTempFlush : public ::testing::TestWithParam<FailedTemp> {};

TEST_P(FailedTempFlush, NamesItsFileAndLeavesTheOldSet) {
  const FailedTemp& c = GetParam();
  TempDir root;
  const fs::path stick = root / "stick";
  fs::create_directory(stick);
  DiskFileStore disk(DriveLocations{stick.string(), ""}, root.path());
  const Book oldBook = test::KillRunBook(0, 20);
  Book b = oldBook;
  ScriptedPrompter quiet = Quiet();
  const std::vector<std::string> places =
      c.twoPlaces ? std::vector<std::string>{"a:", ""} : std::vector<std::string>{""};
  std::vector<SetFile> files;
  ASSERT_TRUE(BookFiles(b, places, files, quiet));
  ASSERT_TRUE(SaveTogether(b, disk, quiet, files));
  const std::map<std::string, std::string> before = Tree(root.path());

  b = test::KillRunBook(1, 20);
  files.clear();
  ASSERT_TRUE(BookFiles(b, places, files, quiet));
  ScriptedPrompter prompter = Quiet();
  const fs::path folder = c.onStick ? stick : root.path();
  {
    WatchedFlushes failing(root.path(), folder, c.name);
    EXPECT_FALSE(SaveTogether(b, disk, prompter, files));
  }
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, std::string(c.shown) + " could not be written.\n\n" +
                                             (folder / c.name).string() + ": Input/output error");
  EXPECT_EQ(Tree(root.path()), before) << "the old set, and nothing of the save";
}

INSTANTIATE_TEST_SUITE_P(
    Temporaries, FailedTempFlush,
    ::testing::Values(FailedTemp{"month", false, false, "0302.dat", "0302.dat"},
                      FailedTemp{"year", false, false, "PW02.dat", "PW02.dat"},
                      FailedTemp{"options", false, false, "pursew.opt", "pursew.opt"},
                      FailedTemp{"journal", false, false, kSaveJournalName, kSaveJournalName},
                      FailedTemp{"monthOnTheStick", true, true, "0302.dat", "a:0302.dat"},
                      FailedTemp{"monthInTheWorkingDirectory", true, false, "0302.dat", "0302.dat"},
                      FailedTemp{"yearInTheWorkingDirectory", true, false, "PW02.dat", "PW02.dat"}),
    [](const auto& info) { return std::string(info.param.what); });

// A rename refused part-way puts the old set back from the kept old files,
// the linked ones and the copies alike.
class RefusingYearRename : public DiskFileStore {
 public:
  using DiskFileStore::DiskFileStore;
  FileResult Place(const std::string& tempId) override {
    if (tempId.size() >= 8 && tempId.compare(tempId.size() - 8, 8, "PW02.dat") == 0)
      return {FileStatus::DiskFull, "PW02.dat: Read-only file system"};
    return DiskFileStore::Place(tempId);
  }
};

TEST(SaveFlushes, ARenameRefusedPartWayPutsTheOldFilesBackLinkedOrCopied) {
  for (const int linkErrno : {0, EPERM, EXDEV}) {
    SCOPED_TRACE("link errno " + std::to_string(linkErrno));
    TempDir dir;
    RefusingYearRename store({}, dir.path());
    ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
    Book b = test::KillRunBook(0, 30);
    DiskFileStore plain({}, dir.path());
    ASSERT_TRUE(SaveAll(b, plain, quiet));
    const std::string oldMonth = test::ReadBytes(dir / "0302.dat"), oldYear = test::ReadBytes(dir / "PW02.dat");
    ScopedLinkRefusal refusal(linkErrno);
    const Book nb = test::KillRunBook(1, 30);
    std::vector<StagedFile> staged;
    for (const auto& [name, bytes] : {std::pair{std::string("0302.dat"), MonthFileBytes(nb).bytes()},
                                      std::pair{std::string("PW02.dat"), YearFileBytes(nb).bytes()}}) {
      std::string id;
      ASSERT_TRUE(store.WriteTemp("", name, bytes, id).ok());
      staged.push_back({"", name, id});
    }
    std::string failed;
    const FileResult r = CommitTogether(store, staged, failed);
    EXPECT_EQ(r.status, FileStatus::DiskFull);
    EXPECT_EQ(failed, "PW02.dat");
    EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), oldMonth);
    EXPECT_EQ(test::ReadBytes(dir / "PW02.dat"), oldYear);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4) << "no temporary, kept file or journal left";
  }
}

}  // namespace
}  // namespace pw
