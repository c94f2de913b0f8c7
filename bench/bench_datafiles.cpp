// Reading and writing a month of 10,000 transactions and a year file with
// twelve months of totals and 18 classes, next to a plain pass over the same
// bytes. Run on demand: build/bench/bench_datafiles
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "benchbook.h"

namespace {

// Built on the first call and kept until exit. The benchmarks all get the same const book, so
// their figures rest on the same data.
const pw::Book& Book() {
  static const pw::Book b = pw::bench::BigBook(3, "02", 12);
  return b;
}

void BM_WriteMonth(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new writer each pass, so its allocations and its release are part of the measured time.
    pw::LineWriter w = pw::MonthFileBytes(Book());
    bytes = w.bytes().size();
    benchmark::DoNotOptimize(w);
  }
  // The total over all passes, from which the library works out a rate: 100 passes over 500,000
  // bytes count as 50,000,000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadMonth(benchmark::State& state) {
  // Made before the loop, so writing is not timed. The string holds its own bytes, as the writer
  // is a temporary gone after this statement.
  const std::string bytes = pw::MonthFileBytes(Book()).bytes();
  for (auto _ : state) {
    pw::Book b;
    pw::FieldReader in(bytes);
    // A failed parse marks the run as an error, so an early return cannot pass for a fast read.
    if (!pw::ParseMonth(b, in, false, -1)) state.SkipWithError("month did not read");
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_WriteYear(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    pw::LineWriter w = pw::YearFileBytes(Book());
    bytes = w.bytes().size();
    benchmark::DoNotOptimize(w);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadYear(benchmark::State& state) {
  const std::string bytes = pw::YearFileBytes(Book()).bytes();
  for (auto _ : state) {
    // Starts empty each pass, so no pass parses into what the one before left.
    pw::Book b;
    pw::FieldReader in(bytes);
    if (!pw::ParseYear(b, in, false)) state.SkipWithError("year did not read");
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The floor: one pass over the month's bytes counting commas and line ends.
void BM_PlainPassOverMonthBytes(benchmark::State& state) {
  const std::string bytes = pw::MonthFileBytes(Book()).bytes();
  for (auto _ : state) {
    // Line ends count too, as they close each line's last field: "1,2\n" gives 2.
    std::size_t fields = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ',')) +
                         static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(BM_WriteMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPassOverMonthBytes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
