// Reading a month of 10,000 rows from disk against a plain read of the same
// file: the same bytes read whole and split into lines and comma fields
// (views into the bytes, no values taken out). Paired runs, the reader and
// the plain read one after the other; prints the medians and the median of
// the pairs' ratios, and the floor any reader into the Book stands on: the
// file read and its rows with their texts made and freed, no field parsed.
// Run on demand: build/bench/bench_readpair [pairs | once | reader [reads]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "benchbook.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "platform/heap.h"

namespace {

using pw::bench::Median;
using pw::bench::MillisecondsFor;

// The floor: reads the file and splits it into lines and comma fields.
// Not inlined, and starting on a cache line of its own, so that its loop
// does not move with the code around it: moved by 16 bytes, its byte loop
// took about a fifth longer.
[[gnu::noinline, gnu::aligned(64)]] std::size_t PlainSplit(const std::filesystem::path& file, std::vector<std::string_view>& fields) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  fields.clear();
  std::size_t lines = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == ',' || c == '\n') {
      std::size_t end = i;
      if (c == '\n' && end > start && bytes[end - 1] == '\r') --end;
      fields.emplace_back(bytes.data() + start, end - start);
      start = i + 1;
      if (c == '\n') ++lines;
    }
  }
  return lines + fields.size();
}

// Texts made into the row they initialize, as the reader makes its rows.
struct MadeRow {
  std::string_view payee, checkNo, memo;
  operator pw::Transaction() const {
    return {.trDay = 0,
            .trCat = 0,
            .trClass = 0,
            .trPayto = std::string(payee),
            .trCheckNo = std::string(checkNo),
            .trPayment = {},
            .trDeposit = {},
            .trMemo = std::string(memo)};
  }
};

// What any reader into the Book pays before it parses a field: the month's
// rows made in place, with copies of their payees, check numbers and memos
// (views into the file's bytes), then freed.
[[gnu::noinline]] std::size_t RowsAndTexts(const std::vector<std::string_view>& fields) {
  constexpr std::size_t kHeaderFields = 6, kRowFields = 8;
  std::vector<pw::Transaction> rows(1);
  rows.reserve(fields.size() / kRowFields + 1);
  for (std::size_t f = kHeaderFields; f + kRowFields <= fields.size(); f += kRowFields)
    rows.emplace_back(MadeRow{fields[f + 3], fields[f + 4], fields[f + 7]});
  return rows.size();
}

// The floor of any reader into the Book: the file's bytes taken through the
// same guarded read as the reader's, and the rows with their texts as above,
// made and freed.
[[gnu::noinline]] std::size_t ReadAndRows(pw::FileStore& store, const std::vector<std::string_view>& fields) {
  std::string bytes;
  if (!store.ReadAtMost("", pw::MonthFileName("0302"), bytes, pw::kMaxDataFileBytes).ok()) std::abort();
  return bytes.size() % 2 + RowsAndTexts(fields);
}

// One read of the month into a Book of its own, freed on return, as each
// timed run does.
[[gnu::noinline]] std::size_t ReaderRun(pw::FileStore& store) {
  pw::Book b;
  if (!pw::ReadMonthFile(b, store, "0302", false).ok()) std::abort();
  return static_cast<std::size_t>(b.trCount);
}


}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
  constexpr int kTimes = 20;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pw_bench_readpair";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  pw::DiskFileStore store({}, dir);
  const pw::Book book = pw::bench::BigBook(3, "02", 3);
  std::string tempId;
  if (!store.WriteTemp("", pw::MonthFileName("0302"), pw::MonthFileBytes(book).bytes(), tempId).ok() ||
      !store.Commit(tempId).ok()) {
    std::fprintf(stderr, "cannot write the month file in %s\n", dir.c_str());
    return 1;
  }
  std::vector<std::string_view> fields;
  std::size_t sink = 0;
  // "once": each part run through its own symbol, once to warm up and then
  // ten times, for an instruction count (valgrind --tool=callgrind, then
  // callgrind_annotate --inclusive=yes: a tenth of each symbol's count, less
  // an eleventh part for the warm-up run).
  // "reader N": the reader alone, N times, for a profile.
  if (argc > 1 && std::string_view(argv[1]) == "once") {
    for (int i = 0; i < 11; ++i) {
      sink += ReaderRun(store);
      sink += PlainSplit(dir / "0302.dat", fields);
      sink += RowsAndTexts(fields);
      sink += ReadAndRows(store, fields);
    }
    std::filesystem::remove_all(dir);
    std::printf("one of each (%zu)\n", sink % 10);
    return 0;
  }
  if (argc > 1 && std::string_view(argv[1]) == "reader") {
    const int times = argc > 2 ? std::atoi(argv[2]) : 1000;
    for (int i = 0; i < times; ++i) sink += ReaderRun(store);
    std::filesystem::remove_all(dir);
    std::printf("%d reads (%zu)\n", times, sink % 10);
    return 0;
  }
  std::vector<double> reader, plain, rows, floor, ratio, rowsRatio, floorRatio, overFloor;
  for (int p = 0; p < pairs; ++p) {
    const double r = MillisecondsFor(kTimes, [&] { sink += ReaderRun(store); });
    const double s = MillisecondsFor(kTimes, [&] { sink += PlainSplit(dir / "0302.dat", fields); });
    const double t = MillisecondsFor(kTimes, [&] { sink += RowsAndTexts(fields); });
    const double f = MillisecondsFor(kTimes, [&] { sink += ReadAndRows(store, fields); });
    reader.push_back(r);
    plain.push_back(s);
    rows.push_back(t);
    floor.push_back(f);
    ratio.push_back(r / s);
    rowsRatio.push_back(t / s);
    floorRatio.push_back(f / s);
    overFloor.push_back(r / f);
  }
  std::filesystem::remove_all(dir);
  std::printf("month of %d rows, %d pairs of %d reads, heap %s (%zu)\n", pw::bench::kBenchRows, pairs, kTimes,
              pw::HeapName().data(), sink % 10);
  std::printf("reader      %8.3f ms\n", Median(reader));
  std::printf("plain split %8.3f ms\n", Median(plain));
  std::printf("ratio       %8.2f x\n", Median(ratio));
  std::printf("rows and their texts alone, no field parsed: %.3f ms, %.2f x the plain split\n", Median(rows),
              Median(rowsRatio));
  std::printf("floor of any reader into the Book (the file read, then its rows and texts): %.3f ms, %.2f x the plain "
              "split;\nthe reader at %.2f x the floor\n",
              Median(floor), Median(floorRatio), Median(overFloor));
  return 0;
}
