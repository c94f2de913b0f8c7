#include "export/exportrules.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "core/saveprompts.h"
#include "transactions/posting.h"

namespace pw {

namespace {

bool IsCategorySlot(int s) { return IsPaymentSlot(s) || IsDepositSlot(s); }

// The category slots that hold codes: payment slots before "end", deposit
// slots before "end2".
std::vector<int> CodeSlots(const CodeTable& codes) {
  std::vector<int> slots;
  const int end = codes.EndSlot() ? codes.EndSlot() : kLastPaymentSlot + 1;
  const int end2 = codes.End2Slot() ? codes.End2Slot() : kLastDepositSlot + 1;
  for (int s = kFirstPaymentSlot; s < end; ++s) slots.push_back(s);
  for (int s = kFirstDepositSlot; s < end2; ++s) slots.push_back(s);
  return slots;
}

// Control characters (tabs, line breaks) as blanks.
std::string Printable(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? ' ' : c;
  }
  return out;
}

// Runs of blanks as one blank, none at either end.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month];
}

std::string Date(int year, int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

// The day of a row as a date the tools read: a day beyond the month's
// length (a month file takes 1..31 in every month) is the month's last.
int ValidDay(int year, int month, int day) { return std::clamp(day, 1, DaysInMonth(year, month)); }

// The check number as a journal code: no parentheses (a code ends at ")"),
// no control characters or blank runs.
std::string CheckCode(const std::string& checkNo) {
  std::string t = Printable(checkNo);
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '(' || c == ')'; }), t.end());
  return Latin1ToUtf8(Squeezed(t));
}

// The payee as a journal description: hledger ends a description at ";".
std::string Description(const std::string& payee) {
  return Latin1ToUtf8(Squeezed(Replaced(Printable(payee), ';', ',')));
}

// A class code as a tag value, which hledger ends at a comma.
std::string TagValue(const std::string& classCode) {
  return Latin1ToUtf8(Squeezed(Replaced(Printable(classCode), ',', ' ')));
}

std::string ClassCode(const Book& book, int classSlot) {
  if (classSlot <= kClassBaseSlot || classSlot > kClassBaseSlot + book.classCount || classSlot > kLastSlot) return "";
  return book.codeTab.code[static_cast<std::size_t>(classSlot)];
}

// A split check: the next row continues the transaction of `row`. Rows
// without a check number are never taken for parts of one: two payments to
// one payee on one day may well be two.
bool ContinuesSplit(const Transaction& row, const Transaction& next) {
  return IsPaymentSlot(row.trCat) && IsPaymentSlot(next.trCat) && !Squeezed(Printable(row.trCheckNo)).empty() &&
         next.trDay == row.trDay && next.trCheckNo == row.trCheckNo && next.trPayto == row.trPayto;
}

// The reconciliation mark of a check: '*' cleared, '!' still outstanding at
// the latest reconciliation, ' ' not known (no check number, a deposit, or
// written after the latest reconciliation's closing day).
class Marks {
 public:
  explicit Marks(const ExportRecon& recon) : m_recon(recon), m_used(recon.file.checkNo.size(), false) {}

  char Of(int month, const std::vector<const Transaction*>& parts) {
    if (m_recon.month == 0) return ' ';
    const Transaction& first = *parts.front();
    if (!IsPaymentSlot(first.trCat) || CheckNumberValue(first.trCheckNo) == 0) return ' ';
    if (month > m_recon.month || (month == m_recon.month && first.trDay > m_recon.file.closingDay)) return ' ';
    bool outstanding = false;
    for (const Transaction* t : parts)
      if (Take(t->trCheckNo, t->trPayment)) outstanding = true;
    return outstanding ? '!' : '*';
  }

 private:
  // Each check of the file stands for one row.
  bool Take(const std::string& checkNo, Currency amount) {
    const Long no = CheckNumberValue(checkNo);
    for (std::size_t i = 0; i < m_used.size(); ++i) {
      if (m_used[i] || CheckNumberValue(m_recon.file.checkNo[i]) != no || m_recon.file.amount[i] != amount) continue;
      m_used[i] = true;
      return true;
    }
    return false;
  }

