// The transaction search over a year of twelve month files of 10,000 rows
// each: a payee search with "*" (every row matches and is listed) and a
// control-code search (a control code with four subsidiaries), next to the
// read of the same twelve months (ReadMonthFile) and a plain read of the
// twelve files (read whole and split into lines and comma fields). After the
// benchmarks, paired runs print the medians and the median ratios of each
// search to both. The files are written once into a temporary folder.
// Run on demand: build/rel/bench/bench_search [--benchmark_filter=none]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "platform/heap.h"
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

// The year's book set for a search of the whole year.
pw::Book WholeYearSearch(const Year& y, pw::Integer kind, const std::string& key, pw::Integer codeIdx) {
  pw::Book b = y.book;
  b.searchKind = kind;
  b.searchKey = key;
  b.codeIdx = codeIdx;
  b.searchFrom = 1;
  b.searchTo = 12;
  return b;
}

void Search(benchmark::State& state, pw::Integer kind, const std::string& key, pw::Integer codeIdx) {
  Year& y = TheYear();
  pw::DiskFileStore store(pw::DriveLocations{}, y.dir);
  pw::Book b = WholeYearSearch(y, kind, key, codeIdx);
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

std::string MonthOf(int m) { return (m < 10 ? "0" : "") + std::to_string(m) + "02"; }

// The floor: each file read whole and split into lines and comma fields
// (views into the bytes), as bench_readpair's plain split.
[[gnu::noinline]] std::size_t PlainSplitOfTwelveFiles(const std::filesystem::path& dir) {
  std::size_t fields = 0;
  std::string bytes;
  std::vector<std::string_view> views;
  for (int m = 1; m <= 12; ++m) {
    const std::filesystem::path file = dir / pw::MonthFileName(MonthOf(m));
    std::ifstream in(file, std::ios::binary);
    bytes.assign(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    views.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c != ',' && c != '\n') continue;
      std::size_t end = i;
      if (c == '\n' && end > start && bytes[end - 1] == '\r') --end;
      views.emplace_back(bytes.data() + start, end - start);
      start = i + 1;
    }
    fields += views.size();
  }
  return fields;
}

using pw::bench::Median;

template <typename Run>
double Milliseconds(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Paired runs, one after the other: each search, the read of the twelve
// months and the plain split of the twelve files.
void PrintPairs(int pairs) {
  Year& y = TheYear();
  pw::DiskFileStore store(pw::DriveLocations{}, y.dir);
  std::size_t sink = 0;
  auto search = [&](pw::Integer kind, const char* key, pw::Integer codeIdx) {
    pw::Book b = WholeYearSearch(y, kind, key, codeIdx);
    return Milliseconds([&] { sink += pw::RunSearch(b, store).lines.body.size(); });
  };
  std::vector<double> star, control, read, plain, starToRead, starToPlain, controlToRead, controlToPlain;
  for (int p = 0; p < pairs; ++p) {
    const double s = search(2, "*", 0);
    const double c = search(1, "c1", 1);
    pw::Book b = y.book;
    const double r = Milliseconds([&] {
      for (int m = 1; m <= 12; ++m)
        if (!pw::ReadMonthFile(b, store, MonthOf(m), false).ok()) std::abort();
    });
    const double f = Milliseconds([&] { sink += PlainSplitOfTwelveFiles(y.dir); });
    star.push_back(s);
    control.push_back(c);
    read.push_back(r);
    plain.push_back(f);
    starToRead.push_back(s / r);
    starToPlain.push_back(s / f);
    controlToRead.push_back(c / r);
    controlToPlain.push_back(c / f);
  }
  std::printf("\n12 months of %d rows, %d pairs, heap %s (%zu)\n", kRows, pairs, pw::HeapName().data(), sink % 10);
  std::printf("%-42s %8.3f ms\n", "search, payee \"*\" (every row listed)", Median(star));
  std::printf("%-42s %8.3f ms\n", "search, control code", Median(control));
  std::printf("%-42s %8.3f ms\n", "read of the twelve months (ReadMonthFile)", Median(read));
  std::printf("%-42s %8.3f ms\n", "plain split of the twelve files", Median(plain));
  std::printf("payee search / read %.2fx, / plain split %.2fx\n", Median(starToRead), Median(starToPlain));
  std::printf("control search / read %.2fx, / plain split %.2fx\n", Median(controlToRead), Median(controlToPlain));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintPairs(11);
  benchmark::Shutdown();
  return 0;
}
