// CSV statements, split by CsvSplitter in one pass over the bytes: each
// record becomes a row as soon as it is split, so the file's fields are
// never held all at once, and every record knows the line it ends on for
// the messages.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/textfold.h"
#include "import/csvsplit.h"
#include "import/statement.h"

namespace pw {

namespace {

const char* OrderName(DateOrder o) {
  switch (o) {
    case DateOrder::MonthDayYear: return "MDY";
    case DateOrder::DayMonthYear: return "DMY";
    case DateOrder::YearMonthDay: return "YMD";
  }
  return "MDY";
}

std::string Field(std::span<const std::string> record, int column, bool latin1, std::string* changes = nullptr) {
  if (column < 1 || static_cast<std::size_t>(column) > record.size()) return {};
  const std::string& f = record[static_cast<std::size_t>(column) - 1];
  return BookText(f, latin1 ? TextCharset::Cp1252 : TextCharset::Utf8, changes);
}

const char* OrderWords(DateOrder o) {
  switch (o) {
    case DateOrder::MonthDayYear: return "month/day/year";
    case DateOrder::DayMonthYear: return "day/month/year";
    case DateOrder::YearMonthDay: return "year/month/day";
  }
  return "month/day/year";
}

// Which decimal mark an amount's shape shows: 1 a comma before its last one
// or two digits, 2 a point so placed, 0 neither.
int DecimalShape(std::string_view t) {
  while (!t.empty() && !std::isdigit(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  std::size_t digits = 0;
  while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[t.size() - 1 - digits]))) ++digits;
  if (digits == 0 || digits > 2 || digits == t.size()) return 0;
  const char mark = t[t.size() - 1 - digits];
  return mark == ',' ? 1 : mark == '.' ? 2 : 0;
}

}  // namespace

std::string CsvMappingText(const CsvMapping& m) {
  std::ostringstream out;
  out << "date=" << m.dateColumn << " payee=" << m.payeeColumn << " amount=" << m.amountColumn
      << " payment=" << m.paymentColumn << " deposit=" << m.depositColumn << " check=" << m.checkColumn
      << " memo=" << m.memoColumn << " order=" << OrderName(m.dateOrder) << " decimal=" << (m.decimalComma ? "comma" : "point")
      << " delimiter=" << static_cast<int>(static_cast<unsigned char>(m.delimiter)) << " header=" << m.headerLines
      << " encoding=" << (m.latin1 ? "latin1" : "utf8");
  return out.str();
}

bool ParseCsvMapping(std::string_view text, CsvMapping& mapping) {
  CsvMapping m;
  std::istringstream in{std::string(text)};
  std::string item;
  int seen = 0;
  while (in >> item) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq);
    const std::string value = item.substr(eq + 1);
    int n = 0;
    const bool number = !value.empty() &&
                        std::from_chars(value.data(), value.data() + value.size(), n).ptr == value.data() + value.size() &&
                        n >= 0 && n <= 255;
    if (key == "order") {
      if (value == "MDY") m.dateOrder = DateOrder::MonthDayYear;
      else if (value == "DMY") m.dateOrder = DateOrder::DayMonthYear;
      else if (value == "YMD") m.dateOrder = DateOrder::YearMonthDay;
      else return false;
    } else if (key == "decimal") {
      if (value != "comma" && value != "point") return false;
      m.decimalComma = value == "comma";
    } else if (key == "encoding") {
      if (value != "latin1" && value != "utf8") return false;
      m.latin1 = value == "latin1";
    } else if (!number) {
      return false;
    } else if (key == "date") m.dateColumn = n;
    else if (key == "payee") m.payeeColumn = n;
    else if (key == "amount") m.amountColumn = n;
    else if (key == "payment") m.paymentColumn = n;
    else if (key == "deposit") m.depositColumn = n;
    else if (key == "check") m.checkColumn = n;
    else if (key == "memo") m.memoColumn = n;
    else if (key == "delimiter" && n > 0 && n != '\n' && n != '\r' && n != '"') m.delimiter = static_cast<char>(n);
    else if (key == "header") m.headerLines = n;
    else return false;
    ++seen;
  }
  if (seen == 0 || m.dateColumn == 0 || (m.amountColumn == 0 && m.paymentColumn == 0 && m.depositColumn == 0))
    return false;
  mapping = m;
  return true;
}

