#include "core/textfold.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(FoldLatin1, AsciiAndLatin1Letters) {
  EXPECT_EQ(FoldLatin1("HOU"), "hou");
  EXPECT_EQ(FoldLatin1("\xC9T\xC9"), "\xE9t\xE9");
  EXPECT_EQ(FoldLatin1("\xD7\xA3"), "\xD7\xA3");  // the multiplication sign and the pound stay
  EXPECT_EQ(FoldLatin1("\xDE\xDF\xFF"), "\xFE\xDF\xFF");  // thorn folds; sharp s and y diaeresis have no capital here
}

TEST(FoldLatin1, EqualsFoldedComparesAWholeText) {
  EXPECT_TRUE(EqualsFolded("\xE9t\xE9", "\xC9T\xC9"));
  EXPECT_FALSE(EqualsFolded("\xE9t\xE9", "\xC9T\xC9s"));
  EXPECT_FALSE(EqualsFolded("\xC9t\xE9", "\xC9t\xE9"));  // the first text must be folded already
}

}  // namespace
}  // namespace pw
