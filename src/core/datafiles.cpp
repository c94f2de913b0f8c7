#include "core/datafiles.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/amounts.h"
#include "core/backups.h"
#include "core/saveprompts.h"

namespace pw {

namespace {

constexpr std::int64_t kIntMin = -32768, kIntMax = 32767;
constexpr std::int64_t kLongMin = -2147483648LL, kLongMax = 2147483647LL;

bool ReadInteger(FieldReader& in, Integer& out, std::int64_t lo = kIntMin, std::int64_t hi = kIntMax) {
  std::int64_t v = 0;
  if (!in.ReadInt(v, lo, hi)) return false;
  out = static_cast<Integer>(v);
  return true;
}

ReadStatus FromFileStatus(FileStatus s) {
  switch (s) {
    case FileStatus::Ok: return ReadStatus::Ok;
    case FileStatus::NotFound: return ReadStatus::NotFound;
    case FileStatus::NotReady: return ReadStatus::NotReady;
    case FileStatus::NotAFile: return ReadStatus::Damaged;
    default: return ReadStatus::Failed;
  }
}

ReadResult Damaged(const std::string& file, const FieldReader& in) {
  return {ReadStatus::Damaged, file, in.errorLine(), in.error()};
}

ReadResult Load(FileStore& store, const std::string& dataPath, const std::string& name, std::string& bytes) {
  return LoadDataFile(store, dataPath, name, bytes, kMaxDataFileBytes);
}

// The code section: payment slots up to "end", the eight deposit slots, then
// single-field slots from 50 up to "end3".
bool ParseCodes(CodeTable& t, int classCount, FieldReader& in) {
  int s = 0;
  for (;;) {
    ++s;
    if (s > kLastSlot) return in.Reject("the code section has no \"end3\" line");
    if (s > kLastDepositSlot) {
      if (!in.ReadText(t.code[s])) return false;
    } else {
      if (!in.ReadText(t.code[s]) || !in.ReadText(t.parent[s]) || !in.ReadText(t.name[s])) return false;
      if (t.code[s] == "end") {
        if (s > kLastPaymentSlot + 1) return in.Reject("\"end\" stands among the deposit codes");
        s = kLastPaymentSlot + 1;
        continue;
      }
      if (s == kLastPaymentSlot + 1) return in.Reject("the payment codes have no \"end\" line");
      if (s <= kLastPaymentSlot && t.code[s] == "end2") return in.Reject("\"end2\" stands among the payment codes");
    }
    if (t.code[s] == "end3") {
      if (s <= kClassBaseSlot) return in.Reject("\"end3\" stands before the class codes");
      break;
    }
  }
  if (t.End2Slot() == 0) return in.Reject("the deposit codes have no \"end2\" line");
  if (t.End3Slot() != kClassBaseSlot + 1 + classCount)
    return in.Reject("the class codes do not match the class count " + std::to_string(classCount));
  return true;
}

}  // namespace

std::string ReadResult::Message() const {
  switch (status) {
    case ReadStatus::Ok: return {};
    case ReadStatus::NotFound: return "File " + file + " is not on disk.";
    case ReadStatus::NotReady: return "The drive of " + file + " is not ready.";
    case ReadStatus::Damaged:
      if (line == 0) return "The file " + file + " is damaged and cannot be opened.\n\n" + detail + ".";
      return "The file " + file + " is damaged and cannot be opened.\n\nLine " + std::to_string(line) + ": " +
             detail + ".";
    case ReadStatus::Failed: return "The file " + file + " cannot be read.\n\n" + detail + ".";
  }
  return {};
}

ReadResult GuardedReadResult(const FileResult& r, const std::string& file, std::size_t maxBytes, const char* kind) {
  std::string detail = r.detail;
  if (r.status == FileStatus::NotAFile)
    detail = r.detail.find("larger") != std::string::npos
                 ? std::string("It is larger than any ") + kind + " can be (" + std::to_string(maxBytes) + " bytes)"
                 : "It is not a regular file";
  return {FromFileStatus(r.status), file, 0, detail};
}

ReadResult LoadDataFile(FileStore& store, const std::string& dataPath, const std::string& name, std::string& bytes,
                        std::size_t maxBytes, const char* kind) {
  return GuardedReadResult(store.ReadAtMost(dataPath, name, bytes, maxBytes), DisplayName(dataPath, name), maxBytes,
                           kind);
}

std::string MonthFileName(const std::string& mmyy) { return mmyy + ".dat"; }
std::string YearFileName(const std::string& yy) { return "PW" + yy + ".dat"; }

namespace {

bool IsDay(std::int64_t day) { return day >= 1 && day <= 31; }
bool IsCategoryOrNone(std::int64_t slot) {
  return slot == 0 || (slot >= kFirstPaymentSlot && slot <= kLastPaymentSlot) ||
         (slot >= kFirstDepositSlot && slot <= kLastDepositSlot);
}
bool IsClassOrNone(std::int64_t slot) {
  return slot == 0 || (slot > kClassBaseSlot && slot <= kClassBaseSlot + kMaxClasses);
}

// A month row field by field: day, category slot, class slot, payee, check
// number, payment, deposit, memo. A value out of place is named.
bool ReadRow(FieldReader& in, Transaction& t) {
  if (!ReadInteger(in, t.trDay)) return false;
  if (!IsDay(t.trDay)) return in.Reject("the day " + std::to_string(t.trDay) + " is not 1 to 31");
  if (!ReadInteger(in, t.trCat)) return false;
  if (!IsCategoryOrNone(t.trCat)) return in.Reject("the category slot " + std::to_string(t.trCat) + " does not exist");
  if (!ReadInteger(in, t.trClass)) return false;
  if (!IsClassOrNone(t.trClass)) return in.Reject("the class slot " + std::to_string(t.trClass) + " does not exist");
  return in.ReadText(t.trPayto) && in.ReadText(t.trCheckNo) && in.ReadCurrency(t.trPayment) &&
         in.ReadCurrency(t.trDeposit) && in.ReadText(t.trMemo);
}

// A month row's values, made into the row they initialize: emplaced with
// one, the table makes the row in place with its values and texts (a row
// made aside would be moved into the table, one made empty would have its
// texts assigned).
struct MadeRow {
  std::int64_t day, cat, cls;
  std::string_view payee, checkNo;
  std::int64_t payment, deposit;
  std::string_view memo;

