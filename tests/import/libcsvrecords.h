// The records libcsv (a test package) makes of a CSV text, fed a line at a
// time with the line counted as the import once did it: the reference the
// import's own splitter is checked against, by the splitter test and the
// readers' fuzz target.
#pragma once

#include <csv.h>

#include <string>
#include <string_view>
#include <vector>

#include "import/csvsplit.h"

namespace pw::test {

struct CsvRecords {
  std::vector<std::vector<std::string>> records;
  std::vector<int> lines;  // the line each record ends on
  bool endedInQuotes = false;

  bool operator==(const CsvRecords&) const = default;
};

namespace libcsvrecords {
struct Sink {
  CsvRecords out;
  std::vector<std::string> current;
  int line = 0;
};
inline void OnField(void* data, std::size_t size, void* sink) {
  static_cast<Sink*>(sink)->current.emplace_back(static_cast<const char*>(data), data ? size : 0);
}
inline void OnRecord(int, void* sink) {
  auto* s = static_cast<Sink*>(sink);
  s->out.records.push_back(std::move(s->current));
  s->out.lines.push_back(s->line);
  s->current.clear();
}
}  // namespace libcsvrecords

inline CsvRecords LibcsvRecords(std::string_view bytes, char delimiter) {
  using namespace libcsvrecords;
  csv_parser parser;
  Sink sink;
  if (csv_init(&parser, 0) != 0) return {};
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  while (!bytes.empty()) {
    const std::size_t nl = bytes.find('\n');
    const std::size_t len = nl == std::string_view::npos ? bytes.size() : nl + 1;
    ++sink.line;
    csv_parse(&parser, bytes.data(), len, OnField, OnRecord, &sink);
    bytes.remove_prefix(len);
  }
  constexpr int kFieldBegun = 2;  // libcsv's state inside a field
  sink.out.endedInQuotes = parser.quoted && parser.pstate == kFieldBegun;
  csv_fini(&parser, OnField, OnRecord, &sink);
  csv_free(&parser);
  return sink.out;
}

inline CsvRecords SplitterRecords(std::string_view bytes, char delimiter) {
  CsvRecords out;
  CsvSplitter split(bytes, delimiter);
  std::vector<std::string_view> fields;
  int line = 0;
  while (split.Next(fields, line)) {
    out.records.emplace_back(fields.begin(), fields.end());
    out.lines.push_back(line);
  }
  out.endedInQuotes = split.endedInQuotes();
  return out;
}

}  // namespace pw::test
