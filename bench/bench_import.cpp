// The statement readers against a plain split of the same bytes into lines
// and fields, on statements of 10,000 rows as OFX, QIF and CSV, and the
// review's memory per row. Run on demand: build/bench/bench_import; it
// prints the medians of paired runs and of their ratios, each reader's time
// as a multiple of the plain split's, the CSV splitter's own and libcsv's
// (which the import used before) for comparison, then the review's bytes
// per row (the heap it holds) against the CSV file's.
#include <csv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/book.h"
#include "core/filestore.h"
#include "import/csvsplit.h"
#include "import/importrules.h"
#include "import/statement.h"
#include "platform/heap.h"
#include "benchbook.h"

namespace {

constexpr int kRows = 10000;

std::string Day(int i) { return std::to_string(1 + i % 28); }

std::string CsvFile() {
  std::string out = "Date,Payee,Amount,Check Number,Memo\r\n";
  for (int i = 0; i < kRows; ++i)
    out += "03/" + Day(i) + "/2026,\"Payee number " + std::to_string(i % 97) + "\",\"-1," + std::to_string(100 + i % 900) +
           ".50\"," + std::to_string(1000 + i) + ",memo text\r\n";
  return out;
}

std::string QifFile() {
  std::string out = "!Type:Bank\r\n";
  for (int i = 0; i < kRows; ++i)
    out += "D3/" + Day(i) + "/26\r\nT-1," + std::to_string(100 + i % 900) + ".50\r\nN" + std::to_string(1000 + i) +
           "\r\nPPayee number " + std::to_string(i % 97) + "\r\nMmemo text\r\n^\r\n";
  return out;
}

std::string OfxFile() {
  std::string out = "OFXHEADER:100\r\nDATA:OFXSGML\r\nCHARSET:1252\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>\r\n"
                    "<BANKACCTFROM><ACCTID>12345678<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n";
  for (int i = 0; i < kRows; ++i)
    out += "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>202603" + std::string(1 + i % 28 < 10 ? "0" : "") + Day(i) +
           "<TRNAMT>-1" + std::to_string(100 + i % 900) + ".50<FITID>" + std::to_string(i) + "<CHECKNUM>" +
           std::to_string(1000 + i) + "<NAME>Payee number " + std::to_string(i % 97) + "<MEMO>memo text</STMTTRN>\r\n";
  return out + "</BANKTRANLIST><LEDGERBAL><BALAMT>100.00<DTASOF>20260331</LEDGERBAL></STMTRS></STMTTRNRS>"
               "</BANKMSGSRSV1></OFX>\r\n";
}

// The least a reader must do: split the bytes into lines and fields.
std::size_t PlainSplit(std::string_view bytes, char delimiter) {
  std::size_t fields = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == delimiter) {
      fields += i > start;
      start = i + 1;
    }
  }
  return fields;
}

// The CSV parser alone (libcsv, fed a line at a time as the reader feeds
// it, with callbacks that only count): the floor of the CSV reader as long
// as libcsv does its quoting.
void CountField(void*, std::size_t, void* n) { ++*static_cast<std::size_t*>(n); }
void CountRecord(int, void*) {}
std::size_t LibcsvAlone(std::string_view bytes) {
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) return 0;
  std::size_t fields = 0;
  while (!bytes.empty()) {
    const std::size_t nl = bytes.find('\n');
    const std::size_t len = nl == std::string_view::npos ? bytes.size() : nl + 1;
    csv_parse(&parser, bytes.data(), len, CountField, CountRecord, &fields);
    bytes.remove_prefix(len);
  }
  csv_fini(&parser, CountField, CountRecord, &fields);
  csv_free(&parser);
  return fields;
}

// The CSV splitter alone, its records only counted: the CSV reader's floor.
std::size_t SplitterAlone(std::string_view bytes) {
  pw::CsvSplitter split(bytes, ',');
  std::vector<std::string_view> fields;
  std::size_t count = 0;
  int line = 0;
  while (split.Next(fields, line)) count += fields.size();
  return count;
}

// The least any reader makes: the rows with their texts, no field parsed,
// in a result's one account.
std::size_t RowsAlone(const std::vector<std::string>& payees) {
  pw::StatementResult result;
  std::vector<pw::StatementRow>& rows = result.accounts.emplace_back().rows;
  rows.reserve(static_cast<std::size_t>(kRows));
  for (int i = 0; i < kRows; ++i) {
    pw::StatementRow row;
    row.number = i + 1, row.line = i + 2, row.year = 2026, row.month = 3, row.day = 1 + i % 28;
    row.payee = std::string_view(payees[static_cast<std::size_t>(i % 97)]);
    row.checkNo = std::string_view(payees[static_cast<std::size_t>(i % 97)]).substr(13);
    row.memo = std::string_view("memo text");
    row.amount = pw::Currency::FromRaw(-(10000000 + i % 900));
    rows.push_back(std::move(row));
  }
  return result.OneAccount().rows.size();
}