namespace {

// The first records of a CSV text, through the same splitter.
std::vector<std::vector<std::string>> FirstRecords(std::string_view bytes, char delimiter, std::size_t count) {
  std::vector<std::vector<std::string>> records;
  CsvSplitter split(bytes, delimiter);
  std::vector<std::string_view> fields;
  int line = 0;
  while (records.size() < count && split.Next(fields, line)) records.emplace_back(fields.begin(), fields.end());
  return records;
}

std::string_view WithoutBom(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

bool HasAny(const std::string& name, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

namespace {

// The delimiter is the one of , ; tab | that the first five lines hold most
// often; a semicolon file writes its amounts with a decimal comma.
void GuessDelimiter(std::string_view bytes, CsvMapping& m) {
  std::string_view first = bytes;  // the first five lines
  std::size_t end = 0;
  for (int n = 0; n < 5 && end != std::string_view::npos; ++n) end = bytes.find('\n', end == 0 && n == 0 ? 0 : end + 1);
  if (end != std::string_view::npos) first = bytes.substr(0, end);
  std::size_t most = 0;
  for (const char d : {',', ';', '\t', '|'}) {
    const auto n = static_cast<std::size_t>(std::count(first.begin(), first.end(), d));
    if (n > most) most = n, m.delimiter = d;
  }
  m.decimalComma = m.delimiter == ';';
}

// The columns a header record names, by the words banks use for them; the
// first column to name a field takes it.
CsvMapping NamedColumns(const std::vector<std::string>& record, CsvMapping h) {
  h.dateColumn = h.payeeColumn = h.amountColumn = 0;
  for (std::size_t c = 0; c < record.size(); ++c) {
    const std::string name = FoldLatin1(Utf8ToLatin1(record[c]));
    const int col = static_cast<int>(c) + 1;
    if (!h.dateColumn && HasAny(name, {"date", "datum", "buchungstag", "posted"})) h.dateColumn = col;
    else if (!h.checkColumn && HasAny(name, {"check", "cheque", "chk", "scheck"})) h.checkColumn = col;
    else if (!h.amountColumn && HasAny(name, {"amount", "betrag"})) h.amountColumn = col;
    else if (!h.paymentColumn && HasAny(name, {"debit", "withdrawal", "payment", "paid out", "belastung", "soll"}))
      h.paymentColumn = col;
    else if (!h.depositColumn && HasAny(name, {"credit", "deposit", "paid in", "gutschrift", "haben"}))
      h.depositColumn = col;
    else if (!h.memoColumn && HasAny(name, {"memo", "reference", "verwendungszweck", "note"})) h.memoColumn = col;
    else if (!h.payeeColumn && HasAny(name, {"payee", "description", "name", "empf", "details", "narrative"}))
      h.payeeColumn = col;
  }
  return h;
}

// The header is the first record that names a date and an amount (or a
// payment or deposit) column; the lines up to it are skipped.
void FindHeader(const std::vector<std::vector<std::string>>& records, CsvMapping& m) {
  m.headerLines = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    CsvMapping h = NamedColumns(records[r], m);
    if (h.dateColumn && (h.amountColumn || h.paymentColumn || h.depositColumn)) {
      if (h.amountColumn) h.paymentColumn = h.depositColumn = 0;
      h.headerLines = static_cast<int>(r) + 1;
      m = h;
      return;
    }
  }
}

// The first data row's date tells a year-first order; with no header found,
// a first row that holds no date is a header of other names.
void ReadFirstDataRow(const std::vector<std::vector<std::string>>& records, CsvMapping& m) {
  const std::size_t dataRow = static_cast<std::size_t>(m.headerLines);
  if (dataRow >= records.size()) return;
  const std::string date = Field(records[dataRow], m.dateColumn, m.latin1);
  std::size_t digits = 0;
  while (digits < date.size() && std::isdigit(static_cast<unsigned char>(date[digits]))) ++digits;
  if (digits == 4) m.dateOrder = DateOrder::YearMonthDay;
  if (m.headerLines == 0) {
    int y, mo, d;
    if (!ParseStatementDate(date, m.dateOrder, y, mo, d)) m.headerLines = 1;
  }
}

// A date whose first part is above 12 starts with its day, one whose second
// part is, with its month; and the amounts' shapes tell the decimal mark.
void GuessOrderAndDecimalMark(const std::vector<std::vector<std::string>>& records, CsvMapping& m) {
  int commas = 0, points = 0;
  bool dayFirst = false, monthFirst = false;
  for (std::size_t r = static_cast<std::size_t>(m.headerLines); r < records.size(); ++r) {
    const std::string date = Field(records[r], m.dateColumn, m.latin1);
    if (m.dateOrder != DateOrder::YearMonthDay) {
      int parts[2] = {0, 0};
      std::size_t i = 0;
      for (int k = 0; k < 2; ++k) {
        while (i < date.size() && std::isdigit(static_cast<unsigned char>(date[i])))
          parts[k] = std::min(parts[k] * 10 + (date[i++] - '0'), 1000);
        if (i < date.size()) ++i;
      }
      if (parts[0] > 12 && parts[0] <= 31) dayFirst = true;
      if (parts[1] > 12 && parts[1] <= 31) monthFirst = true;
    }
    for (const int col : {m.amountColumn, m.paymentColumn, m.depositColumn}) {
      const int shape = DecimalShape(Field(records[r], col, m.latin1));
      commas += shape == 1;
      points += shape == 2;
    }
  }
  if (dayFirst != monthFirst) m.dateOrder = dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
  if (commas > 0 && points == 0) m.decimalComma = true;
  else if (points > 0 && commas == 0) m.decimalComma = false;
}

}  // namespace

CsvMapping GuessCsvMapping(std::string_view bytes, DateOrder order) {
  CsvMapping m;
  m.dateOrder = order;
  bytes = WithoutBom(bytes);
  bool high = false;
  for (const char c : bytes) high = high || static_cast<unsigned char>(c) >= 0x80;
  m.latin1 = high && !LooksUtf8(bytes);
  GuessDelimiter(bytes, m);
  const std::vector<std::vector<std::string>> records = FirstRecords(bytes, m.delimiter, 24);
  FindHeader(records, m);
  ReadFirstDataRow(records, m);
  GuessOrderAndDecimalMark(records, m);
  return m;
}

std::vector<std::vector<std::string>> CsvPreview(std::string_view bytes, const CsvMapping& mapping, std::size_t count) {
  std::vector<std::vector<std::string>> records = FirstRecords(WithoutBom(bytes), mapping.delimiter, count);
  for (std::vector<std::string>& record : records)
    for (std::string& field : record) field = BookText(field, mapping.latin1 ? TextCharset::Cp1252 : TextCharset::Utf8);
  return records;
}

std::string_view CsvHead(std::string_view bytes, int lines) {
  std::size_t end = 0;
  for (int n = 0; n < lines; ++n) {
    const std::size_t nl = bytes.find('\n', end);
    if (nl == std::string_view::npos) return bytes;
    end = nl + 1;
  }
  return bytes.substr(0, end);
}

std::string CsvShapeKey(std::string_view bytes, const CsvMapping& guess) {
  constexpr std::size_t kLongest = 240;  // of the header text kept
  bytes = WithoutBom(bytes);
  if (guess.headerLines > 0) {
    std::string_view line = bytes;
    for (int n = 1; n < guess.headerLines; ++n) {
      const std::size_t nl = line.find('\n');
      line = nl == std::string_view::npos ? std::string_view() : line.substr(nl + 1);
    }
    line = line.substr(0, line.find('\n'));
    // In Latin-1 like the file it is kept in; the delimiter tells a tab
    // from a blank.
    std::string text = BookText(line, guess.latin1 ? TextCharset::Cp1252 : TextCharset::Utf8);
    if (text.size() > kLongest) text.resize(kLongest);
    return "header " + text + " delimiter " + std::to_string(static_cast<unsigned char>(guess.delimiter));
  }
  const std::vector<std::vector<std::string>> first = FirstRecords(bytes, guess.delimiter, 1);
  return "columns " + std::to_string(first.empty() ? 0 : first[0].size()) + " delimiter " +
         std::to_string(static_cast<unsigned char>(guess.delimiter));
}

namespace {

// The count of LF in the bytes, found from one to the next.
std::size_t CountLf(std::string_view bytes) {
  std::size_t count = 0;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at != end) {
    const void* nl = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (!nl) break;
    ++count;
    at = static_cast<const char*>(nl) + 1;
  }
  return count;
}

// A record of blanks alone is no row.
bool IsBlankRecord(std::span<const std::string_view> record) {
  const auto blankChar = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; };
  return std::all_of(record.begin(), record.end(),
                     [&](std::string_view f) { return std::all_of(f.begin(), f.end(), blankChar); });
}

// The rows of a CSV file under a layout, taken a record at a time.
class CsvRowReader {
 public:
  CsvRowReader(const std::string& fileName, const CsvMapping& mapping, StatementResult& result)
      : m_fileName(fileName),
        m_mapping(mapping),
        m_charset(mapping.latin1 ? TextCharset::Cp1252 : TextCharset::Utf8),
        m_result(result) {}

