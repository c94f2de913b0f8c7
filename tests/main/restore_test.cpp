// Restore from Backup, the rules: the saves kept are listed newest first
// with their time, the month and balance they hold and their files; a save
// whose files are damaged, disagree or would leave a later month out of the
// year is listed with that said and is never restored; a restore after a
// bad change puts the backup back byte for byte, opens the restored month,
// and is itself kept as a backup, so it can be undone; a restore that
// cannot be written changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/amounts.h"
#include "core/backups.h"
#include "core/datafiles.h"
#include "core/saveprompts.h"
#include "main/restore.h"
#include "platform/diskstore.h"
#include "support/killrun.h"
#include "support/testsupport.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

SaveTime g_now;
SaveTime TestClock() { return g_now; }

const char* const kBookFiles[] = {"0302.dat", "PW02.dat", "recurpmt.dat"};

// A data folder whose saves keep backups, on a clock the test sets.
class RestoreRules : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = BackupClock();
    BackupClock() = TestClock;
    store.SetKeepBackups(true);
  }
  void TearDown() override { BackupClock() = m_saved; }

  // Saves `b` at 1 Dec 2026 09:30 plus `seconds`.
  void SaveAt(Book& b, int seconds) {
    g_now = SaveTime{2026, 12, 1, 9, 30 + seconds / 60, seconds % 60};
    ASSERT_TRUE(SaveAll(b, store, quiet));
  }
  fs::path Kept(const KeptSave& s) const { return dir / kBackupFolderName / s.folder; }
  // Saves `first`, `second`, then `first` again a minute apart: two kept
  // saves, the newer holding `second`, the older `first`.
  std::vector<KeptSave> SaveFirstSecondFirst() {
    SaveAt(first, 0);
    SaveAt(second, 60);
    SaveAt(first, 120);
    return KeptSaves(store, "");
  }

  test::TempDir dir;
  DiskFileStore store{{}, dir.path()};
  ScriptedPrompter quiet{[](const std::string& what) { ADD_FAILURE() << what; }};
  FixedClock clock{Today{3, 2002}};
  Book first = test::KillRunBook(0, 12);
  Book second = test::KillRunBook(1, 30);

 private:
  SaveClock m_saved = nullptr;
};

TEST_F(RestoreRules, ListsTheSavesNewestFirstWithTheirTimeMonthBalanceAndFiles) {
  Book third = test::KillRunBook(0, 5);
  SaveAt(first, 0);    // replaces nothing: no backup
  SaveAt(second, 60);  // keeps the first
  SaveAt(third, 60);   // the same second: keeps the second as "-2"
  fs::create_directories(dir / kBackupFolderName / "my notes");
  fs::create_directories(dir / kBackupFolderName / ".2026-12-01_093100.abcdef");

  const std::vector<KeptSave> saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 2u) << "only folders named by a save's time are saves";
  EXPECT_EQ(saves[0].folder, "2026-12-01_093100-2");
  EXPECT_EQ(saves[0].shownTime, "1 Dec 2026 09:31:00 (2)");
  EXPECT_EQ(saves[1].folder, "2026-12-01_093100");
  EXPECT_EQ(saves[1].shownTime, "1 Dec 2026 09:31:00");
  for (std::size_t i = 0; i < 2; ++i) {
    const Book& held = i == 0 ? second : first;
    SCOPED_TRACE(saves[i].folder);
    EXPECT_TRUE(saves[i].Restorable()) << saves[i].detail;
    EXPECT_EQ(saves[i].files, (std::vector<std::string>{"0302.dat", "PW02.dat", "recurpmt.dat"}));
    EXPECT_EQ(saves[i].mmyy, "0302");
    EXPECT_EQ(saves[i].balance, held.checkbookBal);
  }
  EXPECT_NE(first.checkbookBal, second.checkbookBal) << "the two saves tell their balances apart";
  EXPECT_EQ(KeptSaveLine(saves[1], "$"), "1 Dec 2026 09:31:00   Mar 2002   " + MoneyWithSign("$", first.checkbookBal) +
                                             "   0302.dat, PW02.dat, recurpmt.dat");
  EXPECT_EQ(RestoreQuestion(saves[1]),
            "Restore the book as it was saved on 1 Dec 2026 09:31:00? The current files are kept as a backup.");
  EXPECT_EQ(ShownMonth("1299"), "Dec 1999");
  EXPECT_TRUE(KeptSaves(store, "a:").empty()) << "a drive that is not ready keeps none";
}