// One run, in microseconds.
double Micros(const std::function<void()>& run) {
  const auto t0 = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

using pw::bench::HeapInUse;
using pw::bench::Median;

// Paired runs, the measured one and the floor one after the other: the
// medians of each and of the pairs' ratios.
struct Pair {
  double measured, floor, ratio;
};
Pair Paired(const std::function<void()>& measured, const std::function<void()>& floor) {
  constexpr int kPairs = 31;
  std::vector<double> m, f, r;
  for (int k = 0; k < kPairs; ++k) {
    m.push_back(Micros(measured));
    f.push_back(Micros(floor));
    r.push_back(m.back() / f.back());
  }
  return {Median(m), Median(f), Median(r)};
}

// One call, a symbol of its own for each k: with "once", main runs each
// reader and each plain split once through these, for an instruction count
// of each (valgrind --tool=callgrind, callgrind_annotate --inclusive=yes).
template <int K>
[[gnu::noipa]] std::size_t Once(const std::function<std::size_t()>& run) {
  return run();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string csv = CsvFile(), qif = QifFile(), ofx = OfxFile();
  pw::CsvMapping layout;
  layout.checkColumn = 4, layout.memoColumn = 5;
  std::size_t sink = 0;
  struct Case {
    const char* name;
    const std::string* bytes;
    char delimiter;
    std::function<pw::StatementResult()> read;
  };
  const Case cases[] = {
      {"CSV", &csv, ',', [&] { return pw::ReadCsv("b.csv", csv, layout); }},
      {"QIF", &qif, '\n', [&] { return pw::ReadQif("b.qif", qif, pw::DateOrder::MonthDayYear); }},
      {"OFX", &ofx, '<', [&] { return pw::ReadOfx("b.ofx", ofx); }},
  };
  if (argc > 1 && std::string_view(argv[1]) == "once") {
    sink += Once<1>([&] { return cases[0].read().OneAccount().rows.size(); });
    sink += Once<2>([&] { return PlainSplit(csv, ','); });
    sink += Once<3>([&] { return cases[1].read().OneAccount().rows.size(); });
    sink += Once<4>([&] { return PlainSplit(qif, '\n'); });
    sink += Once<5>([&] { return cases[2].read().OneAccount().rows.size(); });
    sink += Once<6>([&] { return PlainSplit(ofx, '<'); });
    return sink == 0;
  }
  std::printf("%d rows a file, heap %s\n", kRows, pw::HeapName().data());
  for (const Case& c : cases) {
    const pw::StatementResult probe = c.read();
    if (!probe.ok || probe.OneAccount().rows.size() != static_cast<std::size_t>(kRows)) {
      std::printf("%s did not read: %s\n", c.name, probe.error.c_str());
      return 1;
    }
    const Pair p = Paired([&] { sink += c.read().OneAccount().rows.size(); },
                          [&] { sink += PlainSplit(*c.bytes, c.delimiter); });
    std::printf("%s  %8zu bytes  split %8.0f us  reader %8.0f us  ratio %5.1f\n", c.name, c.bytes->size(), p.floor,
                p.measured, p.ratio);
  }
  {
    const Pair p = Paired([&] { sink += SplitterAlone(csv); }, [&] { sink += PlainSplit(csv, ','); });
    std::printf("CSV splitter alone, no row made: %.0f us, ratio %5.1f (the CSV reader's floor)\n", p.measured,
                p.ratio);
  }
  {
    std::vector<std::string> payees;
    for (int k = 0; k < 97; ++k) payees.push_back("Payee number " + std::to_string(k));
    const Pair p = Paired([&] { sink += RowsAlone(payees); }, [&] { sink += PlainSplit(csv, ','); });
    std::printf("rows alone, no field parsed: %.0f us, ratio %5.1f against the CSV split "
                "(the floor of any reader)\n",
                p.measured, p.ratio);
  }
  {
    const Pair p = Paired([&] { sink += LibcsvAlone(csv); }, [&] { sink += PlainSplit(csv, ','); });
    std::printf("libcsv alone (the former parser), no row made: %.0f us, ratio %5.1f\n", p.measured, p.ratio);
  }
  // The review of the rows: the statement rows it holds and its lines, per row.
  pw::Book book;
  book.SetCurMmyy("0326");
  book.ResetTransactions(50);
  pw::bench::NoFiles none;
  const pw::StatementResult read = pw::ReadCsv("b.csv", csv, layout);
  const std::size_t before = HeapInUse();
  const pw::ImportReview review(book, none, "b.csv", read.OneAccount());
  const std::size_t held = HeapInUse() - before;
  const double perRow = static_cast<double>(held) / static_cast<double>(std::max<std::size_t>(review.lines().size(), 1));
  const double fileRow = static_cast<double>(csv.size()) / kRows;
  std::printf("review  %zu lines  %.0f bytes a row held (ImportLine %zu), the file %.0f bytes a row: %.1fx\n",
              review.lines().size(), perRow, sizeof(pw::ImportLine), fileRow, perRow / fileRow);
  return sink == 0;
}
