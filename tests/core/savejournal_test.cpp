// The save as one transaction: a crash at any step, a rename refused
// part-way or a write-protected file leave the whole old set or the whole
// new one; the recovery at start finishes what a crash left and removes
// stray temporaries.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "core/datafiles.h"
#include "support/killrun.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::FaultyFileStore;
using test::GTestPrompter;
using test::TempDir;

const char* const kSet[] = {"0302.dat", "PW02.dat", "recurpmt.dat", "pursew.opt"};

// Bytes of the four files of a version, in the order of kSet.
std::vector<std::string> SetBytes(const Book& b) {
  return {MonthFileBytes(b).bytes(), YearFileBytes(b).bytes(), RecurringFileBytes(b).bytes(),
          OptionsFileBytes(b).bytes()};
}

class SaveJournalTest : public ::testing::Test {
 protected:
  TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  FaultyFileStore store{disk};
  GTestPrompter prompter;
  Book oldBook = test::KillRunBook(0, 20);
  Book newBook = test::KillRunBook(1, 20);

  void SaveOld() {
    Book b = oldBook;
    ASSERT_TRUE(SaveAll(b, store, prompter));
  }
  std::vector<std::string> OnDisk() const {
    std::vector<std::string> out;
    for (const char* n : kSet) out.push_back(std::filesystem::exists(dir / n) ? test::ReadBytes(dir / n) : "(none)");
    return out;
  }
  // Nothing but the four files: no temporary, no copy, no journal.
  std::vector<std::string> Extra() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string n = e.path().filename().string();
      if (std::find(std::begin(kSet), std::end(kSet), n) == std::end(kSet)) out.push_back(n);
    }
    return out;
  }
};

// A store that stops the program dead after a number of changes to the
// disk, the way SIGKILL or a power cut does after a flushed step.
class Crash : public std::runtime_error {
 public:
  Crash() : std::runtime_error("crash") {}
};

class CrashingStore : public FaultyFileStore {
 public:
  CrashingStore(FileStore& inner, int stepsLeft) : FaultyFileStore(inner), m_left(stepsLeft) {}
  FileResult WriteTemp(const std::string& d, const std::string& n, const std::string& b, std::string& id) override {
    Step();
    return FaultyFileStore::WriteTemp(d, n, b, id);
  }
  FileResult Commit(const std::string& id) override {
    Step();
    return FaultyFileStore::Commit(id);
  }
  void Discard(const std::string& id) override {
    Step();
    FaultyFileStore::Discard(id);
  }
  FileResult Remove(const std::string& d, const std::string& n) override {
    Step();
    return FaultyFileStore::Remove(d, n);
  }
  int steps = 0;

 private:
  void Step() {
    if (m_left-- == 0) throw Crash();
    ++steps;
  }
  int m_left;
};

TEST_F(SaveJournalTest, ACrashAtEveryStepLeavesTheOldOrTheNewSetAfterRecovery) {
  // Counts the steps of one whole save first.
  SaveOld();
  int total = 0;
  {
    CrashingStore counter(disk, -1);
    Book b = newBook;
    ASSERT_TRUE(SaveAll(b, counter, prompter));
    total = counter.steps;
  }
  ASSERT_GT(total, 10) << "temporaries, copies, journal, renames, removals";
  int oldSets = 0, newSets = 0;
  for (int crashAt = 0; crashAt <= total; ++crashAt) {
    SCOPED_TRACE("crash before step " + std::to_string(crashAt));
    {
      Book b = oldBook;
      b.transDirty = true;
      ASSERT_TRUE(SaveAll(b, disk, prompter));
    }
    CrashingStore crashing(disk, crashAt);
    Book b = newBook;
    bool crashed = false;
    try {
      SaveAll(b, crashing, prompter);
    } catch (const Crash&) {
      crashed = true;
    }
    EXPECT_EQ(crashed, crashAt < total);
    RecoverSaves(disk);
    const std::vector<std::string> files = OnDisk();
    if (files == SetBytes(oldBook)) ++oldSets;
    else if (files == SetBytes(newBook)) ++newSets;
    else ADD_FAILURE() << "a mixed or torn set";
    EXPECT_EQ(Extra(), std::vector<std::string>{});
  }
  EXPECT_GT(oldSets, 0);
  EXPECT_GT(newSets, 1) << "once the journal is written, the recovery completes the save";
}

