// OFX and QFX statements. Version 1 files are SGML, whose leaf elements have
// no closing tags (<TRNAMT>-12.50 and the next tag follows); version 2 files
// are XML with every tag closed. Both are read by the same walk over the
// tags: an aggregate (<STMTTRN> ... </STMTTRN>) sets the context, a tag
// followed by text is a leaf whose value is that text. A missing closing tag
// of a transaction is forgiven: the next <STMTTRN> or the end of the list
// ends it.
#include <cctype>
#include <string>

#include "import/statement.h"

namespace pw {

namespace {

std::string DecodeEntities(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const std::size_t end = s.find(';', i);
    if (end == std::string_view::npos || end - i > 10) {
      out += s[i];
      continue;
    }
    const std::string name = UpperAscii(s.substr(i + 1, end - i - 1));
    if (name == "AMP") out += '&';
    else if (name == "LT") out += '<';
    else if (name == "GT") out += '>';
    else if (name == "QUOT") out += '"';
    else if (name == "APOS") out += '\'';
    else if (name == "NBSP") out += ' ';
    else if (name.size() >= 2 && name[0] == '#') {
      unsigned v = 0;
      bool good = true;
      for (std::size_t k = 1; k < name.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(name[k]))) good = false;
        else if (v < 100000) v = v * 10 + static_cast<unsigned>(name[k] - '0');
      }
      if (!good) {
        out += s[i];
        continue;
      }
      out += v < 0x100 ? static_cast<char>(v) : '?';
    } else {
      out += s[i];
      continue;
    }
    i = end;
  }
  return out;
}

struct OfxRow {
  StatementRow row;
  bool hasDate = false;
  bool hasAmount = false;
  std::string amountText;
  std::string dateText;
  std::string name;
  std::string payeeName;
};

}  // namespace

