/*
 * Turns bank statement rows into posted transactions of the open month, working on a private copy
 * of the Book. The review's constructor checks the account, then splits the rows by month, pairs
 * them with rows already entered and proposes codes from what payees were given during the year.
 * Typed codes and classes run through a temporary row of the copy, so a new code can enter the
 * copy's table before anything is posted. Accept posts the taken lines with a live code and then
 * assigns the whole copy to the caller's Book. The remembered CSV layouts are handled apart from
 * the review, by reading and rewriting one small text file.
 */
#include "import/importrules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "core/textfold.h"
#include "transactions/entrysession.h"
#include "transactions/posting.h"

namespace pw {

namespace {

// Rows are numbered from 1. The reference goes stale when tr is reallocated, so take it after
// AppendRow, not before.
Transaction& RowOf(Book& book, int r) { return book.tr[static_cast<std::size_t>(r)]; }

// A slot that takes transactions: a code of its area before the area's end
// marker, not a control code.
bool LiveCategory(const Book& book, int s) {
  const CodeTable& c = book.codeTab;
  if (IsPaymentSlot(s)) {
    // An end slot of 0 sets no limit here; otherwise the marker's own slot and those after it are
    // refused.
    const int end = c.EndSlot();
    if (end != 0 && s >= end) return false;
  } else if (IsDepositSlot(s)) {
    const int end = c.End2Slot();
    if (end != 0 && s >= end) return false;
  } else {
    return false;
  }
  const std::string& code = c.code[static_cast<std::size_t>(s)];
  return !code.empty() && !IsEndMarker(code) && !c.IsControl(s);
}

bool LiveClass(const Book& book, int s) {
  if (s <= kClassBaseSlot || s - kClassBaseSlot > book.classCount || s >= kLastSlot) return false;
  const std::string& code = book.codeTab.code[static_cast<std::size_t>(s)];
  return !code.empty() && !IsEndMarker(code);
}

// A text shorter than n comes back whole, since substr from 0 cannot throw.
std::string Upto(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

// A row's date in the order of the book's country.
std::string DateText(const StatementRow& r, bool dayFirst) {
  const std::string m = std::to_string(r.month), d = std::to_string(r.day);
  return (dayFirst ? d + "/" + m : m + "/" + d) + "/" + std::to_string(r.year);
}

}  // namespace

std::string PayeeKey(std::string_view payee) {
  // Written in place: the key is never longer than the payee.
  std::string out(payee.size(), ' ');
  std::size_t n = 0;
  bool blank = false;
  for (const char c : payee) {
    if (c == ' ' || c == '\t') {
      // A blank is only noted here and written ahead of the next character. Leading blanks are
      // dropped because n is still 0, trailing ones because no character follows: "  A  B " gives
      // "A B", folded.
      blank = n != 0;
      continue;
    }
    if (blank) out[n++] = ' ';
    blank = false;
    out[n++] = FoldLatin1(c);
  }
  out.resize(n);
  return out;
}

void LearnPayees(PayeeMemory& memory, const std::vector<Transaction>& rows, int count) {
  // Row 0 is not read, and a count beyond the vector is held to its last index. An empty vector
  // gives at most -1, so the loop does not run.
  const int last = std::min<int>(count, static_cast<int>(rows.size()) - 1);
  for (int r = 1; r <= last; ++r) {
    const Transaction& t = rows[static_cast<std::size_t>(r)];
    if (t.trCat == 0) continue;
    const std::string key = PayeeKey(t.trPayto);
    if (key.empty()) continue;
    // A new entry starts with slot 0 on both sides, and just the side of this row's code is
    // replaced. A refund therefore leaves the payment code learned from earlier purchases as it
    // was.
    PayeeCodes& codes = memory[key];
    (IsPaymentSlot(t.trCat) ? codes.payment : codes.deposit) = PayeeCode{t.trCat, t.trClass};
  }
}

PayeeMemory BuildPayeeMemory(const Book& book, FileStore& store) {
  PayeeMemory memory;
  // The order matters because later rows overwrite earlier ones: a payee coded 12 in February and
  // 15 in May ends with 15. Files of months after the open one also count, and win over it.
  for (int m = 1; m <= 12; ++m) {
    if (m == book.curMonth) {
      LearnPayees(memory, book.tr, book.trCount);
      continue;
    }
    if (book.testMode) continue;  // the sample is one month
    // Month 3 with curYy "26" gives "0326".
    const std::string mmyy = (m < 10 ? "0" : "") + std::to_string(m) + book.curYy;
    if (!store.Exists(book.dataPath, MonthFileName(mmyy))) continue;
    // A fresh Book for each file keeps the open one untouched, and nothing of a failed read
    // reaches the next month.
    Book month;
    month.dataPath = book.dataPath;
    if (ReadMonthFile(month, store, mmyy, false).ok()) LearnPayees(memory, month.tr, month.trCount);
  }
  return memory;
}

int ProposedSlot(const Book& book, const PayeeMemory& memory, const StatementRow& row, int& classSlot) {
  // Cleared before the first return, so a caller never keeps the class of an earlier row.
  classSlot = 0;
  // The payee is cut before the key is made, so a long bank text can find the same payee entered
  // at the field's length.
  const auto it = memory.find(PayeeKey(std::string_view(row.payee).substr(0, kImportPaytoLength)));
  if (it == memory.end()) return 0;
  const bool payment = row.amount.IsNegative();
  const PayeeCode& code = payment ? it->second.payment : it->second.deposit;
  const int s = code.slot;
  // The code may have been removed or moved since it was learned, so it is checked against the
  // table as it is now. A payee known only on the other side has slot 0 here, which gives 0 either
  // way.
  if (!LiveCategory(book, s) || IsPaymentSlot(s) != payment) return 0;
  if (LiveClass(book, code.classSlot)) classSlot = code.classSlot;
  return s;
}

bool SameTransaction(const Transaction& t, const StatementRow& row) {
  if (t.trCat == 0) return false;  // a row without a code has posted nothing
  // Only the day numbers are compared, not month or year, so the caller must pass rows of the open
  // month, as MakeLines does. Days 3 and 6 can match, 3 and 7 cannot.
  if (std::abs(t.trDay - row.day) > 3) return false;
  const bool payment = row.amount.IsNegative();
  if (IsPaymentSlot(t.trCat) != payment) return false;
  // The month's row is compared by magnitude because its side lies in its slot; the bank's row
  // carries its side in the sign. An amount of zero counts as a deposit.
  const Currency magnitude = payment ? -row.amount : row.amount;
  if (RowAmount(t) != magnitude) return false;
  if (!t.trCheckNo.empty() && !row.checkNo.empty() &&
      CheckNumberValue(t.trCheckNo) != CheckNumberValue(row.checkNo))
    return false;
  return true;
}

namespace {

// The month row of each row, as FindDuplicates; row(i) is the i-th row.
template <class RowAt>
std::vector<int> DuplicatesOf(const Book& book, std::size_t rowCount, RowAt row) {
  // Statement rows choose in their own order, and a month row once chosen is not given back, even
  // if a later statement row would lie closer to it.
  std::vector<int> match(rowCount, 0);
  const int count = static_cast<int>(MonthRows(book).size());
  std::vector<bool> used(static_cast<std::size_t>(count) + 1, false);
  for (std::size_t i = 0; i < rowCount; ++i) {
    int best = 0;
    // Any matching gap is at most 3, so 99 lets the first candidate in. With month rows on days 8,
    // 11 and 12, a statement row of day 10 takes day 11; of equal gaps the lowest row number wins,
    // as the comparison is strict.
    int bestGap = 99;
    for (int r = 1; r <= count; ++r) {
      const Transaction& t = book.tr[static_cast<std::size_t>(r)];
      if (used[static_cast<std::size_t>(r)] || !SameTransaction(t, row(i))) continue;
      const int gap = std::abs(t.trDay - row(i).day);
      if (gap < bestGap) best = r, bestGap = gap;
    }
    if (best != 0) {
      used[static_cast<std::size_t>(best)] = true;
      match[i] = best;
    }
  }
  return match;
}

}  // namespace

std::vector<int> FindDuplicates(const Book& book, const std::vector<StatementRow>& rows) {
  return DuplicatesOf(book, rows.size(), [&](std::size_t i) -> const StatementRow& { return rows[i]; });
}

bool SameAccount(std::string_view statementAcct, std::string_view bookAcct) {
  auto clean = [](std::string_view s) {
    std::string out;
    for (const char c : s)
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '*')
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string a = clean(statementAcct);
  const std::string b = clean(bookAcct);
  if (a.empty() || b.empty()) return true;
  // Only a number that begins with a mask character counts as masked; an X further in is compared
  // like any letter. "XXXX5678" has its last mask at 3, so the tail "5678" must end the Book's
  // number, as it does in "12345678". A number that is all mask has no tail and does not agree.
  const std::size_t mask = a.find_last_of("X*");
  if (mask != std::string::npos && a.find_first_not_of("X*") != 0) {
    const std::string tail = a.substr(mask + 1);
    return !tail.empty() && b.size() >= tail.size() && b.compare(b.size() - tail.size(), tail.size(), tail) == 0;
  }
  return a == b;
}

int MatchingAccount(const std::vector<Statement>& accounts, std::string_view bookAcct) {
  int found = -1;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const std::string& id = accounts[i].acctId;
    // SameAccount lets an empty number agree with everything, which would make an unnumbered
    // account look like the match. Both numbers must therefore have a letter or digit before they
    // are compared.
    bool any = false;
    for (const char c : id) any = any || std::isalnum(static_cast<unsigned char>(c));
    bool book = false;
    for (const char c : bookAcct) book = book || std::isalnum(static_cast<unsigned char>(c));
    if (!any || !book || !SameAccount(id, bookAcct)) continue;
    // A second agreeing account makes the choice ambiguous, so none is chosen.
    if (found != -1) return -1;
    found = static_cast<int>(i);
  }
  return found;
}

LayoutMemory ReadLayoutMemory(FileStore& store) {
  LayoutMemory memory;
  std::string bytes;
  const FileResult r = store.ReadAtMost("", kImportLayoutFile, bytes, kMaxImportLayoutBytes);
  // A missing file is not damage: the empty memory lets RememberCsvLayout create the file.
  if (r.status == FileStatus::NotFound) return memory;
  // Lines read before the bad one are dropped too, so the result is either the whole file or
  // nothing.
  auto damaged = [&](const std::string& what) {
    memory.damaged = true;
    memory.lines.clear();
    memory.why = std::string(kImportLayoutFile) + " is damaged (" + what +
                 "): the CSV layouts in it are not used, and it is not written over.";
    return memory;
  };
  if (r.status == FileStatus::NotAFile) return damaged("not a file of layouts, or larger than one can be");
  if (!r.ok()) return damaged("it cannot be read");
  std::string_view rest = bytes;
  int lineNo = 0;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    // A last line without LF takes all that is left, which ends the loop.
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    // Empty lines are counted before they are skipped, so the number in the message is the line's
    // place in the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    // The parsed mapping is not kept. Parsing only proves the line valid; its text is stored as it
    // stands, so a later rewrite puts it back unchanged.
    CsvMapping m;
    if (tab == std::string_view::npos || tab == 0 || line.size() > kImportLayoutLineBytes ||
        !ParseCsvMapping(line.substr(tab + 1), m))
      return damaged("line " + std::to_string(lineNo));
    memory.lines.emplace_back(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
  return memory;
}

std::string RememberedCsvLayout(FileStore& store, const std::string& shape) {
  // The list belongs to a temporary, whose life the range-for extends until the loop ends; the
  // layout is returned as a copy.
  for (const auto& [key, layout] : ReadLayoutMemory(store).lines)
    if (key == shape) return layout;
  return {};
}

bool RememberCsvLayout(FileStore& store, const std::string& shape, const std::string& layout) {
  LayoutMemory memory = ReadLayoutMemory(store);
  // The 3 stands for the tab, CR and LF. With the limit of 512, a shape of 400 bytes leaves room
  // for a layout of 109. Every line written thus passes the reader's length check, and 200 of them
  // stay within the file's size limit.
  if (memory.damaged || shape.empty() || shape.size() + layout.size() + 3 > kImportLayoutLineBytes) return false;
  std::vector<std::pair<std::string, std::string>> lines;
  // The shape's former line is left out and the new one added at the end, so a layout saved again
  // also becomes the last to be dropped.
  for (auto& line : memory.lines)
    if (line.first != shape) lines.push_back(std::move(line));
  lines.emplace_back(shape, layout);  // the newest last
  if (lines.size() > kMaxImportLayouts) lines.erase(lines.begin(), lines.end() - kMaxImportLayouts);
  std::string bytes;
  for (const auto& [key, value] : lines) bytes += key + "\t" + value + "\r\n";
  std::string id;
  if (!store.WriteTemp("", kImportLayoutFile, bytes, id).ok()) return false;
  // A failed commit discards the temporary file, so none is left behind by the failure.
  if (!store.Commit(id).ok()) {
    store.Discard(id);
    return false;
  }
  return true;
}

std::string AccountMismatchMessage(const std::string& fileName, const std::string& statementAcct,
                                   const std::string& bookAcct) {
  return fileName + " is the statement of account " + statementAcct + ", not of this account (" + bookAcct +
         "). Nothing is imported.";
}

ImportReview::ImportReview(const Book& book, FileStore& store, const std::string& fileName, const Statement& st)
    : ImportReview(book, store, fileName, Statement(st)) {}

ImportReview::ImportReview(const Book& book, FileStore& store, const std::string& fileName, Statement&& st)
    : m_work(book), m_fileName(fileName) {
  // Both failures return before the rows are taken, so the caller's statement still has them and
  // the review has no lines.
  if (!SameAccount(st.acctId, book.acctNumber)) {
    m_error = AccountMismatchMessage(m_fileName, st.acctId, book.acctNumber);
    return;
  }
  if (st.rows.empty()) {
    m_error = m_fileName + " holds no transactions.";
    return;
  }
  MakeLines(book, store, std::move(st.rows));
}

void ImportReview::MakeLines(const Book& book, FileStore& store, std::vector<StatementRow>&& rows) {
  m_rows.swap(rows);  // the rows' block itself: the statement keeps none
  // Only the last two digits of the year are compared: curYy "26" agrees with 2026, as 2026 % 100
  // is 26.
  const int yy = std::atoi(book.curYy.c_str());
  auto inMonth = [&](const StatementRow& r) { return r.month == book.curMonth && r.year % 100 == yy; };
  // Each list in a block of its own size, never grown.
  const auto months = static_cast<std::size_t>(std::count_if(m_rows.begin(), m_rows.end(), inMonth));
  m_lines.reserve(months);
  m_other.reserve(m_rows.size() - months);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    StatementRow& r = m_rows[i];
    ImportLine line;
    // Lines refer to their rows by index, so m_rows must not be reordered or shortened once the
    // lines exist.
    line.index = static_cast<int>(i);
    line.inMonth = inMonth(r);
    // The texts cut to the entry fields as typing would.
    line.payeeCut = r.payee.size() > kImportPaytoLength;
    if (line.payeeCut) r.payee.resize(kImportPaytoLength);
    line.memoCut = r.memo.size() > kImportMemoLength;
    if (line.memoCut) r.memo.resize(kImportMemoLength);
    (line.inMonth ? m_lines : m_other).push_back(line);
  }
  const std::vector<int> dup =
      DuplicatesOf(book, m_lines.size(), [&](std::size_t i) -> const StatementRow& { return Row(m_lines[i]); });
  // Built once for all lines, since it may read a file for each other month of the year.
  const PayeeMemory memory = BuildPayeeMemory(book, store);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    ImportLine& l = m_lines[i];
    l.duplicateOf = dup[i];
    // A likely duplicate starts out not taken but still gets a code proposed, so ticking it may be
    // all that is needed to post it.
    l.take = dup[i] == 0;
    l.slot = ProposedSlot(book, memory, Row(l), l.classSlot);
  }
}

