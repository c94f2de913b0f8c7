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
  int line = 0;  // the file's line where the row starts (1-based)
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  std::string payee;
  std::string checkNo;  // "" when the bank gives none
  Currency amount;      // deposits positive, payments negative
  std::string memo;
  std::string bankId;  // the bank's own id of the row (OFX FITID), "" if none

  bool operator==(const StatementRow&) const = default;
};

struct Statement {
  std::string acctId;  // "" when the file names no account
  std::vector<StatementRow> rows;
  bool hasClosingBalance = false;
  Currency closingBalance;
};

struct StatementResult {
  bool ok = false;
  std::string error;  // names the file and, where there is one, the row
  Statement statement;
};

// The order of day, month and year in a date of a QIF or CSV file.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// Reads a bank's amount: optional sign or parentheses for a negative amount,
// an optional currency sign, thousands separators (",", or "." with
// decimalComma, and blanks), a trailing minus. False when the text is not
// an amount; over is set (and false returned) when its magnitude passes the
// program's limit of a typed amount.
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

// A text field of a statement as the Book keeps it: blanks trimmed, double
// quotes turned into single ones, control characters into blanks.
std::string StatementText(std::string_view text);

// The message of a row that breaks a reader's rules.
std::string StatementRowError(const std::string& fileName, int line, const std::string& what);
// What is wrong with an amount text that ParseStatementAmount refused,
// `over` as it said: too large, or no amount at all.
std::string AmountTextError(const std::string& text, bool over);
// The message of a file that is not a statement at all.
std::string NotAStatementError(const std::string& fileName, const std::string& kind);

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
// decimal comma with ";", Latin-1 when the bytes are not UTF-8; the date
// order given unless the first date starts with a four-digit year.
CsvMapping GuessCsvMapping(std::string_view bytes, DateOrder order);

StatementResult ReadCsv(const std::string& fileName, std::string_view bytes, const CsvMapping& mapping);

// The format by the file's contents: OFX when it has an <OFX> element or an
// OFXHEADER, QIF when it starts with "!Type:", "!Account" or "!Option", else CSV.
enum class StatementFormat { Ofx, Qif, Csv };
StatementFormat StatementKind(std::string_view bytes);

// Reads the file with the reader of its format.
StatementResult ReadStatementFile(const std::string& fileName, std::string_view bytes, DateOrder qifOrder,
                                  const CsvMapping& mapping);

}  // namespace pw
