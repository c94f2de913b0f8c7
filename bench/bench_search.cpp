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

namespace {

constexpr int kRows = 10000;

// Payment codes c1..c40, of which c1 is a control code with the
// subsidiaries c2..c5; deposit codes d42..d49.
pw::Book YearBook() {
  pw::Book b;
  b.SetCurMmyy("1202");
  b.acctName = "Household";
  for (int s = 1; s <= 40; ++s) b.codeTab.code[s] = "c" + std::to_string(s);
  b.codeTab.parent[1] = "C";
  for (int s = 2; s <= 5; ++s) b.codeTab.parent[s] = " 1";
  b.codeTab.code[41] = "end";
  for (int s = 42; s <= 49; ++s) b.codeTab.code[s] = "d" + std::to_string(s);
  b.codeTab.code[50] = "end2";
  b.codeTab.code[51] = "end3";
  b.ResetTransactions(kRows);
  return b;
}

struct Year {
  std::filesystem::path dir;
  pw::Book book;
  Year() : dir(std::filesystem::temp_directory_path() / "pursewell-bench-search"), book(YearBook()) {
    std::filesystem::create_directories(dir);
    pw::Book month = YearBook();
    for (int m = 1; m <= 12; ++m) {
      month.monthSeq = static_cast<pw::Integer>(m);
      month.trCap = kRows;
      for (int r = 1; r <= kRows; ++r) {
        pw::Transaction& t = month.tr[static_cast<std::size_t>(r)];
        t = pw::Transaction{};
        t.trDay = static_cast<pw::Integer>(1 + r % 28);
        t.trCat = static_cast<pw::Integer>(r % 10 == 0 ? 42 + r % 8 : 1 + r % 40);
        t.trPayto = "Payee number " + std::to_string(r);
        t.trCheckNo = t.trCat < 41 ? std::to_string(1000 + r) : "";
        (t.trCat < 41 ? t.trPayment : t.trDeposit) = pw::Currency::FromRaw(1234500 + r * 100);
        t.trMemo = r % 4 == 0 ? "memo text for the row" : "";
      }
      month.trCount = kRows;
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
