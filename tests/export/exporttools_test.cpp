// The export read by the real tools: hledger and ledger accept a year's
// journal and agree with the program's own totals to the last digit; a split
// check and its classes come back as they were; the CSV reads back as the
// same rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <array>
#include <map>
#include <sys/wait.h>

#include "core/amounts.h"
#include "export/csvrows.h"
#include "export/exportrules.h"
#include "export/exportyear.h"

namespace pw {
namespace {

using test::CsvRows;
using test::ParseCsvRows;

// What a command wrote to its standard output, and whether it ended well.
struct ToolRun {
  std::string out;
  int status = -1;
};

ToolRun RunCommand(const std::string& command) {
  ToolRun r;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int st = pclose(pipe);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  return r;
}

// An amount as the tools print it ("$-1185.4000", "0"), exactly.
Currency ToolAmount(std::string text) {
  std::string digits;
  for (const char c : text)
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
  return AmountValue(digits);
}

class ExportTools : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand("hledger --version").status, 0) << "hledger is in the test packages";
    ASSERT_EQ(RunCommand("ledger --version").status, 0) << "ledger is in the test packages";
    test::WriteExportYear(dir.path(), book);
  }

  // Exports January..December as the Export screen does.
  std::string Export(ExportFormat format) {
    ExportData data;
    bool stopped = false;
    EXPECT_TRUE(ReadExportData(book, files, 1, 12, {}, data, stopped).ok());
    EXPECT_EQ(data.months.size(), 12u);
    const std::string name = DefaultExportName(book, format);
    const auto lines = format == ExportFormat::Csv ? CsvLines(book, data) : JournalLines(book, data);
    EXPECT_TRUE(WriteExport(files, prompter, "", name, ExportBytes(format, lines)));
    return (dir / name).string();
  }

  // The program's year total of each category slot (payments and deposits
  // both positive, a control code the sum of its subsidiaries).
  Currency YearTotal(int s) const {
    Currency t;
    for (int m = 1; m <= 12; ++m) t += book.catTotal[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)];
    return t;
  }

  // Checks each account's balance against the program's figures. `flat`
  // holds each account's own postings; a control code's account holds its
  // subsidiaries' below it.
  void ExpectProgramTotals(const std::map<std::string, Currency>& flat, const std::string& tool) {
    SCOPED_TRACE(tool);
    auto inclusive = [&](const std::string& account) {
      Currency t;
      for (const auto& [name, amount] : flat)
        if (name == account || name.rfind(account + ":", 0) == 0) t += amount;
      return t;
    };
    const auto accounts = CategoryAccounts(book.codeTab);
    int compared = 0;
    for (int s = 1; s <= kLastDepositSlot; ++s) {
      const std::string& account = accounts[static_cast<std::size_t>(s)];
      if (account.empty()) continue;
      const Currency want = IsDepositSlot(s) ? -YearTotal(s) : YearTotal(s);
      EXPECT_EQ(MoneyText(inclusive(account)), MoneyText(want)) << account;
      EXPECT_EQ(inclusive(account), want) << account;
      if (!want.IsZero()) ++compared;
    }
    EXPECT_GE(compared, 12) << "the year posts to most codes";
    EXPECT_EQ(flat.at(CheckingAccount(book.bankName)), book.checkbookBal) << "the year's checkbook balance";
    EXPECT_EQ(flat.at(kOpeningAccount), -book.monthBegBal[1]);
  }

  test::TempDir dir;
  DiskFileStore files{DriveLocations{}, dir.path()};
  test::GTestPrompter prompter;
  Book book;
};

TEST_F(ExportTools, HledgerAndLedgerAgreeWithTheYearsTotals) {
  const std::string journal = Export(ExportFormat::Journal);
  // Every account and the commodity are declared, the dates in order.
  const ToolRun check = RunCommand("hledger -f '" + journal + "' check --strict ordereddates");
  ASSERT_EQ(check.status, 0) << check.out;
  // ledger knows every account, the commodity and the class tag.
  const ToolRun strict = RunCommand("ledger -f '" + journal + "' balance --strict");
  ASSERT_EQ(strict.status, 0) << strict.out;
  EXPECT_EQ(strict.out.find("Unknown account"), std::string::npos) << strict.out;
  EXPECT_EQ(strict.out.find("Unknown commodity"), std::string::npos) << strict.out;
  EXPECT_EQ(strict.out.find("'class'"), std::string::npos) << strict.out;

  // Every account with its own postings' balance, one per line.
  const ToolRun hl = RunCommand("hledger -f '" + journal + "' balance --flat --no-total --empty -O csv");
  ASSERT_EQ(hl.status, 0) << hl.out;
  CsvRows rows;
  ASSERT_TRUE(ParseCsvRows(hl.out, rows)) << hl.out;
  std::map<std::string, Currency> hledger;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 2u);
    hledger[rows[i][0]] = ToolAmount(rows[i][1]);
  }
  ExpectProgramTotals(hledger, "hledger");

  const ToolRun lg = RunCommand("ledger -f '" + journal +
                            "' balance --flat --no-total --empty --format '%(account)\\t%(display_total)\\n'");
  ASSERT_EQ(lg.status, 0) << lg.out;
  std::map<std::string, Currency> ledger;
  std::size_t at = 0;
  while (at < lg.out.size()) {
    const std::size_t end = lg.out.find('\n', at);
    const std::string line = lg.out.substr(at, end - at);
    at = end == std::string::npos ? lg.out.size() : end + 1;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    ledger[line.substr(0, tab)] = ToolAmount(line.substr(tab + 1));
  }
  ExpectProgramTotals(ledger, "ledger");
  EXPECT_EQ(ledger, hledger) << "the two tools list the same accounts with the same balances";
}


