// The readers' promise to the writers over every seed file of the fuzz
// target (the test data, the scenarios' golden files and tests/fuzz/corpus):
// whatever a reader accepts is written back by its writer and reads again to
// the same state. Each reader must accept at least one seed, so that none
// passes for want of input.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/roundtrip.h"
#include "support/testsupport.h"

namespace pw {
namespace {

std::vector<std::filesystem::path> SeedFiles() {
  std::vector<std::filesystem::path> out;
  for (const char* dir : {PW_TEST_DATA_DIR, PW_FUZZ_CORPUS_DIR, PW_SCENARIO_GOLDEN_DIR})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) out.push_back(entry.path());
  return out;
}

TEST(ReaderRoundTrip, EverySeedAReaderAcceptsReadsBackAsItWasWritten) {
  const std::vector<std::filesystem::path> seeds = SeedFiles();
  ASSERT_GE(seeds.size(), 10u);
  std::map<std::string, int> accepted;
  for (const std::filesystem::path& seed : seeds) {
    const std::string bytes = test::ReadBytes(seed);
    for (const fuzz::ReaderRoundTrip& reader : fuzz::ReaderRoundTrips()) {
      std::string why;
      const fuzz::Outcome outcome = reader.run(bytes, why);
      EXPECT_NE(outcome, fuzz::Outcome::Broken) << seed.filename() << " read as " << reader.reader << ": " << why;
      if (outcome == fuzz::Outcome::Same) ++accepted[reader.reader];
    }
  }
  for (const fuzz::ReaderRoundTrip& reader : fuzz::ReaderRoundTrips())
    EXPECT_GT(accepted[reader.reader], 0) << "no seed is a file the " << reader.reader << " reader accepts";
}

// The files the program wrote (and the sample) open as they did: each is
// accepted by its own reader, and reads back the same once written.
struct OwnFile {
  const char* dir;
  const char* name;
  const char* reader;
};

void PrintTo(const OwnFile& f, std::ostream* os) { *os << f.name << " as " << f.reader; }

class ProgramsOwnFiles : public ::testing::TestWithParam<OwnFile> {};

TEST_P(ProgramsOwnFiles, AreAcceptedAndReadBackTheSame) {
  const OwnFile& f = GetParam();
  const std::string bytes = test::ReadBytes(std::filesystem::path(f.dir) / f.name);
  for (const fuzz::ReaderRoundTrip& reader : fuzz::ReaderRoundTrips()) {
    if (std::string(reader.reader) != f.reader) continue;
    std::string why;
    EXPECT_EQ(reader.run(bytes, why), fuzz::Outcome::Same) << why;
    return;
  }
  ADD_FAILURE() << "no reader " << f.reader;
}

constexpr const char* kGoldenBook = PW_SCENARIO_GOLDEN_DIR "/new_book";
constexpr const char* kGoldenImport = PW_SCENARIO_GOLDEN_DIR "/import";

INSTANTIATE_TEST_SUITE_P(
    Files, ProgramsOwnFiles,
    ::testing::Values(OwnFile{PW_TEST_DATA_DIR, "test.dat", "sample"}, OwnFile{PW_TEST_DATA_DIR, "0102.dat", "month"},
                      OwnFile{PW_TEST_DATA_DIR, "0102.dat", "month header"},
                      OwnFile{PW_TEST_DATA_DIR, "PW02.dat", "year"}, OwnFile{PW_TEST_DATA_DIR, "PW02.dat", "year codes"},
                      OwnFile{PW_TEST_DATA_DIR, "recurpmt.dat", "recurring payments"},
                      OwnFile{kGoldenBook, "0126.dat", "month"}, OwnFile{kGoldenBook, "PW26.dat", "year"},
                      OwnFile{kGoldenBook, "recurpmt.dat", "recurring payments"},
                      OwnFile{kGoldenBook, "pursew.opt", "options"}, OwnFile{kGoldenImport, "0202.dat", "month"},
                      OwnFile{kGoldenImport, "PW02.dat", "year"},
                      OwnFile{PW_FUZZ_CORPUS_DIR, "BU02.dat", "budget (few codes)"},
                      OwnFile{PW_FUZZ_CORPUS_DIR, "outc0302.dat", "outstanding checks"},
                      OwnFile{PW_FUZZ_CORPUS_DIR, "drives", "drive settings"}),
    [](const ::testing::TestParamInfo<OwnFile>& i) {
      std::string name = std::string(i.param.name) + "_" + i.param.reader;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name + "_" + std::to_string(i.index);
    });

}  // namespace
}  // namespace pw
