// A month and its year file agree: every category total the year keeps
// (control codes aside) and every class total is the sum of the month's
// rows with that code. Every save keeps this; a set that breaks it was not
// written by one save and is caught when the month is read.
#include <gtest/gtest.h>

#include <random>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "support/killrun.h"
#include "support/testsupport.h"
#include "transactions/posting.h"

namespace pw {
namespace {

using test::GTestPrompter;
using test::TempDir;

// Payments: a control code "util" over "elec" and "gas", then "food";
// deposits "sal", "int"; classes "job" and "home".
Book CodedBook() {
  Book b = test::MonthBook("0302", {"util", "elec", "gas", "food"}, {"sal", "int"}, {"job", "home"});
  b.monthSeq = 3;
  b.lastMonth = 3;
  const char* parent[] = {"C", "1", "1", ""};
  for (int s = 1; s <= 4; ++s) b.codeTab.parent[s] = parent[s - 1];
  return b;
}

// Reads the month and year as opening the month does.
Book ReadBack(FileStore& store) {
  Book b;
  EXPECT_TRUE(ReadMonthFile(b, store, "0302", false).ok());
  EXPECT_TRUE(ReadYearFile(b, store, "02", false).ok());
  b.SetCurMmyy("0302");
  return b;
}

TEST(MonthAndYear, EverySaveKeepsThemInAgreement) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  GTestPrompter prompter;
  std::mt19937 random(7);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const int slots[] = {0, 1, 2, 3, 4, 42, 43};
  const int classes[] = {0, 0, 51, 52};
  for (int round = 0; round < 60; ++round) {
    Book b = CodedBook();
    for (int step = 0; step < 40; ++step) {
      const int row = b.trCount >= 1 ? 1 + pick(b.trCount) : 0;
      switch (pick(7)) {
        case 0:
        case 1: AppendRow(b, false); break;
        case 2:
          if (row) {
            std::string text = std::to_string(pick(100000)) + "." + std::to_string(pick(100));
            PostAmount(b, row, text);
          }
          break;
        case 3:
          if (row) RepostCategory(b, row, slots[pick(7)]);
          break;
        case 4:
          if (row) MoveClass(b, row, classes[pick(4)]);
          break;
        case 5:
          if (row && pick(3) == 0) DeleteRow(b, row);
          else if (row) InsertRow(b, row);
          break;
        case 6: RollUpControlCodes(b); break;
      }
      if (pick(8) == 0) {
        // A save as the entry screen's close makes it: roll-up, then save.
        RollUpControlCodes(b);
        b.transDirty = true;
        ASSERT_TRUE(SaveAll(b, store, prompter));
        Book again = ReadBack(store);
        std::string what;
        EXPECT_TRUE(MonthAgreesWithYear(again, what)) << "round " << round << ", step " << step << ": " << what;
      }
    }
  }
}

struct Disagreement {
  const char* name;
  std::function<void(Book& month, Book& year)> change;
  const char* what;
};

class MonthAndYearDisagree : public ::testing::TestWithParam<Disagreement> {};

TEST_P(MonthAndYearDisagree, IsFoundWithWhatDiffers) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  Book month = test::KillRunBook(0, 20);
  Book year = month;
  GetParam().change(month, year);
  test::WriteBytes(dir / "0302.dat", MonthFileBytes(month).bytes());
  test::WriteBytes(dir / "PW02.dat", YearFileBytes(year).bytes());
  Book b = ReadBack(store);
  std::string what;
  EXPECT_FALSE(MonthAgreesWithYear(b, what));
  EXPECT_EQ(what, GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonthAndYearDisagree,
    ::testing::Values(
        Disagreement{"MonthCutAtALineEnd", [](Book& m, Book&) { --m.trCount; },
                     "the year file keeps 700.74 for the code \"rent\" in Mar,\nthe month's rows add up to 600.54"},
        Disagreement{"YearOfAnotherSave", [](Book&, Book& y) { y = test::KillRunBook(1, 20); },
                     "the year file keeps 1801.22 for the code \"rent\" in Mar,\nthe month's rows add up to 700.74"},
        Disagreement{"MonthWithoutItsYear", [](Book&, Book& y) { y.lastMonth = 2; },
                     "the year file keeps 0.00 for the code \"rent\" in Mar,\nthe month's rows add up to 700.74"},
        Disagreement{"ClassMovedInTheMonthOnly", [](Book& m, Book&) { m.tr[5].trClass = 0; },
                     "the year file keeps 100.05 for the class \"job\" and the code \"food\" in Mar,\nthe month's "
                     "rows add up to 0.00"}),
    [](const ::testing::TestParamInfo<Disagreement>& i) { return std::string(i.param.name); });

TEST(MonthAndYear, ControlCodesAndUncodedRowsAreNotCompared) {
  Book b = CodedBook();
  b.trCount = 2;
  b.tr[1] = Transaction{1, 2, 0, "Power", "", AmountValue("30"), {}, ""};
  b.tr[2] = Transaction{1, 0, 0, "Not coded yet", "", AmountValue("5"), {}, ""};
  b.catTotal[3][2] = AmountValue("30");
  b.catTotal[3][1] = AmountValue("30");  // the control's roll-up
  std::string what;
  EXPECT_TRUE(MonthAgreesWithYear(b, what)) << what;
  b.catTotal[3][2] = AmountValue("31");
  EXPECT_FALSE(MonthAgreesWithYear(b, what));
}

TEST(MonthAndYear, TheSampleFileAgrees) {
  DiskFileStore store({}, test::TestData(""));
  Book b;
  ASSERT_TRUE(ReadSampleFile(b, store).ok());
  b.SetCurMmyy("0202");
  std::string what;
  EXPECT_TRUE(MonthAgreesWithYear(b, what)) << what;
}

}  // namespace
}  // namespace pw
