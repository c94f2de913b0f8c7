// The shared save prompt: its question by the command in progress, and
// transDirty cleared only by a save that succeeded.
#include <gtest/gtest.h>

#include "codes/asksaveaccount.h"
#include "codes/codelists.h"
#include "core/datafiles.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::GTestPrompter;

// Runs AskSaveAccount on a small book that starts out dirty, with files written to a temporary
// directory through a store that can be told to fail. Each test queues the expected questions and
// their answers first, then checks the return value, transDirty and the files left on disk. The
// fields stand in dependency order: disk takes its path from dir, and store wraps disk.
class AskSaveTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  test::FaultyFileStore store{disk};
  GTestPrompter prompter;
  Book book;

  void SetUp() override {
    book.SetCurMmyy("0302");
    book.ResetTransactions(150);
    book.monthSeq = 1;
    RebuildCodeTable(book, DefaultCodeLists());
    book.ResetClassTotals();
    book.transDirty = true;
  }
};

TEST_F(AskSaveTest, YesSavesAndClearsTheFlag) {
  prompter.ExpectMessage("Save account information now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  EXPECT_TRUE(AskSaveAccount(book, store, prompter));
  EXPECT_FALSE(book.transDirty);
  EXPECT_TRUE(std::filesystem::exists(dir / "0302.dat"));
  EXPECT_EQ(test::ReadBytes(dir / "PW02.dat"), YearFileBytes(book).bytes());
}

TEST_F(AskSaveTest, FromTheOptionsMenuItAsksAboutOptions) {
  // The menu command changes the wording of the question; a Yes still saves and clears the flag as
  // usual.
  book.menuCmd = 17;
  prompter.ExpectMessage("Save changes to Options now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  EXPECT_TRUE(AskSaveAccount(book, store, prompter));
  EXPECT_FALSE(book.transDirty);
}

TEST_F(AskSaveTest, NoWritesNothingAndKeepsTheFlag) {
  prompter.ExpectMessage("Save account information now?", Answer::No, Buttons::YesNo, Icon::Question, "");
  EXPECT_FALSE(AskSaveAccount(book, store, prompter));
  EXPECT_TRUE(book.transDirty);
  EXPECT_FALSE(std::filesystem::exists(dir / "0302.dat"));
}

TEST_F(AskSaveTest, AFailedSaveKeepsTheChangesUnsaved) {
  store.FailWrites("PW02.dat", FileStatus::DiskFull, 1);
  // A Yes alone does not give true: the failed write raises a second message, and Cancel there
  // ends the save with the flag still set.
  prompter.ExpectMessage("Save account information now?", Answer::Yes)
      .ExpectMessage("Disk is full or write protected", Answer::Cancel);
  EXPECT_FALSE(AskSaveAccount(book, store, prompter));
  EXPECT_TRUE(book.transDirty);
  EXPECT_FALSE(std::filesystem::exists(dir / "PW02.dat"));
}

}  // namespace
}  // namespace pw
