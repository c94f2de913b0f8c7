// The budget file: what a save writes, the roll-up of the control codes,
// reading it back under the codes of the moment, and the failures.
#include <gtest/gtest.h>

#include "budget/budgetfile.h"
#include "budgetbooks.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::BudgetBook;
using test::Cell;
using test::Crlf;
using test::FaultyFileStore;
using test::GTestPrompter;
using test::ReadBytes;
using test::SetCode;
using test::TempDir;
using test::WriteBytes;

// The store under test wraps a real one on a temporary directory: files are truly written and
// read, and a test can make single writes or commits fail. The members are declared in the order
// they need each other: dir, disk, files.
class BudgetFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  DiskFileStore disk{{}, dir.path()};
  FaultyFileStore files{disk};
  GTestPrompter prompter;
  Book book = BudgetBook();

  std::string Written() { return ReadBytes(dir / "BU02.dat"); }
  // Twelve copies of one month's block.
  static std::string Year(std::initializer_list<std::string> block) {
    std::string out;
    for (int m = 1; m <= 12; ++m) out += Crlf(block);
    return out;
  }
};

TEST_F(BudgetFileTest, SaveWritesTwelveBlocksWithTheRolledUpControlCodes) {
  for (int m = 1; m <= 12; ++m) {
    Cell(book, m, 1) = "800.00";
    Cell(book, m, 3) = "100.00";
    Cell(book, m, 4) = "50.00";
    Cell(book, m, 42) = "2500.00";
  }
  // The save fills control code 2 in each month with the sum of its subsidiaries: 100.00 + 50.00
  // becomes " 150", with a blank for the sign and no trailing zeros. Slot 6, the one after the
  // last payment code, becomes the end marker.
  ASSERT_TRUE(SaveBudget(book, files, prompter));
  EXPECT_EQ(Written(), Year({"\"800.00\"", "\" 150\"", "\"100.00\"", "\"50.00\"", "\"\"", "\"end\"",
                             "\"2500.00\"", "\"\""}));
  // The roll-up changes the table in memory as well, not just what goes to the file.
  EXPECT_EQ(Cell(book, 4, 2), " 150");
  EXPECT_EQ(Cell(book, 7, 6), "end") << "the end marker's cell holds \"end\" after a save";
}

TEST_F(BudgetFileTest, EveryMonthIsRolledUpNotOnlyTheOneShown) {
  // The months walked through on the budget screen before the save.
  book.SetCurMmyy("0302");
  Cell(book, 3, 3) = "100.00";
  Cell(book, 3, 4) = "50.00";
  Cell(book, 5, 3) = "10";
  Cell(book, 5, 4) = "2.5";
  Cell(book, 6, 4) = "-.25";
  ASSERT_TRUE(SaveBudget(book, files, prompter));
  EXPECT_EQ(Cell(book, 3, 2), " 150");
  // 10 + 2.5 gives " 12.5". In June the minus takes the place of the blank and no zero stands
  // before the point; a month without amounts gives " 0".
  EXPECT_EQ(Cell(book, 5, 2), " 12.5");
  EXPECT_EQ(Cell(book, 6, 2), "-.25");
  EXPECT_EQ(Cell(book, 1, 2), " 0");
}

TEST_F(BudgetFileTest, WritingThenReadingGivesTheSameTableButTheEndCells) {
  for (int m = 1; m <= 12; ++m) {
    Cell(book, m, 1) = std::to_string(m) + "00.00";
    // Amounts in the odd months and empty cells in the even ones, so that an empty line is shown
    // to keep its place. The 7.125 further down shows that a cell is kept as text and not rounded
    // to cents.
    Cell(book, m, 3) = m % 2 ? "12.50" : "";
    Cell(book, m, 5) = ".05";
    Cell(book, m, 43) = "7.125";
  }
  ASSERT_TRUE(SaveBudget(book, files, prompter));
  // Copied after the save, so it holds the sums of the control codes and "end" in slot 6. The
  // reader takes the marker only as a separator, which is why slot 6 is expected empty.
  const auto saved = book.budget;
  Book other = BudgetBook();
  ASSERT_TRUE(ReadBudgetFile(other, files).ok());
  for (int m = 1; m <= 12; ++m)
    for (int s = 1; s <= kClassBaseSlot; ++s)
      EXPECT_EQ(Cell(other, m, s), s == 6 ? "" : saved[m][s]) << "month " << m << " slot " << s;
}

