// What the benchmarks share: a big book (10,000 rows a month whose year file
// agrees with them, 40 payment codes, 8 deposit codes and 18 classes), a
// store that holds nothing, and the timing of paired runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#if defined(PW_HEAP_MIMALLOC)
#include <mimalloc.h>
#else
#include <malloc.h>
#endif

#include "core/book.h"
#include "core/filestore.h"

namespace pw::bench {

// A data folder with nothing in it, where nothing can be written.
class NoFiles : public FileStore {
 public:
  FileResult Read(const std::string&, const std::string&, std::string&) override {
    return {FileStatus::NotFound, ""};
  }
  bool Exists(const std::string&, const std::string&) override { return false; }
  FileResult WriteTemp(const std::string&, const std::string&, const std::string&, std::string&) override {
    return {FileStatus::Failed, ""};
  }
  FileResult Commit(const std::string&) override { return {FileStatus::Failed, ""}; }
  void Discard(const std::string&) override {}
  FileResult Remove(const std::string&, const std::string&) override { return {FileStatus::Failed, ""}; }
};

// The median of the runs' figures.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The milliseconds one run takes, timed over `times` runs.
template <typename Run>
double MillisecondsFor(int times, Run run) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / times;
}

// The bytes of the heap's blocks in use (the benchmarks make their blocks
// on the main thread, whose heap this is).
inline std::size_t HeapInUse() {
#if defined(PW_HEAP_MIMALLOC)
  std::size_t used = 0;
  mi_heap_visit_blocks(
      mi_heap_get_default(), false,
      [](const mi_heap_t*, const mi_heap_area_t* area, void* block, std::size_t, void* sum) {
        if (block == nullptr) *static_cast<std::size_t*>(sum) += area->used * area->block_size;
        return true;
      },
      &used);
  return used;
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

inline constexpr int kBenchRows = 10000;

// The book with month mm of year yy ("26") open; the year keeps months
// 1..lastMonth, each with the same rows, so every kept month agrees with the
// year file.
inline Book BigBook(int mm, const std::string& yy, int lastMonth) {
  Book b;
  std::string mmyy = std::to_string(100 + mm).substr(1);
  mmyy += yy;
  b.SetCurMmyy(mmyy);
  b.ResetTransactions(kBenchRows);
  b.monthSeq = static_cast<Integer>(mm);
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
  b.lastMonth = static_cast<Integer>(lastMonth);
  for (int r = 1; r <= kBenchRows; ++r) {
    Transaction& t = b.tr[static_cast<std::size_t>(r)];
    t.trDay = static_cast<Integer>(1 + r % 28);
    t.trCat = static_cast<Integer>(r % 10 == 0 ? 42 + r % 8 : 1 + r % 40);
    t.trClass = static_cast<Integer>(r % 3 == 0 ? 51 + r % 18 : 0);
    t.trPayto = "Payee number " + std::to_string(r);
    t.trCheckNo = t.trCat < 41 ? std::to_string(1000 + r) : "";
    (t.trCat < 41 ? t.trPayment : t.trDeposit) = Currency::FromRaw(1234500 + r * 100);
    t.trMemo = r % 4 == 0 ? "memo text for the row" : "";
  }
  b.trCount = kBenchRows;
  // Every kept month holds the same rows, so its totals are their sums.
  for (int m = 1; m <= lastMonth; ++m)
    for (int r = 1; r <= kBenchRows; ++r) {
      const Transaction& t = b.tr[static_cast<std::size_t>(r)];
      const Currency amount = t.trPayment + t.trDeposit;
      b.catTotal[m][t.trCat] += amount;
      if (t.trClass != 0) b.classTotal[static_cast<std::size_t>(t.trClass - 50)][m][t.trCat] += amount;
    }
  return b;
}

}  // namespace pw::bench
