// The outstanding checks file outc<mmyy>.dat: the closing day of that
// month's reconciliation on its first line, then one line per check still
// outstanding then: its number as a quoted text and its amount. There is no
// count and no end marker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/book.h"
#include "core/datafiles.h"
#include "core/filestore.h"
#include "core/linesyntax.h"

namespace pw {

// The most entries a check list takes; a list that would pass it stops
// growing (no month comes near it), and a file holding more is damaged.
inline constexpr int kMaxCheckList = 30000;

// The largest outstanding checks file: the day line and kMaxCheckList check
// lines, each at most the longest line of a data file:
// (1 + 30000) * 256 = 7,680,256 bytes.
inline constexpr std::size_t kMaxOutFileBytes = (1 + static_cast<std::size_t>(kMaxCheckList)) * kLongestLineBytes;

// "outc" + mmyy + ".dat"
std::string OutFileName(const std::string& mmyy);

struct OutFile {
  Integer closingDay = 0;
  std::vector<std::string> checkNo;
  std::vector<Currency> amount;

  bool operator==(const OutFile&) const = default;
};

// The file of the open month: closingDay, then one line per marked check.
// ok() is false when a check number holds a double quote.
LineWriter OutFileBytes(const Book& book);

// Reads a file's bytes; false on a broken layout, with the line and what
// broke it.
bool ParseOutFile(std::string_view bytes, OutFile& out, int& errorLine, std::string& error);

// Reads the file of mmyy through the guarded read (a regular file of at
// most kMaxOutFileBytes). NotFound and NotReady when it is not there;
// Damaged, with its line, when it breaks the layout.
ReadResult ReadOutFile(FileStore& store, const std::string& dataPath, const std::string& mmyy, OutFile& out);

}  // namespace pw