TEST_F(RestoreRules, ARestoreAfterABadChangeIsByteForByteOpensTheMonthAndCanBeUndone) {
  Book good = test::KillRunBook(0, 40);
  SaveAt(good, 0);
  Book good2 = test::KillRunBook(1, 41);
  SaveAt(good2, 60);
  Book bad = test::KillRunBook(0, 3);  // the bad change
  SaveAt(bad, 120);
  std::vector<std::string> badBytes;
  for (const char* n : kBookFiles) badBytes.push_back(test::ReadBytes(dir / n));

  std::vector<KeptSave> saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 2u);
  const KeptSave chosen = saves[0];  // as good2 saved it
  std::vector<std::string> keptBytes;
  for (const char* n : kBookFiles) keptBytes.push_back(test::ReadBytes(Kept(chosen) / n));

  g_now = SaveTime{2026, 12, 1, 9, 33, 0};
  Book open = bad;
  open.transDirty = false;
  ASSERT_TRUE(RestoreKeptSave(open, store, quiet, clock, nullptr, chosen));
  for (std::size_t i = 0; i < std::size(kBookFiles); ++i) {
    EXPECT_EQ(test::ReadBytes(dir / kBookFiles[i]), keptBytes[i]) << kBookFiles[i];
    EXPECT_EQ(test::ReadBytes(Kept(chosen) / kBookFiles[i]), keptBytes[i]) << "the backup stays as it was";
  }
  // The restored month is open, with the restored balance.
  EXPECT_EQ(open.curMmyy, "0302");
  EXPECT_EQ(open.trCount, good2.trCount);
  EXPECT_EQ(open.checkbookBal, good2.checkbookBal);
  EXPECT_FALSE(open.transDirty);

  // The files the restore replaced are the newest backup: restoring it
  // takes the restore back, byte for byte.
  saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves[0].shownTime, "1 Dec 2026 09:33:00");
  EXPECT_EQ(saves[0].balance, bad.checkbookBal);
  g_now = SaveTime{2026, 12, 1, 9, 34, 0};
  ASSERT_TRUE(RestoreKeptSave(open, store, quiet, clock, nullptr, saves[0]));
  for (std::size_t i = 0; i < std::size(kBookFiles); ++i)
    EXPECT_EQ(test::ReadBytes(dir / kBookFiles[i]), badBytes[i]) << kBookFiles[i];
  EXPECT_EQ(open.checkbookBal, bad.checkbookBal);
  EXPECT_EQ(KeptSaves(store, "").size(), 4u);
}

// What can be wrong with a kept save, made in the older of two backups.
struct DamageCase {
  const char* what;
  // Damages `kept`, given the other backup and the data folder.
  std::function<void(const fs::path& kept, const fs::path& other, const fs::path& data)> damage;
  const char* problem;  // as the list says it
  bool both = false;    // whether it keeps the other save from being restored too
};

class DamagedSave : public RestoreRules, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSave, IsListedWithWhatIsWrongAndNeverRestored) {
  const DamageCase& c = GetParam();
  std::vector<KeptSave> saves = SaveFirstSecondFirst();
  ASSERT_EQ(saves.size(), 2u);
  c.damage(Kept(saves[1]), Kept(saves[0]), dir.path());
  std::vector<std::string> before;
  for (const char* n : kBookFiles) before.push_back(test::ReadBytes(dir / n));

  saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].Restorable(), !c.both) << "the other save";
  const KeptSave& damaged = saves[1];
  ASSERT_FALSE(damaged.Restorable());
  EXPECT_EQ(damaged.problem, c.problem);
  EXPECT_NE(KeptSaveLine(damaged, "$").find(std::string(c.problem) + ": cannot be restored"), std::string::npos);
  test::GTestPrompter prompter;
  prompter.ExpectMessage("The save of " + damaged.shownTime + " cannot be restored.\n\n" + damaged.detail, Answer::Ok,
                         Buttons::Ok, Icon::Exclamation);
  Book open = first;
  EXPECT_FALSE(RestoreKeptSave(open, store, prompter, clock, nullptr, damaged));
  for (std::size_t i = 0; i < std::size(kBookFiles); ++i)
    EXPECT_EQ(test::ReadBytes(dir / kBookFiles[i]), before[i]) << kBookFiles[i];
  EXPECT_EQ(KeptSaves(store, "").size(), 2u) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSave,
    ::testing::Values(
        DamageCase{"monthFileGarbled", [](const fs::path& k, const fs::path&, const fs::path&) { test::WriteBytes(k / "0302.dat", "x\r\n"); },
                   "0302.dat is damaged"},
        DamageCase{"yearFileCut",
                   [](const fs::path& k, const fs::path&, const fs::path&) {
                     const std::string y = test::ReadBytes(k / "PW02.dat");
                     test::WriteBytes(k / "PW02.dat", y.substr(0, y.size() / 2));
                   },
                   "PW02.dat is damaged"},
        DamageCase{"yearFileGone", [](const fs::path& k, const fs::path&, const fs::path&) { fs::remove(k / "PW02.dat"); },
                   "holds no year file"},
        DamageCase{"monthOfAnotherSave",
                   [](const fs::path& k, const fs::path& other, const fs::path&) {
                     fs::copy_file(other / "0302.dat", k / "0302.dat", fs::copy_options::overwrite_existing);
                   },
                   "its month and year files disagree"},
        DamageCase{"aLaterMonthOnDisk",
                   [](const fs::path&, const fs::path&, const fs::path& data) { test::WriteBytes(data / "0402.dat", "April"); },
                   "Apr 2002 was started since", true},
        DamageCase{"recurringGarbled",
                   [](const fs::path& k, const fs::path&, const fs::path&) { test::WriteBytes(k / "recurpmt.dat", "\"A\"B\r\n"); },
                   "recurpmt.dat is damaged"}),
    [](const auto& info) { return std::string(info.param.what); });

// The first save of a new month replaces no month file: its backup holds the
// year and the recurring payments, and a restore opens the month the year
// ends with, from the data folder.
TEST_F(RestoreRules, ASaveWithoutAMonthFileOpensTheMonthItsYearEndsWith) {
  std::vector<KeptSave> saves = SaveFirstSecondFirst();
  ASSERT_EQ(saves.size(), 2u);
  fs::remove(Kept(saves[1]) / "0302.dat");  // holds first's year, as the data folder's month is
  saves = KeptSaves(store, "");
  ASSERT_TRUE(saves[1].Restorable()) << saves[1].detail;
  EXPECT_EQ(saves[1].files, (std::vector<std::string>{"PW02.dat", "recurpmt.dat"}));
  EXPECT_EQ(saves[1].mmyy, "0302");
  EXPECT_EQ(saves[1].balance, first.checkbookBal);
  const std::string year = test::ReadBytes(Kept(saves[1]) / "PW02.dat");
  const std::string month = test::ReadBytes(dir / "0302.dat");
  Book open = second;
  g_now = SaveTime{2026, 12, 1, 9, 40, 0};
  ASSERT_TRUE(RestoreKeptSave(open, store, quiet, clock, nullptr, saves[1]));
  EXPECT_EQ(test::ReadBytes(dir / "PW02.dat"), year);
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), month);
  EXPECT_EQ(open.curMmyy, "0302");
  EXPECT_EQ(open.checkbookBal, first.checkbookBal);

  fs::remove(dir / "0302.dat");
  saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves[2].problem, "Mar 2002 is not on disk");
}

TEST_F(RestoreRules, ARestoreThatCannotBeWrittenChangesNothing) {
  SaveAt(first, 0);
  SaveAt(second, 60);
  const std::vector<KeptSave> saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 1u);
  std::vector<std::string> before;
  for (const char* n : kBookFiles) before.push_back(test::ReadBytes(dir / n));

  test::FaultyFileStore full(store);
  full.FailWrites("PW02.dat", FileStatus::DiskFull, 2);
  test::GTestPrompter prompter;
  prompter.ExpectMessage(kDiskFullText, Answer::Ok, Buttons::OkCancel)
      .ExpectMessage(kDiskFullText, Answer::Cancel, Buttons::OkCancel);
  Book open = second;
  g_now = SaveTime{2026, 12, 1, 9, 40, 0};
  EXPECT_FALSE(RestoreKeptSave(open, full, prompter, clock, nullptr, saves[0]));
  for (std::size_t i = 0; i < std::size(kBookFiles); ++i)
    EXPECT_EQ(test::ReadBytes(dir / kBookFiles[i]), before[i]) << kBookFiles[i];
  EXPECT_EQ(open.checkbookBal, second.checkbookBal) << "the open month stays";
  EXPECT_EQ(KeptSaves(store, "").size(), 1u);
  EXPECT_TRUE(store.Temporaries("").empty());
}

}  // namespace
}  // namespace pw
