// A bank's statement file read into memory: its account, its rows and its
// closing balance. The readers (OFX/QFX, QIF, CSV) are plain functions over
// the file's bytes; they know nothing of the Book except the limits of an
// amount. Texts come out in Latin-1, the character set of the data files,
// without double quotes (which the data files cannot hold).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"

namespace pw {

struct StatementRow {
  int number = 0;  // the row's place among the file's transactions (1-based)
  int line = 0;    // the file's line where the row starts (1-based)
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  std::string payee;
  std::string checkNo;  // "" when the bank gives none
  Currency amount;      // deposits positive, payments negative
  std::string memo;
  // What had to change in the row's texts to fit the book's Latin-1 files
  // ("\xE2\x82\xAC as EUR"), in UTF-8 for the review to show; "" when nothing.
  std::string note;

  bool operator==(const StatementRow&) const = default;
};

// One account's statement: a file may hold several (an OFX with a
// statement per account, a QIF with an !Account section per account).
struct Statement {
  std::string acctId;    // "" when the file names no account
  std::string acctName;  // the account's type or name as the file gives it ("CHECKING", "Savings")
  std::vector<StatementRow> rows;
  bool hasClosingBalance = false;
  Currency closingBalance;
  // The day of the closing balance (OFX DTASOF); 0 when the file gives none.
  int balanceYear = 0;
  int balanceMonth = 0;
  int balanceDay = 0;
};

struct StatementResult {
  bool ok = false;
  std::string error;  // names the file and, where there is one, the row
  // Every account of the file, in the file's order, never merged; each is
  // held here only.
  std::vector<Statement> accounts;

  // The file's one account; an empty statement (no rows) when it holds
  // several, of which the caller picks one, or none.
  const Statement& OneAccount() const;
  // The same, moved out of the result.
  Statement TakeOneAccount();
};

// The account as the user is shown it: its number and its name.
std::string AccountLabel(const Statement& account);

// The order of day, month and year in a date of a QIF or CSV file.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// Reads a bank's amount: optional sign or parentheses for a negative amount,
// an optional currency sign, thousands separators (",", or "." with
// decimalComma, and blanks or "'"), a trailing minus. A thousands separator
// stands only between groups of exactly three digits, so "-12,50" is no
// amount under a decimal point (rather than -1250). False when the text is
// not an amount; over is set (and false returned) when its magnitude passes
// the program's limit of a typed amount.
bool ParseStatementAmount(std::string_view text, bool decimalComma, Currency& value, bool& over);

// Reads a date of the given order with any of the separators / - . ' or
// blanks; a two-digit year is 19yy from 80 on, 20yy below.
bool ParseStatementDate(std::string_view text, DateOrder order, int& year, int& month, int& day);

// The text with its ASCII letters in upper case (tags and keywords of the
// statement formats).
std::string UpperAscii(std::string_view text);

// UTF-8 text to Latin-1; characters beyond Latin-1 become "?". Text that is
// not valid UTF-8 is taken as Latin-1 already.
std::string Utf8ToLatin1(std::string_view text);

// Whether the bytes are valid UTF-8 holding at least one character beyond
// ASCII: a file that declares Latin-1 or Windows-1252 over such bytes is
// UTF-8 all the same.
bool LooksUtf8(std::string_view bytes);

// The character set a statement's texts are written in. Latin-1 files are
// read as Windows-1252: the bytes 0x80-0x9F are never control characters in
// a bank's text but the euro sign, curly quotes and dashes of Windows.
enum class TextCharset { Utf8, Cp1252 };

// A text field of a statement as the Book keeps it, from the file's bytes:
// decoded (UTF-8 that does not decode is read as 1252), characters beyond
// Latin-1 written as their nearest Latin-1 text ("EUR", "-", "'") or "?",
// double quotes turned into single ones, control characters into blanks,
// blanks trimmed. Each change is added once to `changes` (UTF-8, "€ as EUR"),
// when given.
std::string BookText(std::string_view raw, TextCharset charset, std::string* changes = nullptr);
// The same text without a copy where none is needed: a plain ASCII field
// (most are) is viewed in place, trimmed; any other is made in `scratch`.
std::string_view BookTextIn(std::string_view raw, TextCharset charset, std::string& scratch,
                            std::string* changes = nullptr);

// A text field already in Latin-1: blanks trimmed, double quotes turned
// into single ones, control characters into blanks.
std::string StatementText(std::string_view text);

// The note of a row whose texts had to change: "" when nothing did.
std::string ChangedTextNote(const std::string& changes);

// Whether a check number field names a check: digits, not all of them 0.
bool IsCheckNumber(std::string_view text);

// The message of a row that breaks a reader's rules: "<file>, row N (line
// L): what", N the row's place among the file's transactions.
std::string StatementRowError(const std::string& fileName, const StatementRow& row, const std::string& what);
// The message of a line that is no row (a balance, a broken quote).
std::string StatementLineError(const std::string& fileName, int line, const std::string& what);
// What is wrong with an amount text that ParseStatementAmount refused,
// `over` as it said: too large, or no amount at all.
std::string AmountTextError(const std::string& text, bool over);
// The same for an amount read under a layout's decimal mark: an amount that
// reads under the other mark says that the layout does not fit it.
std::string LayoutAmountError(const std::string& text, bool decimalComma, bool over);
// The message of a file that is not a statement at all.
std::string NotAStatementError(const std::string& fileName, const std::string& kind);
// The message of a statement file cut off before its end: "<file> is not a
// complete statement (what)."
std::string IncompleteStatementError(const std::string& fileName, const std::string& what);

// OFX 1.x (SGML, leaf elements without closing tags) and 2.x (XML); QFX is OFX.
StatementResult ReadOfx(const std::string& fileName, std::string_view bytes);

// QIF of a bank account (!Type:Bank).
StatementResult ReadQif(const std::string& fileName, std::string_view bytes, DateOrder order);

// Which column (1-based; 0: none) holds what, and how the bank writes it.
struct CsvMapping {
  int dateColumn = 1;
  int payeeColumn = 2;
  int amountColumn = 3;  // one signed amount; 0 when payment and deposit have columns of their own
  int paymentColumn = 0;
  int depositColumn = 0;
  int checkColumn = 0;
  int memoColumn = 0;
  DateOrder dateOrder = DateOrder::MonthDayYear;
  bool decimalComma = false;
  char delimiter = ',';
  int headerLines = 1;
  bool latin1 = false;  // else UTF-8 (a byte order mark is dropped either way)