std::string ImportReview::TextNote(const ImportLine& line) const {
  const StatementRow& r = Row(line);
  std::string note = ChangedTextNote(r.note);
  auto add = [&](const std::string& part) {
    if (!note.empty()) note += "; ";
    note += part;
  };
  if (line.payeeCut) add("Payee cut to " + std::to_string(kImportPaytoLength) + " characters");
  if (line.memoCut) add("Memo cut to " + std::to_string(kImportMemoLength) + " characters");
  // The row keeps the full check number until PostLine cuts it, so its length can be tested here.
  // Payee and memo are already cut and need their flags. Deposits post no check number, so nothing
  // is said of theirs.
  if (r.amount.IsNegative() && r.checkNo.size() > static_cast<std::size_t>(kCheckNoKeep))
    add("Check number cut to its last " + std::to_string(kCheckNoKeep) + " digits");
  return note;
}

std::string MonthYearText(const Book& book) {
  static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
  // Years from 80 up belong to the 1900s and the rest to the 2000s: "85" gives 1985, "26" gives
  // 2026.
  int yy = 0;
  for (const char c : book.curYy)
    if (c >= '0' && c <= '9') yy = yy * 10 + (c - '0');
  // A month outside 1 to 12 is shown as January, which keeps the index inside the table.
  const int month = book.curMonth >= 1 && book.curMonth <= 12 ? book.curMonth : 1;
  return std::string(kMonths[month - 1]) + " " + std::to_string(yy >= 80 ? 1900 + yy : 2000 + yy);
}

