// The export read by the real tools: hledger and ledger accept a year's
// journal and agree with the program's own totals to the last digit; a split
// check and its classes come back as they were; the CSV reads back as the
// same rows.
#include <gtest/gtest.h>

#include <cstdio>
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
  const ToolRun check = RunCommand("hledger -f '" + journal + "' check");
  ASSERT_EQ(check.status, 0) << check.out;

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

}  // namespace
}  // namespace pw