  operator Transaction() const {
    return {.trDay = static_cast<Integer>(day),
            .trCat = static_cast<Integer>(cat),
            .trClass = static_cast<Integer>(cls),
            .trPayto = std::string(payee),
            .trCheckNo = std::string(checkNo),
            .trPayment = Currency::FromRaw(payment),
            .trDeposit = Currency::FromRaw(deposit),
            .trMemo = std::string(memo)};
  }
};

// Where a month's rows go as they are read: a row as the program writes it
// arrives as its values (Take); any other is read field by field into the
// row Next gives, and Took follows once it is read whole.
struct TableRows {
  std::vector<Transaction>& rows;
  void Take(const MadeRow& row) { rows.emplace_back(row); }
  Transaction& Next() { return rows.emplace_back(); }
  void Took() {}
};

// Rows given one at a time to a function, in one row whose texts keep
// their room from row to row (a field-by-field read sets every field).
struct EachRow {
  explicit EachRow(const std::function<void(const Transaction&, int)>& to) : each(to) {}
  const std::function<void(const Transaction&, int)>& each;
  Transaction row;
  int number = 0;
  void Take(const MadeRow& made) {
    row.trDay = static_cast<Integer>(made.day);
    row.trCat = static_cast<Integer>(made.cat);
    row.trClass = static_cast<Integer>(made.cls);
    // Emptied and appended to: within the text's room, a plain copy.
    row.trPayto.clear();
    row.trPayto.append(made.payee);
    row.trCheckNo.clear();
    row.trCheckNo.append(made.checkNo);
    row.trPayment = Currency::FromRaw(made.payment);
    row.trDeposit = Currency::FromRaw(made.deposit);
    row.trMemo.clear();
    row.trMemo.append(made.memo);
    Took();
  }
  Transaction& Next() { return row; }
  void Took() { each(row, ++number); }
};

// A month row as the program writes it, in one pass with every value in
// place, given to the rows; false, with nothing read or given, for any other
// row (ReadRow then takes it and words what is wrong).
template <typename Rows>
bool ReadPlainRow(FieldReader& in, Rows& rows) {
  FieldReader::PlainFields row(in);
  std::int64_t day = 0, cat = 0, cls = 0, payment = 0, deposit = 0;
  std::string_view payee, checkNo, memo;
  if (!row.TwoDigits(day) || !row.Comma() || !row.TwoDigits(cat) || !row.Comma() || !row.TwoDigits(cls) ||
      !row.Comma() || !row.Text(payee) || !row.Comma() || !row.Text(checkNo) || !row.Comma() ||
      !row.Number(payment, 4) || !row.Comma() || !row.Number(deposit, 4) || !row.Comma() || !row.Text(memo))
    return false;
  if (!IsDay(day) || !IsCategoryOrNone(cat) || !IsClassOrNone(cls) || !row.End()) return false;
  rows.Take(MadeRow{day, cat, cls, payee, checkNo, payment, deposit, memo});
  return true;
}

// A month file's header, read into its own fields; the Book takes them only
// when the whole file is sound.
struct MonthHeader {
  Integer cap = 0, seq = 0;
  std::int64_t lastCheck = 0;
  std::string name, bank, number;
};

bool ReadMonthHeader(FieldReader& in, MonthHeader& h) {
  return ReadInteger(in, h.cap, 1, kMaxCapacity) && ReadInteger(in, h.seq, 1, 12) &&
         in.ReadInt(h.lastCheck, kLongMin, kLongMax) && in.ReadText(h.name) && in.ReadText(h.bank) &&
         in.ReadText(h.number);
}

// The rows after the header, each given to `rows`: exactly exactRows of
// them, or (exactRows < 0) up to the end of the bytes; never more than the
// month's capacity. count is how many were read.
template <typename Rows>
bool ReadMonthRows(FieldReader& in, Integer cap, int exactRows, Rows& rows, int& count) {
  while (exactRows >= 0 ? count < exactRows : !in.AtEnd()) {
    if (count == cap) {
      in.Skip();
      return in.Reject("more transactions than the month's capacity " + std::to_string(cap));
    }
    ++count;
    if (!ReadPlainRow(in, rows)) {
      if (!ReadRow(in, rows.Next())) return false;
      rows.Took();
    }
  }
  return true;
}

}  // namespace

bool ParseMonth(Book& b, FieldReader& in, bool headerOnly, int exactRows) {
  MonthHeader h;
  if (!ReadMonthHeader(in, h)) return false;
  // Rows are made as they are read; the unused ones up to the capacity at
  // the end.
  std::vector<Transaction> rows(1);
  rows.reserve(static_cast<std::size_t>(h.cap) + 1);
  int count = 0;
  TableRows table{rows};
  if (!headerOnly && !ReadMonthRows(in, h.cap, exactRows, table, count)) return false;
  b.trCap = h.cap;
  b.monthSeq = h.seq;
  b.lastCheckNo = static_cast<Long>(h.lastCheck);
  b.acctName = std::move(h.name);
  b.bankName = std::move(h.bank);
  b.acctNumber = std::move(h.number);
  rows.resize(static_cast<std::size_t>(h.cap) + 1);
  b.tr = std::move(rows);
  b.trCount = static_cast<Integer>(count);
  // The entry screen's row cursor always points into the loaded month.
  b.trCur = static_cast<Integer>(count > 0 ? count : 1);
  return true;
}

bool ParseYear(Book& b, FieldReader& in, bool codesOnly) {
  // Read into locals; the Book takes them only when the whole file is sound.
  Currency balance;
  Integer lastMonth = 0, classCount = 0, reserved = 0;
  if (!in.ReadCurrency(balance) || !ReadInteger(in, lastMonth, 0, 12) ||
      !ReadInteger(in, classCount, 0, kMaxClasses) || !ReadInteger(in, reserved) || !in.Skip())
    return false;
  CodeTable codes;
  if (!ParseCodes(codes, classCount, in)) return false;
  std::vector<MonthSlotTotals> classTotal(static_cast<std::size_t>(classCount) + 1);
  std::array<Currency, 13> begBal{};
  auto catTotal = std::make_unique<MonthSlotTotals>();
  if (!codesOnly) {
    for (int m = 1; m <= 12; ++m)
      if (!in.ReadCurrency(begBal[m])) return false;
    for (int m = 1; m <= lastMonth; ++m) {
      for (int s : codes.KeptSlots())
        if (!in.ReadCurrency((*catTotal)[m][s])) return false;
    }
    while (!in.AtEnd()) {
      if (classCount == 0) {
        in.Skip();
        return in.Reject("class totals follow a year without class codes");
      }
      Integer s = 0, m = 0;
      if (!ReadInteger(in, s) || !ReadInteger(in, m)) return false;
      if (s < 1 || s > kLastDepositSlot) return in.Reject("the class block's slot " + std::to_string(s) + " does not exist");
      if (m < 1 || m > lastMonth) return in.Reject("the class block's month " + std::to_string(m) + " is not a kept month");
      for (int k = 1; k <= classCount; ++k)
        if (!in.ReadCurrency(classTotal[static_cast<std::size_t>(k)][m][s])) return false;
    }
  }
  // A year file replaces the year's fields whole.
  b.checkbookBal = balance;
  b.loadedBal = balance;
  b.lastMonth = lastMonth;
  b.classCount = classCount;
  b.yearReserved = reserved;
  b.codeTab = std::move(codes);
  b.classTotal = std::move(classTotal);
  if (!codesOnly) {
    b.monthBegBal = begBal;
    b.catTotal = *catTotal;
  }
  return true;
}

bool ParseRecurring(Book& b, FieldReader& in) {
  Book r;
  int count = 0;
  while (!in.AtEnd()) {
    if (count == kMaxRecurring) {
      in.Skip();
      return in.Reject("more than 40 recurring payments");
    }
    ++count;
    if (!in.ReadText(r.recurCode[count]) || !in.ReadText(r.recurPayee[count]) ||
        !in.ReadCurrency(r.recurAmount[count]))
      return false;
  }
  b.recurCode = r.recurCode;
  b.recurPayee = r.recurPayee;
  b.recurAmount = r.recurAmount;
  b.recurCount = static_cast<Integer>(count);
  return true;
}

bool ParseOptions(Book& b, FieldReader& in) {
  std::string path, country;
  if (!in.ReadText(path)) return false;
  if (path != "" && path != "a:" && path != "b:") return in.Reject("the data path \"" + QuotedPiece(path) + "\" is not a drive");
  if (!in.ReadText(country)) return false;
  b.dataPath = path;
  b.countryCode = country;
  return true;
}

bool CheckRowsAgainstYear(const Book& b, std::string& error, int& row) {
  for (int r = 1; r <= b.trCount; ++r) {
    const Transaction& t = b.tr[static_cast<std::size_t>(r)];
    if (t.trClass != 0 && t.trClass > kClassBaseSlot + b.classCount) {
      error = "the class slot " + std::to_string(t.trClass) + " is beyond the year's " +
              std::to_string(b.classCount) + " class codes";
      row = r;
      return false;
    }
  }
  return true;
}

namespace {

// An amount in a message: as the reports show it, with a 0 before the point.
std::string Shown(Currency value) {
  std::string text = MoneyText(value);
  if (!text.empty() && text[0] == '.') text = "0" + text;
  else if (text.rfind("-.", 0) == 0) text = "-0" + text.substr(1);
  return text;
}

std::string CodeName(const Book& b, int slot) {
  const std::string& code = b.codeTab.code[slot];
  return code.empty() ? "slot " + std::to_string(slot) : "\"" + QuotedPiece(code) + "\"";
}

}  // namespace

bool MonthAgreesWithYear(const Book& b, std::string& what) {
  const int m = b.curMonth;
  if (m < 1 || m > 12) return true;
  const CodeTable& t = b.codeTab;
  // Control codes hold the sums of their subsidiary codes, set when the
  // entry screen closes; a slot another code names as its control is one.
  std::array<bool, kClassBaseSlot + 1> control{};
  for (int s : t.KeptSlots()) {
    if (t.IsControl(s)) control[static_cast<std::size_t>(s)] = true;
    const int p = t.ControlSlot(s);
    if (p >= 1 && p <= kLastDepositSlot) control[static_cast<std::size_t>(p)] = true;
  }
  std::array<Currency, kClassBaseSlot + 1> catSum{};
  std::vector<std::array<Currency, kClassBaseSlot + 1>> classSum(static_cast<std::size_t>(std::max(0, int{b.classCount})) + 1);
  for (const Transaction& row : MonthRows(b)) {
    if (row.trCat < 1 || row.trCat > kLastDepositSlot) continue;
    const Currency amount = row.trPayment + row.trDeposit;
    catSum[static_cast<std::size_t>(row.trCat)] += amount;
    const int k = row.trClass - kClassBaseSlot;
    if (row.trClass != 0 && k >= 1 && k <= b.classCount) classSum[static_cast<std::size_t>(k)][static_cast<std::size_t>(row.trCat)] += amount;
  }
  bool agree = true;
  for (int s : t.KeptSlots()) {
    if (control[static_cast<std::size_t>(s)]) continue;
    const Currency kept = b.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)];
    if (kept != catSum[static_cast<std::size_t>(s)]) {
      what = "the year file keeps " + Shown(kept) + " for the code " + CodeName(b, s) + " in " + MonthName(m) +
             ",\nthe month's rows add up to " + Shown(catSum[static_cast<std::size_t>(s)]);
      agree = false;
      break;
    }
  }
  for (int k = 1; agree && k <= b.classCount && static_cast<std::size_t>(k) < b.classTotal.size(); ++k) {
    for (int s = 1; s <= kLastDepositSlot; ++s) {
      const Currency kept = b.classTotal[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)][static_cast<std::size_t>(s)];
      if (kept == classSum[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)]) continue;
      what = "the year file keeps " + Shown(kept) + " for the class " + CodeName(b, kClassBaseSlot + k) +
             " and the code " + CodeName(b, s) + " in " + MonthName(m) + ",\nthe month's rows add up to " +
             Shown(classSum[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)]);
      agree = false;
      break;
    }
  }
  return agree;
}