// The marker is written even when there is nothing in front of it; each month is then two lines,
// "end" and the one deposit code, 24 lines in all.
TEST_F(BudgetFileTest, NoPaymentCodeStartsEveryBlockWithEnd) {
  book = test::EmptyBook();
  SetCode(book, 42, "sal", "Salary");
  Cell(book, 2, 42) = "10.00";
  ASSERT_TRUE(SaveBudget(book, files, prompter));
  std::string expected;
  for (int m = 1; m <= 12; ++m) expected += Crlf({"\"end\"", m == 2 ? "\"10.00\"" : "\"\""});
  EXPECT_EQ(Written(), expected);
}

TEST_F(BudgetFileTest, AYearWithoutFileReadsAsMissingAndShowsNoBudget) {
  Cell(book, 4, 1) = "800.00";  // last year's, or an old read's
  const ReadResult r = ReadBudgetFile(book, files);
  // A missing file has a status of its own, apart from a damaged one, and the table is emptied all
  // the same. A caller cannot rely on old amounts surviving a failed read.
  EXPECT_EQ(r.status, ReadStatus::NotFound);
  EXPECT_EQ(Cell(book, 4, 1), "");
}

TEST_F(BudgetFileTest, ReadingEmptiesTheCellsTheFileDoesNotFill) {
  // A file of two payment lines and one deposit line: slots 3..5 and 43 of
  // the table have no line and read as empty.
  WriteBytes(dir / "BU02.dat", Year({"\"1\"", "\"2\"", "\"end\"", "\"9\""}));
  // June gets amounts that the file has no line for; they must not outlive the read. The line
  // after "end" belongs to slot 42 although only two of the five payment codes have a line.
  for (int s : {3, 4, 5, 43}) Cell(book, 6, s) = "55.00";
  ASSERT_TRUE(ReadBudgetFile(book, files).ok());
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(Cell(book, m, 1), "1");
    EXPECT_EQ(Cell(book, m, 2), "2");
    EXPECT_EQ(Cell(book, m, 42), "9");
    for (int s : {3, 4, 5, 6, 43}) EXPECT_EQ(Cell(book, m, s), "") << m << " " << s;
  }
}

// The file was written with the deposit codes of its day; the code table
// has one more or one less now. Every month must still land in its own
// cells, and the new slot reads as empty.
struct DepositChange {
  const char* name;
  // Deposit lines per month in the file, against the deposit codes the book has when the file is
  // read.
  int depositsInFile;
  int depositsNow;
};

class DepositCodesChanged : public BudgetFileTest, public ::testing::WithParamInterface<DepositChange> {};

TEST_P(DepositCodesChanged, EveryMonthStaysInItsOwnCells) {
  const DepositChange c = GetParam();
  std::string bytes;
  for (int m = 1; m <= 12; ++m) {
    // Each value names its own place: March's second payment is "302" and its second deposit
    // "392". A month that slipped by a line would show another month's number.
    const std::string mm = std::to_string(m);
    bytes += Crlf({"\"" + mm + "01\"", "\"" + mm + "02\"", "\"end\""});
    for (int d = 1; d <= c.depositsInFile; ++d) bytes += Crlf({"\"" + mm + "9" + std::to_string(d) + "\""});
  }
  WriteBytes(dir / "BU02.dat", bytes);
  book = test::EmptyBook();
  SetCode(book, 1, "rent", "Rent");
  SetCode(book, 2, "food", "Food");
  for (int d = 1; d <= c.depositsNow; ++d) SetCode(book, 41 + d, "d" + std::to_string(d), "Deposit");
  ASSERT_TRUE(ReadBudgetFile(book, files).ok());
  for (int m = 1; m <= 12; ++m) {
    const std::string mm = std::to_string(m);
    EXPECT_EQ(Cell(book, m, 1), mm + "01") << "month " << m;
    EXPECT_EQ(Cell(book, m, 2), mm + "02") << "month " << m;
    for (int d = 1; d <= c.depositsNow; ++d)
      EXPECT_EQ(Cell(book, m, 41 + d), d <= c.depositsInFile ? mm + "9" + std::to_string(d) : "")
          << "month " << m << " deposit " << d;
  }
}