std::string ImportReview::OtherMonthsMessage() const {
  std::string out;
  for (const ImportLine& l : m_other) {
    if (!out.empty()) out += "\n";
    out += StatementRowError(m_fileName, Row(l),
                             "the date " + DateText(Row(l), m_work.dayFirst()) + " is not in " + MonthYearText(m_work) +
                                 "; the row is not imported.");
  }
  return out;
}

std::string ImportReview::OtherMonthNote(const ImportLine& line) const {
  return DateText(Row(line), m_work.dayFirst()) + ": not in " + MonthYearText(m_work) + ", not imported";
}

// A line number out of range throws here, as at() checks it.
std::string ImportReview::CodeText(int line) const { return SlotText(m_work, m_lines.at(static_cast<std::size_t>(line)).slot); }
std::string ImportReview::ClassText(int line) const {
  return SlotText(m_work, m_lines.at(static_cast<std::size_t>(line)).classSlot);
}
std::string ImportReview::AmountText(int line) const { return MoneyText(Row(m_lines.at(static_cast<std::size_t>(line))).amount); }

CodeOutcome ImportReview::Probe(int codeIdx, const std::string& text, Prompter& prompter, const EntryHooks& hooks) {
  const Integer cap = m_work.trCap;
  const std::size_t size = m_work.tr.size();
  const Integer cur = m_work.trCur;
  const bool dirty = m_work.transDirty;
  // Copied before validation to tell afterwards whether the table changed. Such a change stays in
  // the copy; only the probe row and the saved counters are undone.
  const CodeTable codes = m_work.codeTab;
  const Integer classes = m_work.classCount;
  CodeOutcome out;
  if (!AppendRow(m_work, false)) {
    prompter.Ask(TableFullMessage(), Buttons::Ok, Icon::Exclamation);
    return out;
  }
  const int r = m_work.trCount;
  m_work.codeIdx = static_cast<Integer>(codeIdx);
  out = ValidateCode(m_work, prompter, hooks, r, text);
  // Blanked first, because the resize below removes the row only if AppendRow made the vector
  // longer; otherwise its place remains in the vector.
  RowOf(m_work, r) = Transaction{};
  m_work.trCount = static_cast<Integer>(r - 1);
  m_work.trCur = cur;
  m_work.trCap = cap;
  m_work.tr.resize(size);
  m_work.uiState = kUiIdle;
  // Taking a code onto the probe marks nothing; a code made or moved does.
  m_work.transDirty = dirty || !(codes == m_work.codeTab) || classes != m_work.classCount;
  return out;
}