std::string DisagreementMessage(const std::string& monthFile, const std::string& yearFile, const std::string& what) {
  return "The files " + monthFile + " and " + yearFile + " do not belong to the same save:\n" + what +
         ".\n\nThe month is not opened, and neither file is changed.\nPut back a month file and a year file "
         "saved together\n(from a backup copy), then open the month again.";
}

void RecoverInterruptedSaves(FileStore& store, Prompter& prompter) {
  const RecoveryReport report = RecoverSaves(store);
  if (const std::string notice = RecoveryNotice(report); !notice.empty())
    prompter.Ask(notice, Buttons::Ok, Icon::Information);
  for (const std::string& problem : report.problems) prompter.Ask(problem, Buttons::Ok, Icon::Exclamation);
}

ReadResult ReadMonthFile(Book& book, FileStore& store, const std::string& mmyy, bool headerOnly) {
  std::string bytes;
  ReadResult r = Load(store, book.dataPath, MonthFileName(mmyy), bytes);
  if (!r.ok()) return r;
  FieldReader in(bytes);
  if (!ParseMonth(book, in, headerOnly, -1)) return Damaged(r.file, in);
  return r;
}

ReadResult ForEachMonthRow(FileStore& store, const std::string& dataPath, const std::string& mmyy,
                           const std::function<void(const Transaction&, int)>& each) {
  std::string bytes;
  ReadResult r = Load(store, dataPath, MonthFileName(mmyy), bytes);
  if (!r.ok()) return r;
  FieldReader in(bytes);
  MonthHeader header;
  EachRow rows(each);
  int count = 0;
  if (!ReadMonthHeader(in, header) || !ReadMonthRows(in, header.cap, -1, rows, count)) return Damaged(r.file, in);
  return r;
}