  bool operator==(const CsvMapping&) const = default;
};

// The mapping as one line of text, and back (false for a damaged line).
std::string CsvMappingText(const CsvMapping& mapping);
bool ParseCsvMapping(std::string_view text, CsvMapping& mapping);

// A mapping guessed from the file: the delimiter that splits its first line
// most, the columns from a header line's names (English and German banks'),
// the decimal mark from the shapes of the first rows' amounts (a comma
// before the last one or two digits, a point so placed), else a comma with
// ";"; Latin-1 when the bytes are not UTF-8; the date order given unless
// the first date starts with a four-digit year.
CsvMapping GuessCsvMapping(std::string_view bytes, DateOrder order);

StatementResult ReadCsv(const std::string& fileName, std::string_view bytes, const CsvMapping& mapping);

// The first `count` records of a CSV file as the layout's delimiter splits
// them, each field as book text in the layout's encoding: the assistant's
// preview.
std::vector<std::vector<std::string>> CsvPreview(std::string_view bytes, const CsvMapping& mapping, std::size_t count);

// The file's first bytes up to the end of its line `lines` (or all of it):
// enough for the assistant to read the layout live.
std::string_view CsvHead(std::string_view bytes, int lines);

// The shape a CSV file's layout is remembered by: its header line when the
// guess found one, and its delimiter ("header Date,Payee,Amount delimiter
// 44"), else its count of columns and its delimiter ("columns 5 delimiter
// 59"). A bank's
// other export has another shape, so its layout is not offered for it.
std::string CsvShapeKey(std::string_view bytes, const CsvMapping& guess);

// The format by the file's contents: OFX when it has an <OFX> element or an
// OFXHEADER, QIF when it starts with "!Type:", "!Account" or "!Option", else CSV.
enum class StatementFormat { Ofx, Qif, Csv };
StatementFormat StatementKind(std::string_view bytes);

// Reads the file with the reader of its format.
StatementResult ReadStatementFile(const std::string& fileName, std::string_view bytes, DateOrder qifOrder,
                                  const CsvMapping& mapping);

}  // namespace pw