std::string ImportReview::SetCode(int index, const std::string& typed, Prompter& prompter, const EntryHooks& hooks) {
  ImportLine& line = m_lines.at(static_cast<std::size_t>(index));
  const std::string text = FoldLatin1(Upto(StatementText(typed), kCodeFieldLength));
  // Cleared first, so every return before the new slot is set leaves the line without a code.
  line.slot = 0;
  if (text.empty()) return {};
  const CodeOutcome out = Probe(0, text, prompter, hooks);
  if (!out.accepted) return {};
  const bool payment = Row(line).amount.IsNegative();
  // Refusing the code for its side does not undo the probe: a code newly made there stays in the
  // copy's table.
  if (IsPaymentSlot(out.slot) != payment) {
    prompter.Ask(text + (payment ? " is a deposit code; the bank's row is a payment."
                                 : " is a payment code; the bank's row is a deposit."),
                 Buttons::Ok, Icon::Exclamation);
    return {};
  }
  line.slot = out.slot;
  // Lines that already have a code keep it, whether it was proposed or typed. An empty key spreads
  // nothing, since rows without a payee have nothing in common.
  const std::string key = PayeeKey(Row(line).payee);
  for (ImportLine& other : m_lines)
    if (&other != &line && !other.posted && other.slot == 0 && Row(other).amount.IsNegative() == payment &&
        !key.empty() && PayeeKey(Row(other).payee) == key)
      other.slot = out.slot;
  return text;
}

