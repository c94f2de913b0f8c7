// Deleting a year's files from a real folder that holds every kind of data
// file: exactly the year's month, year and budget files go.
#include <gtest/gtest.h>

#include <set>

#include "main/deletefiles.h"
#include "platform/diskfolders.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::TempDir;
using test::WriteBytes;

// Runs the year deletion against a temporary folder and compares the file names before and after.
// The fixture fills the folder with one year's files and many near misses, and a scripted prompter
// answers the questions. The typed year goes through a digit check, then the confirmation, then
// the drive and file lookup, and the outcome tells whether the screen closes, stays open or the
// program ends. Names are gathered in a set, so the order in which the disk lists them does not
// matter.
std::set<std::string> Names(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The question's default button is No (the second from the left): Enter at
// the question deletes nothing.
constexpr int kNoIsTheDefault = 2;

class DeleteYearTest : public ::testing::Test {
 protected:
  DeleteYearTest() {
    for (int m = 1; m <= 12; ++m) {
      // The zero keeps the month at two digits: 3 gives 0302.dat and 12 gives 1202.dat.
      const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
      WriteBytes(work / (mm + "02.dat"), "month");
    }
    // Beyond PW02 and BU02 these are files that must survive deleting 02. Several differ in one
    // respect: outc0302.dat has too many characters in front and x02.dat too few, 0201.dat is
    // month 02 of another year, and AB02.DAT has its ending in capitals.
    for (const char* name : {"PW02.dat", "BU02.dat", "outc0302.dat", "outc1202.dat", "recurpmt.dat", "pursew.opt",
                             "0103.dat", "PW03.dat", "BU03.dat", "0201.dat", "test.dat", "AB02.DAT", "0302.dat.bak",
                             "x02.dat", "0302.txt"})
      WriteBytes(work / name, "other");
    // The open month is 0503, so 03 is the open year and 02 can be deleted without ending the
    // program.
    book.SetCurMmyy("0503");
  }
  DeleteOutcome Delete(const std::string& text) { return DeleteYear(book, store, &folders, prompter, text); }
  // Also pins the default button, so a change that made Enter mean Yes would fail the tests that
  // use it.
  void ExpectQuestion(const std::string& yy, Answer answer) {
    prompter.ExpectMessage("All files for " + yy + " will be deleted.\n\nAre you sure?", answer, Buttons::YesNo,
                           Icon::Question, "", kNoIsTheDefault);
  }

  // Members are built in the order they are declared: store needs the path of work, and folders
  // refers to store. All of them exist before the constructor body writes its files.
  TempDir work;
  DiskFileStore store{{}, work.path()};
  DiskFolders folders{store, work / "drives", work.path()};
  test::GTestPrompter prompter;
  Book book;
};

TEST_F(DeleteYearTest, DeletingAYearTakesItsMonthYearAndBudgetFilesAndNothingElse) {
  // Taken from the real listing and then reduced by the 14 names that should go, which leaves 13
  // of the 27 files.
  std::set<std::string> expected = Names(work.path());
  for (int m = 1; m <= 12; ++m) expected.erase((m < 10 ? "0" : "") + std::to_string(m) + "02.dat");
  expected.erase("PW02.dat");
  expected.erase("BU02.dat");
  ExpectQuestion("02", Answer::Yes);
  prompter.ExpectMessage("Files for 02 have been deleted.", Answer::Ok, Buttons::Ok, Icon::None);
  EXPECT_EQ(Delete("02"), DeleteOutcome::Close);
  EXPECT_EQ(Names(work.path()), expected);
  // These look at the expected set itself: comparing the two sets would not reveal that the
  // fixture had failed to create these files.
  EXPECT_TRUE(expected.count("outc0302.dat"));
  EXPECT_TRUE(expected.count("recurpmt.dat"));
  EXPECT_TRUE(expected.count("pursew.opt"));
  EXPECT_TRUE(expected.count("PW03.dat"));
}

TEST_F(DeleteYearTest, DeletingTheOpenYearEndsTheProgram) {
  ExpectQuestion("03", Answer::Yes);
  prompter.ExpectMessage("Files for 03 have been deleted.", Answer::Ok);
  EXPECT_EQ(Delete("03"), DeleteOutcome::EndProgram);
  EXPECT_FALSE(std::filesystem::exists(work / "PW03.dat"));
  EXPECT_TRUE(std::filesystem::exists(work / "PW02.dat"));
}

// The confirmation comes before the files are looked for, so even a year without files is asked
// about first.
TEST_F(DeleteYearTest, AYearWithoutFilesSaysSoAndDeletesNothing) {
  const std::set<std::string> before = Names(work.path());
  ExpectQuestion("99", Answer::Yes);
  prompter.ExpectMessage("Files for 99 are not in file.", Answer::Ok, Buttons::Ok, Icon::None);
  EXPECT_EQ(Delete("99"), DeleteOutcome::Close);
  EXPECT_EQ(Names(work.path()), before);
}

TEST_F(DeleteYearTest, NoAndTheSampleCloseWithoutDeleting) {
  const std::set<std::string> before = Names(work.path());
  ExpectQuestion("02", Answer::No);
  EXPECT_EQ(Delete("02"), DeleteOutcome::Close);
  // In this mode the question is still asked, but a Yes deletes nothing and no report follows.
  book.testMode = true;
  ExpectQuestion("02", Answer::Yes);
  EXPECT_EQ(Delete("02"), DeleteOutcome::Close);
  EXPECT_EQ(Names(work.path()), before);
}

TEST_F(DeleteYearTest, NothingTypedDoesNothing) {
  EXPECT_EQ(Delete(""), DeleteOutcome::StayOpen);
  EXPECT_TRUE(prompter.asked().empty());
}

// Text that reached the field around the key filter (pasted, or one digit)
// never becomes a pattern: it is refused before anything is asked.
class RefusedYearText : public DeleteYearTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedYearText, IsRefusedAndDeletesNothing) {
  const std::set<std::string> before = Names(work.path());
  prompter.ExpectMessage(kYearDigitsRefused, Answer::Ok, Buttons::Ok, Icon::Exclamation);
  EXPECT_EQ(Delete(GetParam()), DeleteOutcome::StayOpen);
  EXPECT_EQ(Names(work.path()), before);
}

