// Save As on real folders: the working directory and a removable drive a:
// in two temporary folders. Moving, a temporary copy, giving up at a drive
// that is not ready, and the budget file that is copied unless the table
// holds changes of its own.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "main/saveas.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A budget file of a year with one payment and one deposit code.
const std::string kBudgetBytes = [] {
  std::string b;
  for (int m = 1; m <= 12; ++m) b += "\" 250\"\r\n\"end\"\r\n\"\"\r\n";
  return b;
}();

Book SmallBook() {
  Book b = test::MonthBook("0302", {"hou"}, {"sal"});
  b.acctName = "Home";
  b.lastMonth = 3;
  b.checkbookBal = AmountValue("640");
  b.loadedBal = b.checkbookBal;
  b.trCount = 1;
  b.tr[1] = Transaction{3, 1, 0, "Landlord", "104", AmountValue("12.5"), {}, ""};
  b.countryCode = "U";
  return b;
}

class SaveAsTest : public ::testing::Test {
 protected:
  SaveAsTest() { WriteBytes(work / "BU02.dat", kBudgetBytes); }

  // Points a: at the drive folder (or at nothing) and b: at a folder that
  // does not exist.
  void Drives(bool aThere) {
    disk.SetDrives({aThere ? drive.path().string() : std::string(), (work.path() / "gone").string()});
  }
  bool Save(const std::string& target, const std::string& remembered, bool temporary) {
    return SaveFileAs(book, files, prompter, target, remembered, temporary);
  }
  std::string Options() { return ReadBytes(work / "pursew.opt"); }

  TempDir work;
  TempDir drive;
  DiskFileStore disk{{drive.path().string(), ""}, work.path()};
  test::FaultyFileStore files{disk};
  test::GTestPrompter prompter;
  Book book = SmallBook();
};

TEST_F(SaveAsTest, MovingToTheDriveWritesEveryFileThereAndTheOptionsFileNamesIt) {
  ASSERT_TRUE(Save("a:", "", false));
  EXPECT_EQ(book.dataPath, "a:");
  EXPECT_FALSE(book.transDirty) << "the book is saved where the options file says";
  EXPECT_EQ(ReadBytes(drive / "0302.dat"), MonthFileBytes(book).bytes());
  EXPECT_EQ(ReadBytes(drive / "PW02.dat"), YearFileBytes(book).bytes());
  EXPECT_TRUE(std::filesystem::exists(drive / "recurpmt.dat"));
  EXPECT_EQ(ReadBytes(drive / "BU02.dat"), kBudgetBytes);
  EXPECT_EQ(Options(), "\"a:\",\"U\",,\r\n");
  EXPECT_FALSE(std::filesystem::exists(work / "0302.dat"));
  EXPECT_FALSE(std::filesystem::exists(drive / "pursew.opt"));
}

TEST_F(SaveAsTest, ATemporaryChangeWritesBothPlacesAndTheOptionsFileKeepsTheOldPath) {
  ASSERT_TRUE(Save("a:", "", true));
  EXPECT_EQ(book.dataPath, "");
  for (const char* name : {"0302.dat", "PW02.dat", "recurpmt.dat", "BU02.dat"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(drive / name));
    EXPECT_EQ(ReadBytes(drive / name), ReadBytes(work / name));
  }
  EXPECT_EQ(ReadBytes(work / "0302.dat"), MonthFileBytes(book).bytes());
  EXPECT_EQ(Options(), "\"\",\"U\",,\r\n");
}

TEST_F(SaveAsTest, SavingToTheWorkingDirectoryMakesTheDataPathEmpty) {
  WriteBytes(drive / "BU02.dat", kBudgetBytes);
  std::filesystem::remove(work / "BU02.dat");
  book.dataPath = "a:";
  ASSERT_TRUE(Save("", "a:", false));
  EXPECT_EQ(book.dataPath, "");
  EXPECT_EQ(ReadBytes(work / "0302.dat"), MonthFileBytes(book).bytes());
  EXPECT_EQ(ReadBytes(work / "BU02.dat"), kBudgetBytes);
  EXPECT_EQ(Options(), "\"\",\"U\",,\r\n");
}