ReadResult ReadYearFile(Book& book, FileStore& store, const std::string& yy, bool codesOnly) {
  std::string bytes;
  ReadResult r = Load(store, book.dataPath, YearFileName(yy), bytes);
  if (!r.ok()) return r;
  FieldReader in(bytes);
  if (!ParseYear(book, in, codesOnly)) return Damaged(r.file, in);
  return r;
}

ReadResult ReadYearHeader(FileStore& store, const std::string& dataPath, const std::string& yy, Currency& balance,
                          Integer& lastMonth) {
  std::string bytes;
  ReadResult r = Load(store, dataPath, YearFileName(yy), bytes);
  if (!r.ok()) return r;
  FieldReader in(bytes);
  if (!in.ReadCurrency(balance) || !ReadInteger(in, lastMonth, 0, 12)) return Damaged(r.file, in);
  return r;
}

ReadResult ReadSampleFile(Book& book, FileStore& store) {
  std::string bytes;
  ReadResult r = Load(store, book.dataPath, kSampleFileName, bytes);
  if (!r.ok()) return r;
  FieldReader in(bytes);
  Book scratch = book;
  if (!ParseMonth(scratch, in, false, kSampleRows) || !ParseYear(scratch, in, false)) return Damaged(r.file, in);
  std::string error;
  int row = 0;
  if (!CheckRowsAgainstYear(scratch, error, row))
    return {ReadStatus::Damaged, r.file, row + 1, error};
  book = std::move(scratch);
  return r;
}

