// The questions after a failed write, and the question that saves unsaved
// transactions before a command goes on.
#include <gtest/gtest.h>

#include "core/datafiles.h"
#include "core/saveprompts.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// One failed write and the question it must lead to. The rows below fill the fields by position,
// so a field added or moved here has to be matched in each of them.
struct RetryCase {
  FileStatus status;
  NotReadyWording wording;
  const char* text;  // the question asked
  Buttons buttons;
  Icon icon;
  Answer answer;
  // Ok gives Again only beside a Cancel button; where Ok is the sole button it just closes the
  // message and the result is Failed.
  WriteRetry want;
};

class AskWriteRetryTable : public ::testing::TestWithParam<RetryCase> {};

TEST_P(AskWriteRetryTable, AsksTheQuestionOfTheFailureAndTellsWhatTheUserChose) {
  const RetryCase& c = GetParam();
  test::GTestPrompter p;
  p.ExpectMessage(c.text, c.answer, c.buttons, c.icon);
  // Every row passes the same error detail and file name, but only the text of the Failed row
  // contains them.
  EXPECT_EQ(AskWriteRetry(p, FileResult{c.status, "No space left on device"}, "a:PW02.dat", c.wording), c.want);
}

// The wording changes the text and icon of NotReady, while DiskFull asks the same question for
// Disk and Floppy.
INSTANTIATE_TEST_SUITE_P(
    Failures, AskWriteRetryTable,
    ::testing::Values(
        RetryCase{FileStatus::DiskFull, NotReadyWording::Disk, "Disk is full or write protected", Buttons::OkCancel,
                  Icon::None, Answer::Ok, WriteRetry::Again},
        RetryCase{FileStatus::DiskFull, NotReadyWording::Floppy, "Disk is full or write protected",
                  Buttons::OkCancel, Icon::None, Answer::Cancel, WriteRetry::GivenUp},
        RetryCase{FileStatus::NotReady, NotReadyWording::Disk, "Disk is not ready", Buttons::OkCancel, Icon::None,
                  Answer::Ok, WriteRetry::Again},
        RetryCase{FileStatus::NotReady, NotReadyWording::Floppy, "Floppy disk is not ready.", Buttons::OkCancel,
                  Icon::Question, Answer::Cancel, WriteRetry::GivenUp},
        RetryCase{FileStatus::Failed, NotReadyWording::Floppy,
                  "a:PW02.dat could not be written.\n\nNo space left on device", Buttons::Ok, Icon::Exclamation,
                  Answer::Ok, WriteRetry::Failed}));

// No message is scripted here, and true tells the caller to go on.
TEST(AskSaveTransactions, NothingUnsavedAsksNothing) {
  Book b;
  test::GTestPrompter p;
  test::NoFiles files;
  EXPECT_TRUE(AskSaveTransactions(b, files, p, "Save them now?"));
}

TEST(AskSaveTransactions, NoGoesOnWithTheChangesAndCancelStops) {
  // Each answer gets its own Book and prompter, so the first pass can't affect the second.
  for (const Answer a : {Answer::No, Answer::Cancel}) {
    Book b;
    b.transDirty = true;
    test::GTestPrompter p;
    test::NoFiles files;
    p.ExpectMessage("Save them now?", a, Buttons::YesNoCancel, Icon::Question);
    // No returns true and Cancel returns false, yet both leave transDirty set because nothing was
    // saved.
    EXPECT_EQ(AskSaveTransactions(b, files, p, "Save them now?"), a == Answer::No);
    EXPECT_TRUE(b.transDirty);
  }
}

TEST(AskSaveTransactions, YesSavesAndMarksTheTransactionsSaved) {
  Book b;
  b.testMode = true;  // the sample month is never written
  b.transDirty = true;
  test::GTestPrompter p;
  test::NoFiles files;
  p.ExpectMessage("Save them now?", Answer::Yes, Buttons::YesNoCancel, Icon::Question);
  // No also returns true, so only the cleared flag below shows that Yes took the saving path.
  EXPECT_TRUE(AskSaveTransactions(b, files, p, "Save them now?"));
  EXPECT_FALSE(b.transDirty);
}

}  // namespace
}  // namespace pw