// The table was never read this run: the year's budget file travels as it
// stands instead of being replaced by the empty table.
TEST_F(SaveAsTest, AnUnreadBudgetTableNeverReplacesTheYearsBudget) {
  ASSERT_TRUE(Save("a:", "", true));
  EXPECT_EQ(ReadBytes(drive / "BU02.dat"), kBudgetBytes);
  EXPECT_EQ(ReadBytes(work / "BU02.dat"), kBudgetBytes);
}

TEST_F(SaveAsTest, ABudgetWithUnsavedChangesIsWrittenFromTheTable) {
  book.budget[5][1] = "99.00";
  book.budgetDirty = true;
  ASSERT_TRUE(Save("a:", "", false));
  const std::string bytes = ReadBytes(drive / "BU02.dat");
  EXPECT_NE(bytes.find("\"99.00\""), std::string::npos);
  EXPECT_EQ(ReadBytes(work / "BU02.dat"), kBudgetBytes);
}

TEST_F(SaveAsTest, AYearWithoutABudgetFileGetsNoneAtTheNewPlace) {
  std::filesystem::remove(work / "BU02.dat");
  ASSERT_TRUE(Save("a:", "", false));
  EXPECT_FALSE(std::filesystem::exists(drive / "BU02.dat"));
}

// The drive is missing: the user gives up, nothing is written anywhere, and
// the data path is the one the screen opened with, not the working directory.
TEST_F(SaveAsTest, GivingUpAtADriveThatIsNotReadyKeepsThePathTheScreenOpenedWith) {
  Drives(false);
  book.dataPath = "b:";
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
  EXPECT_FALSE(Save("a:", "b:", false));
  EXPECT_EQ(book.dataPath, "b:");
  EXPECT_EQ(book.uiState, kUiDriveGivenUp);
  EXPECT_FALSE(std::filesystem::exists(work / "pursew.opt"));
  EXPECT_FALSE(std::filesystem::exists(work / "0302.dat"));
  EXPECT_TRUE(std::filesystem::is_empty(drive.path()));
}

// A removable drive with no medium mounted on its folder: the folder is
// there, but nothing may be written into it.
TEST_F(SaveAsTest, ARemovableDriveWithNothingMountedIsNotReady) {
  DriveLocations drives{drive.path().string(), ""};
  drives.aRemovable = true;
  disk.SetDrives(drives);
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
  EXPECT_FALSE(Save("a:", "", false));
  EXPECT_EQ(book.dataPath, "");
  EXPECT_TRUE(std::filesystem::is_empty(drive.path()));
  EXPECT_FALSE(std::filesystem::exists(work / "pursew.opt"));
}

TEST_F(SaveAsTest, OkAtTheDrivePromptTriesAgain) {
  files.FailWrites("0302.dat", FileStatus::NotReady, 1);
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Ok, Buttons::OkCancel, Icon::Question);
  ASSERT_TRUE(Save("a:", "", false));
  EXPECT_EQ(ReadBytes(drive / "0302.dat"), MonthFileBytes(book).bytes());
}

TEST_F(SaveAsTest, AFullDiskGivenUpKeepsTheScreenOpenAndThePath) {
  files.FailWrites("PW02.dat", FileStatus::DiskFull, 1);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel, Buttons::OkCancel);
  EXPECT_FALSE(Save("a:", "", false));
  EXPECT_EQ(book.dataPath, "");
  EXPECT_FALSE(std::filesystem::exists(drive / "0302.dat"));
}

// A move whose budget cannot follow is no move: nothing is written at the
// new place and the options file still names the old one.
TEST_F(SaveAsTest, AMoveWhoseBudgetCannotBeCopiedStaysWhereItWas) {
  WriteBytes(work / "pursew.opt", "\"\",\"U\",,\r\n");
  files.FailWrites("BU02.dat", FileStatus::DiskFull, 1);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel, Buttons::OkCancel);
  EXPECT_FALSE(Save("a:", "", false));
  EXPECT_EQ(book.dataPath, "");
  EXPECT_TRUE(book.transDirty);
  EXPECT_EQ(Options(), "\"\",\"U\",,\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(drive.path()));
}