ReadResult ReadRecurringFile(Book& book, FileStore& store) {
  std::string bytes;
  ReadResult r = LoadDataFile(store, book.dataPath, kRecurringFileName, bytes, kMaxRecurringFileBytes,
                              "recurring payments file");
  if (r.status == ReadStatus::NotFound) {
    book.recurCount = 0;
    return {};
  }
  if (!r.ok()) return r;
  FieldReader in(bytes);
  if (!ParseRecurring(book, in)) return Damaged(r.file, in);
  return r;
}

ReadResult ReadOptionsFile(Book& book, FileStore& store) {
  std::string bytes;
  ReadResult r = LoadDataFile(store, "", kOptionsFileName, bytes, kMaxOptionsFileBytes, "options file");
  if (r.status == ReadStatus::NotFound) return {};
  if (!r.ok()) return r;
  FieldReader in(bytes);
  if (!ParseOptions(book, in)) return Damaged(r.file, in);
  return r;
}

LineWriter MonthFileBytes(const Book& b) {
  // Room for the whole file at once: a row's numbers, quotes and commas
  // take about 40 bytes besides its texts.
  constexpr std::size_t kRowBytesBesidesTexts = 40;
  std::size_t size = kLongestLineBytes;
  for (int r = 1; r <= b.trCount; ++r) {
    const Transaction& t = b.tr[static_cast<std::size_t>(r)];
    size += kRowBytesBesidesTexts + t.trPayto.size() + t.trCheckNo.size() + t.trMemo.size();
  }
  LineWriter w;
  w.Reserve(size);
  w.Int(b.trCap).Int(b.monthSeq).Int(b.lastCheckNo).Text(b.acctName).Text(b.bankName).Text(b.acctNumber).EndLine();
  for (int r = 1; r <= b.trCount; ++r) {
    const Transaction& t = b.tr[static_cast<std::size_t>(r)];
    w.Int(t.trDay).Int(t.trCat).Int(t.trClass).Text(t.trPayto).Text(t.trCheckNo).Money(t.trPayment)
        .Money(t.trDeposit).Text(t.trMemo).EndLine();
  }
  return w;
}

