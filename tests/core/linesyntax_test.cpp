// The line syntax shared by every data file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/linesyntax.h"

namespace pw {
namespace {

TEST(LineWriter, FieldsCommasAndCrlf) {
  LineWriter w;
  w.Int(150).Int(2).Int(1043).Text("Home").Text("").Empty().Money(Currency::FromRaw(-2500)).EndLine();
  w.Text("a:").Text("B").Empty().Empty().EndLine();
  EXPECT_TRUE(w.ok());
  EXPECT_EQ(w.bytes(), "150,2,1043,\"Home\",\"\",,-.25\r\n\"a:\",\"B\",,\r\n");
}

TEST(LineWriter, WholeNumbersAtTheirLimits) {
  LineWriter w;
  w.Int(0).Int(-32768).Int(2147483647).Int(-2147483648LL).Int(INT64_MIN).EndLine();
  EXPECT_EQ(w.bytes(), "0,-32768,2147483647,-2147483648,-9223372036854775808\r\n");
}

TEST(LineWriter, RefusesADoubleQuote) {
  LineWriter w;
  w.Text("say \"hi\"").EndLine();
  EXPECT_FALSE(w.ok());
  EXPECT_EQ(w.refused(), "say \"hi\"");
}

TEST(LineWriter, EightBitTextsPassUnchanged) {
  LineWriter w;
  w.Text("\xA3 caf\xE9").EndLine();
  EXPECT_EQ(w.bytes(), "\"\xA3 caf\xE9\"\r\n");
}

// The writer keeps room ahead of its bytes: a line longer than the room
// reserved, a text as long as the room, and writing on after the bytes were
// taken must all come out whole, with nothing of the room in them.
TEST(LineWriter, WritesPastItsRoomAndOnAfterItsBytesWereTaken) {
  const std::string longText(300, 'x');
  LineWriter w;
  w.Reserve(8);
  w.Text(longText).Int(-12).Money(Currency::FromRaw(1234567)).EndLine();
  const std::string first = "\"" + longText + "\",-12,123.4567\r\n";
  EXPECT_EQ(w.bytes(), first);
  for (int i = 0; i < 1000; ++i) w.Int(i).Empty();
  w.EndLine();
  std::string expected = first;
  for (int i = 0; i < 1000; ++i) expected += (i ? "," : "") + std::to_string(i) + ",";
  expected += "\r\n";
  EXPECT_EQ(w.bytes(), expected);
}

TEST(FieldReader, ReadsFieldByFieldWhateverTheLineEnds) {
  FieldReader in(" 12 ,\"a, b\",\r\n-3.5,\"x\"\n7");
  std::int64_t n = 0;
  std::string t;
  Currency c;
  ASSERT_TRUE(in.ReadInt(n, -100, 100));
  EXPECT_EQ(n, 12);
  ASSERT_TRUE(in.ReadText(t));
  EXPECT_EQ(t, "a, b");
  ASSERT_TRUE(in.ReadInt(n, -100, 100));  // the empty field at the line end
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(in.ReadCurrency(c));
  EXPECT_EQ(c.raw(), -35000);
  ASSERT_TRUE(in.ReadText(t));
  EXPECT_EQ(t, "x");
  EXPECT_EQ(in.line(), 3);
  ASSERT_TRUE(in.ReadInt(n, -100, 100));
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(in.AtEnd());
}

TEST(FieldReader, UnquotedTextAndEmptyFields) {
  FieldReader in("plain,,\"\"\r\n");
  std::string a, b, c;
  ASSERT_TRUE(in.ReadText(a));
  ASSERT_TRUE(in.ReadText(b));
  ASSERT_TRUE(in.ReadText(c));
  EXPECT_EQ(a, "plain");
  EXPECT_EQ(b, "");
  EXPECT_EQ(c, "");
  EXPECT_TRUE(in.AtEnd());
}

// Numbers in every form a file may hold, each followed by a text: the
// value read, and the reader then standing on the text. The program's own
// form (digits, a point, at most four decimals) and the others (blanks, a
// plus, rounding, long numbers, empty fields) must read alike.
struct NumberCase {
  const char* field;
  std::int64_t value;  // the integer, or the amount in ten-thousandths
};

TEST(FieldReader, ReadsEveryFormOfAWholeNumber) {
  const NumberCase cases[] = {
      {"7", 7},   {"-7", -7}, {"+7", 7},         {" 7 ", 7},
      {"007", 7}, {"0", 0},   {"-0", 0},         {"", 0},
      {"123456789012", 123456789012}, {"-1234567890123", -1234567890123},
  };
  for (const NumberCase& c : cases) {
    for (const char* end : {"\r\n", "\n", ","}) {
      SCOPED_TRACE(std::string("field \"") + c.field + "\" ended by " + (end[0] == ',' ? "a comma" : "a line end"));
      const std::string bytes = std::string(c.field) + end + "\"next\"\r\n";
      FieldReader in(bytes);
      std::int64_t n = -99;
      std::string t;
      ASSERT_TRUE(in.ReadInt(n, -10'000'000'000'000, 10'000'000'000'000)) << in.error();
      EXPECT_EQ(n, c.value);
      EXPECT_EQ(in.line(), end[0] == ',' ? 1 : 2);
      ASSERT_TRUE(in.ReadText(t));
      EXPECT_EQ(t, "next");
      EXPECT_TRUE(in.AtEnd());
    }
  }
}

TEST(FieldReader, ReadsEveryFormOfAnAmount) {
  const NumberCase cases[] = {
      {"123.45", 1234500}, {"-.25", -2500},    {".5", 5000},       {"5.", 50000},
      {"1.2345", 12345},   {"-1.2345", -12345}, {"1.23456", 12346}, {"1.23445", 12344},
      {"+2", 20000},       {" 3.5 ", 35000},    {"", 0},            {"0", 0},
      {"999999999999.9999", 9999999999999999}, {"12345678901234", 123456789012340000},
  };
  for (const NumberCase& c : cases) {
    for (const char* end : {"\r\n", "\r", ","}) {
      SCOPED_TRACE(std::string("field \"") + c.field + "\" ended by " + (end[0] == ',' ? "a comma" : "a line end"));
      const std::string bytes = std::string(c.field) + end + "\"next\"\r\n";
      FieldReader in(bytes);
      Currency v = Currency::FromRaw(-99);
      std::string t;
      ASSERT_TRUE(in.ReadCurrency(v)) << in.error();
      EXPECT_EQ(v.raw(), c.value);
      EXPECT_EQ(in.line(), end[0] == ',' ? 1 : 2);
      ASSERT_TRUE(in.ReadText(t));
      EXPECT_EQ(t, "next");
      EXPECT_TRUE(in.AtEnd());
    }
  }
}

// A text is scanned sixteen or eight bytes at a time: its closing quote, a
// line end inside it and the end of the bytes are found wherever they fall
// in a block, past bytes just below and above the double quote and 8-bit
// ones.
TEST(FieldReader, FindsATextsEndWhereverItFallsInAWord) {
  const std::string filler =
      std::string(" !#\x7f\xe9\x80\xff\x01\t") + "abcdefghijklmnopqrstuvwxyz" + "ABCDEFGHIJKLMNOP";
  for (std::size_t lead = 1; lead <= 8; ++lead) {
    for (std::size_t n = 0; n <= 48; ++n) {
      const std::string number(lead, '7');
      const std::string text = filler.substr(0, n);
      SCOPED_TRACE("lead " + std::to_string(lead) + ", length " + std::to_string(n));
      {
        const std::string bytes = number + ",\"" + text + "\",\"z\"\r\n";
        FieldReader in(bytes);
        std::int64_t v = 0;
        std::string read, next;
        EXPECT_TRUE(in.ReadInt(v, 0, 99999999) && in.ReadText(read) && in.ReadText(next)) << in.error();
        EXPECT_EQ(read, text);
        EXPECT_EQ(next, "z");
        EXPECT_TRUE(in.AtEnd());
      }
      for (const std::string end : {"\r\n\"z\"\r\n", "\n\"z\"\r\n", "\rabcdefghijk\"\r\n", "\nabcdefghijk\"\r\n", "\r", ""}) {
        const std::string bytes = number + ",\"" + text + end;
        FieldReader in(bytes);
        std::int64_t v = 0;
        std::string read;
        EXPECT_TRUE(in.ReadInt(v, 0, 99999999));
        EXPECT_FALSE(in.ReadText(read));
        EXPECT_EQ(in.errorLine(), 1);
        EXPECT_EQ(in.error(), "a text is not closed by a double quote");
      }
    }
  }
}

struct BrokenCase {
  const char* name;
  const char* bytes;
  int line;
  const char* error;
};

class FieldReaderErrors : public ::testing::TestWithParam<BrokenCase> {};

// Reads an Integer, a Currency and a Text, in that order.
TEST_P(FieldReaderErrors, ReportsTheLineAndWhat) {
  const BrokenCase& c = GetParam();
  FieldReader in(c.bytes);
  std::int64_t n = 0;
  Currency money;
  std::string text;
  const bool ok = in.ReadInt(n, -32768, 32767) && in.ReadCurrency(money) && in.ReadText(text);
  EXPECT_FALSE(ok);
  EXPECT_EQ(in.errorLine(), c.line);
  EXPECT_EQ(in.error(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReaderErrors,
    ::testing::Values(BrokenCase{"TextForNumber", "\"x\",1,\"t\"\r\n", 1, "a text stands where a number belongs"},
                      BrokenCase{"LettersForNumber", "12a,1,\"t\"\r\n", 1,
                                 "a whole number was expected, found \"12a\""},
                      BrokenCase{"FractionForInteger", "1.5,1,\"t\"\r\n", 1,
                                 "a whole number was expected, found \"1.5\""},
                      BrokenCase{"IntegerOutOfRange", "40000,1,\"t\"\r\n", 1, "the number 40000 is out of range"},
                      BrokenCase{"HugeInteger", "99999999999999999999999,1,\"t\"\r\n", 1,
                                 "a number is out of range"},
                      BrokenCase{"BadAmount", "1\r\n1.2.3,\"t\"\r\n", 2, "an amount was expected, found \"1.2.3\""},
                      BrokenCase{"HugeAmount", "1\r\n123456789012345678,\"t\"\r\n", 2, "an amount is out of range"},
                      BrokenCase{"MinusAlone", "-,1,\"t\"\r\n", 1, "a number has no digits"},
                      BrokenCase{"PointAlone", "1\r\n-.,\"t\"\r\n", 2, "an amount was expected, found \"-.\""},
                      BrokenCase{"NumberOverflowsItsField", "1\r\n1e5,\"t\"\r\n", 2, "an amount was expected, found \"1e5\""},
                      BrokenCase{"TruncatedLine", "1,2", 1, "the file ends in the middle of its data"},
                      BrokenCase{"OpenText", "1,2,\"never closed\r\n", 1, "a text is not closed by a double quote"},
                      BrokenCase{"JunkAfterText", "1,2,\"t\"x\r\n", 1, "characters follow a closed text"},
                      // A message quotes a short, printable piece of the field only.
                      BrokenCase{"LongJunkForNumber", "abcdefghijklmnopqrstuvwxyz0123456789,1,\"t\"\r\n", 1,
                                 "a whole number was expected, found \"abcdefghijklmnop...\""},
                      BrokenCase{"UnprintableAmount", "1\r\n\x01\x1b[2J\xff\x7f" "9,\"t\"\r\n", 2,
                                 "an amount was expected, found \"??[2J??9\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pw
