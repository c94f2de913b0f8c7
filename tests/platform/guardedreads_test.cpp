// Every reader of the program's files goes through the guarded read: only a
// regular file, and none larger than its format allows. A FIFO must not
// hang the program, a link to a device must not spin or fill the memory,
// and an oversized file is refused by its size before a byte is read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "budget/budgetfile.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "platform/drives.h"
#include "reconcile/outfile.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::TempDir;

// Ties a reader to the file name it opens, the cap it enforces and the noun its refusal uses. The
// tests put something at `file` in a fresh directory, call `read` and look at the result alone.
// `name` becomes part of a generated test name, so it must be unique and made of letters and
// digits.
struct GuardedReader {
  const char* name;
  const char* file;  // in the working directory
  // Inclusive limit: a file of `cap` bytes is read, one of `cap + 1` is refused.
  std::size_t cap;
  const char* kind;  // as the message names it
  // Gets the store and the directory, because the drive settings reader takes a path instead of a
  // store.
  std::function<ReadResult(FileStore&, const std::filesystem::path& dir)> read;
};

// Makes a new book for each read, so nothing one reader loads reaches the next. Readers such as
// ReadBudgetFile get no month argument, so the month set here has to agree with the file names in
// the table, as 0302 does with BU02.dat.
ReadResult ReadIntoBook(const std::function<ReadResult(Book&, FileStore&)>& read, FileStore& store) {
  auto book = std::make_unique<Book>();
  book->SetCurMmyy("0302");
  book->codeTab.code[1] = "hou", book->codeTab.code[2] = "end", book->codeTab.code[42] = "end2";
  return read(*book, store);
}

// GuardedCase keeps pointers into this array, so it must outlive the test registration. A new
// reader is covered by both tests below as soon as it has a row here.
const GuardedReader kReaders[] = {
    {"Month", "0302.dat", kMaxDataFileBytes, "data file",
     [](FileStore& s, const auto&) {
       return ReadIntoBook([](Book& b, FileStore& f) { return ReadMonthFile(b, f, "0302", false); }, s);
     }},
    {"MonthHeader", "0302.dat", kMaxDataFileBytes, "data file",
     [](FileStore& s, const auto&) {
       return ReadIntoBook([](Book& b, FileStore& f) { return ReadMonthFile(b, f, "0302", true); }, s);
     }},
    {"Year", "PW02.dat", kMaxDataFileBytes, "data file",
     [](FileStore& s, const auto&) {
       return ReadIntoBook([](Book& b, FileStore& f) { return ReadYearFile(b, f, "02", false); }, s);
     }},
    {"YearHeader", "PW02.dat", kMaxDataFileBytes, "data file",
     [](FileStore& s, const auto&) {
       Currency balance;
       Integer lastMonth = 0;
       // The balance and month read are dropped; the tests look at the returned result.
       return ReadYearHeader(s, "", "02", balance, lastMonth);
     }},
    {"Sample", "test.dat", kMaxDataFileBytes, "data file",
     [](FileStore& s, const auto&) { return ReadIntoBook(ReadSampleFile, s); }},
    {"Recurring", "recurpmt.dat", kMaxRecurringFileBytes, "recurring payments file",
     [](FileStore& s, const auto&) { return ReadIntoBook(ReadRecurringFile, s); }},
    {"Options", "pursew.opt", kMaxOptionsFileBytes, "options file",
     [](FileStore& s, const auto&) { return ReadIntoBook(ReadOptionsFile, s); }},
    {"Budget", "BU02.dat", kMaxBudgetFileBytes, "budget file",
     [](FileStore& s, const auto&) { return ReadIntoBook(ReadBudgetFile, s); }},
    {"OutstandingChecks", "outc0202.dat", kMaxOutFileBytes, "outstanding checks file",
     [](FileStore& s, const auto&) {
       OutFile out;
       return ReadOutFile(s, "", "0202", out);
     }},
    {"DriveSettings", "drives", kMaxDriveSettingsBytes, "drive settings file",
     [](FileStore&, const std::filesystem::path& dir) {
       DriveLocations d;
       return ReadDriveSettings(dir / "drives", d);
     }},
};