  const ExportRecon& m_recon;
  std::vector<bool> m_used;
};

std::string Posting(const std::string& account, const std::string& sign, Currency amount) {
  return "    " + account + "  " + sign + ExportAmount(amount);
}

}  // namespace

int FullYear(const std::string& yy) {
  int y = 0;
  for (const char c : yy)
    if (c >= '0' && c <= '9') y = y * 10 + (c - '0');
  y %= 100;
  return y >= 80 ? 1900 + y : 2000 + y;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string ExportAmount(Currency value) {
  const std::int64_t raw = value.raw();
  // The magnitude as unsigned, so that the smallest value has one too.
  const std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const std::uint64_t units = mag / 10000;
  const std::uint64_t frac = mag % 10000;
  char buf[48];
  if (frac % 100 == 0)
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu", raw < 0 ? "-" : "", static_cast<unsigned long long>(units),
                  static_cast<unsigned long long>(frac / 100));
  else
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "", static_cast<unsigned long long>(units),
                  static_cast<unsigned long long>(frac));
  return buf;
}

std::string AccountPart(std::string_view latin1) {
  std::string t;
  for (const char c : Printable(latin1)) t += c == ':' ? std::string(" - ") : std::string(1, c);
  return Latin1ToUtf8(Squeezed(t));
}

std::string CheckingAccount(const std::string& bankName) {
  const std::string bank = AccountPart(bankName);
  return bank.empty() ? "Assets:Checking" : "Assets:Checking:" + bank;
}

std::array<std::string, kClassBaseSlot> CategoryAccounts(const CodeTable& codes) {
  std::array<std::string, kClassBaseSlot> names{};  // the last part of each account
  std::array<std::string, kClassBaseSlot> out{};
  const std::vector<int> slots = CodeSlots(codes);
  auto own = [&](int s) {
    std::string part = AccountPart(codes.name[static_cast<std::size_t>(s)]);
    if (part.empty()) part = AccountPart(codes.code[static_cast<std::size_t>(s)]);
    if (part.empty()) part = "Slot " + std::to_string(s);
    return part;
  };
  // The control slot of a subsidiary code (a code of the same side whose
  // mark is "C"); 0 for every other code.
  auto controlOf = [&](int s) {
    const int c = codes.ControlSlot(s);
    const bool valid = c != s && std::find(slots.begin(), slots.end(), c) != slots.end() &&
                       IsPaymentSlot(c) == IsPaymentSlot(s) && codes.IsControl(c);
    return valid ? c : 0;
  };
  // Two rounds: the accounts directly under Expenses and Income first, then
  // the subsidiaries under their control codes' accounts.
  for (const bool subsidiaries : {false, true}) {
    std::map<std::string, std::vector<int>> byAccount;
    std::map<int, std::string> parent;
    for (const int s : slots) {
      const int control = controlOf(s);
      if ((control != 0) != subsidiaries) continue;
      parent[s] = control ? out[static_cast<std::size_t>(control)] : IsPaymentSlot(s) ? "Expenses" : "Income";
      names[static_cast<std::size_t>(s)] = own(s);
      byAccount[parent[s] + ":" + names[static_cast<std::size_t>(s)]].push_back(s);
    }
    for (const auto& [account, same] : byAccount) {
      for (const int s : same) {
        const auto i = static_cast<std::size_t>(s);
        std::string part = names[i];
        if (same.size() > 1) {
          const std::string code = AccountPart(codes.code[i]);
          part += " (" + (code.empty() ? "slot " + std::to_string(s) : code) + ")";
        }
        out[i] = parent[s] + ":" + part;
      }
    }
  }
  return out;
}

std::vector<int> MonthsOnDisk(const Book& book, FileStore& store) {
  std::vector<int> months;
  for (int m = 1; m <= 12; ++m) {
    char mmyy[8];
    std::snprintf(mmyy, sizeof mmyy, "%02d", m);
    if (m == book.curMonth || store.Exists(book.dataPath, MonthFileName(mmyy + book.curYy))) months.push_back(m);
  }
  return months;
}