// TwoCreated has no line at all after "end"; OneDeleted has one line more than there are codes,
// and that amount has no slot to go to.
INSTANTIATE_TEST_SUITE_P(Cases, DepositCodesChanged,
                         ::testing::Values(DepositChange{"OneCreated", 1, 2}, DepositChange{"TwoCreated", 0, 2},
                                           DepositChange{"OneDeleted", 2, 1}, DepositChange{"Unchanged", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetFileTest, ANewDepositCodeIsNotMadePermanentlyWrongByTheNextSave) {
  book = test::EmptyBook();
  SetCode(book, 1, "rent", "Rent");
  SetCode(book, 42, "sal", "Salary");
  for (int m = 1; m <= 12; ++m) Cell(book, m, 1) = std::to_string(m) + "00.00";
  // Written with three lines a month, 36 in all. After the new code the second save writes four,
  // 48 in all, so the last read goes over a file whose months have changed their length.
  ASSERT_TRUE(SaveBudget(book, files, prompter));
  SetCode(book, 43, "gift", "Gifts");  // created during the year
  ASSERT_TRUE(ReadBudgetFile(book, files).ok());
  ASSERT_TRUE(SaveBudget(book, files, prompter));
  ASSERT_TRUE(ReadBudgetFile(book, files).ok());
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(Cell(book, m, 1), std::to_string(m) + "00.00");
    EXPECT_EQ(Cell(book, m, 43), "");
  }
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  // The line reported, counted from 1.
  int line;
};

class DamagedBudgetFile : public BudgetFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBudgetFile, IsReportedAndLeavesAnEmptyTable) {
  WriteBytes(dir / "BU02.dat", GetParam().bytes);
  // An amount from before the read, to show that a damaged file leaves neither old nor partly read
  // amounts behind.
  Cell(book, 1, 1) = "800.00";
  const ReadResult r = ReadBudgetFile(book, files);
  EXPECT_EQ(r.status, ReadStatus::Damaged);
  EXPECT_EQ(r.file, "BU02.dat");
  EXPECT_EQ(r.line, GetParam().line);
  EXPECT_EQ(Cell(book, 1, 1), "");
}

std::string Months(int n, std::initializer_list<std::string> block) {
  std::string out;
  for (int m = 1; m <= n; ++m) out += Crlf(block);
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBudgetFile,
    ::testing::Values(DamagedCase{"Empty", "", 1},
                      DamagedCase{"ElevenMonths", Months(11, {"\"1\"", "\"end\""}), 22},
                      DamagedCase{"NoEndInAMonth", Months(12, {"\"1\"", "\"2\""}), 1},
                      DamagedCase{"AnOpenQuote", Months(11, {"\"1\"", "\"end\""}) + Crlf({"\"1\"", "\"end"}), 24},
                      // The writer could not give this cell back.
                      DamagedCase{"AQuoteInsideAnUnquotedCell",
                                  Months(5, {"\"1\"", "\"end\""}) + Crlf({"1\"00", "\"end\""}) +
                                      Months(6, {"\"1\"", "\"end\""}),
                                  11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetFileTest, TestModeReadsAndWritesNothingButRollsUp) {
  test::NoFiles none;
  // In test mode both calls succeed without using the store. Reading does not empty the table as a
  // missing file would, while saving still rolls up the control code: 100.00 and an empty cell
  // give " 100".
  book.testMode = true;
  Cell(book, 4, 1) = "800.00";
  Cell(book, 4, 3) = "100.00";
  EXPECT_TRUE(ReadBudgetFile(book, none).ok());
  EXPECT_EQ(Cell(book, 4, 1), "800.00") << "the amounts in memory stay";
  EXPECT_TRUE(SaveBudget(book, none, prompter));
  EXPECT_EQ(Cell(book, 4, 2), " 100");
}

TEST_F(BudgetFileTest, AFullDiskIsAskedAboutAndRetried) {
  Cell(book, 1, 1) = "1.00";
  // The write fails once. Ok at the question means try again, so two writes are counted and the
  // file is complete in the end.
  files.FailWrites("BU02.dat", FileStatus::DiskFull, 1);
  prompter.ExpectMessage("Disk is full or write protected", Answer::Ok, Buttons::OkCancel, Icon::None, "");
  EXPECT_TRUE(SaveBudget(book, files, prompter));
  EXPECT_EQ(files.writes("BU02.dat"), 2);
  EXPECT_NE(Written().find("\"1.00\""), std::string::npos);
}

TEST_F(BudgetFileTest, GivingUpOrAFailureKeepsTheOldFileAndSaysSo) {
  WriteBytes(dir / "BU02.dat", "old");
  // Two kinds of failure: a disk that is not ready asks whether to try again, and Cancel gives up;
  // a failed commit is only reported. In both cases the save returns false and the old bytes are
  // still there.
  files.FailWrites("BU02.dat", FileStatus::NotReady, 1);
  prompter.ExpectMessage("Disk is not ready", Answer::Cancel, Buttons::OkCancel);
  EXPECT_FALSE(SaveBudget(book, files, prompter));
  files.FailCommits("BU02.dat", 1);
  prompter.ExpectMessage("BU02.dat could not be written.\n\ninjected fault", Answer::Ok, Buttons::Ok, Icon::Exclamation);
  const bool saved = SaveBudget(book, files, prompter);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Written(), "old");
}

}  // namespace
}  // namespace pw