// The values index kOdd in CaseText, so both lists must keep the same order. A new value also
// needs a case in the test's switch and a place in the list in AllCases.
enum class Odd { Fifo, DevZero, DevUrandom, Directory, OneByteTooLarge };

struct GuardedCase {
  const GuardedReader* reader;
  Odd odd;
};

// The Month reader with Odd::Fifo gives "Month_Fifo".
std::string CaseText(const GuardedCase& c) {
  static const char* const kOdd[] = {"Fifo", "DevZero", "DevUrandom", "Directory", "OneByteTooLarge"};
  return std::string(c.reader->name) + "_" + kOdd[static_cast<int>(c.odd)];
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GuardedCase. Without it a failure would show the bytes of the struct.
void PrintTo(const GuardedCase& c, std::ostream* os) { *os << CaseText(c); }

// The instantiated tests run under EveryReader/GuardedReads, so the plain TEST further down can
// use the name GuardedReads without a clash.
class GuardedReads : public ::testing::TestWithParam<GuardedCase> {};

TEST_P(GuardedReads, AnOddFileIsDamagedAtOnce) {
  const GuardedReader& reader = *GetParam().reader;
  TempDir dir;
  const std::filesystem::path path = dir / reader.file;
  std::string detail = "It is not a regular file";
  switch (GetParam().odd) {
    // Nobody opens the other end, so a reader that simply opened the FIFO would block here and the
    // test would hang rather than fail.
    case Odd::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    // A device reports a size of 0, so the cap alone would let it through; the refusal has to come
    // from the type of the link's target.
    case Odd::DevZero: std::filesystem::create_symlink("/dev/zero", path); break;
    case Odd::DevUrandom: std::filesystem::create_symlink("/dev/urandom", path); break;
    case Odd::Directory: std::filesystem::create_directory(path); break;
    case Odd::OneByteTooLarge:
      // Sparse: the size is what counts, no byte is read.
      test::WriteBytes(path, "");
      std::filesystem::resize_file(path, reader.cap + 1);
      detail = std::string("It is larger than any ") + reader.kind + " can be (" + std::to_string(reader.cap) +
               " bytes)";
      break;
  }
  DiskFileStore store({}, dir.path());
  const ReadResult r = reader.read(store, dir.path());
  EXPECT_EQ(r.status, ReadStatus::Damaged);
  EXPECT_EQ(r.detail, detail);
  EXPECT_NE(r.Message().find(reader.file), std::string::npos) << r.Message();
}

std::vector<GuardedCase> AllCases() {
  std::vector<GuardedCase> out;
  // Must be a reference: the address of a loop copy would dangle once the case is stored. Ten
  // readers with five odd files give 50 cases.
  for (const GuardedReader& r : kReaders)
    for (Odd odd : {Odd::Fifo, Odd::DevZero, Odd::DevUrandom, Odd::Directory, Odd::OneByteTooLarge})
      out.push_back({&r, odd});
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<GuardedCase>& i) { return CaseText(i.param); }

INSTANTIATE_TEST_SUITE_P(EveryReader, GuardedReads, ::testing::ValuesIn(AllCases()), CaseName);

// A file of exactly the cap is read (and then judged by its contents).
TEST(GuardedReads, AFileOfTheCapIsReadWhole) {
  for (const GuardedReader& reader : kReaders) {
    TempDir dir;
    test::WriteBytes(dir / reader.file, "");
    // Extends the empty file with zero bytes up to the cap, which is no valid content for certain,
    // so the status is left unchecked and just the refusal by size is ruled out.
    std::filesystem::resize_file(dir / reader.file, reader.cap);
    DiskFileStore store({}, dir.path());
    const ReadResult r = reader.read(store, dir.path());
    EXPECT_EQ(r.detail.find("larger"), std::string::npos) << reader.name << ": " << r.detail;
  }
}

}  // namespace
}  // namespace pw
