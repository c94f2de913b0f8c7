// The code list F1 prints over the entry screen, compared line by line:
// columns, the second column of each side, control codes, empty slots and
// the class codes below the deposits.
#include "transactions/codelist.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pw {

bool operator==(const CodeListLine& a, const CodeListLine& b) {
  return a.cellX == b.cellX && a.cellY == b.cellY && a.line == b.line && a.text == b.text;
}
void PrintTo(const CodeListLine& l, std::ostream* os) {
  *os << "{" << l.cellX << ", " << l.cellY << ", " << l.line << ", \"" << l.text << "\"}";
}

namespace {

TEST(CodeListTest, BothSidesInTwoColumnsAndTheClassesBelow) {
  Book b;
  b.codeTab.code[1] = "hou";
  b.codeTab.code[2] = "aut";
  b.codeTab.parent[2] = "C";  // a control code
  b.codeTab.code[3] = "gas";
  // slots 4 to 24 empty
  b.codeTab.code[25] = "pet";
  b.codeTab.code[26] = "end";
  b.codeTab.code[30] = "old";  // past the end marker
  for (int s = 42; s <= 47; ++s) b.codeTab.code[s] = "d" + std::to_string(s);
  b.codeTab.code[44] = "";
  b.codeTab.code[48] = "end2";
  b.classCount = 15;
  for (int k = 1; k <= 15; ++k) b.codeTab.code[kClassBaseSlot + k] = "c" + std::to_string(k);

  std::vector<CodeListLine> expected = {
      {0, 0, 0, "PAYMENT CODES:"}, {1, 0, 1, "hou"},  {1, 0, 2, "aut:"},  {1, 0, 3, "gas"},
      {6, 1, 0, "pet"},            {66, 0, 0, "DEPOSIT CODES:"}, {71, 0, 1, "d42"}, {71, 0, 2, "d43"},
      {71, 0, 3, "d45"},           {71, 0, 4, "d46"}, {76, 1, 0, "d47"},  {70, 12, 0, "Class Codes:"},
  };
  for (int k = 1; k <= 14; ++k) expected.push_back({71, 12, k, "c" + std::to_string(k)});
  expected.push_back({59, 22, 0, "c15"});
  EXPECT_EQ(CodeListLines(b), expected);
}

TEST(CodeListTest, NoClassHeadingWithoutClassCodes) {
  Book b;
  b.codeTab.code[1] = "end";
  b.codeTab.code[42] = "end2";
  const std::vector<CodeListLine> expected = {{0, 0, 0, "PAYMENT CODES:"}, {66, 0, 0, "DEPOSIT CODES:"}};
  EXPECT_EQ(CodeListLines(b), expected);
}

}  // namespace
}  // namespace pw
