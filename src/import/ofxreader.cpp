// OFX and QFX statements. Version 1 files are SGML, whose leaf elements have
// no closing tags (<TRNAMT>-12.50 and the next tag follows); version 2 files
// are XML with every tag closed. Both are read by one walk over the tags of
// the file's bytes: an aggregate (<STMTTRN> ... </STMTTRN>) sets the context,
// a tag followed by text (plain, or a CDATA section) is a leaf whose value is
// that text. A missing closing tag of a transaction is forgiven: the next
// <STMTTRN> or the end of the list ends it. Each statement aggregate
// (STMTRS, CCSTMTRS) is an account of its own, and the file must close every
// transaction list and statement it opens: a file cut off before its end is
// refused, never read as a shorter statement.
#include <algorithm>
#include <cctype>
#include <string>

#include "import/statement.h"

namespace pw {

namespace {

char Up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool StartsNoCase(std::string_view s, std::size_t at, std::string_view word) {
  if (at + word.size() > s.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (Up(s[at + k]) != word[k]) return false;
  return true;
}

std::size_t FindNoCase(std::string_view s, std::string_view word) {
  for (std::size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at + 1))
    if (StartsNoCase(s, at, word)) return at;
  return std::string_view::npos;
}

void AppendCodePoint(std::string& out, unsigned v, bool utf8) {
  if (v < 0x80 || (!utf8 && v < 0x100)) {
    out += static_cast<char>(v);
  } else if (!utf8) {
    out += '?';
  } else if (v < 0x800) {
    out += static_cast<char>(0xC0 | (v >> 6));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    out += static_cast<char>(0xE0 | (v >> 12));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    out += '?';
  }
}

// Plain text with its entities decoded into the file's own encoding.
void AppendDecoded(std::string& out, std::string_view s, bool utf8) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      // The text up to the next entity, at once.
      const std::size_t amp = std::min(s.find('&', i), s.size());
      out.append(s.substr(i, amp - i));
      i = amp - 1;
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
      const bool hex = name.size() >= 3 && name[1] == 'X';
      unsigned v = 0;
      bool good = true;
      for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k) {
        const char c = name[k];
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!(digit || (hex && c >= 'A' && c <= 'F'))) good = false;
        else if (v < 0x110000) v = v * (hex ? 16 : 10) + static_cast<unsigned>(digit ? c - '0' : c - 'A' + 10);
      }
      if (!good) {
        out += s[i];
        continue;
      }
      AppendCodePoint(out, v, utf8);
    } else {
      out += s[i];
      continue;
    }
    i = end;
  }
}

struct OfxRow {
  StatementRow row;
  bool hasDate = false;
  bool hasAmount = false;
  std::string amountText;
  std::string dateText;
  std::string name;
  std::string payeeName;
  std::string changes;  // of name and memo
};

// A date of OFX: YYYYMMDD, then any time and zone.
bool OfxDate(std::string_view d, int& year, int& month, int& day) {
  bool good = d.size() >= 8;
  for (std::size_t k = 0; good && k < 8; ++k) good = std::isdigit(static_cast<unsigned char>(d[k])) != 0;
  return good && ParseStatementDate(d.substr(0, 8), DateOrder::YearMonthDay, year, month, day);
}

}  // namespace