TEST_F(SaveJournalTest, ACrashAtEveryStepOfAOneFileWrite) {
  ASSERT_TRUE(WriteWhole(disk, "", "BU02.dat", "old").ok());
  for (int crashAt = 0; crashAt < 8; ++crashAt) {
    SCOPED_TRACE(crashAt);
    ASSERT_TRUE(WriteWhole(disk, "", "BU02.dat", "old").ok());
    CrashingStore crashing(disk, crashAt);
    try {
      WriteWhole(crashing, "", "BU02.dat", "new bytes");
    } catch (const Crash&) {
    }
    RecoverSaves(disk);
    const std::string bytes = test::ReadBytes(dir / "BU02.dat");
    EXPECT_TRUE(bytes == "old" || bytes == "new bytes") << bytes;
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
  }
}

struct PartWay {
  const char* failing;  // the file whose rename is refused
  FileStatus status;
};

class RenameRefusedPartWay : public SaveJournalTest, public ::testing::WithParamInterface<PartWay> {};

TEST_P(RenameRefusedPartWay, PutsTheOldFilesBackAndReports) {
  SaveOld();
  const std::vector<std::string> before = OnDisk();
  store.FailCommits(GetParam().failing, GetParam().status, 1);
  const std::string name = GetParam().failing;
  if (GetParam().status == FileStatus::DiskFull)
    prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel, Buttons::OkCancel);
  else
    prompter.ExpectMessage(name + " could not be written.\n\ninjected fault", Answer::Ok, Buttons::Ok,
                           Icon::Exclamation);
  const int monthCommits = store.commits("0302.dat");
  Book b = newBook;
  EXPECT_FALSE(SaveAll(b, store, prompter));
  EXPECT_EQ(OnDisk(), before);
  EXPECT_EQ(Extra(), std::vector<std::string>{});
  // The month goes first: when a later file fails, it was renamed and its
  // old copy renamed back.
  EXPECT_EQ(store.commits("0302.dat") - monthCommits, name == "0302.dat" ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Files, RenameRefusedPartWay,
                         ::testing::Values(PartWay{"0302.dat", FileStatus::Failed},
                                           PartWay{"PW02.dat", FileStatus::Failed},
                                           PartWay{"recurpmt.dat", FileStatus::DiskFull},
                                           PartWay{"pursew.opt", FileStatus::Failed}));

TEST_F(SaveJournalTest, AWriteProtectedRenameRetriesAfterOk) {
  SaveOld();
  store.FailCommits("PW02.dat", FileStatus::DiskFull, 1);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel);
  Book b = newBook;
  ASSERT_TRUE(SaveAll(b, store, prompter));
  EXPECT_EQ(OnDisk(), SetBytes(newBook));
  EXPECT_EQ(Extra(), std::vector<std::string>{});
}

TEST_F(SaveJournalTest, FilesNewInTheSetAreRemovedWhenItFailsPartWay) {
  store.FailCommits("recurpmt.dat", 1);
  prompter.ExpectMessage("recurpmt.dat could not be written.\n\ninjected fault", Answer::Ok);
  Book b = newBook;
  EXPECT_FALSE(SaveAll(b, store, prompter));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no month without its year";
}

// chattr +i needs a file system and rights that allow it; where it cannot
// be set the fault seam above covers the same path.
class Immutable {
 public:
  explicit Immutable(std::filesystem::path p) : m_path(std::move(p)) {
    m_set = std::system(("chattr +i '" + m_path.string() + "' 2>/dev/null").c_str()) == 0;
  }
  ~Immutable() {
    if (m_set) std::system(("chattr -i '" + m_path.string() + "' 2>/dev/null").c_str());
  }
  bool set() const { return m_set; }

 private:
  std::filesystem::path m_path;
  bool m_set = false;
};

TEST_F(SaveJournalTest, AnImmutableYearFileIsWriteProtectedAndTheSetStaysOld) {
  SaveOld();
  const std::vector<std::string> before = OnDisk();
  Immutable guard(dir / "PW02.dat");
  if (!guard.set()) GTEST_SKIP() << "chattr +i is not possible here";
  prompter.ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel)
      .ExpectMessage("Disk is full or write protected", Answer::Cancel, Buttons::OkCancel);
  Book b = newBook;
  EXPECT_FALSE(SaveAll(b, disk, prompter));
  EXPECT_EQ(b.uiState, 2);
  EXPECT_EQ(OnDisk(), before) << "the month renamed before the year is put back";
  EXPECT_EQ(Extra(), std::vector<std::string>{});
}

