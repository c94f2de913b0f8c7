// CSV read back with libcsv (an independent parser, a test package): rows of
// fields, quotes taken off.
#pragma once

#include <csv.h>

#include <string>
#include <vector>

namespace pw::test {

using CsvRows = std::vector<std::vector<std::string>>;

// False when libcsv finds the bytes malformed (strict RFC 4180 quoting).
inline bool ParseCsvRows(const std::string& bytes, CsvRows& rows) {
  struct Sink {
    CsvRows rows;
    std::vector<std::string> row;
  } sink;
  csv_parser p;
  if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0) return false;
  auto field = [](void* data, size_t len, void* s) {
    static_cast<Sink*>(s)->row.emplace_back(data ? std::string(static_cast<const char*>(data), len) : std::string());
  };
  auto end = [](int, void* s) {
    auto* k = static_cast<Sink*>(s);
    k->rows.push_back(std::move(k->row));
    k->row.clear();
  };
  const bool ok = csv_parse(&p, bytes.data(), bytes.size(), field, end, &sink) == bytes.size() &&
                  csv_fini(&p, field, end, &sink) == 0;
  csv_free(&p);
  rows = std::move(sink.rows);
  return ok;
}

}  // namespace pw::test
