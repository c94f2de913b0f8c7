// SaveAll: carrying balance changes forward, what it writes and when, and
// how it fails: never a torn file, never a mixed set, never silent.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::FaultyFileStore;
using test::GTestPrompter;
using test::TempDir;

Currency M(const char* text) { return AmountValue(text); }

// A book for the month in mmyy with unsaved changes. transDirty is set because SaveAll writes
// nothing for a book without it, so a test that wants files needs no further setup.
Book TwoCodeBook(const std::string& mmyy) {
  Book b = test::MonthBook(mmyy, {"hou"}, {"sal"});
  b.codeTab.name[1] = "House";
  b.monthSeq = 1;
  b.acctName = "Home";
  b.transDirty = true;
  return b;
}

// The tests save through store, which passes calls on to disk and can be told to fail for a named
// file, and then read the results straight from dir. The members build on one another in the order
// they stand: dir, then disk in it, then store around disk.
class SaveAllTest : public ::testing::Test {
 protected:
  TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  FaultyFileStore store{disk};
  GTestPrompter prompter;

  bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  std::string Bytes(const std::string& name) const { return test::ReadBytes(dir / name); }
  // No temporaries may be left behind, whatever happened.
  void ExpectNoTemporaries() const {
    // A temporary's name starts with a dot, as in .0302.dat.a1B2c3, and so does the save
    // journal's, so a journal left behind fails this check too.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
};

TEST_F(SaveAllTest, WritesTheFourFiles) {
  Book b = TwoCodeBook("0302");
  // The recurring entries count from 1, so a count of 1 goes with recurCode[1].
  b.recurCount = 1;
  b.recurCode[1] = "hou";
  b.countryCode = "B";
  ASSERT_TRUE(SaveAll(b, store, prompter));
  // The month of "0302" is 3, and SaveAll raises lastMonth to it.
  EXPECT_EQ(b.lastMonth, 3);
  EXPECT_EQ(Bytes("0302.dat"), MonthFileBytes(b).bytes());
  EXPECT_EQ(Bytes("PW02.dat"), YearFileBytes(b).bytes());
  EXPECT_EQ(Bytes("recurpmt.dat"), "\"hou\",\"\",0\r\n");
  // The data path is empty, the country code is B, and the last two fields are empty.
  EXPECT_EQ(Bytes("pursew.opt"), "\"\",\"B\",,\r\n");
  EXPECT_TRUE(b.transDirty) << "clearing the flag is the caller's";
  ExpectNoTemporaries();
}

TEST_F(SaveAllTest, SampleModeAndCleanBookWriteNothing) {
  Book b = TwoCodeBook("0302");
  // transDirty is still true here, so sample mode alone must hold back the files. The second call
  // turns sample mode off and tests the clean book by itself.
  b.testMode = true;
  ASSERT_TRUE(SaveAll(b, store, prompter));
  b.testMode = false;
  b.transDirty = false;
  ASSERT_TRUE(SaveAll(b, store, prompter));
  EXPECT_FALSE(Exists("0302.dat"));
  EXPECT_FALSE(Exists("PW02.dat"));
  EXPECT_FALSE(Exists("pursew.opt"));
  EXPECT_EQ(b.lastMonth, 3) << "the last month is raised even when nothing is written";
}

// The change to carry is checkbookBal less loadedBal: 987.5 - 1000 = -12.5. It is added to the
// months after the book's own up to lastMonth, here 3 to 5, so 900 becomes 887.5, while February's
// own beginning balance stays.
TEST_F(SaveAllTest, EarlierMonthMovesLaterBeginningBalancesOnce) {
  Book b = TwoCodeBook("0202");
  b.lastMonth = 5;
  b.checkbookBal = M("1000");
  b.loadedBal = M("1000");
  for (int m = 1; m <= 5; ++m) b.monthBegBal[m] = M("900");
  b.checkbookBal = b.checkbookBal - M("12.5");  // a payment entered in February
  ASSERT_TRUE(SaveAll(b, store, prompter));
  EXPECT_EQ(b.monthBegBal[1], M("900"));
  EXPECT_EQ(b.monthBegBal[2], M("900"));
  for (int m = 3; m <= 5; ++m) EXPECT_EQ(b.monthBegBal[m], M("887.5")) << m;
  EXPECT_TRUE(b.monthBegBal[6].IsZero());
  // Bringing loadedBal level with checkbookBal makes the next difference zero. Without that, the
  // second save would take off 12.5 again.
  EXPECT_EQ(b.loadedBal, b.checkbookBal);
  ASSERT_TRUE(SaveAll(b, store, prompter));
  for (int m = 3; m <= 5; ++m) EXPECT_EQ(b.monthBegBal[m], M("887.5")) << m;
  // also carried in sample mode, where nothing is written
  b.testMode = true;
  // The balance goes from 987.5 to 990, so only the new 2.5 moves on: 887.5 becomes 890.
  b.checkbookBal = b.checkbookBal + M("2.5");
  ASSERT_TRUE(SaveAll(b, store, prompter));
  EXPECT_EQ(b.monthBegBal[5], M("890"));
}

TEST_F(SaveAllTest, FullDiskRetriesAfterOk) {
  Book b = TwoCodeBook("0302");
  store.FailWrites("PW02.dat", FileStatus::DiskFull, 2);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel)
      .ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel);
  ASSERT_TRUE(SaveAll(b, store, prompter));
  // Two refused attempts and the one that succeeds.
  EXPECT_EQ(store.writes("PW02.dat"), 3);
  EXPECT_EQ(Bytes("PW02.dat"), YearFileBytes(b).bytes());
  ExpectNoTemporaries();
}