TEST_F(SaveJournalTest, RecoveryTakesBackASaveWhoseRenameStillFails) {
  SaveOld();
  // A crash right after the month's rename: the journal is in place.
  ASSERT_EQ(OnDisk(), SetBytes(oldBook));
  // 4 temporaries + 4 copies + journal written and renamed, the month renamed
  CrashingStore crashing(disk, 4 + 4 + 2 + 1);
  try {
    Book b = newBook;
    SaveAll(b, crashing, prompter);
  } catch (const Crash&) {
  }
  ASSERT_TRUE(std::filesystem::exists(dir / kSaveJournalName));
  ASSERT_EQ(test::ReadBytes(dir / "0302.dat"), SetBytes(newBook)[0]);
  // At the next start the year cannot be replaced: the save is taken back.
  store.FailCommits("PW02.dat", FileStatus::DiskFull, 1);
  const RecoveryReport report = RecoverSaves(store);
  EXPECT_EQ(report.undone, 1);
  EXPECT_EQ(report.completed, 0);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(OnDisk(), SetBytes(oldBook));
  EXPECT_EQ(Extra(), std::vector<std::string>{});
}

// A disk that turns read-only in the middle of the renames: not even the
// old files can be put back. The journal stays, and the next start
// completes the set.
class ReadOnlyAfter : public FaultyFileStore {
 public:
  ReadOnlyAfter(FileStore& inner, int commits) : FaultyFileStore(inner), m_left(commits) {}
  FileResult Commit(const std::string& id) override {
    if (m_left-- <= 0) return {FileStatus::DiskFull, "read-only"};
    return FaultyFileStore::Commit(id);
  }

 private:
  int m_left;
};

TEST_F(SaveJournalTest, WhenNothingCanBePutBackTheNextStartFinishesTheSet) {
  SaveOld();
  ReadOnlyAfter failing(disk, 2);  // the journal and the month
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel, Buttons::OkCancel);
  Book b = newBook;
  EXPECT_FALSE(SaveAll(b, failing, prompter));
  EXPECT_TRUE(std::filesystem::exists(dir / kSaveJournalName));
  const RecoveryReport report = RecoverSaves(disk);
  EXPECT_EQ(report.completed, 1);
  EXPECT_EQ(OnDisk(), SetBytes(newBook));
  EXPECT_EQ(Extra(), std::vector<std::string>{});
}

TEST_F(SaveJournalTest, StrayTemporariesAreRemovedOtherFilesStay) {
  SaveOld();
  for (const char* stray : {".0302.dat.a1B2c3", ".PW02.dat.XyZ789", ".pursew.opt.000000", "..pursew.jnl.qwerty"})
    test::WriteBytes(dir / stray, "half a file");
  for (const char* other : {".bashrc", ".0302.dat.bak", ".notes.txt.abcdef", "0302.dat~", "notes.txt"})
    test::WriteBytes(dir / other, "someone else's");
  const RecoveryReport report = RecoverSaves(disk);
  EXPECT_EQ(report.removedTemporaries, 4);
  EXPECT_EQ(report.completed + report.undone, 0);
  std::vector<std::string> extra = Extra();
  std::sort(extra.begin(), extra.end());
  EXPECT_EQ(extra, (std::vector<std::string>{".0302.dat.bak", ".bashrc", ".notes.txt.abcdef", "0302.dat~",
                                             "notes.txt"}));
  EXPECT_EQ(OnDisk(), SetBytes(oldBook));
}