namespace {

// An area as the year file holds it: its live slots, then its marker line
// (the slot after them, never past the area's last slot).
CodeTable::SlotRange ThroughMarker(CodeTable::SlotRange live, int last) {
  return {live.first, std::min(live.to + 1, last + 1)};
}

}  // namespace

LineWriter YearFileBytes(const Book& b) {
  // Room for the codes and the totals of twelve months at once.
  constexpr std::size_t kYearBytes = std::size_t{64} * 1024;
  LineWriter w;
  w.Reserve(kYearBytes);
  w.Money(b.checkbookBal).Int(b.lastMonth).Int(b.classCount).Int(b.yearReserved).Empty().EndLine();
  const CodeTable& t = b.codeTab;
  // The payment slots through their "end" line and all eight deposit slots
  // with three fields; slot 50 and the class slots through "end3" with one.
  const auto writeSlot = [&](int s) { w.Text(t.code[s]).Text(t.parent[s]).Text(t.name[s]).EndLine(); };
  for (int s : ThroughMarker(t.PaymentSlots(), kLastPaymentSlot + 1)) writeSlot(s);
  for (int s = kFirstDepositSlot; s <= kLastDepositSlot; ++s) writeSlot(s);
  w.Text(t.code[kClassBaseSlot]).EndLine();
  for (int s : ThroughMarker(t.ClassSlots(), kLastSlot)) w.Text(t.code[s]).EndLine();
  for (int m = 1; m <= 12; ++m) w.Money(b.monthBegBal[m]).EndLine();
  for (int m = 1; m <= b.lastMonth; ++m)
    for (int s : t.KeptSlots()) w.Money(b.catTotal[m][s]).EndLine();
  if (b.classCount != 0) {
    for (int m = 1; m <= b.lastMonth; ++m) {
      for (int s2 = 1; s2 <= kLastDepositSlot; ++s2) {
        bool any = false;
        for (int k = 1; k <= b.classCount; ++k) any = any || !b.classTotal[static_cast<std::size_t>(k)][m][s2].IsZero();
        if (!any) continue;
        w.Int(s2).Int(m).EndLine();
        for (int k = 1; k <= b.classCount; ++k) w.Money(b.classTotal[static_cast<std::size_t>(k)][m][s2]).EndLine();
      }
    }
  }
  return w;
}

