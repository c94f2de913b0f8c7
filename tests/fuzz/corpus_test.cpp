// The readers' promise to the writers over every seed file of the fuzz
// target (the test data and tests/fuzz/corpus): whatever a reader accepts is
// written back by its writer and reads again to the same state. Each reader
// must accept at least one seed, so that none passes for want of input.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/roundtrip.h"
#include "support/testsupport.h"

namespace pw {
namespace {

std::vector<std::filesystem::path> SeedFiles() {
  std::vector<std::filesystem::path> out;
  for (const char* dir : {PW_TEST_DATA_DIR, PW_FUZZ_CORPUS_DIR})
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

}  // namespace
}  // namespace pw
