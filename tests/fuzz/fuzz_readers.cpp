// libFuzzer target over the data-file readers: any bytes must either read
// cleanly or be reported as damaged, never crash or read out of bounds; and
// what reads cleanly must write back to bytes that read to the same Book
// (every reader of fuzz/roundtrip.h: month, header-only month, year,
// codes-only year, sample, recurring payments, options, budget, outstanding
// checks, drive settings).
// Also covered: the year header, the month read row by row (as the read
// into the Book), the month/year consistency check, and the
// recovery reading a save journal of any bytes, and the bank statement
// readers (OFX, QIF, CSV of two dialects): a read row keeps its amount within
// the program's limit and its date a real one; and the CSV splitter splits
// as libcsv does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/amounts.h"
#include "budget/budgetfile.h"
#include "core/datafiles.h"
#include "fuzz/roundtrip.h"
#include "reconcile/outfile.h"
#include "import/libcsvrecords.h"
#include "import/statement.h"

namespace {

// Files in memory, for the readers that go through a store. Its
// temporaries have names as the disk store's do (".0302.dat.a1B2c3"), so a
// save journal can name them and the recovery can follow it.
class MemStore : public pw::FileStore {
 public:
  std::map<std::string, std::string> files;  // dataPath + name
  std::map<std::string, std::pair<std::string, std::string>> temps;  // id -> (target, bytes)

  pw::FileResult Read(const std::string& d, const std::string& n, std::string& bytes) override {
    auto it = files.find(d + n);
    if (it == files.end()) return {pw::FileStatus::NotFound, "missing"};
    bytes = it->second;
    return {};
  }
  bool Exists(const std::string& d, const std::string& n) override { return files.count(d + n) != 0; }
  pw::FileResult WriteTemp(const std::string& d, const std::string& n, const std::string& bytes,
                           std::string& id) override {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%06d", ++m_next % 1000000);
    id = TempIdOf(d, n, "." + n + "." + suffix);
    temps[id] = {d + n, bytes};
    return {};
  }
  // A temporary that a save cut off left behind.
  void PutTemp(const std::string& d, const std::string& n, const std::string& tempName, const std::string& bytes) {
    temps[TempIdOf(d, n, tempName)] = {d + n, bytes};
  }
  std::string TempName(const std::string& id) override { return id.substr(id.rfind('|') + 1); }
  std::string TempIdOf(const std::string& d, const std::string& n, const std::string& tempName) override {
    return d + "|" + n + "|" + tempName;
  }
  std::vector<std::string> Temporaries(const std::string& d) override {
    std::vector<std::string> out;
    for (const auto& [id, temp] : temps)
      if (id.compare(0, d.size() + 1, d + "|") == 0) out.push_back(id);
    return out;
  }
  pw::FileResult Commit(const std::string& id) override {
    auto it = temps.find(id);
    if (it == temps.end()) return {pw::FileStatus::NotFound, "no temporary"};
    files[it->second.first] = it->second.second;
    temps.erase(it);
    return {};
  }
  void Discard(const std::string& id) override { temps.erase(id); }
  pw::FileResult Remove(const std::string& d, const std::string& n) override {
    return files.erase(d + n) ? pw::FileResult{} : pw::FileResult{pw::FileStatus::NotFound, "missing"};
  }
  bool TempExists(const std::string& id) override { return temps.count(id) != 0; }