// Reads "account<TAB>amount" lines.
std::map<std::string, Currency> TabLines(const std::string& out) {
  std::map<std::string, Currency> m;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    at = end == std::string::npos ? out.size() : end + 1;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << line;
      continue;
    }
    m[line.substr(0, tab)] = ToolAmount(line.substr(tab + 1));
  }
  return m;
}

std::map<std::string, Currency> HledgerCsvBalances(const std::string& out) {
  CsvRows rows;
  EXPECT_TRUE(ParseCsvRows(out, rows)) << out;
  std::map<std::string, Currency> m;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].size(), 2u);
    if (rows[i].size() == 2) m[rows[i][0]] = ToolAmount(rows[i][1]);
  }
  return m;
}

// Every class's postings, by account, are the program's class totals of
// the year: hledger and ledger read the class tags.
TEST_F(ExportTools, ClassTagsGiveTheYearsClassTotals) {
  const std::string journal = Export(ExportFormat::Journal);
  const auto accounts = CategoryAccounts(book.codeTab);
  ASSERT_EQ(book.classCount, 3);
  for (int k = 1; k <= book.classCount; ++k) {
    const std::string cls = book.codeTab.code[static_cast<std::size_t>(kClassBaseSlot + k)];
    SCOPED_TRACE(cls);
    std::map<std::string, Currency> want;
    for (int s = 1; s <= kLastDepositSlot; ++s) {
      Currency t;
      for (int m = 1; m <= 12; ++m)
        t += book.classTotal[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)][static_cast<std::size_t>(s)];
      if (!t.IsZero()) want[accounts[static_cast<std::size_t>(s)]] = IsDepositSlot(s) ? -t : t;
    }
    ASSERT_FALSE(want.empty());
    const ToolRun hl = RunCommand("hledger -f '" + journal + "' balance --flat --no-total -O csv tag:class=" + cls);
    ASSERT_EQ(hl.status, 0) << hl.out;
    EXPECT_EQ(HledgerCsvBalances(hl.out), want) << hl.out;
    const ToolRun lg = RunCommand("ledger -f '" + journal +
                                  "' balance --flat --no-total --format '%(account)\\t%(display_total)\\n' %class=" +
                                  cls);
    ASSERT_EQ(lg.status, 0) << lg.out;
    EXPECT_EQ(TabLines(lg.out), want) << lg.out;
  }
}

