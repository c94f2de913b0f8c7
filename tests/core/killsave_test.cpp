// A save cut off by SIGKILL at any moment leaves, once the program starts
// again, the whole old set or the whole new one, and nothing else.
#include <gtest/gtest.h>

#include "support/killrun.h"
#include "support/testsupport.h"

namespace pw {
namespace {

TEST(KillDuringSave, EveryKillLeavesOneWholeSetAndNoTemporaries) {
  test::TempDir dir;
  const test::KillRunFigures f = test::RunKills(PW_KILLSAVE_HELPER, dir.path(), 200, 1000, 20021);
  EXPECT_EQ(f.kills, 200);
  EXPECT_EQ(f.helperFailures, 0) << "the helper must still be saving when it is killed";
  EXPECT_EQ(f.wholeSets, f.kills) << f.firstProblem;
  EXPECT_EQ(f.mixedSets, 0) << f.firstProblem;
  EXPECT_EQ(f.tornFiles, 0) << f.firstProblem;
  EXPECT_EQ(f.disagreements, 0) << f.firstProblem;
  EXPECT_EQ(f.leftovers, 0) << f.firstProblem;
  // The kills did land inside saves, not only between them.
  EXPECT_GT(f.removedTemporaries + f.completed + f.undone, 0);
  std::printf("kills %d, whole sets %d, journals completed %d, taken back %d, temporaries removed %d, "
              "one save %.1f ms\n",
              f.kills, f.wholeSets, f.completed, f.undone, f.removedTemporaries, f.saveMillis);
}

// The same with every save keeping the files it replaced as a backup (and
// the backups rotating): a kill while a backup is being kept leaves the set
// whole, and every backup folder then holds one whole earlier set.
TEST(KillDuringSave, AKillWhileABackupIsKeptLeavesTheSetAndEveryBackupWhole) {
  test::TempDir dir;
  const test::KillRunFigures f = test::RunKills(PW_KILLSAVE_HELPER, dir.path(), 100, 1000, 20027, true);
  EXPECT_EQ(f.kills, 100);
  EXPECT_EQ(f.helperFailures, 0) << "the helper must still be saving when it is killed";
  EXPECT_EQ(f.wholeSets, f.kills) << f.firstProblem;
  EXPECT_EQ(f.tornFiles + f.mixedSets + f.disagreements + f.leftovers, 0) << f.firstProblem;
  EXPECT_EQ(f.brokenBackups, 0) << f.firstProblem;
  EXPECT_GT(f.backups, 0);
  EXPECT_GT(f.removedTemporaries + f.completed + f.undone, 0);
}

// Save As, a move to a: and a temporary change there, ended at each of its
// file operations in turn: once the program starts again the book is whole
// at the place the options file names (for a temporary change at both
// places), and nothing is left behind.
class SaveAsEndedAtEveryOperation : public ::testing::TestWithParam<bool> {};

TEST_P(SaveAsEndedAtEveryOperation, LeavesTheBookWholeWhereTheOptionsFileSays) {
  test::TempDir dir;
  const bool temporary = GetParam();
  const test::SaveAsStopFigures f = test::RunSaveAsStops(PW_KILLSAVE_HELPER, dir.path(), 200, temporary);
  ASSERT_GT(f.operations, 20) << f.firstProblem;
  EXPECT_EQ(f.stops, f.operations + 1);
  EXPECT_EQ(f.helperFailures, 0) << f.firstProblem;
  EXPECT_EQ(f.broken, 0) << f.firstProblem;
  EXPECT_EQ(f.leftovers, 0) << f.firstProblem;
  EXPECT_GT(f.wholeOld, 0);
  EXPECT_GT(f.wholeNew, 1) << "once the journal is written, the recovery completes the Save As";
  std::printf("%s: %d operations, whole old %d, whole new %d\n", temporary ? "temporary change" : "move",
              f.operations, f.wholeOld, f.wholeNew);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveAsEndedAtEveryOperation, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TemporaryChange" : "Move");
                         });

}  // namespace
}  // namespace pw
