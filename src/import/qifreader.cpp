// QIF of a bank account: a "!Type:Bank" line, then records of one field a
// line (D date, T amount, P payee, N check number, M memo, L category and
// the split lines, which the reader does not need), each ended by "^".
// An "!Account" section names the account the next "!Type:" section belongs
// to (its last record when it lists several): each account's rows are kept
// apart. The file is read line by line from its bytes; its texts are UTF-8
// when its bytes are, else Windows-1252. A record the file does not end with
// "^" is a file cut off, which is refused.
#include <cctype>
#include <string>

#include "import/statement.h"

namespace pw {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct QifAccount {
  std::string name;
  std::string type;
};

}  // namespace

StatementResult ReadQif(const std::string& fileName, std::string_view bytes, DateOrder order) {
  StatementResult result;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const TextCharset charset = LooksUtf8(bytes) ? TextCharset::Utf8 : TextCharset::Cp1252;
  std::string_view rest = bytes;

  enum class Section { None, Account, Bank, Other } section = Section::None;
  bool bankSeen = false;
  QifAccount named;      // the account the last !Account record named
  bool namedNew = false;  // an !Account record came since the last section
  int current = -1;      // the account of the bank rows, in result.accounts
  StatementRow row;
  bool open = false, hasDate = false, hasAmount = false;
  std::string amountText, dateText, changes;
  int lineNo = 0;
  int records = 0;  // begun so far in the file

  auto finish = [&]() -> bool {
    open = false;
    if (!hasDate) {
      result.error = StatementRowError(fileName, row, "the transaction has no date (D line).");
      return false;
    }
    if (!ParseStatementDate(dateText, order, row.year, row.month, row.day)) {
      result.error = StatementRowError(fileName, row, "the date " + dateText + " is not a date.");
      return false;
    }
    if (!hasAmount) {
      result.error = StatementRowError(fileName, row, "the transaction has no amount (T line).");
      return false;
    }
    bool over = false;
    if (!ParseStatementAmount(amountText, false, row.amount, over)) {
      result.error = StatementRowError(fileName, row, AmountTextError(amountText, over));
      return false;
    }
    row.note = changes;
    result.accounts[static_cast<std::size_t>(current)].rows.push_back(std::move(row));
    return true;
  };

  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, nl));
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    ++lineNo;
    if (line.empty()) continue;
    if (line[0] == '!') {
      if (open && section == Section::Bank && !finish()) return result;
      open = false;
      const std::string head = UpperAscii(line);
      if (head.starts_with("!TYPE:")) {
        const std::string_view type = Trim(std::string_view(head).substr(6));
        section = type == "BANK" ? Section::Bank : Section::Other;
        if (section == Section::Bank) {
          bankSeen = true;
          // The account named last, or the one the rows were of before.
          if (namedNew || current < 0) {
            int found = -1;
            for (std::size_t i = 0; i < result.accounts.size(); ++i)
              if (result.accounts[i].acctName == named.name) found = static_cast<int>(i);
            if (found < 0) {
              result.accounts.emplace_back();
              result.accounts.back().acctName = named.name;
              found = static_cast<int>(result.accounts.size()) - 1;
            }
            current = found;
          }
        } else if (namedNew) {
          named = QifAccount{};  // the account named was of this other type
          current = -1;
        }
        namedNew = false;
      } else if (head == "!ACCOUNT") {
        section = Section::Account;
      } else if (head.starts_with("!OPTION") || head.starts_with("!CLEAR")) {
        // switches of the program that wrote the file
      } else {
        section = Section::Other;
      }
      continue;
    }
    if (section == Section::Account) {
      if (line[0] == '^') {
        namedNew = true;
      } else if (line[0] == 'N') {
        named.name = BookText(line.substr(1), charset);
      } else if (line[0] == 'T') {
        named.type = BookText(line.substr(1), charset);
      }
      continue;
    }
    if (section != Section::Bank) {
      if (section == Section::None) {
        result.error = NotAStatementError(fileName, "no !Type:Bank line");
        return result;
      }
      continue;
    }
    if (line[0] == '^') {
      if (open && !finish()) return result;
      continue;
    }
    if (!open) {
      open = true;
      hasDate = hasAmount = false;
      row = StatementRow{};
      row.line = lineNo;
      row.number = ++records;
      changes.clear();
    }
    const std::string_view value = Trim(line.substr(1));
    switch (line[0]) {
      case 'D': hasDate = true, dateText = std::string(value); break;
      case 'T':
        hasAmount = true, amountText = std::string(value);
        break;
      case 'U':
        if (!hasAmount) hasAmount = true, amountText = std::string(value);
        break;
      case 'P': row.payee = BookText(value, charset, &changes); break;
      case 'N':
        // "DEP", "ATM", "Transfer" or 0 in the number field are no check number.
        if (IsCheckNumber(value)) row.checkNo = std::string(value);
        break;
      case 'M': row.memo = BookText(value, charset, &changes); break;
      default: break;  // L, C, A, S, E, $ and the rest
    }
  }
  if (open && section == Section::Bank) {
    result.error = IncompleteStatementError(fileName, "the last record is not ended by ^");
    return result;
  }
  if (!bankSeen) {
    result.error = NotAStatementError(fileName, "not the QIF of a bank account");
    return result;
  }
  if (result.accounts.size() == 1) result.statement = result.accounts.front();
  result.ok = true;
  return result;
}

}  // namespace pw
