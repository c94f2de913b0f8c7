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

}  // namespace
}  // namespace pw