LineWriter RecurringFileBytes(const Book& b) {
  LineWriter w;
  for (int i = 1; i <= b.recurCount; ++i) w.Text(b.recurCode[i]).Text(b.recurPayee[i]).Money(b.recurAmount[i]).EndLine();
  return w;
}

LineWriter OptionsFileBytes(const Book& b) {
  LineWriter w;
  w.Text(b.dataPath).Text(b.countryCode).Empty().Empty().EndLine();
  return w;
}

namespace {

// What the year file writer relies on: the markers where the readers look
// for them, and class totals for every class.
std::string CheckBookForSave(const Book& b) {
  const CodeTable& t = b.codeTab;
  if (t.EndSlot() == 0) return "the payment codes have no end marker";
  for (int s : t.PaymentSlots())
    if (t.code[s] == "end2" || t.code[s] == "end3") return "a payment code is a marker";
  if (t.End2Slot() == 0) return "the deposit codes have no end marker";
  if (b.classCount < 0 || b.classCount > kMaxClasses) return "the class count is out of range";
  if (t.End3Slot() != kClassBaseSlot + 1 + b.classCount) return "the class codes have no end marker";
  if (static_cast<int>(b.classTotal.size()) < b.classCount + 1) return "the class totals are missing";
  if (b.trCount < 0 || b.trCount > b.trCap || static_cast<int>(b.tr.size()) <= b.trCount)
    return "the transaction table is out of range";
  if (b.lastMonth < 0 || b.lastMonth > 12) return "the last month is out of range";
  return {};
}

}  // namespace

void CarryBalanceChange(Book& b) {
  if (b.lastMonth < b.curMonth) b.lastMonth = b.curMonth;
  if (b.curMonth < b.lastMonth) {
    const Currency change = b.checkbookBal - b.loadedBal;
    for (int m = b.curMonth + 1; m <= b.lastMonth; ++m) b.monthBegBal[m] += change;
    b.loadedBal = b.checkbookBal;
  }
}