 private:
  int m_next = 0;
};

// The consistency check takes any month with any year.
void CheckAgreement(pw::Book& b) {
  b.SetCurMmyy("0302");
  std::string what;
  pw::MonthAgreesWithYear(b, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Every reader with its writer: what reads cleanly writes back and reads
  // again to the same state (fuzz/roundtrip.h lists them).
  for (const pw::fuzz::ReaderRoundTrip& reader : pw::fuzz::ReaderRoundTrips()) {
    std::string why;
    if (reader.run(bytes, why) == pw::fuzz::Outcome::Broken) {
      std::fprintf(stderr, "%s: %s\n", reader.reader, why.c_str());
      std::abort();
    }
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    if (pw::ParseMonth(b, in, false, pw::kSampleRows) && pw::ParseYear(b, in, false)) CheckAgreement(b);
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    if (pw::ParseMonth(b, in, true, -1) && b.trCount != 0) std::abort();  // the header only
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    pw::ParseYear(b, in, true);
  }
  {
    // A month and a year both read from the bytes, checked against each other.
    pw::Book b;
    pw::FieldReader month(bytes);
    pw::FieldReader year(bytes);
    if (pw::ParseMonth(b, month, false, -1) && pw::ParseYear(b, year, false)) CheckAgreement(b);
  }
  {
    MemStore store;
    store.files["PW02.dat"] = bytes;
    store.files["test.dat"] = bytes;
    pw::Currency balance;
    pw::Integer lastMonth = 0;
    pw::ReadYearHeader(store, "", "02", balance, lastMonth);
    pw::Book b;
    if (pw::ReadSampleFile(b, store).ok()) CheckAgreement(b);
  }
  for (const char* journal : {pw::kSaveJournalName, pw::kUndoJournalName}) {
    // A save or undo journal of any bytes, beside a save cut off after its
    // temporaries and the copy of the old file were written: the recovery
    // never crashes, leaves the month old or new (never torn, and gone only
    // when a journal that names it says it had no old file), and touches no
    // file the journal does not name.
    MemStore store;
    store.files[journal] = bytes;
    store.files["0302.dat"] = "old";
    store.files["PW02.dat"] = "year";
    store.PutTemp("", "0302.dat", ".0302.dat.aaaaaa", "new");
    store.PutTemp("", "0302.dat", ".0302.dat.bbbbbb", "old");
    pw::RecoverSaves(store);
    const auto month = store.files.find("0302.dat");
    if (month == store.files.end() ? bytes.find("0302.dat") == std::string::npos
                                   : month->second != "old" && month->second != "new")
      std::abort();
    if (bytes.find("PW02.dat") == std::string::npos && store.files["PW02.dat"] != "year") std::abort();
  }
  {
    // The budget and outstanding checks files through their file readers:
    // a damaged file leaves an empty budget and names its line.
    MemStore store;
    store.files["BU02.dat"] = bytes;
    store.files["outc0202.dat"] = bytes;
    pw::Book b;
    b.SetCurMmyy("0302");
    b.codeTab.code[1] = "hou", b.codeTab.code[2] = "end", b.codeTab.code[42] = "end2", b.codeTab.code[50] = "end3";
    b.budget[1][1] = "left over";
    const pw::ReadResult budget = pw::ReadBudgetFile(b, store);
    if (budget.status == pw::ReadStatus::Damaged && (budget.line < 1 || !b.budget[1][1].empty())) std::abort();
    pw::OutFile out;
    const pw::ReadResult checks = pw::ReadOutFile(store, "", "0202", out);
    if (!checks.ok() && checks.status != pw::ReadStatus::Damaged) std::abort();
  }
  {
    // The month read row by row agrees with the month read into the Book:
    // the same rows, or the same damage at the same place.
    MemStore store;
    store.files["0302.dat"] = bytes;
    pw::Book b;
    const pw::ReadResult table = pw::ReadMonthFile(b, store, "0302", false);
    std::vector<pw::Transaction> rows;
    const pw::ReadResult each = pw::ForEachMonthRow(store, "", "0302", [&](const pw::Transaction& t, int number) {
      if (number != static_cast<int>(rows.size()) + 1) std::abort();
      rows.push_back(t);
    });
    if (each.status != table.status || each.line != table.line || each.detail != table.detail) std::abort();
    if (table.ok() && (rows.size() != static_cast<std::size_t>(b.trCount) ||
                       !std::equal(rows.begin(), rows.end(), b.tr.begin() + 1)))
      std::abort();
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    pw::ParseRecurring(b, in);
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    pw::ParseOptions(b, in);
  }
  {
    pw::CsvMapping european;
    european.amountColumn = 0, european.paymentColumn = 3, european.depositColumn = 4, european.checkColumn = 5;
    european.dateOrder = pw::DateOrder::DayMonthYear, european.decimalComma = true, european.delimiter = ';';
    const pw::StatementResult results[] = {
        pw::ReadOfx("f.ofx", bytes), pw::ReadQif("f.qif", bytes, pw::DateOrder::MonthDayYear),
        pw::ReadCsv("f.csv", bytes, pw::CsvMapping{}), pw::ReadCsv("f.csv", bytes, european),
        pw::ReadStatementFile("f", bytes, pw::DateOrder::DayMonthYear, pw::CsvMapping{}),
        pw::ReadCsv("f.csv", bytes, pw::GuessCsvMapping(bytes, pw::DateOrder::MonthDayYear))};
    for (const pw::StatementResult& r : results) {
      if (!r.ok && r.error.empty()) std::abort();
      if (!r.ok) continue;
      for (const pw::StatementRow& row : r.OneAccount().rows) {
        const std::int64_t raw = row.amount.raw();
        if (raw > pw::kMaxAmountRaw || raw < -pw::kMaxAmountRaw) std::abort();
        if (row.month < 1 || row.month > 12 || row.day < 1 || row.day > 31) std::abort();
        if (row.payee.find('"') != std::string::npos || row.memo.find('"') != std::string::npos) std::abort();
      }
      // Every account of the file: rows as sound, texts free of control
      // characters; a file of several accounts gives no single statement.
      if (r.accounts.size() > 1 && !r.OneAccount().rows.empty()) std::abort();
      for (const pw::Statement& account : r.accounts)
        for (const pw::StatementRow& row : account.rows) {
          const std::int64_t raw = row.amount.raw();
          if (raw > pw::kMaxAmountRaw || raw < -pw::kMaxAmountRaw) std::abort();
          if (row.month < 1 || row.month > 12 || row.day < 1 || row.day > 31) std::abort();
          for (const std::string* t : {&row.payee, &row.memo})
            for (const char c : *t)
              if (c == '"' || static_cast<unsigned char>(c) < 0x20 ||
                  (static_cast<unsigned char>(c) >= 0x7F && static_cast<unsigned char>(c) < 0xA0))
                std::abort();
        }
    }
    // The import's CSV splitter makes of any bytes the records, fields and
    // lines libcsv makes of them.
    for (const char delimiter : {',', ';', '\t', ' '})
      if (!(pw::test::SplitterRecords(bytes, delimiter) == pw::test::LibcsvRecords(bytes, delimiter))) std::abort();
    // The assistant's preview and the shape of any bytes: whole records of
    // book text, a shape of one line.
    {
      const pw::CsvMapping guess = pw::GuessCsvMapping(bytes, pw::DateOrder::DayMonthYear);
      for (const auto& record : pw::CsvPreview(bytes, guess, 12))
        for (const std::string& field : record)
          if (field.find('"') != std::string::npos) std::abort();
      const std::string shape = pw::CsvShapeKey(bytes, guess);
      if (shape.find('\n') != std::string::npos || shape.find('\t') != std::string::npos) std::abort();
      const std::string_view head = pw::CsvHead(bytes, 200);
      if (head.size() > bytes.size()) std::abort();
    }
    // Any bytes decode to book text of Latin-1 printable characters.
    for (const pw::TextCharset cs : {pw::TextCharset::Utf8, pw::TextCharset::Cp1252}) {
      std::string changes;
      for (const char c : pw::BookText(bytes, cs, &changes))
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 ||
            (static_cast<unsigned char>(c) >= 0x7F && static_cast<unsigned char>(c) < 0xA0))
          std::abort();
    }
  }
  {
    // A remembered CSV layout of any text reads back to itself.
    pw::CsvMapping m;
    if (pw::ParseCsvMapping(bytes, m)) {
      pw::CsvMapping again;
      if (!pw::ParseCsvMapping(pw::CsvMappingText(m), again) || !(again == m)) std::abort();
    }
  }
  return 0;
}
