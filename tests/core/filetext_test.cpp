// Which characters a data file's text can hold, and that every text the rule
// lets through is written and read back unchanged.
#include <gtest/gtest.h>

#include "core/filetext.h"
#include "core/linesyntax.h"

namespace pw {
namespace {

struct CharCase {
  const char* name;
  char32_t c;
  bool held;
};

const CharCase kChars[] = {
    {"Letter", U'a', true},          {"Blank", U' ', true},         {"Comma", U',', true},
    {"Tilde", U'~', true},           {"NoBreakSpace", 0xA0, true},  {"Pound", 0xA3, true},
    {"EAcute", 0xE9, true},          {"UUmlaut", 0xFC, true},       {"YUmlaut", 0xFF, true},
    {"DoubleQuote", U'"', false},    {"Nul", 0x00, false},          {"Tab", U'\t', false},
    {"LineFeed", U'\n', false},      {"CarriageReturn", U'\r', false}, {"Escape", 0x1B, false},
    {"Delete", 0x7F, false},         {"C1Control", 0x80, false},    {"LastC1Control", 0x9F, false},
    {"Euro", 0x20AC, false},         {"EmDash", 0x2014, false},     {"LWithStroke", 0x142, false},
    {"Han", 0x4E2D, false},          {"Emoji", 0x1F600, false},     {"ReplacementChar", 0xFFFD, false},
};

class FileTextChar : public ::testing::TestWithParam<CharCase> {};

TEST_P(FileTextChar, IsHeldOrRefused) {
  const CharCase& c = GetParam();
  EXPECT_EQ(FileTextHolds(c.c), c.held);
  const std::u32string text = U"a" + std::u32string(1, c.c) + U"b";
  EXPECT_EQ(FileTextHoldsAll(text), c.held);
  const FileText kept = ToFileText(text);
  EXPECT_EQ(kept.refused, c.held ? 0u : 1u);
  EXPECT_EQ(kept.latin1, c.held ? "a" + std::string(1, static_cast<char>(c.c)) + "b" : std::string("ab"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileTextChar, ::testing::ValuesIn(kChars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileText, TheCodeThatBecameQuestionMarksIsRefusedWhereItCannotBeKept) {
  const FileText kept = ToFileText(U"\u0142\u20AC\u00FC");  // "ł€ü"
  EXPECT_EQ(kept.latin1, "\xFC");
  EXPECT_EQ(kept.refused, 2u);
}

// Every character the rule lets through survives the line syntax: written
// inside a text field, read back as the same byte, the field ending where
// it should.
TEST(FileText, EveryHeldCharacterIsWrittenAndReadBackUnchanged) {
  std::string all;
  for (char32_t c = 0; c <= 0xFF; ++c)
    if (FileTextHolds(c)) all += static_cast<char>(c);
  EXPECT_EQ(all.size(), 0x7F - 0x20 - 1 + 0x100 - 0xA0);  // printable ASCII but '"', and 0xA0..0xFF
  LineWriter w;
  w.Text(all).Int(7).EndLine();
  ASSERT_TRUE(w.ok());
  FieldReader in(w.bytes());
  std::string back;
  std::int64_t n = 0;
  ASSERT_TRUE(in.ReadText(back));
  ASSERT_TRUE(in.ReadInt(n, 0, 10));
  EXPECT_EQ(back, all);
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
}  // namespace pw