bool BookFiles(const Book& b, const std::vector<std::string>& places, std::vector<SetFile>& files,
               Prompter& prompter) {
  const std::string problem = CheckBookForSave(b);
  if (!problem.empty()) {
    prompter.Ask("The book cannot be saved: " + problem + ".", Buttons::Ok, Icon::Exclamation);
    return false;
  }
  const LineWriter month = MonthFileBytes(b), year = YearFileBytes(b), recurring = RecurringFileBytes(b),
                   options = OptionsFileBytes(b);
  const std::pair<const LineWriter*, std::string> parts[] = {
      {&month, MonthFileName(b.curMmyy)}, {&year, YearFileName(b.curYy)}, {&recurring, kRecurringFileName}};
  const std::string firstPlace = places.empty() ? b.dataPath : places.front();
  for (const auto& [bytes, name] : parts) {
    if (bytes->ok()) continue;
    prompter.Ask(DisplayName(firstPlace, name) + " cannot be written: the text \"" + bytes->refused() +
                     "\" holds a double quote.",
                 Buttons::Ok, Icon::Exclamation);
    return false;
  }
  if (!options.ok()) {
    prompter.Ask(std::string(kOptionsFileName) + " cannot be written: the text \"" + options.refused() +
                     "\" holds a double quote.",
                 Buttons::Ok, Icon::Exclamation);
    return false;
  }
  for (const std::string& place : places)
    for (const auto& [bytes, name] : parts) files.push_back({place, name, bytes->bytes()});
  files.push_back({"", kOptionsFileName, options.bytes()});
  return true;
}

bool SaveTogether(Book& b, FileStore& store, Prompter& prompter, const std::vector<SetFile>& files,
                  BackupRequest* backup) {
  std::vector<std::string> temps(files.size());
  auto discardAll = [&] {
    for (std::string& t : temps) {
      if (!t.empty()) store.Discard(t);
      t.clear();
    }
  };
  // A full or write-protected disk and a drive that is not ready ask; OK
  // tries again, Cancel gives up. Any other failure ends the save.
  auto askAgain = [&](const FileResult& r, const std::string& name) {
    const WriteRetry retry = AskWriteRetry(prompter, r, name, NotReadyWording::Floppy);
    if (retry == WriteRetry::GivenUp) b.uiState = kUiDriveGivenUp;
    return retry == WriteRetry::Again;
  };
  for (;;) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      while (temps[i].empty()) {
        const FileResult r = store.WriteTempUnflushed(files[i].dataPath, files[i].name, files[i].bytes, temps[i]);
        if (r.ok()) break;
        temps[i].clear();
        if (!askAgain(r, DisplayName(files[i].dataPath, files[i].name))) {
          discardAll();
          return false;
        }
      }
    }
    // The files go in place together, through the save journal, which
    // first waits for the disk to hold every temporary.
    std::vector<StagedFile> staged;
    for (std::size_t i = 0; i < files.size(); ++i) staged.push_back({files[i].dataPath, files[i].name, temps[i]});
    std::string failedName, failedPath;
    const FileResult r = CommitTogether(store, staged, failedName, backup, &failedPath);
    for (std::string& t : temps) t.clear();  // renamed or discarded
    if (r.ok()) return true;
    // A file of the set is named where it lies (a Save As holds each name
    // at two places).
    std::string shown = DisplayName(files.front().dataPath, failedName);
    for (const SetFile& f : files)
      if (f.name == failedName && f.dataPath == failedPath) shown = DisplayName(f.dataPath, f.name);
    if (!askAgain(r, shown)) return false;
  }
}

bool SaveAll(Book& b, FileStore& store, Prompter& prompter) {
  CarryBalanceChange(b);
  if (b.testMode || !b.transDirty) return true;
  std::vector<SetFile> files;
  if (!BookFiles(b, {b.dataPath}, files, prompter)) return false;
  std::vector<std::string> names;
  for (const SetFile& f : files)
    if (f.dataPath == b.dataPath) names.push_back(f.name);
  BackupRequest backup;
  const bool keepBackup = PlanBackup(store, b.dataPath, names, backup);
  if (!SaveTogether(b, store, prompter, files, keepBackup ? &backup : nullptr)) return false;
  if (keepBackup) FinishBackup(store, backup, prompter);
  return true;
}

}  // namespace pw