StatementResult ReadOfx(const std::string& fileName, std::string_view bytes) {
  StatementResult result;
  const std::string upper = UpperAscii(bytes);
  const std::size_t start = upper.find("<OFX>");
  if (start == std::string::npos) {
    result.error = NotAStatementError(fileName, "no <OFX> element");
    return result;
  }
  // SGML headers name the character set; a 1252 or ASCII file is taken as
  // Latin-1, every other file as UTF-8.
  const std::string_view header = std::string_view(upper).substr(0, start);
  const bool utf8 = header.find("CHARSET:1252") == std::string_view::npos &&
                    header.find("CHARSET:ISO-8859-1") == std::string_view::npos &&
                    header.find("ENCODING=\"ISO-8859-1\"") == std::string_view::npos &&
                    header.find("ENCODING=\"WINDOWS-1252\"") == std::string_view::npos;
  auto text = [&](std::string_view raw) {
    const std::string decoded = DecodeEntities(raw);
    return StatementText(utf8 ? Utf8ToLatin1(decoded) : decoded);
  };

  int line = 1;
  std::size_t counted = 0;  // line counts bytes[0..counted)
  auto lineAt = [&](std::size_t pos) {
    for (; counted < pos && counted < bytes.size(); ++counted)
      if (bytes[counted] == '\n') ++line;
    return line;
  };

  bool statement = false;
  bool inTrn = false, inAcct = false, inLedger = false, inPayee = false;
  bool acctSeen = false;
  OfxRow cur;
  auto finish = [&]() -> bool {
    inTrn = false;
    inPayee = false;
    const int at = cur.row.line;
    if (!cur.hasDate) {
      result.error = StatementRowError(fileName, at, "the transaction has no date (DTPOSTED).");
      return false;
    }
    const std::string& d = cur.dateText;
    bool good = d.size() >= 8;
    for (std::size_t k = 0; good && k < 8; ++k) good = std::isdigit(static_cast<unsigned char>(d[k])) != 0;
    if (!good || !ParseStatementDate(d.substr(0, 8), DateOrder::YearMonthDay, cur.row.year, cur.row.month,
                                     cur.row.day)) {
      result.error = StatementRowError(fileName, at, "the date " + d + " is not a date.");
      return false;
    }
    if (!cur.hasAmount) {
      result.error = StatementRowError(fileName, at, "the transaction has no amount (TRNAMT).");
      return false;
    }
    bool over = false;
    // OFX writes a decimal point; some banks write a comma, which reads the same.
    std::string amount = cur.amountText;
    if (amount.find('.') == std::string::npos && amount.find(',') != std::string::npos)
      amount[amount.find(',')] = '.';
    if (!ParseStatementAmount(amount, false, cur.row.amount, over)) {
      result.error = StatementRowError(fileName, at, AmountTextError(cur.amountText, over));
      return false;
    }
    cur.row.payee = !cur.name.empty() ? cur.name : cur.payeeName;
    result.statement.rows.push_back(cur.row);
    return true;
  };

  std::size_t pos = start;
  while (pos < bytes.size()) {
    const std::size_t lt = bytes.find('<', pos);
    if (lt == std::string_view::npos) break;
    if (bytes.substr(lt, 4) == "<!--") {
      const std::size_t end = bytes.find("-->", lt + 4);
      pos = end == std::string_view::npos ? bytes.size() : end + 3;
      continue;
    }
    const std::size_t gt = bytes.find('>', lt + 1);
    if (gt == std::string_view::npos) {
      result.error = StatementRowError(fileName, lineAt(lt), "a tag is not closed.");
      return result;
    }
    std::string_view tag = bytes.substr(lt + 1, gt - lt - 1);
    pos = gt + 1;
    if (!tag.empty() && (tag[0] == '?' || tag[0] == '!')) continue;
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    if (!tag.empty() && tag.back() == '/') tag.remove_suffix(1);
    const std::size_t blank = tag.find_first_of(" \t\r\n");
    const std::string name = UpperAscii(tag.substr(0, blank));
    const std::size_t next = bytes.find('<', pos);
    const std::string_view rawValue = bytes.substr(pos, (next == std::string_view::npos ? bytes.size() : next) - pos);
    const std::string value = closing ? std::string() : text(rawValue);

    if (name == "STMTRS" || name == "CCSTMTRS") statement = true;
    if (name == "STMTTRN") {
      if (inTrn && !finish()) return result;
      if (!closing) {
        inTrn = true;
        cur = OfxRow{};
        cur.row.line = lineAt(lt);
      }
      continue;
    }
    if (name == "BANKTRANLIST" && closing && inTrn && !finish()) return result;
    if (name == "BANKACCTFROM" || name == "CCACCTFROM") inAcct = !closing;
    if (name == "LEDGERBAL") inLedger = !closing;
    if (name == "PAYEE") inPayee = !closing && value.empty();
    if (closing || value.empty()) continue;

    if (inTrn) {
      if (name == "DTPOSTED") cur.hasDate = true, cur.dateText = value;
      else if (name == "TRNAMT") cur.hasAmount = true, cur.amountText = value;
      else if (name == "FITID") cur.row.bankId = value;
      else if (name == "CHECKNUM") cur.row.checkNo = value;
      else if (name == "NAME") (inPayee ? cur.payeeName : cur.name) = value;
      else if (name == "MEMO") cur.row.memo = value;
    } else if (inAcct && name == "ACCTID" && !acctSeen) {
      result.statement.acctId = value;
      acctSeen = true;
    } else if (inLedger && name == "BALAMT") {
      bool over = false;
      if (!ParseStatementAmount(value, false, result.statement.closingBalance, over)) {
        result.error = StatementRowError(fileName, lineAt(lt), "the closing balance " + value + " is not an amount.");
        return result;
      }
      result.statement.hasClosingBalance = true;
    }
  }
  if (inTrn && !finish()) return result;
  if (!statement) {
    result.error = NotAStatementError(fileName, "no bank statement in the OFX file");
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace pw