  // Adds the record's row; false (the result's error set) when the record
  // breaks the layout's rules.
  bool Take(std::span<const std::string_view> record, int line);

 private:
  // The column's field as book text, "" for a column the record lacks;
  // valid until the next call.
  std::string_view Text(std::span<const std::string_view> record, int column, std::string* changes = nullptr);
  bool ReadDate(std::string_view date, StatementRow& row);
  bool ReadAmount(std::span<const std::string_view> record, StatementRow& row);
  bool AmountOf(std::span<const std::string_view> record, int column, const StatementRow& row, Currency& value,
                bool& present);
  bool Refuse(std::string error) {
    m_result.error = std::move(error);
    return false;
  }

  const std::string& m_fileName;
  const CsvMapping& m_mapping;
  TextCharset m_charset;
  StatementResult& m_result;
  int m_skipped = 0;      // header records passed over so far
  int m_rows = 0;         // data rows so far
  std::string m_scratch;  // a field's text where it had to change
};

std::string_view CsvRowReader::Text(std::span<const std::string_view> record, int column, std::string* changes) {
  if (column < 1 || static_cast<std::size_t>(column) > record.size()) return {};
  return BookTextIn(record[static_cast<std::size_t>(column) - 1], m_charset, m_scratch, changes);
}

bool CsvRowReader::Take(std::span<const std::string_view> record, int line) {
  if (m_skipped < m_mapping.headerLines) {
    ++m_skipped;
    return true;
  }
  if (IsBlankRecord(record)) return true;
  StatementRow row;
  row.line = line;
  row.number = ++m_rows;
  // A date is ASCII digits and marks: one read from the field's bytes as
  // they are is that of its book text, which is made only for a field that
  // is no such date.
  const std::size_t dateColumn = static_cast<std::size_t>(m_mapping.dateColumn);
  const bool plainDate = dateColumn <= record.size() &&
                         ParseStatementDate(record[dateColumn - 1], m_mapping.dateOrder, row.year, row.month, row.day);
  if ((!plainDate && !ReadDate(Text(record, m_mapping.dateColumn), row)) || !ReadAmount(record, row)) return false;
  row.payee = Text(record, m_mapping.payeeColumn, &row.note);
  row.memo = Text(record, m_mapping.memoColumn, &row.note);
  const std::string_view check = Text(record, m_mapping.checkColumn);
  if (IsCheckNumber(check)) row.checkNo = check;
  m_result.accounts.front().rows.push_back(std::move(row));
  return true;
}

bool CsvRowReader::ReadDate(std::string_view dateText, StatementRow& row) {
  if (ParseStatementDate(dateText, m_mapping.dateOrder, row.year, row.month, row.day)) return true;
  const std::string date(dateText);
  int y, mo, d;
  bool otherOrder = false;
  for (const DateOrder o : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay})
    otherOrder = otherOrder || (o != m_mapping.dateOrder && ParseStatementDate(date, o, y, mo, d));
  if (otherOrder)
    return Refuse(StatementRowError(m_fileName, row, "the date " + date + " does not match the date order " +
                                                         OrderWords(m_mapping.dateOrder) + " of the layout."));
  const std::string what = date.empty() ? "the row has no date" : "the date " + date + " is not a date";
  // A first row without a date: the file is no statement of this layout.
  return Refuse(m_result.accounts.front().rows.empty()
                    ? NotAStatementError(m_fileName, "row 1, line " + std::to_string(row.line) + ": " + what)
                    : StatementRowError(m_fileName, row, what + "."));
}

