// The backup folder is never read as data: files named like the book's
// (0102.dat, PW02.dat, pursew.opt) in backup/ itself or in a kept save are
// passed over by Open File, Delete Files, the year-wide search and the
// options file's read, Save As takes the book and not its backups, and a
// restore puts back only the book's files, never an options file.
#include <gtest/gtest.h>

#include <set>

#include "core/backups.h"
#include "core/datafiles.h"
#include "main/deletefiles.h"
#include "main/openmonth.h"
#include "main/restore.h"
#include "main/saveas.h"
#include "platform/diskfolders.h"
#include "reports/search.h"
#include "support/killrun.h"
#include "support/testsupport.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Every file under a folder, by its path below it.
std::set<std::string> Tree(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) out.insert(fs::relative(e.path(), dir).string());
  return out;
}

class BackupFolderTest : public ::testing::Test {
 protected:
  // The book is March 2002 alone; backup/ holds January, February and the
  // year in a kept save and loose, and an options file naming drive a:.
  BackupFolderTest() {
    ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
    EXPECT_TRUE(SaveAll(book, store, quiet));
    const std::string month = ReadBytes(work / "0302.dat");
    const std::string year = ReadBytes(work / "PW02.dat");
    for (const fs::path& d : {backups, backups / "2026-12-01_093000"}) {
      fs::create_directories(d);
      WriteBytes(d / "0102.dat", month);
      WriteBytes(d / "0202.dat", month);
      WriteBytes(d / "PW02.dat", year);
      WriteBytes(d / "PW01.dat", year);
      WriteBytes(d / "pursew.opt", "\"a:\",\"U\",,\r\n");
    }
    options = ReadBytes(work / "pursew.opt");
    before = Tree(backups);
  }

  test::TempDir work;
  test::TempDir drive;
  fs::path backups = work / kBackupFolderName;
  DiskFileStore store{{drive.path().string(), ""}, work.path()};
  DiskFolders folders{store, work / "drives", work.path()};
  test::GTestPrompter prompter;
  FixedClock clock{Today{3, 2002}};
  Book book = test::KillRunBook(0, 6);
  std::string options;
  std::set<std::string> before;
};

TEST_F(BackupFolderTest, OpenFileFindsNoMonthInTheBackupFolder) {
  Book open = book;
  OpenMonthRequest request;
  request.typed = "102";
  // January is not on disk: the year keeps it, so it is no new month.
  const OpenMonthResult r = OpenMonth(open, store, prompter, clock, request);
  EXPECT_EQ(r.outcome, OpenOutcome::Stay);
  EXPECT_EQ(r.notice.rfind("Enter months in sequence.", 0), 0u) << r.notice;
  EXPECT_EQ(open.curMmyy, "0302") << "the open month stays";
  EXPECT_EQ(Tree(backups), before);
}

TEST_F(BackupFolderTest, TheSearchReadsNoMonthOfTheBackupFolder) {
  book.searchKind = 1;
  book.searchKey = "*";
  book.searchFrom = 1;
  book.searchTo = 3;
  const SearchListing listing = RunSearch(book, store);
  ASSERT_TRUE(listing.failure.ok()) << listing.failure.Message();
  bool missingJanuary = false;
  for (const auto& line : listing.lines.body)
    if (line.text == "   File for 0102 not on disk") missingJanuary = true;
  EXPECT_TRUE(missingJanuary) << "backup/0102.dat is not January's file";
}

TEST_F(BackupFolderTest, DeleteFilesTakesNothingOfTheBackupFolder) {
  prompter.ExpectMessage("All files for 01 will be deleted.\n\nAre you sure?", Answer::Yes)
      .ExpectMessage("Files for 01 are not in file.", Answer::Ok);
  EXPECT_EQ(DeleteYear(book, store, &folders, prompter, "01"), DeleteOutcome::Close);
  prompter.ExpectMessage("All files for 02 will be deleted.\n\nAre you sure?", Answer::Yes)
      .ExpectMessage("Files for 02 have been deleted.", Answer::Ok);
  EXPECT_EQ(DeleteYear(book, store, &folders, prompter, "02"), DeleteOutcome::EndProgram);
  EXPECT_FALSE(fs::exists(work / "0302.dat"));
  EXPECT_FALSE(fs::exists(work / "PW02.dat"));
  EXPECT_EQ(Tree(backups), before);
}

TEST_F(BackupFolderTest, TheOptionsFileInTheBackupFolderIsNeverReadNorRestored) {
  fs::remove(work / "pursew.opt");
  Book b;
  b.dataPath = "";
  EXPECT_TRUE(ReadOptionsFile(b, store).ok());
  EXPECT_EQ(b.dataPath, "") << "backup/pursew.opt names a:, and is not the options file";

  const std::vector<KeptSave> saves = KeptSaves(store, "");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].files, (std::vector<std::string>{"0102.dat", "0202.dat", "PW01.dat", "PW02.dat"}));
  EXPECT_FALSE(saves[0].Restorable()) << "two months and two years are no save of the program";
  fs::create_directories(backups / "2026-12-02_093000");
  WriteBytes(backups / "2026-12-02_093000" / "pursew.opt", "\"a:\",\"U\",,\r\n");
  for (const char* n : {"0302.dat", "PW02.dat"})
    fs::copy_file(work / n, backups / "2026-12-02_093000" / n);
  const std::vector<KeptSave> now = KeptSaves(store, "");
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].files, (std::vector<std::string>{"0302.dat", "PW02.dat"}));
  ASSERT_TRUE(now[0].Restorable()) << now[0].detail;
  ScriptedPrompter quiet([](const std::string& what) { ADD_FAILURE() << what; });
  ASSERT_TRUE(RestoreKeptSave(b, store, quiet, clock, nullptr, now[0]));
  EXPECT_FALSE(fs::exists(work / "pursew.opt")) << "the restore wrote no options file";
}

TEST_F(BackupFolderTest, SaveAsTakesTheBookAndNotItsBackups) {
  for (const bool temporary : {false, true}) {
    SCOPED_TRACE(temporary ? "temporary change" : "move");
    book.dataPath = "";
    ASSERT_TRUE(SaveFileAs(book, store, prompter, "a:", "", temporary));
    EXPECT_TRUE(fs::exists(drive / "0302.dat"));
    EXPECT_FALSE(fs::exists(drive / kBackupFolderName));
    EXPECT_FALSE(fs::exists(drive / "0102.dat"));
    EXPECT_EQ(Tree(backups), before);
    for (const auto& e : fs::directory_iterator(drive.path())) fs::remove_all(e.path());
  }
}

}  // namespace
}  // namespace pw
