// QIF of a bank account: a "!Type:Bank" line, then records of one field a
// line (D date, T amount, P payee, N check number, M memo, L category and
// the split lines, which the reader does not need), each ended by "^".
// An "!Account" section names the account the next "!Type:" section belongs
// to (its last record when it lists several): each account's rows are kept
// apart. The file is read line by line from its bytes; its texts are UTF-8
// when its bytes are, else Windows-1252. A record the file does not end with
// "^" is a file cut off, which is refused.
#include <cstring>
#include <string>
#include <vector>

#include "import/readerparts.h"
#include "import/statement.h"

namespace pw {

namespace {

std::string_view TrimFront(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return TrimFront(s);
}

struct QifAccount {
  std::string name;
  std::string type;
};

// The file's lines one after the other, each into the section it is in.
class QifReader {
 public:
  QifReader(const std::string& fileName, DateOrder order, TextCharset charset, StatementResult& result)
      : m_fileName(fileName), m_order(order), m_charset(charset), m_result(result) {}

  // False when the file breaks the format's rules (the result's error says how).
  bool Read(std::string_view bytes);

 private:
  enum class Section { None, Account, Bank, Other };
  bool OnLine(std::string_view line);
  void OnHeader(std::string_view line);
  void OnBankType();
  void OnAccountLine(std::string_view line);
  void OnBankLine(std::string_view line);
  bool Finish();
  bool Fail(std::string error) {
    m_result.error = std::move(error);
    return false;
  }

  const std::string& m_fileName;
  DateOrder m_order;
  TextCharset m_charset;
  StatementResult& m_result;
  Section m_section = Section::None;
  bool m_bankSeen = false;
  QifAccount m_named;       // the account the last !Account record named
  bool m_namedNew = false;  // an !Account record came since the last section
  int m_current = -1;       // the account of the bank rows, in result.accounts
  StatementRow m_row;
  bool m_open = false, m_hasDate = false, m_hasAmount = false;
  std::string_view m_amountText, m_dateText;  // in the file's bytes
  std::string m_changes;
  std::size_t m_rowsHint = 0;  // the records the file may hold: its ^ at most
  int m_lineNo = 0;
  int m_records = 0;  // begun so far in the file
};

bool QifReader::Read(std::string_view bytes) {
  m_rowsHint = CountByte(bytes, '^');
  const char* const end = bytes.data() + bytes.size();
  for (const char* p = bytes.data(); p != end;) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* const lineEnd = nl ? nl : end;
    const std::string_view line = Trim(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
    p = nl ? nl + 1 : end;
    ++m_lineNo;
    if (!line.empty() && !OnLine(line)) return false;
  }
  if (m_open && m_section == Section::Bank)
    return Fail(IncompleteStatementError(m_fileName, "the last record is not ended by ^"));
  if (!m_bankSeen) return Fail(NotAStatementError(m_fileName, "not the QIF of a bank account"));
  return true;
}

bool QifReader::OnLine(std::string_view line) {
  if (line[0] == '!') {
    if (m_open && m_section == Section::Bank && !Finish()) return false;
    m_open = false;
    OnHeader(line);
    return true;
  }
  switch (m_section) {
    case Section::Account: OnAccountLine(line); return true;
    case Section::None: return Fail(NotAStatementError(m_fileName, "no !Type:Bank line"));
    case Section::Other: return true;
    case Section::Bank: break;
  }
  if (line[0] == '^') return !m_open || Finish();
  OnBankLine(line);
  return true;
}

void QifReader::OnHeader(std::string_view line) {
  const std::string head = UpperAscii(line);
  if (head.starts_with("!TYPE:")) {
    const std::string_view type = Trim(std::string_view(head).substr(6));
    m_section = type == "BANK" ? Section::Bank : Section::Other;
    if (m_section == Section::Bank) {
      OnBankType();
    } else if (m_namedNew) {
      m_named = QifAccount{};  // the account named was of this other type
      m_current = -1;
    }
    m_namedNew = false;
  } else if (head == "!ACCOUNT") {
    m_section = Section::Account;
  } else if (head.starts_with("!OPTION") || head.starts_with("!CLEAR")) {
    // switches of the program that wrote the file
  } else {
    m_section = Section::Other;
  }
}

// The rows that follow are of the account named last, or of the one the
// rows were of before.
void QifReader::OnBankType() {
  m_bankSeen = true;
  if (!m_namedNew && m_current >= 0) return;
  std::vector<Statement>& accounts = m_result.accounts;
  int found = -1;
  for (std::size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i].acctName == m_named.name) found = static_cast<int>(i);
  if (found < 0) {
    // Most files hold one account: room for all their records at once, so
    // that its rows are never moved to a larger block.
    if (accounts.empty()) accounts.emplace_back().rows.reserve(m_rowsHint);
    else accounts.emplace_back();
    accounts.back().acctName = m_named.name;
    found = static_cast<int>(accounts.size()) - 1;
  }
  m_current = found;
}

void QifReader::OnAccountLine(std::string_view line) {
  if (line[0] == '^') m_namedNew = true;
  else if (line[0] == 'N') m_named.name = BookText(line.substr(1), m_charset);
  else if (line[0] == 'T') m_named.type = BookText(line.substr(1), m_charset);
}

void QifReader::OnBankLine(std::string_view line) {
  if (!m_open) {
    m_open = true;
    m_hasDate = m_hasAmount = false;
    m_row = StatementRow{};
    m_row.line = m_lineNo;
    m_row.number = ++m_records;
    m_changes.clear();
  }
  const std::string_view value = TrimFront(line.substr(1));  // the line's end is trimmed already
  std::string scratch;
  switch (line[0]) {
    case 'D': m_hasDate = true, m_dateText = value; break;
    case 'T': m_hasAmount = true, m_amountText = value; break;
    case 'U':
      if (!m_hasAmount) m_hasAmount = true, m_amountText = value;
      break;
    case 'P': m_row.payee = BookTextIn(value, m_charset, scratch, &m_changes); break;
    case 'N':
      // "DEP", "ATM", "Transfer" or 0 in the number field are no check number.
      if (IsCheckNumber(value)) m_row.checkNo = value;
      break;
    case 'M': m_row.memo = BookTextIn(value, m_charset, scratch, &m_changes); break;
    default: break;  // L, C, A, S, E, $ and the rest
  }
}

bool QifReader::Finish() {
  m_open = false;
  if (!m_hasDate) return Fail(StatementRowError(m_fileName, m_row, "the transaction has no date (D line)."));
  if (!ParseStatementDate(m_dateText, m_order, m_row.year, m_row.month, m_row.day))
    return Fail(StatementRowError(m_fileName, m_row, "the date " + std::string(m_dateText) + " is not a date."));
  if (!m_hasAmount) return Fail(StatementRowError(m_fileName, m_row, "the transaction has no amount (T line)."));
  bool over = false;
  if (!ParseStatementAmount(m_amountText, false, m_row.amount, over))
    return Fail(StatementRowError(m_fileName, m_row, AmountTextError(std::string(m_amountText), over)));
  m_row.note = m_changes;
  m_result.accounts[static_cast<std::size_t>(m_current)].rows.push_back(std::move(m_row));
  return true;
}

}  // namespace

StatementResult ReadQif(const std::string& fileName, std::string_view bytes, DateOrder order) {
  StatementResult result;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const TextCharset charset = LooksUtf8(bytes) ? TextCharset::Utf8 : TextCharset::Cp1252;
  QifReader reader(fileName, order, charset, result);
  if (!reader.Read(bytes)) return result;
  result.ok = true;
  return result;
}

}  // namespace pw
