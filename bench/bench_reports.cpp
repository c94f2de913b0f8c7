// Building the check register of a month of 10,000 transactions and the
// payment/deposit analysis of a year with 40 payment codes.
#include <benchmark/benchmark.h>

#include "core/amounts.h"
#include "core/book.h"
#include "platform/textprinter.h"
#include "reports/barchart.h"
#include "reports/checkregister.h"
#include "reports/pmtanal.h"
#include "testing/recordingprinter.h"

namespace {

std::string Numbered(const char* stem, int n) {
  std::string text = stem;
  text += std::to_string(n);
  return text;
}

// Gives the same book on every call, so timings can be compared between runs. Rows and year totals
// come from separate formulas: catTotal for month 12 is not the sum of the transactions.
pw::Book BusyBook() {
  pw::Book b;
  b.SetCurMmyy("1202");
  b.countryCode = "U";
  b.monthSeq = 12;
  b.bankName = "First Bank";
  b.acctNumber = "12345";
  b.acctName = "Household";
  for (int s = 1; s <= 40; ++s) {
    b.codeTab.code[static_cast<std::size_t>(s)] = Numbered("p", s);
    b.codeTab.name[static_cast<std::size_t>(s)] = Numbered("Payment code ", s);
  }
  // Every fifth code a control code of the four after it.
  for (int s = 1; s <= 40; s += 5) {
    // Members name their parent by slot number behind a space: s = 6 gives slots 7 to 10 the
    // parent " 6". The last pass, s = 36, ends at slot 40, just before the "end" slot.
    b.codeTab.parent[static_cast<std::size_t>(s)].assign(1, 'C');
    for (int k = 1; k <= 4; ++k) b.codeTab.parent[static_cast<std::size_t>(s + k)] = Numbered(" ", s);
  }
  b.codeTab.code[41] = "end";
  for (int s = 42; s <= 49; ++s) {
    b.codeTab.code[static_cast<std::size_t>(s)] = Numbered("d", s);
    b.codeTab.name[static_cast<std::size_t>(s)] = Numbered("Deposit code ", s);
  }
  b.codeTab.code[50] = "end2";
  b.codeTab.code[51] = "end3";
  // Slot 41 holds the "end" mark, so it gets no amount. The remainder keeps raw figures below
  // 5,000,000: month 1, slot 49 makes 5,139,640 and stores 139,640.
  for (int m = 1; m <= 12; ++m)
    for (int s = 1; s <= 49; ++s)
      if (s != 41) b.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)] =
                       pw::Currency::FromRaw((m * 7919 + s * 104729) % 5'000'000);
  b.monthBegBal[12] = pw::Currency::FromUnits(5000);
  b.ResetTransactions(10'000);
  for (int r = 1; r <= 10'000; ++r) {
    pw::Transaction& t = b.tr[static_cast<std::size_t>(r)];
    t.trDay = static_cast<pw::Integer>(1 + r % 28);
    const bool deposit = r % 10 == 0;
    // A deposit's r is a multiple of 10, so r % 8 is even and deposits reach only slots 42, 44, 46
    // and 48. Payments never reach slots 1, 11, 21 and 31, because the rows that would are
    // deposits.
    t.trCat = static_cast<pw::Integer>(deposit ? 42 + r % 8 : 1 + r % 40);
    t.trPayto = Numbered("Payee number ", r);
    if (!deposit) t.trCheckNo = std::to_string(1000 + r);
    (deposit ? t.trDeposit : t.trPayment) = pw::Currency::FromRaw(12345 + r * 17);
    if (r % 3 == 0) t.trMemo = Numbered("memo ", r);
  }
  b.trCount = 10'000;
  b.printMemo = true;
  return b;
}

void BM_CheckRegisterLines(benchmark::State& state) {
  const pw::Book b = BusyBook();
  for (auto _ : state) benchmark::DoNotOptimize(pw::BuildCheckRegister(b));
}
BENCHMARK(BM_CheckRegisterLines)->Unit(benchmark::kMillisecond);

void BM_CheckRegisterPrinted(benchmark::State& state) {
  const pw::Book b = BusyBook();
  for (auto _ : state) {
    // A new printer for each pass keeps recorded pages from piling up; the time therefore covers
    // its construction and the building of the lines too.
    pw::RecordingPrinter p;
    pw::PrintCheckRegister(b, pw::BuildCheckRegister(b), p);
    benchmark::DoNotOptimize(p.pages().size());
  }
}
BENCHMARK(BM_CheckRegisterPrinted)->Unit(benchmark::kMillisecond);

void BM_PmtanalYear(benchmark::State& state) {
  pw::Book b = BusyBook();
  for (auto _ : state) benchmark::DoNotOptimize(pw::BuildPmtanal(b));
}
BENCHMARK(BM_PmtanalYear)->Unit(benchmark::kMicrosecond);

void BM_PmtanalPrinted(benchmark::State& state) {
  pw::Book b = BusyBook();
  for (auto _ : state) {
    pw::RecordingPrinter p;
    pw::PrintPmtanal(pw::BuildPmtanal(b), p);
    benchmark::DoNotOptimize(p.pages().size());
  }
}
BENCHMARK(BM_PmtanalPrinted)->Unit(benchmark::kMicrosecond);

void BM_YearlyChart(benchmark::State& state) {
  pw::Book b = BusyBook();
  b.menuCmd = 5;
  for (auto _ : state) {
    // The analysis is rebuilt inside the loop, on the same book the chart is drawn from, so the
    // time is that of both steps.
    pw::BuildPmtanal(b);
    benchmark::DoNotOptimize(pw::BuildBarChart(b));
  }
}
BENCHMARK(BM_YearlyChart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