TEST_F(SaveAllTest, FullDiskCancelGivesUpAndKeepsTheOldSetWhole) {
  Book b = TwoCodeBook("0302");
  ASSERT_TRUE(SaveAll(b, store, prompter));
  const std::string oldMonth = Bytes("0302.dat");
  const std::string oldYear = Bytes("PW02.dat");
  // A payment and its total in March change the book after the first save, so a file of the new
  // set could be told from the old one. transDirty is still set from before, since SaveAll leaves
  // it alone.
  b.trCount = 1;
  b.tr[1] = Transaction{4, 1, 0, "Landlord", "101", M("450"), {}, ""};
  b.catTotal[3][1] = M("450");
  store.FailWrites("PW02.dat", FileStatus::DiskFull, 1);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel, Buttons::OkCancel);
  EXPECT_FALSE(SaveAll(b, store, prompter));
  EXPECT_EQ(b.uiState, 2);
  // the month file was written as a temporary only: the old pair stands
  EXPECT_EQ(Bytes("0302.dat"), oldMonth);
  EXPECT_EQ(Bytes("PW02.dat"), oldYear);
  ExpectNoTemporaries();
}

// The first half answers Ok and the save goes through on the second try; the other half fails a
// different file and answers Cancel.
TEST_F(SaveAllTest, DriveNotReadyOkRetriesCancelGivesUp) {
  Book b = TwoCodeBook("0302");
  store.FailWrites("0302.dat", FileStatus::NotReady, 1);
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Ok, Buttons::OkCancel, Icon::Question);
  ASSERT_TRUE(SaveAll(b, store, prompter));

  store.FailWrites("recurpmt.dat", FileStatus::NotReady, 1);
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
  // Cleared so that the 2 checked below can only come from this save.
  b.uiState = 0;
  EXPECT_FALSE(SaveAll(b, store, prompter));
  EXPECT_EQ(b.uiState, 2);
  ExpectNoTemporaries();
}

TEST_F(SaveAllTest, RealDriveNotReadyWhenItsDirectoryIsGone) {
  // Drive a: stands for a directory that does not exist until later in the test, so the store
  // itself reports the drive as not ready, with no injected fault.
  DiskFileStore stick(DriveLocations{(dir / "stick").string(), ""}, dir.path());
  Book b = TwoCodeBook("0302");
  b.dataPath = "a:";
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
  EXPECT_FALSE(SaveAll(b, stick, prompter));
  std::filesystem::create_directory(dir / "stick");
  ASSERT_TRUE(SaveAll(b, stick, prompter));
  EXPECT_TRUE(std::filesystem::exists(dir / "stick" / "0302.dat"));
  EXPECT_TRUE(Exists("pursew.opt")) << "the options file stays in the working directory";
  EXPECT_EQ(Bytes("pursew.opt"), "\"a:\",\"\",,\r\n");
}

// Unlike a full disk or a drive that is not ready, this error offers Ok alone and no retry: one
// answer ends the save.
TEST_F(SaveAllTest, OtherWriteErrorNamesTheFile) {
  Book b = TwoCodeBook("0302");
  store.FailWrites("PW02.dat", FileStatus::Failed, 1);
  prompter.ExpectMessage("PW02.dat could not be written.\n\ninjected fault", Answer::Ok, Buttons::Ok,
                         Icon::Exclamation);
  EXPECT_FALSE(SaveAll(b, store, prompter));
  // The month file must be missing although the fault hit the year file, because no file gets its
  // real name until the temporaries of the whole set are written.
  EXPECT_FALSE(Exists("0302.dat"));
  ExpectNoTemporaries();
}

TEST_F(SaveAllTest, FailedRenameIsReported) {
  Book b = TwoCodeBook("0302");
  // The temporaries are written this time and the fault comes at the rename. The month is renamed
  // first, so the year must not appear either.
  store.FailCommits("0302.dat", 1);
  prompter.ExpectMessage("0302.dat could not be written.\n\ninjected fault", Answer::Ok);
  EXPECT_FALSE(SaveAll(b, store, prompter));
  EXPECT_FALSE(Exists("PW02.dat"));
  ExpectNoTemporaries();
}

// A text in the data files ends at its double quote, so LineWriter refuses one that holds a quote,
// and SaveAll names the file and the text instead of writing it.
TEST_F(SaveAllTest, ATextWithADoubleQuoteIsRefusedNotWritten) {
  Book b = TwoCodeBook("0302");
  b.acctName = "Joe \"J\" Smith";
  prompter.ExpectMessage("0302.dat cannot be written: the text \"Joe \"J\" Smith\" holds a double quote.",
                         Answer::Ok);
  EXPECT_FALSE(SaveAll(b, store, prompter));
  EXPECT_FALSE(Exists("0302.dat"));
}

TEST_F(SaveAllTest, ReadOnlyDirectoryOnDiskIsAFullDisk) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits; the fault seam covers this";
  // Read and execute still let the directory be listed and entered, but no file can be created in
  // it. The save goes to disk directly, so the error is the system's own.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Book b = TwoCodeBook("0302");
  prompter.ExpectMessage("Disk is full or write protected", Answer::Cancel);
  EXPECT_FALSE(SaveAll(b, disk, prompter));
  // Files cannot be removed from a directory without write permission, so it is given back before
  // the fixture ends.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace pw
