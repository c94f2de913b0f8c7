// QIF of a bank account: a "!Type:Bank" line, then records of one field a
// line (D date, T amount, P payee, N check number, M memo, L category and
// the split lines, which the reader does not need), each ended by "^".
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

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

StatementResult ReadQif(const std::string& fileName, std::string_view bytes, DateOrder order) {
  StatementResult result;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string text = Utf8ToLatin1(bytes);
  std::string_view rest = text;

  enum class Section { None, Account, Bank, Other } section = Section::None;
  bool bankSeen = false;
  StatementRow row;
  bool open = false, hasDate = false, hasAmount = false;
  std::string amountText, dateText;
  int lineNo = 0;

  auto finish = [&]() -> bool {
    open = false;
    if (!hasDate) {
      result.error = StatementRowError(fileName, row.line, "the transaction has no date (D line).");
      return false;
    }
    if (!ParseStatementDate(dateText, order, row.year, row.month, row.day)) {
      result.error = StatementRowError(fileName, row.line, "the date " + dateText + " is not a date.");
      return false;
    }
    if (!hasAmount) {
      result.error = StatementRowError(fileName, row.line, "the transaction has no amount (T line).");
      return false;
    }
    bool over = false;
    if (!ParseStatementAmount(amountText, false, row.amount, over)) {
      result.error = StatementRowError(fileName, row.line, AmountTextError(amountText, over));
      return false;
    }
    result.statement.rows.push_back(row);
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
        if (section == Section::Bank) bankSeen = true;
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
      if (line[0] == '^') section = Section::None;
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
      case 'P': row.payee = StatementText(value); break;
      case 'N':
        // "DEP", "ATM", "Transfer": words in the number field are no check number.
        if (AllDigits(value)) row.checkNo = std::string(value);
        break;
      case 'M': row.memo = StatementText(value); break;
      default: break;  // L, C, A, S, E, $ and the rest
    }
  }
  if (open && section == Section::Bank && !finish()) return result;
  if (!bankSeen) {
    result.error = NotAStatementError(fileName, "not the QIF of a bank account");
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace pw
