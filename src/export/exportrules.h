// The export of the open year's months for other tools: a journal in the
// plain-text accounting format that ledger and hledger both read, and a CSV
// file (RFC 4180, UTF-8, a header line) for spreadsheets.
//
// The journal declares its commodity, accounts and the class tag, then holds
// an opening balance entry at the first month's beginning balance and one
// transaction per row of the months read, in the order of the days (a split
// check, a run of payment rows with the same day, check number (not empty)
// and payee, is one transaction with a posting per part), each balanced
// against Assets:Checking:<bank name> with exact amounts in the book's
// currency sign. So the balance of every category account is the year's total of its
// code over the months read, and the checking account's balance is the
// checkbook balance at the end of the last month.
//
// Texts of the data files are Latin-1; both files are written in UTF-8.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/book.h"
#include "core/datafiles.h"
#include "core/filestore.h"
#include "reconcile/reconcile.h"

namespace pw {

enum class ExportFormat { Journal, Csv };

// One month read for the export: its rows 1..trCount as the month holds
// them, in table order.
struct ExportMonth {
  int month = 0;  // 1..12
  std::vector<Transaction> rows;
};

// The latest reconciliation of the year on disk: its month and its
// outstanding checks file. Month 0: none was found.
struct ExportRecon {
  int month = 0;
  OutFile file;
};

struct ExportData {
  std::vector<ExportMonth> months;  // in month order
  Currency openingBalance;          // the checkbook balance at the first month's beginning
  ExportRecon recon;
};

// The four-digit year of a two-digit one: 80..99 are 1980..1999, 00..79
// are 2000..2079 (as the statement import reads two-digit years).
int FullYear(const std::string& yy);

// Latin-1 text as UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// An amount with two decimals, or four when its last two are not zero, so
// that it is exact: "1185.40", "-0.05", "0.1234".
std::string ExportAmount(Currency value);

// One part of an account name from a Latin-1 name: UTF-8, a colon (which
// separates account parts) becomes " - " ("Food: Out" is "Food - Out"), tabs and other control characters
// become blanks, runs of blanks one blank (two blanks end an account name),
// no blank at either end. "" when nothing is left.
std::string AccountPart(std::string_view latin1);

// "Assets:Checking:<bank name>", or "Assets:Checking" without a bank name.
std::string CheckingAccount(const std::string& bankName);
inline constexpr const char* kOpeningAccount = "Equity:Opening Balances";
inline constexpr const char* kUncodedAccount = "Expenses:Uncoded";

// The account of every category slot 1..49 (element 0 and the slots that
// are not codes stay ""): "Expenses:<name>" for a payment code,
// "Income:<name>" for a deposit code, a subsidiary code under its control
// code's name ("Expenses:Utilities:Electricity"). A code without a usable
// name is named by its code text. Where two codes would get the same
// account, each of them has its code added in parentheses
// ("Expenses:Other (oth1)").
std::array<std::string, kClassBaseSlot> CategoryAccounts(const CodeTable& codes);

// The months of the open year that can be exported: those with a month
// file in the data folder, and the open month (which may not be saved
// yet), in order.
std::vector<int> MonthsOnDisk(const Book& book, FileStore& store);

// The checkbook balance at the beginning of `month`, with the changes of
// the open month not yet carried forward by a save.
Currency OpeningBalance(const Book& book, int month);

// Called after each month read with the count read and the count to read;
// false stops the reading.
using ExportProgress = std::function<bool(int done, int total)>;

// Reads the months from..to of the open year that MonthsOnDisk offers (the
// open month from the Book, every other month from its file) and the latest
// outstanding checks file of the year. A damaged or unreadable file ends
// the reading with its result; `stopped` tells that the progress callback
// stopped it.
ReadResult ReadExportData(const Book& book, FileStore& store, int from, int to, const ExportProgress& progress,
                          ExportData& data, bool& stopped);

// The lines of each file, without line ends.
std::vector<std::string> JournalLines(const Book& book, const ExportData& data);
std::vector<std::string> CsvLines(const Book& book, const ExportData& data);
// The file's bytes: the journal's lines end with LF, the CSV's with CR LF.
std::string ExportBytes(ExportFormat format, const std::vector<std::string>& lines);

// One CSV field as RFC 4180 writes it: quoted when it holds a comma, a
// double quote (doubled), a line break or a blank at either end.
std::string CsvField(std::string_view text);

// The name the export proposes: "pursewell-2002.journal" or
// "pursewell-2002.csv" for the open year.
std::string DefaultExportName(const Book& book, ExportFormat format);

// Why a typed file name cannot be an export's name ("" when it can): an
// export is a plain file of the data folder, never one of the book's own
// files (.dat, .opt) nor the save journal (.jnl), and never hidden.
std::string ExportNameProblem(const std::string& name);

// Writes the export whole through the store (a temporary, flushed, renamed
// over the target). A file of that name is replaced only after "<name>
// already exists.  Replace it?" answered Yes. A full or write-protected
// disk asks "Disk is full or write protected", a drive that is not ready
// "Disk is not ready" (OK tries again, Cancel gives up). True when written.
// Messages name the file as `shown` (by default dataPath + name).
bool WriteExport(FileStore& store, Prompter& prompter, const std::string& dataPath, const std::string& name,
                 const std::string& bytes, const std::string& shown = {});

}  // namespace pw
