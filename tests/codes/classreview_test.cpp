// The yearly review of the class codes.
#include <gtest/gtest.h>

#include "codes/classreview.h"
#include "core/amounts.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// Class codes take the slots from 51 up, so these three fill 51 to 53 and the "end3" marker stands
// in 54.
Book ThreeClasses() {
  Book b;
  test::SetCodeTable(b, {"hou"}, {}, {"abc", "Job2", "x"});
  return b;
}

TEST(ClassReview, OnlyWhenThereAreClassCodes) {
  Book b = ThreeClasses();
  EXPECT_TRUE(ClassReviewNeeded(b));
  b.classCount = 0;
  EXPECT_FALSE(ClassReviewNeeded(b));
}

TEST(ClassReview, ListsTheCodesInClassOrder) {
  EXPECT_EQ(ClassCodeLines(ThreeClasses()), (std::vector<std::string>{"abc", "Job2", "x"}));
  // A book without classes still has its marker, here straight in slot 51. The marker must not be
  // listed as a class code.
  Book none;
  none.codeTab.code[51] = "end3";
  EXPECT_TRUE(ClassCodeLines(none).empty());
}

TEST(ClassReview, YesEmptiesTheClassSlots) {
  Book b = ThreeClasses();
  test::GTestPrompter prompter;
  prompter.ExpectMessage("Delete these Class Codes?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  EXPECT_TRUE(ReviewClassCodes(b, prompter));
  EXPECT_EQ(b.classCount, 0);
  EXPECT_EQ(b.codeTab.code[51], "end3");
  EXPECT_EQ(b.codeTab.code[52], "");
  EXPECT_EQ(b.codeTab.code[53], "");
  EXPECT_EQ(b.codeTab.code[54], "");
  EXPECT_EQ(b.codeTab.End3Slot(), 51);
  // One element stays although classCount is 0, so the vector shrinks with the classes but does
  // not become empty.
  EXPECT_EQ(b.classTotal.size(), 1u);
  EXPECT_TRUE(b.transDirty);
  EXPECT_EQ(b.codeTab.code[1], "hou");
}

TEST(ClassReview, NoKeepsEverything) {
  Book b = ThreeClasses();
  // The copy is taken before the question, so the whole code table can be compared and not just
  // the class slots.
  const Book before = b;
  test::GTestPrompter prompter;
  prompter.ExpectMessage("Delete these Class Codes?", Answer::No, Buttons::YesNo, Icon::Question, "");
  EXPECT_FALSE(ReviewClassCodes(b, prompter));
  EXPECT_EQ(b.codeTab, before.codeTab);
  EXPECT_EQ(b.classCount, 3);
  EXPECT_FALSE(b.transDirty);
}

TEST(ClassReview, EighteenClassesEndAtSlot69) {
  Book b;
  b.classCount = 18;
  // Class k goes in slot 50 + k: c1 in 51, c18 in 68. That puts the marker in 69, and the old
  // marker's slot has to be cleared along with the codes.
  for (int k = 1; k <= 18; ++k) b.codeTab.code[50 + k] = "c" + std::to_string(k);
  b.codeTab.code[69] = "end3";
  DeleteClassCodes(b);
  EXPECT_EQ(b.codeTab.code[51], "end3");
  for (int s = 52; s <= 69; ++s) EXPECT_EQ(b.codeTab.code[s], "") << s;
}

}  // namespace
}  // namespace pw