Currency OpeningBalance(const Book& book, int month) {
  if (month < 1 || month > 12) return {};
  Currency bal = book.monthBegBal[static_cast<std::size_t>(month)];
  // A save carries the open month's changes into the later months.
  if (month > book.curMonth && month <= book.lastMonth) bal += book.checkbookBal - book.loadedBal;
  return bal;
}

ReadResult ReadExportData(const Book& book, FileStore& store, int from, int to, const ExportProgress& progress,
                          ExportData& data, bool& stopped) {
  stopped = false;
  data = ExportData{};
  std::vector<int> months;
  for (const int m : MonthsOnDisk(book, store))
    if (m >= from && m <= to) months.push_back(m);
  if (!months.empty()) data.openingBalance = OpeningBalance(book, months.front());
  int done = 0;
  auto month = std::make_unique<Book>();
  for (const int m : months) {
    ExportMonth em;
    em.month = m;
    if (m == book.curMonth) {
      for (int r = 1; r <= book.trCount; ++r) em.rows.push_back(book.tr[static_cast<std::size_t>(r)]);
    } else {
      month->dataPath = book.dataPath;
      char mm[8];
      std::snprintf(mm, sizeof mm, "%02d", m);
      ReadResult r = ReadMonthFile(*month, store, mm + book.curYy, false);
      if (!r.ok()) return r;
      for (int i = 1; i <= month->trCount; ++i) em.rows.push_back(month->tr[static_cast<std::size_t>(i)]);
    }
    data.months.push_back(std::move(em));
    ++done;
    if (progress && !progress(done, static_cast<int>(months.size()))) {
      stopped = true;
      return {};
    }
  }
  // The latest reconciliation knows every check written up to its closing
  // day: the outstanding ones are in its file, the others have cleared.
  for (int m = 12; m >= 1; --m) {
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d", m);
    const std::string name = OutFileName(mm + book.curYy);
    std::string bytes;
    const FileResult r = store.ReadAtMost(book.dataPath, name, bytes, kMaxDataFileBytes);
    if (r.status == FileStatus::NotFound) continue;
    const std::string shown = DisplayName(book.dataPath, name);
    if (r.status == FileStatus::NotAFile) return {ReadStatus::Damaged, shown, 0, r.detail};
    if (!r.ok()) return {r.status == FileStatus::NotReady ? ReadStatus::NotReady : ReadStatus::Failed, shown, 0,
                         r.detail};
    int line = 0;
    std::string error;
    if (!ParseOutFile(bytes, data.recon.file, line, error)) return {ReadStatus::Damaged, shown, line, error};
    data.recon.month = m;
    break;
  }
  return {};
}

