// The import's CSV splitter against libcsv, which the import used before:
// the same records, fields and lines for the quoting banks write and the
// quirks of broken files, and the splitter's own records for the main
// shapes.
#include "import/csvsplit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "import/libcsvrecords.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::CsvRecords;

struct SplitCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must differ from the other cases.
  const char* name;
  // A std::string rather than a char pointer, so a case can carry a zero byte. Such a case has to
  // give its length, or the text would end at the first zero.
  std::string bytes;
};

class SplitLikeLibcsv : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLikeLibcsv, SameRecordsAndLines) {
  // Each case also runs with delimiters it was not written for. Under ';' the line a,b is a single
  // field, and a blank as delimiter is also a character that gets trimmed around fields.
  for (const char delimiter : {',', ';', '\t', ' ', '|'}) {
    const CsvRecords want = test::LibcsvRecords(GetParam().bytes, delimiter);
    const CsvRecords got = test::SplitterRecords(GetParam().bytes, delimiter);
    // The cast prints the character's code, so a tab shows as 9 instead of as a gap.
    EXPECT_EQ(got.records, want.records) << "delimiter " << static_cast<int>(delimiter);
    EXPECT_EQ(got.lines, want.lines) << "delimiter " << static_cast<int>(delimiter);
    EXPECT_EQ(got.endedInQuotes, want.endedInQuotes) << "delimiter " << static_cast<int>(delimiter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitLikeLibcsv,
    testing::Values(
        SplitCase{"CrLf", "Date,Payee,Amount\r\n03/01/2026,Shop,-1.00\r\n"},
        SplitCase{"LfNoLastEnd", "a,b\nc,d"},
        SplitCase{"CrAlone", "a,b\rc,d\r\re\r"},
        SplitCase{"BlankLines", "\n\n  \t\na,b\n\r\n \nc\n\n"},
        SplitCase{"QuotedDelimitersAndLineEnds", "\"a,b\",\"c\r\nd\",\"e\nf\"\ng,\"\"\n"},
        SplitCase{"DoubledQuotes", "\"Caf\xC3\xA9 \"\"Central\"\"\",\"\"\"\",\"a\"\"\"\"b\"\n"},
        SplitCase{"QuoteInsideUnquoted", "Shop \"A\",12\"\" x,\"\n"},
        SplitCase{"TextAfterClosingQuote", "\"ab\"cd,\"ab\" cd,\"ab\"  \"cd\",\"ab\" \"\"x\"\n"},
        SplitCase{"BlanksAroundFields", "  a  ,\t b\t,  \"c \"  ,\"\" ,  \n"},
        SplitCase{"EmptyFields", ",,\n,\n,,,"},
        SplitCase{"TrailingDelimiterAtEnd", "a,b,"},
        SplitCase{"OpenQuoteAtEnd", "a,b\n03/02/2026,\"Sho"},
        SplitCase{"OpenQuoteAfterDoubled", "x,\"a\"\"b\nc"},
        SplitCase{"ClosingQuoteAtEnd", "a,\"b\"  "},
        SplitCase{"QuoteThenBlanksAtEnd", "a,\"b\" \"  "},
        SplitCase{"NulAndHighBytes", std::string("a\0b,\xFF\xA0,\"\0\"\n", 12)},
        SplitCase{"OnlyBlanks", "  \t  "},
        SplitCase{"Empty", ""}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitLikeLibcsvFiles, EveryStatementFileOfTheTests) {
  const std::filesystem::path dir = test::TestData("import");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Each file in the folder is read whatever its format, so the two splitters must agree on
    // bytes that are not CSV too.
    const std::string bytes = test::ReadBytes(entry.path());
    for (const char delimiter : {',', ';', '\t'}) {
      const CsvRecords want = test::LibcsvRecords(bytes, delimiter);
      const CsvRecords got = test::SplitterRecords(bytes, delimiter);
      EXPECT_TRUE(got == want) << entry.path() << " delimiter " << static_cast<int>(delimiter);
    }
    ++files;
  }
  // An empty folder would skip the loop and pass without comparing anything.
  EXPECT_GT(files, 0);
}

TEST(CsvSplitter, FieldsAndLinesOfAQuotedFile) {
  const CsvRecords got =
      test::SplitterRecords("Date,Payee,Amount\r\n03/01/2026, \"Caf\xE9 \"\"Central\"\"\" ,\"-1,250.00\"\r\n"
                            "03/02/2026,\"two\nlines\",5\n",
                            ',');
  // The blanks outside the payee's quotes are dropped, each doubled quote becomes one, and the
  // quoted comma and line feed stay in their fields.
  const std::vector<std::vector<std::string>> want = {
      {"Date", "Payee", "Amount"}, {"03/01/2026", "Caf\xE9 \"Central\"", "-1,250.00"}, {"03/02/2026", "two\nlines", "5"}};
  EXPECT_EQ(got.records, want);
  EXPECT_EQ(got.lines, (std::vector<int>{1, 2, 4}));
  EXPECT_FALSE(got.endedInQuotes);
}

}  // namespace
}  // namespace pw
