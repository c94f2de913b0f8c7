// What the readers promise the writers: whatever bytes a reader accepts,
// the writer of that file writes back, and the bytes written read again to
// the same Book (or settings). Checked by the fuzz target on every input
// and by the corpus test on every seed file.
//
// A reader is one entry of ReaderRoundTrips(): a new reader adds its entry
// there and is covered by both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::fuzz {

enum class Outcome {
  Refused,   // the reader reported the bytes as damaged
  Same,      // accepted, written back, read again to the same state
  Broken,    // accepted, but the writer refused it or it read back otherwise
};

struct ReaderRoundTrip {
  const char* reader;  // "month", "year", "budget", ...
  Outcome (*run)(std::string_view bytes, std::string& why);
};

const std::vector<ReaderRoundTrip>& ReaderRoundTrips();

}  // namespace pw::fuzz