// A temporary change writes the old place too, in the same set: when the old
// place is gone, giving up writes nothing anywhere.
TEST_F(SaveAsTest, ATemporaryChangeWhoseOldPlaceIsGoneWritesNothing) {
  Drives(true);
  book.dataPath = "b:";
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
  EXPECT_FALSE(Save("a:", "b:", true));
  EXPECT_EQ(book.dataPath, "b:");
  EXPECT_EQ(book.uiState, kUiDriveGivenUp);
  EXPECT_TRUE(std::filesystem::is_empty(drive.path()));
  EXPECT_FALSE(std::filesystem::exists(work / "pursew.opt"));
}

// Every file of the book goes along: all month files of the open year, the
// year, the budget, the outstanding checks files (with December's of the
// year before) and the recurring payments. Files of other years and of
// someone else stay behind.
TEST_F(SaveAsTest, TheWholeBookGoesAlong) {
  const std::vector<std::string> along{"0102.dat", "0202.dat", "1202.dat", "outc1201.dat", "outc0102.dat",
                                       "outc0202.dat"};
  for (const std::string& n : along) WriteBytes(work / n, "bytes of " + n);
  for (const char* n : {"0101.dat", "PW01.dat", "notes.txt", "outc1101.dat"}) WriteBytes(work / n, "stays");
  for (bool temporary : {false, true}) {
    SCOPED_TRACE(temporary ? "temporary change" : "move");
    book.dataPath = "";
    book.transDirty = true;
    ASSERT_TRUE(Save("a:", "", temporary));
    EXPECT_FALSE(book.transDirty);
    for (const std::string& n : along) EXPECT_EQ(ReadBytes(drive / n), "bytes of " + n) << n;
    for (const std::string& n : along) EXPECT_EQ(ReadBytes(work / n), "bytes of " + n) << n;
    EXPECT_EQ(ReadBytes(drive / "BU02.dat"), kBudgetBytes);
    EXPECT_EQ(ReadBytes(drive / "0302.dat"), MonthFileBytes(book).bytes());
    EXPECT_EQ(ReadBytes(drive / "recurpmt.dat"), RecurringFileBytes(book).bytes());
    for (const char* n : {"0101.dat", "PW01.dat", "notes.txt", "outc1101.dat"})
      EXPECT_FALSE(std::filesystem::exists(drive / n)) << n;
    EXPECT_EQ(Options(), temporary ? "\"\",\"U\",,\r\n" : "\"a:\",\"U\",,\r\n");
    for (const auto& e : std::filesystem::directory_iterator(drive.path()))
      EXPECT_NE(e.path().filename().string()[0], '.') << "no temporary or journal left";
    for (const auto& e : std::filesystem::directory_iterator(drive.path())) std::filesystem::remove(e.path());
  }
}

// The budget with changes of its own is written from the table at both
// places of a temporary change, and then counts as saved.
TEST_F(SaveAsTest, ATemporaryChangeWritesAChangedBudgetAtBothPlaces) {
  book.budget[5][1] = "99.00";
  book.budgetDirty = true;
  ASSERT_TRUE(Save("a:", "", true));
  EXPECT_NE(ReadBytes(drive / "BU02.dat").find("\"99.00\""), std::string::npos);
  EXPECT_EQ(ReadBytes(work / "BU02.dat"), ReadBytes(drive / "BU02.dat"));
  EXPECT_FALSE(book.budgetDirty);
}

TEST_F(SaveAsTest, TheSampleWritesNothing) {
  book.testMode = true;
  ASSERT_TRUE(Save("a:", "", true));
  EXPECT_TRUE(std::filesystem::is_empty(drive.path()));
  EXPECT_FALSE(std::filesystem::exists(work / "pursew.opt"));
}

TEST(SaveLocations, TheDriveListShowsEachDrivesFolderAndTheWorkingDirectory) {
  const std::vector<SaveLocation> list = SaveLocations({"/media/stick", ""}, "/home/me/books");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].dataPath, "a:");
  EXPECT_EQ(list[0].label, "a:  /media/stick");
  EXPECT_EQ(list[1].dataPath, "b:");
  EXPECT_EQ(list[1].label, "b:  (no folder set)");
  EXPECT_EQ(list[2].dataPath, "");
  EXPECT_EQ(list[2].label, "Working directory  /home/me/books");
  EXPECT_EQ(DirectoryText("a:", "/home/me/books"), "a:\\");
  EXPECT_EQ(DirectoryText("", "/home/me/books"), "/home/me/books");
}

}  // namespace
}  // namespace pw