namespace {

// The rows of one transaction: a split check's rows together.
using TransactionRows = std::vector<const Transaction*>;
using CategoryAccountNames = std::array<std::string, kClassBaseSlot>;

// A row without a code, or with a slot that holds none, goes to the
// uncoded account.
bool Coded(const CategoryAccountNames& accounts, Integer cat) {
  return IsCategorySlot(cat) && !accounts[static_cast<std::size_t>(cat)].empty();
}

std::string AboutLine(const Book& book) {
  std::string about = "; Pursewell export: " + Squeezed(Printable(book.acctName));
  if (!book.bankName.empty()) about += ", " + Squeezed(Printable(book.bankName));
  if (!book.acctNumber.empty()) about += " " + Squeezed(Printable(book.acctNumber));
  return Latin1ToUtf8(about);
}

// Each month's transactions: a split check's rows together, in the order
// of their days (rows of one day in table order), as the tools' checks of
// the dates' order expect. `uncoded` tells whether a row goes to the
// uncoded account.
std::vector<std::vector<TransactionRows>> TransactionsByDay(const ExportData& data, int year,
                                                            const CategoryAccountNames& accounts, bool& uncoded) {
  std::vector<std::vector<TransactionRows>> months;
  uncoded = false;
  for (const ExportMonth& em : data.months) {
    auto& txns = months.emplace_back();
    for (std::size_t r = 0; r < em.rows.size();) {
      TransactionRows parts{&em.rows[r]};
      while (r + parts.size() < em.rows.size() && ContinuesSplit(em.rows[r], em.rows[r + parts.size()]))
        parts.push_back(&em.rows[r + parts.size()]);
      r += parts.size();
      for (const Transaction* t : parts)
        if (!Coded(accounts, t->trCat)) uncoded = true;
      txns.push_back(std::move(parts));
    }
    std::stable_sort(txns.begin(), txns.end(), [&](const auto& x, const auto& y) {
      return ValidDay(year, em.month, x.front()->trDay) < ValidDay(year, em.month, y.front()->trDay);
    });
  }
  return months;
}

// The commodity, every account and the class tag, declared for the tools'
// strict checks.
void AddDeclarations(std::vector<std::string>& lines, const std::string& sign, const std::string& checking,
                     const CategoryAccountNames& accounts, bool uncoded) {
  lines.push_back("");
  lines.push_back("commodity " + sign);
  lines.push_back("account " + checking);
  lines.push_back(std::string("account ") + kOpeningAccount);
  for (const std::string& a : accounts)
    if (!a.empty()) lines.push_back("account " + a);
  if (uncoded) lines.push_back(std::string("account ") + kUncodedAccount);
  lines.push_back("tag class");
}

// A transaction's first line: its date, the reconciliation's mark, the
// check number as its code and the payee as its description.
std::string TransactionHead(int year, int month, int day, char mark, const Transaction& first) {
  std::string head = Date(year, month, day);
  if (mark != ' ') head += std::string(" ") + mark;
  const std::string code = CheckCode(first.trCheckNo);
  if (!code.empty()) head += " (" + code + ")";
  std::string description = Description(first.trPayto);
  // Without a code before it, a description's "(" would start one and
  // its "*" or "!" be read as the mark.
  if (code.empty()) description.erase(0, description.find_first_not_of("(*! "));
  if (!description.empty()) head += " " + description;
  return head;
}

// A transaction's postings, one per row with its memo and class, and the
// checking account's, which balances them.
void AddPostings(std::vector<std::string>& lines, const Book& book, const TransactionRows& parts,
                 const std::string& sign, const std::string& checking, const CategoryAccountNames& accounts) {
  Currency toChecking;
  for (const Transaction* t : parts) {
    const bool deposit = IsDepositSlot(t->trCat);
    const std::string& account =
        Coded(accounts, t->trCat) ? accounts[static_cast<std::size_t>(t->trCat)] : std::string(kUncodedAccount);
    // A payment moves the amount out of checking into its expense, a
    // deposit out of its income into checking.
    const Currency amount = deposit ? -t->trDeposit : t->trPayment;
    toChecking += deposit ? t->trDeposit : -t->trPayment;
    lines.push_back(Posting(account, sign, amount));
    const std::string memo = Latin1ToUtf8(Squeezed(Printable(t->trMemo)));
    if (!memo.empty()) lines.push_back("    ; " + memo);
    const std::string cls = TagValue(ClassCode(book, t->trClass));
    if (!cls.empty()) lines.push_back("    ; class: " + cls);
  }
  lines.push_back(Posting(checking, sign, toChecking));
}

}  // namespace

