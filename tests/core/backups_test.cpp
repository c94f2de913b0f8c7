// Kept backups: each save moves the files it replaced into a folder of
// backup/ named by its time; the newest twenty and every one of the last
// seven days stay; a backup that cannot be kept never fails the save; a
// restore puts a backup back byte for byte through the journaled save.
#include <gtest/gtest.h>

#include <iterator>

#include "core/backups.h"
#include "core/datafiles.h"
#include "support/killrun.h"
#include "support/testsupport.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

SaveTime g_now;
SaveTime TestClock() { return g_now; }

class ScopedClock {
 public:
  explicit ScopedClock(SaveTime t) : m_saved(BackupClock()) {
    g_now = t;
    BackupClock() = TestClock;
  }
  ~ScopedClock() { BackupClock() = m_saved; }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  SaveClock m_saved;
};

// g_now moved on by whole days and seconds (days within December 2026 and
// on into 2027 by the month lengths).
SaveTime Plus(SaveTime t, int days, int seconds = 0) {
  t.second += seconds;
  t.minute += t.second / 60;
  t.second %= 60;
  t.hour += t.minute / 60;
  t.minute %= 60;
  t.day += days + t.hour / 24;
  t.hour %= 24;
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  while (t.day > kLengths[t.month - 1]) {
    t.day -= kLengths[t.month - 1];
    if (++t.month > 12) {
      t.month = 1;
      ++t.year;
    }
  }
  return t;
}

const SaveTime kStart{2026, 12, 1, 9, 30, 0};

TEST(BackupNames, RoundTripAndOnlyBackupsAreTaken) {
  SaveTime t;
  EXPECT_EQ(BackupFolderFor(kStart), "2026-12-01_093000");
  EXPECT_EQ(BackupFolderFor(kStart, 3), "2026-12-01_093000-3");
  ASSERT_TRUE(ParseBackupFolder("2026-12-01_093000-3", t));
  EXPECT_EQ(BackupFolderFor(t), "2026-12-01_093000");
  for (const char* other : {"notes", ".2026-12-01_093000.abcdef", "2026-13-01_093000", "2026-12-01_093000-1",
                            "2026-12-01_093000-", "2026-12-01 093000", "2026-12-01_093000-02"})
    EXPECT_FALSE(ParseBackupFolder(other, t)) << other;
  EXPECT_EQ(NewBackupFolder(kStart, {"2026-12-01_093000", "2026-12-01_093000-2"}), "2026-12-01_093000-3");
  EXPECT_EQ(ShownSaveTime(kStart), "1 Dec 2026 09:30:00");
}

// The rule: a backup goes only when it is neither among the twenty newest
// nor of the last seven days.
struct RuleCase {
  const char* what;
  int saves;
  int secondsApart;
  int removed;  // the oldest `removed` go
};

class BackupRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BackupRule, KeepsTheNewestTwentyAndTheLastSevenDays) {
  const RuleCase& c = GetParam();
  std::vector<std::string> folders{"notes", ".2026-12-01_093000.abcdef"};
  SaveTime t = kStart;
  for (int i = 0; i < c.saves; ++i, t = Plus(t, 0, c.secondsApart)) folders.push_back(BackupFolderFor(t));
  const SaveTime now = Plus(t, 0, -c.secondsApart);
  const std::vector<std::string> gone = BackupsToRemove(folders, now);
  ASSERT_EQ(static_cast<int>(gone.size()), c.removed);
  for (int i = 0; i < c.removed; ++i)
    EXPECT_NE(std::find(gone.begin(), gone.end(), folders[static_cast<std::size_t>(i) + 2]), gone.end()) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupRule,
    ::testing::Values(RuleCase{"fortyInOneDay", 40, 600, 0}, RuleCase{"twentyFiveDaily", 25, 86400, 5},
                      RuleCase{"thirtyHalfDaily", 30, 43200, 10}, RuleCase{"twentyWeekly", 20, 7 * 86400, 0},
                      RuleCase{"thirtyWeekly", 30, 7 * 86400, 10}),
    [](const auto& info) { return std::string(info.param.what); });

// A book's files saved with backups on, on a clock the test moves.
struct BackedUpBook {
  TempDir dir;
  DiskFileStore store{{}, dir.path()};
  BackedUpBook() { store.SetKeepBackups(true); }
  std::vector<std::string> Folders() { return store.BackupFolders(""); }
};

std::string Bytes(const fs::path& p) { return test::ReadBytes(p); }

TEST(KeptBackups, EachSaveKeepsTheFilesItReplacedAndTheOldOnesRotate) {
  BackedUpBook book;
  ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
  ScopedClock clock(kStart);
  // Thirty saves a day apart, then thirty within one hour.
  std::vector<std::string> month, year;
  for (int i = 0; i < 60; ++i) {
    g_now = i < 30 ? Plus(kStart, i) : Plus(kStart, 29, (i - 29) * 60);
    Book b = test::KillRunBook(i % 2, 10 + i);
    ASSERT_TRUE(SaveAll(b, book.store, quiet));
    month.push_back(MonthFileBytes(b).bytes());
    year.push_back(YearFileBytes(b).bytes());
    if (i == 29) {
      // 29 backups (the first save replaced nothing): the newest twenty, of
      // which the last seven days are a part, stay.
      const std::vector<std::string> f = book.Folders();
      ASSERT_EQ(f.size(), 20u);
      EXPECT_EQ(f.front(), BackupFolderFor(Plus(kStart, 10)));
      EXPECT_EQ(f.back(), BackupFolderFor(Plus(kStart, 29)));
    }
  }
  // Every save of the last seven days stays beyond the twenty: the thirty of
  // the last hour and the six days before.
  const std::vector<std::string> f = book.Folders();
  ASSERT_EQ(f.size(), 30u + 7u);
  // Each backup holds what the save before it wrote, byte for byte, and
  // only the book's files: no options file, no temporary.
  const fs::path last = book.dir / kBackupFolderName / f.back();
  EXPECT_EQ(book.store.BackupFiles("", f.back()), (std::vector<std::string>{"0302.dat", "PW02.dat", "recurpmt.dat"}));
  EXPECT_EQ(Bytes(last / "0302.dat"), month[58]);
  EXPECT_EQ(Bytes(last / "PW02.dat"), year[58]);
  EXPECT_EQ(std::distance(fs::directory_iterator(last), {}), 3);
  // The data folder holds the book and the backup folder, nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(book.dir.path()), {}), 5);
}

