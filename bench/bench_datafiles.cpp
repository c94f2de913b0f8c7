// Reading and writing a month of 10,000 transactions and a year file with
// twelve months of totals and 18 classes, next to a plain pass over the same
// bytes. Run on demand: build/bench/bench_datafiles
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/amounts.h"
#include "core/datafiles.h"

namespace {

pw::Book BigBook() {
  pw::Book b;
  b.SetCurMmyy("0302");
  b.ResetTransactions(10000);
  b.monthSeq = 3;
  b.acctName = "Household";
  b.bankName = "First Bank";
  b.acctNumber = "123-456";
  for (int s = 1; s <= 40; ++s) b.codeTab.code[s] = "c" + std::to_string(s);
  b.codeTab.code[41] = "end";
  for (int s = 42; s <= 49; ++s) b.codeTab.code[s] = "d" + std::to_string(s);
  b.codeTab.code[50] = "end2";
  b.classCount = 18;
  for (int k = 1; k <= 18; ++k) b.codeTab.code[50 + k] = "job" + std::to_string(k);
  b.codeTab.code[69] = "end3";
  b.ResetClassTotals();
  b.lastMonth = 12;
  for (int r = 1; r <= 10000; ++r) {
    pw::Transaction& t = b.tr[r];
    t.trDay = static_cast<pw::Integer>(1 + r % 28);
    t.trCat = static_cast<pw::Integer>(r % 10 == 0 ? 42 + r % 8 : 1 + r % 40);
    t.trClass = static_cast<pw::Integer>(r % 3 == 0 ? 51 + r % 18 : 0);
    t.trPayto = "Payee number " + std::to_string(r);
    t.trCheckNo = t.trCat < 41 ? std::to_string(1000 + r) : "";
    (t.trCat < 41 ? t.trPayment : t.trDeposit) = pw::Currency::FromRaw(1234500 + r * 100);
    t.trMemo = r % 4 == 0 ? "memo text for the row" : "";
  }
  b.trCount = 10000;
  for (int m = 1; m <= 12; ++m)
    for (int s = 1; s <= 49; ++s) {
      b.catTotal[m][s] = pw::Currency::FromRaw(m * 100000 + s * 1000);
      for (int k = 1; k <= 18; ++k) b.classTotal[k][m][s] = pw::Currency::FromRaw(k * 1000 + s);
    }
  return b;
}

const pw::Book& Book() {
  static const pw::Book b = BigBook();
  return b;
}

void BM_WriteMonth(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    pw::LineWriter w = pw::MonthFileBytes(Book());
    bytes = w.bytes().size();
    benchmark::DoNotOptimize(w);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadMonth(benchmark::State& state) {
  const std::string bytes = pw::MonthFileBytes(Book()).bytes();
  for (auto _ : state) {
    pw::Book b;
    pw::FieldReader in(bytes);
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