// January's split check comes back from hledger as one transaction: its
// date, mark, check number and payee, a posting per part with its memo and
// class, and the checking account's posting of the whole check.
TEST_F(ExportTools, ASplitCheckComesBackAsOneTransaction) {
  const std::string journal = Export(ExportFormat::Journal);
  const ToolRun hl = RunCommand("hledger -f '" + journal + "' print -O csv code:1004");
  ASSERT_EQ(hl.status, 0) << hl.out;
  CsvRows rows;
  ASSERT_TRUE(ParseCsvRows(hl.out, rows)) << hl.out;
  ASSERT_EQ(rows.size(), 5u) << hl.out;
  const std::vector<std::string> head = {"txnidx", "date", "date2", "status", "code", "description", "comment",
                                         "account", "amount", "commodity", "credit", "debit", "posting-status",
                                         "posting-comment"};
  ASSERT_EQ(rows[0], head);
  const std::string checking = CheckingAccount(book.bankName);
  EXPECT_EQ(checking, "Assets:Checking:Riverside - Savings Bank");
  const std::vector<std::array<std::string, 3>> want = {
      {"Expenses:Groceries", "112.09", ""},
      {"Expenses:Donation", "25.01", "Troop prizes\nclass: scouts"},
      {"Expenses:Utilities:Water & Sewer", "9.90", "class: rental"},
      {checking, "-147.00", ""}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& r = rows[i + 1];
    SCOPED_TRACE(i);
    ASSERT_EQ(r.size(), head.size());
    EXPECT_EQ(r[0], rows[1][0]) << "one transaction";
    EXPECT_EQ(r[1], "2002-01-07");
    EXPECT_EQ(r[3], "*");
    EXPECT_EQ(r[4], "1004");
    EXPECT_EQ(r[5], "Fred Meyer");
    EXPECT_EQ(r[7], want[i][0]);
    EXPECT_EQ(ToolAmount(r[8]), AmountValue(want[i][1]));
    EXPECT_EQ(r[9], "$");
    EXPECT_EQ(r[13], want[i][2]);
  }
  // A payee that could read as a mark and a code is a description.
  const ToolRun refund = RunCommand("hledger -f '" + journal + "' print -O csv date:2002-03 desc:Refund");
  ASSERT_TRUE(ParseCsvRows(refund.out, rows)) << refund.out;
  ASSERT_EQ(rows.size(), 3u) << refund.out;
  EXPECT_EQ(rows[1][3], "");
  EXPECT_EQ(rows[1][4], "");
  EXPECT_EQ(rows[1][5], "Refund) !");
  const ToolRun lg = RunCommand("ledger -f '" + journal + "' reg --format '%(state)|%(code)|%(payee)\n' -p 2002/03 @Refund");
  EXPECT_EQ(lg.out, "0||Refund) !\n0||Refund) !\n") << "ledger: uncleared, no code";

  // November's cash check was outstanding at November's reconciliation;
  // December's checks are not reconciled yet.
  const ToolRun marks = RunCommand("hledger -f '" + journal + "' print -O csv date:2002-11-20-2002-12-31 Expenses");
  ASSERT_TRUE(ParseCsvRows(marks.out, rows)) << marks.out;
  std::map<std::string, std::string> statusByCode;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i].size() > 4 && !rows[i][4].empty()) statusByCode[rows[i][4]] = rows[i][3];
  EXPECT_EQ(statusByCode["1067"], "!");
  EXPECT_EQ(statusByCode["1068"], "");
  EXPECT_EQ(statusByCode.size(), 7u) << marks.out;
}

// The CSV reads back as the year's rows: a header line, then every row of
// every month in table order with its running balance, Latin-1 texts as
// UTF-8 and texts with commas, quotes and semicolons whole.
TEST_F(ExportTools, TheCsvReadsBackAsTheYearsRows) {
  const std::string csv = Export(ExportFormat::Csv);
  CsvRows rows;
  ASSERT_TRUE(ParseCsvRows(test::ReadBytes(csv), rows));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Date", "Check Number", "Payee", "Category Code", "Category Name",
                                                "Class", "Payment", "Deposit", "Balance", "Memo"}));
  std::size_t i = 1;
  Currency balance = book.monthBegBal[1];
  for (int m = 1; m <= 12; ++m) {
    Book month;
    char mmyy[8];
    std::snprintf(mmyy, sizeof mmyy, "%02d02", m);
    ASSERT_TRUE(ReadMonthFile(month, files, mmyy, false).ok());
    for (int r = 1; r <= month.trCount; ++r, ++i) {
      const Transaction& t = month.tr[static_cast<std::size_t>(r)];
      ASSERT_LT(i, rows.size());
      const auto& f = rows[i];
      ASSERT_EQ(f.size(), 10u) << i;
      balance += t.trDeposit - t.trPayment;
      char date[16];
      std::snprintf(date, sizeof date, "2002-%02d-%02d", m, std::min<int>(t.trDay, m == 2 ? 28 : 31));
      EXPECT_EQ(f[0], date);
      EXPECT_EQ(f[1], t.trCheckNo);
      EXPECT_EQ(f[2], Latin1ToUtf8(t.trPayto));
      EXPECT_EQ(f[3], book.codeTab.code[static_cast<std::size_t>(t.trCat)]);
      EXPECT_EQ(f[4], book.codeTab.name[static_cast<std::size_t>(t.trCat)]);
      EXPECT_EQ(f[5], t.trClass ? book.codeTab.code[static_cast<std::size_t>(t.trClass)] : "");
      EXPECT_EQ(AmountValue(f[6]), t.trPayment);
      EXPECT_EQ(AmountValue(f[7]), t.trDeposit);
      EXPECT_EQ(f[IsDepositSlot(t.trCat) ? 6 : 7], "");
      EXPECT_EQ(AmountValue(f[8]), balance);
      EXPECT_EQ(f[9], Latin1ToUtf8(t.trMemo));
    }
  }
  EXPECT_EQ(i, rows.size());
  EXPECT_EQ(balance, book.checkbookBal);
  // One row with every kind of text the CSV must quote.
  EXPECT_EQ(rows[5], (std::vector<std::string>{"2002-01-04", "1003", "Caf\xC3\xA9  Gaz; (Co)", "ngas", "Natural Gas", "",
                                                "74.35", "", "2395.2865", "d\xC3\xA9j\xC3\xA0 vu, twice"}));
}

}  // namespace
}  // namespace pw