TEST(KeptBackups, ARestoreAfterABadChangePutsTheBackupBackByteForByte) {
  BackedUpBook book;
  ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
  ScopedClock clock(kStart);
  Book good = test::KillRunBook(0, 40);
  ASSERT_TRUE(SaveAll(good, book.store, quiet));
  g_now = Plus(kStart, 0, 60);
  Book good2 = test::KillRunBook(0, 41);
  ASSERT_TRUE(SaveAll(good2, book.store, quiet));
  g_now = Plus(kStart, 0, 120);
  Book bad = test::KillRunBook(1, 3);  // the bad change
  ASSERT_TRUE(SaveAll(bad, book.store, quiet));
  const std::vector<std::string> before = book.Folders();
  ASSERT_EQ(before.size(), 2u);
  const fs::path chosen = book.dir / kBackupFolderName / before.back();  // as saved by good2
  std::vector<std::string> kept;
  for (const char* n : {"0302.dat", "PW02.dat", "recurpmt.dat"}) kept.push_back(Bytes(chosen / n));
  const std::string badMonth = Bytes(book.dir / "0302.dat");

  g_now = Plus(kStart, 0, 180);
  Book open = bad;
  ASSERT_TRUE(RestoreBackup(open, book.store, quiet, "", before.back()));
  int i = 0;
  for (const char* n : {"0302.dat", "PW02.dat", "recurpmt.dat"}) EXPECT_EQ(Bytes(book.dir / n), kept[i++]) << n;
  EXPECT_EQ(Bytes(book.dir / "0302.dat"), MonthFileBytes(good2).bytes());
  // The backup restored from stays, and the bad files are kept in turn.
  const std::vector<std::string> after = book.Folders();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(Bytes(chosen / "0302.dat"), kept[0]);
  EXPECT_EQ(Bytes(book.dir / kBackupFolderName / after.back() / "0302.dat"), badMonth);
  EXPECT_EQ(std::distance(fs::directory_iterator(book.dir.path()), {}), 5);
}

// The store's KeepBackup fails the way a full disk does.
class FullAtTheBackup : public DiskFileStore {
 public:
  using DiskFileStore::DiskFileStore;
  FileResult KeepBackup(const std::string&, const std::string&,
                        const std::vector<std::pair<std::string, std::string>>&) override {
    return {FileStatus::DiskFull, "backup: No space left on device"};
  }
};

TEST(KeptBackups, ABackupThatCannotBeKeptNeverFailsTheSave) {
  for (const bool injected : {true, false}) {
    SCOPED_TRACE(injected ? "a full disk" : "backup is a file, not a folder");
    TempDir dir;
    FullAtTheBackup full({}, dir.path());
    DiskFileStore plain({}, dir.path());
    DiskFileStore& store = injected ? full : plain;
    store.SetKeepBackups(true);
    ScopedClock clock(kStart);
    ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
    Book b = test::KillRunBook(0, 20);
    ASSERT_TRUE(SaveAll(b, store, quiet));
    if (!injected) test::WriteBytes(dir / kBackupFolderName, "not a folder");
    ScriptedPrompter prompter([](const std::string&) {});  // records the message, answers OK
    b = test::KillRunBook(1, 20);
    g_now = Plus(kStart, 0, 5);
    EXPECT_TRUE(SaveAll(b, store, prompter)) << "the save itself is done";
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text.rfind(
                  "The files are saved, but the files they replaced could not be kept as a backup.\n\n", 0),
              0u)
        << prompter.messages()[0].text;
    EXPECT_EQ(Bytes(dir / "0302.dat"), MonthFileBytes(b).bytes());
    // No kept old file, temporary or journal is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), injected ? 4 : 5);
    EXPECT_TRUE(store.BackupFolders("").empty());
  }
}

TEST(KeptBackups, TheRecoveryRemovesABackupCutOffAndLeavesTheBackups) {
  BackedUpBook book;
  ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
  ScopedClock clock(kStart);
  for (int i = 0; i < 3; ++i) {
    g_now = Plus(kStart, 0, i);
    Book b = test::KillRunBook(i % 2, 20);
    ASSERT_TRUE(SaveAll(b, book.store, quiet));
  }
  const fs::path backups = book.dir / kBackupFolderName;
  fs::create_directory(backups / ".2026-12-01_093009.Ab3dE9");
  test::WriteBytes(backups / ".2026-12-01_093009.Ab3dE9" / "0302.dat", "half kept");
  fs::create_directory(backups / "my own notes");
  RecoverSaves(book.store);
  EXPECT_FALSE(fs::exists(backups / ".2026-12-01_093009.Ab3dE9"));
  EXPECT_TRUE(fs::exists(backups / "my own notes")) << "what the program did not make stays";
  EXPECT_EQ(book.Folders().size(), 3u);  // two backups and the user's folder
}

}  // namespace
}  // namespace pw