StatementResult ReadOfx(const std::string& fileName, std::string_view bytes) {
  StatementResult result;
  const std::size_t start = FindNoCase(bytes, "<OFX>");
  if (start == std::string_view::npos) {
    result.error = NotAStatementError(fileName, "no <OFX> element");
    return result;
  }
  // The headers name the character set. A 1252 or Latin-1 file is read as
  // 1252, unless its bytes are UTF-8 (a header that says otherwise is
  // wrong); every other file as UTF-8.
  const std::string header = UpperAscii(bytes.substr(0, std::min<std::size_t>(start, 1u << 16)));
  const bool declared1252 = header.find("CHARSET:1252") != std::string::npos ||
                            header.find("CHARSET:ISO-8859-1") != std::string::npos ||
                            header.find("ENCODING=\"ISO-8859-1\"") != std::string::npos ||
                            header.find("ENCODING=\"WINDOWS-1252\"") != std::string::npos;
  const bool utf8 = !declared1252 || LooksUtf8(bytes);
  const TextCharset charset = utf8 ? TextCharset::Utf8 : TextCharset::Cp1252;

  int line = 1;
  std::size_t counted = 0;  // line counts bytes[0..counted)
  auto lineAt = [&](std::size_t pos) {
    const std::size_t to = std::min(pos, bytes.size());
    if (counted < to) {
      line += static_cast<int>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(counted),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
      counted = to;
    }
    return line;
  };

  Statement* stmt = nullptr;  // the statement open, nullptr outside one
  bool inList = false, inTrn = false, inAcct = false, inLedger = false, inPayee = false;
  bool acctSeen = false;
  int transactions = 0;  // begun so far in the file
  OfxRow cur;
  auto finish = [&]() -> bool {
    inTrn = false;
    inPayee = false;
    const StatementRow& at = cur.row;
    if (!cur.hasDate) {
      result.error = StatementRowError(fileName, at, "the transaction has no date (DTPOSTED).");
      return false;
    }
    if (!OfxDate(cur.dateText, cur.row.year, cur.row.month, cur.row.day)) {
      result.error = StatementRowError(fileName, at, "the date " + cur.dateText + " is not a date.");
      return false;
    }
    if (!cur.hasAmount) {
      result.error = StatementRowError(fileName, at, "the transaction has no amount (TRNAMT).");
      return false;
    }
    bool over = false;
    // OFX writes a decimal point; some banks write a comma, which reads the
    // same (OFX has no thousands separators).
    std::string amount = cur.amountText;
    if (amount.find('.') == std::string::npos && amount.find(',') != std::string::npos)
      amount[amount.find(',')] = '.';
    if (!ParseStatementAmount(amount, false, cur.row.amount, over)) {
      result.error = StatementRowError(fileName, at, AmountTextError(cur.amountText, over));
      return false;
    }
    // A bank that gives no name gives the payee in the memo.
    cur.row.payee = !cur.name.empty() ? cur.name : !cur.payeeName.empty() ? cur.payeeName : cur.row.memo;
    cur.row.note = cur.changes;
    stmt->rows.push_back(std::move(cur.row));
    return true;
  };

  std::string raw, upperName;
  std::size_t pos = start;
  while (pos < bytes.size()) {
    const std::size_t lt = bytes.find('<', pos);
    if (lt == std::string_view::npos) break;
    if (bytes.compare(lt, 4, "<!--") == 0) {
      const std::size_t end = bytes.find("-->", lt + 4);
      pos = end == std::string_view::npos ? bytes.size() : end + 3;
      continue;
    }
    const std::size_t gt = bytes.find('>', lt + 1);
    if (gt == std::string_view::npos) {
      result.error = IncompleteStatementError(fileName, "the file ends inside a tag");
      return result;
    }
    std::string_view tag = bytes.substr(lt + 1, gt - lt - 1);
    pos = gt + 1;
    if (!tag.empty() && (tag[0] == '?' || tag[0] == '!')) continue;  // a declaration or a stray CDATA
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    if (!tag.empty() && tag.back() == '/') tag.remove_suffix(1);
    std::size_t blank = 0;  // the name ends at a blank
    while (blank < tag.size() && tag[blank] != ' ' && tag[blank] != '\t' && tag[blank] != '\r' && tag[blank] != '\n')
      ++blank;
    // In upper case in a buffer kept from tag to tag, and compared as a
    // view: against the tag names below, a length that differs settles it
    // at once.
    upperName.assign(tag.substr(0, blank));
    for (char& c : upperName)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::string_view name = upperName;

    // The leaf's value: text and CDATA sections up to the next tag.
    raw.clear();
    while (!closing && pos < bytes.size()) {
      const std::size_t next = bytes.find('<', pos);
      const std::size_t stop = next == std::string_view::npos ? bytes.size() : next;
      AppendDecoded(raw, bytes.substr(pos, stop - pos), utf8);
      pos = stop;
      if (next == std::string_view::npos || bytes.compare(next, 9, "<![CDATA[") != 0) break;
      const std::size_t end = bytes.find("]]>", next + 9);
      if (end == std::string_view::npos) {
        result.error = IncompleteStatementError(fileName, "the file ends inside a CDATA section");
        return result;
      }
      raw.append(bytes.substr(next + 9, end - next - 9));
      pos = end + 3;
    }
    const bool textField = inTrn && (name == "NAME" || name == "MEMO");
    const std::string value = closing ? std::string() : BookText(raw, charset, textField ? &cur.changes : nullptr);

    if (name == "STMTRS" || name == "CCSTMTRS") {
      if (!closing) {
        if (stmt) {
          result.error = IncompleteStatementError(fileName, "a statement is not closed");
          return result;
        }
        result.accounts.emplace_back();
        stmt = &result.accounts.back();
        if (name == "CCSTMTRS") stmt->acctName = "CREDITCARD";
        acctSeen = false;
      } else if (stmt) {
        if (inList) {
          result.error = IncompleteStatementError(fileName, "the transaction list is not closed");
          return result;
        }
        stmt = nullptr;
      }
      continue;
    }
    if (!stmt) continue;  // outside a bank or card statement
    if (name == "STMTTRN") {
      if (inTrn && !finish()) return result;
      if (!closing && inList) {
        inTrn = true;
        cur = OfxRow{};
        cur.row.line = lineAt(lt);
        cur.row.number = ++transactions;
      }
      continue;
    }
    if (name == "BANKTRANLIST") {
      if (closing && inTrn && !finish()) return result;
      inList = !closing;
      continue;
    }
    if (name == "BANKACCTFROM" || name == "CCACCTFROM") inAcct = !closing;
    if (name == "LEDGERBAL") inLedger = !closing;
    if (name == "PAYEE") inPayee = !closing && value.empty();
    if (closing || value.empty()) continue;

    if (inTrn) {
      if (name == "DTPOSTED") cur.hasDate = true, cur.dateText = value;
      else if (name == "TRNAMT") cur.hasAmount = true, cur.amountText = value;
      else if (name == "FITID") cur.row.bankId = value;
      else if (name == "CHECKNUM") cur.row.checkNo = IsCheckNumber(value) ? value : std::string();
      else if (name == "NAME") (inPayee ? cur.payeeName : cur.name) = value;
      else if (name == "MEMO") cur.row.memo = value;
    } else if (inAcct && name == "ACCTID" && !acctSeen) {
      stmt->acctId = value;
      acctSeen = true;
    } else if (inAcct && name == "ACCTTYPE") {
      stmt->acctName = value;
    } else if (inLedger && name == "BALAMT") {
      bool over = false;
      if (!ParseStatementAmount(value, false, stmt->closingBalance, over)) {
        result.error = StatementLineError(fileName, lineAt(lt), "the closing balance " + value + " is not an amount.");
        return result;
      }
      stmt->hasClosingBalance = true;
    } else if (inLedger && name == "DTASOF") {
      if (!OfxDate(value, stmt->balanceYear, stmt->balanceMonth, stmt->balanceDay)) {
        result.error = StatementLineError(fileName, lineAt(lt), "the date " + value + " is not a date.");
        return result;
      }
    }
  }
  if (inTrn) {
    result.error = IncompleteStatementError(fileName, "the file ends inside a transaction");
    return result;
  }
  if (inList) {
    result.error = IncompleteStatementError(fileName, "the transaction list is not closed");
    return result;
  }
  if (stmt) {
    result.error = IncompleteStatementError(fileName, "the statement is not closed");
    return result;
  }
  if (result.accounts.empty()) {
    result.error = NotAStatementError(fileName, "no bank statement in the OFX file");
    return result;
  }
  if (result.accounts.size() == 1) result.statement = result.accounts.front();
  result.ok = true;
  return result;
}

}  // namespace pw