// Unlike a code, a class is not passed on to other lines of the payee, and the field shows the
// text of the slot found instead of the typed text.
std::string ImportReview::SetClass(int index, const std::string& typed, Prompter& prompter, const EntryHooks& hooks) {
  ImportLine& line = m_lines.at(static_cast<std::size_t>(index));
  const std::string text = Upto(StatementText(typed), kClassFieldLength);
  line.classSlot = 0;
  if (text.empty()) return {};
  const CodeOutcome out = Probe(kClassBaseSlot, text, prompter, hooks);
  if (!out.accepted) return {};
  line.classSlot = out.slot;
  return SlotText(m_work, out.slot);
}

int ImportReview::TakenWithoutCode() const {
  int n = 0;
  for (const ImportLine& l : m_lines)
    if (l.take && !l.posted && !LiveCategory(m_work, l.slot)) ++n;
  return n;
}

// The same test as in Accept, so both counts agree as long as the month has room.
int ImportReview::ReadyToPost() const {
  int n = 0;
  for (const ImportLine& l : m_lines)
    if (l.take && !l.posted && LiveCategory(m_work, l.slot)) ++n;
  return n;
}

int ImportReview::Room() const { return std::max(0, kMaxCapacity - static_cast<int>(m_work.trCount)); }

bool ImportReview::PostLine(ImportLine& line) {
  Book& b = m_work;
  const StatementRow& bank = Row(line);
  // When no row can be added, the line stays unposted.
  if (!AppendRow(b, false)) return false;
  const int r = b.trCount;
  Transaction& t = RowOf(b, r);
  t.trDay = static_cast<Integer>(bank.day);
  RepostCategory(b, r, line.slot);
  // Set after RepostCategory, which therefore runs while the row still has the code it was
  // appended with.
  RowOf(b, r).trCat = static_cast<Integer>(line.slot);
  // A class that is no longer live is left out, and the row is posted without it.
  if (LiveClass(b, line.classSlot)) MoveClass(b, r, line.classSlot);
  Transaction& row = RowOf(b, r);
  // The check number of a payment as the bank has it, its last 7 digits as
  // the Ok button keeps; a deposit has none.
  std::string check = IsPaymentSlot(line.slot) ? bank.checkNo : std::string();
  // With 7 digits kept, 1234567890 becomes 4567890.
  if (check.size() > static_cast<std::size_t>(kCheckNoKeep)) check = check.substr(check.size() - kCheckNoKeep);
  row.trCheckNo = check;
  row.trPayto = WithoutQuotes(bank.payee);
  const Currency magnitude = bank.amount.IsNegative() ? -bank.amount : bank.amount;
  std::string amount = CurrencyFieldText(magnitude);
  // The amount goes in as unsigned text with a decimal point, so "25" becomes "25."; the slot
  // already tells the side.
  if (amount.find('.') == std::string::npos) amount += ".";
  PostAmount(b, r, amount);
  RowOf(b, r).trMemo = WithoutQuotes(bank.memo);
  b.transDirty = true;
  line.posted = true;
  return true;
}

int ImportReview::Accept(Book& book) {
  int posted = 0;
  for (ImportLine& l : m_lines) {
    if (!l.take || l.posted || !LiveCategory(m_work, l.slot)) continue;
    // A full month ends the loop. Rows posted so far stay, and the returned count tells how many
    // there were.
    if (!PostLine(l)) break;
    ++posted;
  }
  if (posted > 0) {
    // Done once after the last row, not for each one.
    RefreshLastCheckNo(m_work);
    RollUpControlCodes(m_work);
    m_work.trCur = m_work.trCount;
  }
  if (m_work.testMode) m_work.transDirty = false;  // the sample month is never saved
  // Assigned even when nothing was posted, so codes made during the review are kept. The whole
  // Book is replaced, so changes made to it since the review began would be lost.
  book = m_work;
  return posted;
}

}  // namespace pw