bool CsvRowReader::AmountOf(std::span<const std::string_view> record, int column, const StatementRow& row,
                            Currency& value, bool& present) {
  const std::string_view t = Text(record, column);
  present = !t.empty();
  if (!present) return true;
  bool over = false;
  if (ParseStatementAmount(t, m_mapping.decimalComma, value, over)) return true;
  return Refuse(StatementRowError(m_fileName, row, LayoutAmountError(std::string(t), m_mapping.decimalComma, over)));
}

bool CsvRowReader::ReadAmount(std::span<const std::string_view> record, StatementRow& row) {
  bool present = false;
  if (m_mapping.amountColumn > 0) {
    if (!AmountOf(record, m_mapping.amountColumn, row, row.amount, present)) return false;
  } else {
    Currency payment, deposit;
    bool hasPayment = false, hasDeposit = false;
    if (!AmountOf(record, m_mapping.paymentColumn, row, payment, hasPayment) ||
        !AmountOf(record, m_mapping.depositColumn, row, deposit, hasDeposit))
      return false;
    if (hasPayment && hasDeposit && !payment.IsZero() && !deposit.IsZero())
      return Refuse(StatementRowError(m_fileName, row, "the row has both a payment and a deposit."));
    // A payment column holds the amount paid, whatever its sign.
    const Currency paid = payment.IsNegative() ? -payment : payment;
    const Currency got = deposit.IsNegative() ? -deposit : deposit;
    row.amount = !paid.IsZero() ? -paid : got;
    present = hasPayment || hasDeposit;
  }
  if (!present) return Refuse(StatementRowError(m_fileName, row, "the row has no amount."));
  return true;
}

}  // namespace

StatementResult ReadCsv(const std::string& fileName, std::string_view bytes, const CsvMapping& mapping) {
  StatementResult result;
  bytes = WithoutBom(bytes);
  if (mapping.dateColumn < 1 ||
      (mapping.amountColumn < 1 && mapping.paymentColumn < 1 && mapping.depositColumn < 1)) {
    result.error = fileName + ": the column mapping names no date or no amount column.";
    return result;
  }
  // A row a line at most (a quoted line end joins lines): room for them all
  // at once, so the rows are never moved to a larger block.
  result.accounts.emplace_back().rows.reserve(CountLf(bytes) + 1);
  CsvRowReader rows(fileName, mapping, result);
  CsvSplitter split(bytes, mapping.delimiter);
  std::vector<std::string_view> record;
  int line = 0;
  while (split.Next(record, line)) {
    if (split.endedInQuotes()) {  // a file cut off
      result.error = IncompleteStatementError(fileName, "a quoted field is not closed");
      return result;
    }
    if (!rows.Take(record, line)) return result;
  }
  result.ok = true;
  return result;
}

}  // namespace pw
