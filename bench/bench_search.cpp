// The transaction search over a year of twelve month files of 10,000 rows
// each: a payee search with "*" (every row matches and is listed) and a
// control-code search (a control code with four subsidiaries), next to a
// plain read of the same twelve files. The files are written once into a
// temporary folder. Run on demand: build/test/bench/bench_search
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "reports/search.h"
#include "benchbook.h"

namespace {

constexpr int kRows = pw::bench::kBenchRows;

// The benchmarks' big book, with c1 made a control code of the
// subsidiaries c2..c5.
pw::Book YearBook(int mm) {
  pw::Book b = pw::bench::BigBook(mm, "02", 12);
  b.codeTab.parent[1] = "C";
  for (int s = 2; s <= 5; ++s) b.codeTab.parent[s] = " 1";
  return b;
}

struct Year {
  std::filesystem::path dir;
  pw::Book book;
  Year() : dir(std::filesystem::temp_directory_path() / "pursewell-bench-search"), book(YearBook(12)) {
    std::filesystem::create_directories(dir);
    for (int m = 1; m <= 12; ++m) {
      const pw::Book month = YearBook(m);
      const std::string name = pw::MonthFileName((m < 10 ? "0" : "") + std::to_string(m) + "02");
      std::ofstream(dir / name, std::ios::binary) << pw::MonthFileBytes(month).bytes();
    }
    // The open month, December, is in memory as it was read.
    book.ResetTransactions(kRows);
  }
  ~Year() { std::filesystem::remove_all(dir); }
};

Year& TheYear() {
  static Year y;
  return y;
}

void BM_PlainReadOfTwelveMonths(benchmark::State& state) {
  Year& y = TheYear();
  pw::DiskFileStore store(pw::DriveLocations{}, y.dir);
  pw::Book b = y.book;
  for (auto _ : state) {
    for (int m = 1; m <= 12; ++m) {
      const pw::ReadResult r = pw::ReadMonthFile(b, store, (m < 10 ? "0" : "") + std::to_string(m) + "02", false);
      if (!r.ok()) state.SkipWithError(r.Message().c_str());
    }
    benchmark::DoNotOptimize(b.trCount);
  }
  state.SetItemsProcessed(state.iterations() * 12 * kRows);
}
BENCHMARK(BM_PlainReadOfTwelveMonths)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state, pw::Integer kind, const std::string& key, pw::Integer codeIdx) {
  Year& y = TheYear();
  pw::DiskFileStore store(pw::DriveLocations{}, y.dir);
  pw::Book b = y.book;
  b.searchKind = kind;
  b.searchKey = key;
  b.codeIdx = codeIdx;
  b.searchFrom = 1;
  b.searchTo = 12;
  std::size_t lines = 0;
  for (auto _ : state) {
    const pw::SearchListing s = pw::RunSearch(b, store);
    if (!s.failure.ok()) state.SkipWithError(s.failure.Message().c_str());
    lines = s.lines.body.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * 12 * kRows);
}

void BM_SearchPayeeStar(benchmark::State& state) { Search(state, 2, "*", 0); }
BENCHMARK(BM_SearchPayeeStar)->Unit(benchmark::kMillisecond);

void BM_SearchControlCode(benchmark::State& state) { Search(state, 1, "c1", 1); }
BENCHMARK(BM_SearchControlCode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