TEST_F(SaveJournalTest, AJournalThatCannotBeReadIsReportedAndLeavesEverything) {
  SaveOld();
  test::WriteBytes(dir / kSaveJournalName, "not a journal\n");
  test::WriteBytes(dir / ".0302.dat.a1B2c3", "half a file");
  prompter.ExpectMessage(std::string("The save journal ") + kSaveJournalName +
                             " cannot be read;\nthe files of the interrupted save are left as they are.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  RecoverInterruptedSaves(disk, prompter);
  EXPECT_TRUE(std::filesystem::exists(dir / ".0302.dat.a1B2c3"));
  EXPECT_TRUE(std::filesystem::exists(dir / kSaveJournalName));
}

// The set spans the drive and the working directory (the options file): its
// journal lies in the working directory and names the drive's files by
// their location.
TEST_F(SaveJournalTest, OnADriveTheJournalIsInTheWorkingDirectoryAndTheOptionsFileComesAlong) {
  std::filesystem::create_directory(dir / "stick");
  DiskFileStore stick(DriveLocations{(dir / "stick").string(), ""}, dir.path());
  Book b = newBook;
  b.dataPath = "a:";
  // Crash after the temporaries, copies and journal: nothing renamed yet.
  CrashingStore crashing(stick, 4 + 2);
  try {
    SaveAll(b, crashing, prompter);
  } catch (const Crash&) {
  }
  ASSERT_TRUE(std::filesystem::exists(dir / kSaveJournalName));
  EXPECT_FALSE(std::filesystem::exists(dir / "stick" / kSaveJournalName));
  const RecoveryReport report = RecoverSaves(stick);
  EXPECT_EQ(report.completed, 1);
  EXPECT_EQ(test::ReadBytes(dir / "stick" / "0302.dat"), MonthFileBytes(b).bytes());
  EXPECT_EQ(test::ReadBytes(dir / "pursew.opt"), OptionsFileBytes(b).bytes());
  EXPECT_EQ(Extra(), std::vector<std::string>{"stick"});
  int onStick = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "stick")) ++onStick;
  EXPECT_EQ(onStick, 3);
}

// A journal a save finds in its folder: one that can be finished is
// finished first and the save goes on; one that cannot be read, or that
// waits for a stick that is out, stops the save before it changes a file,
// and the save's own temporary goes.
struct EarlierJournal {
  const char* label;
  bool readable;     // false: the journal is not one the program wrote
  bool stickOut;     // the journal names the stick's files and the stick is out
  FileStatus status;
  const char* detail;  // empty when the save goes through
};

class AJournalLeftBeforeASave : public SaveJournalTest, public ::testing::WithParamInterface<EarlierJournal> {};

TEST_P(AJournalLeftBeforeASave, IsFinishedFirstOrStopsTheSave) {
  const EarlierJournal& c = GetParam();
  std::filesystem::create_directory(dir / "stick");
  DiskFileStore stick(DriveLocations{(dir / "stick").string(), ""}, dir.path());
  SaveOld();
  Book b = newBook;
  if (c.stickOut) b.dataPath = "a:";
  // Cut off after the temporaries, the copies (on the stick only the
  // options file has an old one) and the journal are written and in place;
  // nothing renamed yet.
  CrashingStore crashing(stick, c.stickOut ? 4 + 1 + 2 : 4 + 4 + 2);
  try {
    SaveAll(b, crashing, prompter);
  } catch (const Crash&) {
  }
  ASSERT_TRUE(std::filesystem::exists(dir / kSaveJournalName));
  if (!c.readable) test::WriteBytes(dir / kSaveJournalName, "pursewell save journal 2\nF\t\t0302.dat\n");
  if (c.stickOut) std::filesystem::rename(dir / "stick", dir / "away");
  std::vector<std::string> before = Extra();
  std::sort(before.begin(), before.end());

  std::string id, failed;
  ASSERT_TRUE(stick.WriteTemp("", "PW02.dat", "the year, saved alone", id).ok());
  const FileResult r = CommitTogether(stick, {{"", "PW02.dat", id}}, failed);

  EXPECT_EQ(r.status, c.status) << c.label;
  EXPECT_EQ(r.detail, c.detail) << c.label;
  if (c.status == FileStatus::Ok) {
    EXPECT_EQ(failed, "");
    std::vector<std::string> want = SetBytes(newBook);
    want[1] = "the year, saved alone";
    EXPECT_EQ(OnDisk(), want) << "the earlier set is finished, then the year replaced";
    EXPECT_EQ(Extra(), std::vector<std::string>{"stick"});
    return;
  }
  EXPECT_EQ(failed, kSaveJournalName);
  EXPECT_EQ(OnDisk(), SetBytes(oldBook)) << "nothing in the folder changes";
  std::vector<std::string> after = Extra();
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "the save's temporary is gone, the journal and all it names stay";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AJournalLeftBeforeASave,
    ::testing::Values(
        EarlierJournal{"finishable", true, false, FileStatus::Ok, ""},
        EarlierJournal{"unreadable", false, false, FileStatus::Failed,
                       "The save journal .pursew.jnl cannot be read;\n"
                       "the files of the interrupted save are left as they are."},
        EarlierJournal{"waiting for the stick", true, true, FileStatus::NotReady,
                       "an earlier save waits for a drive that is not ready"}),
    [](const ::testing::TestParamInfo<EarlierJournal>& i) {
      std::string n;
      for (const char* p = i.param.label; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

}  // namespace
}  // namespace pw