std::vector<std::string> JournalLines(const Book& book, const ExportData& data) {
  std::vector<std::string> lines{AboutLine(book)};
  if (data.months.empty()) return lines;
  const int year = FullYear(book.curYy);
  const std::string sign = Latin1ToUtf8(book.currencySign.empty() ? "$" : book.currencySign);
  const std::string checking = CheckingAccount(book.bankName);
  const auto accounts = CategoryAccounts(book.codeTab);
  const int first = data.months.front().month;
  const int last = data.months.back().month;
  lines.push_back("; " + MonthName(first) + (first == last ? "" : " to " + MonthName(last)) + " " +
                  std::to_string(year));
  bool uncoded = false;
  const std::vector<std::vector<TransactionRows>> months = TransactionsByDay(data, year, accounts, uncoded);
  AddDeclarations(lines, sign, checking, accounts, uncoded);

  lines.push_back("");
  lines.push_back(Date(year, first, 1) + " Opening balance");
  lines.push_back(Posting(checking, sign, data.openingBalance));
  lines.push_back(Posting(kOpeningAccount, sign, -data.openingBalance));

  Marks marks(data.recon);
  for (std::size_t mi = 0; mi < months.size(); ++mi) {
    const int month = data.months[mi].month;
    for (const TransactionRows& parts : months[mi]) {
      const Transaction& head = *parts.front();
      const int day = ValidDay(year, month, head.trDay);
      lines.push_back("");
      lines.push_back(TransactionHead(year, month, day, marks.Of(month, parts), head));
      if (day != head.trDay) lines.push_back("    ; day " + std::to_string(head.trDay) + " in the checkbook");
      AddPostings(lines, book, parts, sign, checking, accounts);
    }
  }
  return lines;
}

std::vector<std::string> CsvLines(const Book& book, const ExportData& data) {
  std::vector<std::string> lines{
      "Date,Check Number,Payee,Category Code,Category Name,Class,Payment,Deposit,Balance,Memo"};
  const int year = FullYear(book.curYy);
  Currency balance = data.openingBalance;
  for (const ExportMonth& em : data.months) {
    for (const Transaction& t : em.rows) {
      balance += t.trDeposit - t.trPayment;
      const bool coded = IsCategorySlot(t.trCat);
      const auto s = static_cast<std::size_t>(coded ? t.trCat : 0);
      std::vector<std::string> f;
      f.push_back(Date(year, em.month, ValidDay(year, em.month, t.trDay)));
      f.push_back(CsvField(Latin1ToUtf8(t.trCheckNo)));
      f.push_back(CsvField(Latin1ToUtf8(t.trPayto)));
      f.push_back(CsvField(coded ? Latin1ToUtf8(book.codeTab.code[s]) : ""));
      f.push_back(CsvField(coded ? Latin1ToUtf8(book.codeTab.name[s]) : ""));
      f.push_back(CsvField(Latin1ToUtf8(ClassCode(book, t.trClass))));
      f.push_back(IsDepositSlot(t.trCat) ? "" : ExportAmount(t.trPayment));
      f.push_back(IsDepositSlot(t.trCat) ? ExportAmount(t.trDeposit) : "");
      f.push_back(ExportAmount(balance));
      f.push_back(CsvField(Latin1ToUtf8(t.trMemo)));
      std::string line;
      for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

std::string ExportBytes(ExportFormat format, const std::vector<std::string>& lines) {
  const char* end = format == ExportFormat::Csv ? "\r\n" : "\n";
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string DefaultExportName(const Book& book, ExportFormat format) {
  return "pursewell-" + std::to_string(FullYear(book.curYy)) + (format == ExportFormat::Csv ? ".csv" : ".journal");
}

std::string ExportNameProblem(const std::string& name) {
  if (name.empty()) return "Type the name of the file to write.";
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.front() == '.')
    return "The file is written in the data folder: type a name without a folder, not starting with \".\".";
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "The name cannot hold control characters.";
  std::string lower;
  for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (const char* ext : {".dat", ".opt", ".jnl"}) {
    const std::string e = ext;
    if (lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0)
      return "A " + e + " file belongs to the book; choose another name.";
  }
  return "";
}

bool WriteExport(FileStore& store, Prompter& prompter, const std::string& dataPath, const std::string& name,
                 const std::string& bytes, const std::string& shownName) {
  const std::string shown = shownName.empty() ? DisplayName(dataPath, name) : shownName;
  if (store.Exists(dataPath, name) &&
      prompter.Ask(shown + " already exists.  Replace it?", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  for (;;) {
    const FileResult r = WriteWhole(store, dataPath, name, bytes);
    if (r.ok()) return true;
    if (AskWriteRetry(prompter, r, shown) != WriteRetry::Again) return false;
  }
}

}  // namespace pw