// Wildcards must not act as patterns, and the text must be exactly two digits: " 2" has the length
// but not the digits, "02 " is one too long, and the slash is the character just before 0 in
// ASCII, which tests the lower edge of the digit range.
INSTANTIATE_TEST_SUITE_P(PastedOrShort, RefusedYearText,
                         ::testing::Values("*", "**", "?2", "0*", "2", "ab", " 2", "02 ", "0/"));

TEST_F(DeleteYearTest, ADriveThatIsNotReadyEndsTheDeleteSilently) {
  // The store was built without drive locations, so a: leads nowhere. Just the confirmation is
  // queued, as no message follows it.
  book.dataPath = "a:";
  ExpectQuestion("02", Answer::Yes);
  EXPECT_EQ(Delete("02"), DeleteOutcome::StayOpen);
  EXPECT_TRUE(std::filesystem::exists(work / "PW02.dat"));
}

TEST_F(DeleteYearTest, TheFilesOfTheRemovableDriveAreTheOnesDeleted) {
  TempDir stick;
  WriteBytes(stick / "PW02.dat", "year");
  WriteBytes(stick / "outc0302.dat", "checks");
  // Maps a: to the second temporary folder. Both folders hold a PW02.dat, so the checks can tell
  // which one was used.
  store.SetDrives({stick.path().string(), ""});
  book.dataPath = "a:";
  ExpectQuestion("02", Answer::Yes);
  prompter.ExpectMessage("Files for 02 have been deleted.", Answer::Ok);
  EXPECT_EQ(Delete("02"), DeleteOutcome::Close);
  EXPECT_EQ(Names(stick.path()), std::set<std::string>{"outc0302.dat"});
  EXPECT_TRUE(std::filesystem::exists(work / "PW02.dat"));
}

TEST_F(DeleteYearTest, ARemovableDriveWithNothingMountedDeletesNothing) {
  TempDir stick;
  WriteBytes(stick / "PW02.dat", "year");
  DriveLocations drives{stick.path().string(), ""};
  // The folder exists but is not a mount point, so marking the drive as removable makes it count
  // as not ready although PW02.dat can be seen there.
  drives.aRemovable = true;
  store.SetDrives(drives);
  book.dataPath = "a:";
  ExpectQuestion("02", Answer::Yes);
  EXPECT_EQ(Delete("02"), DeleteOutcome::StayOpen);
  EXPECT_TRUE(std::filesystem::exists(stick / "PW02.dat"));
}

TEST(YearFileName, MatchesTwoCharactersTheYearAndDat) {
  EXPECT_TRUE(IsYearFileName("0302.dat", "02"));
  EXPECT_TRUE(IsYearFileName("PW02.dat", "02"));
  EXPECT_TRUE(IsYearFileName("BU02.dat", "02"));
  EXPECT_FALSE(IsYearFileName("outc0302.dat", "02"));
  // The year is read from the third and fourth characters, so the month 03 in front does not match
  // the year 03.
  EXPECT_FALSE(IsYearFileName("0302.dat", "03"));
  EXPECT_FALSE(IsYearFileName("0302.DAT", "02"));
  EXPECT_FALSE(IsYearFileName("302.dat", "02"));
  EXPECT_FALSE(IsYearFileName("0302.dat", "*"));
  EXPECT_FALSE(IsYearFileName("0302.dat", "??"));
}

}  // namespace
}  // namespace pw
