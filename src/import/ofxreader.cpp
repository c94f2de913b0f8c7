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
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/wordscan.h"
#include "import/readerparts.h"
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
  std::size_t start = 0;  // the byte of its <STMTTRN> tag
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
  for (std::size_t k = 0; good && k < 8; ++k) good = d[k] >= '0' && d[k] <= '9';
  return good && ParseStatementDate(d.substr(0, 8), DateOrder::YearMonthDay, year, month, day);
}

// The tags the reader acts on; any other is passed over.
enum class OfxTag {
  Other, Stmtrs, Ccstmtrs, Stmttrn, Banktranlist, Bankacctfrom, Ccacctfrom, Ledgerbal, Payee,
  Dtposted, Trnamt, Checknum, Name, Memo, Acctid, Accttype, Balamt, Dtasof
};

// The tag of a name in upper case, by its length first: each comparison
// is then one of a known length.
OfxTag TagOf(std::string_view n) {
  using T = OfxTag;
  switch (n.size()) {
    case 4: return n == "NAME" ? T::Name : n == "MEMO" ? T::Memo : T::Other;
    case 5: return n == "PAYEE" ? T::Payee : T::Other;
    case 6:
      return n == "TRNAMT"   ? T::Trnamt
             : n == "STMTRS" ? T::Stmtrs
             : n == "ACCTID" ? T::Acctid
             : n == "BALAMT" ? T::Balamt
             : n == "DTASOF" ? T::Dtasof
                             : T::Other;
    case 7: return n == "STMTTRN" ? T::Stmttrn : T::Other;
    case 8:
      return n == "DTPOSTED"   ? T::Dtposted
             : n == "CHECKNUM" ? T::Checknum
             : n == "CCSTMTRS" ? T::Ccstmtrs
             : n == "ACCTTYPE" ? T::Accttype
                               : T::Other;
    case 9: return n == "LEDGERBAL" ? T::Ledgerbal : T::Other;
    case 10: return n == "CCACCTFROM" ? T::Ccacctfrom : T::Other;
    case 12: return n == "BANKTRANLIST" ? T::Banktranlist : n == "BANKACCTFROM" ? T::Bankacctfrom : T::Other;
    default: return T::Other;
  }
}

// A tag as the walk reads it: what it names, whether it closes an
// element, and the byte after its '>'.
struct TagRead {
  OfxTag tag = OfxTag::Other;
  bool closing = false;
  bool skipped = false;  // a declaration (<?xml ...>, <!DOCTYPE ...>) or a stray CDATA
  std::size_t end = 0;
};

// A tag's name is compared folded: the bit that tells a lower-case ASCII
// letter from its capital cleared. The names of the table are all letters,
// which the fold maps from either case to the capital; it maps no other
// byte to a letter.
constexpr char kFoldBit = 0x20;

bool EndsTagName(char c) { return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The place of the word's first byte (in the file's order) that ends a
// name; 8 when none does.
std::size_t NameEndIn(std::uint64_t word) {
  return FirstMarked(BytesEqualTo(word, '>') | BytesEqualTo(word, ' ') | BytesEqualTo(word, '\t') |
                     BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n'));
}

// The place of the first '<' or '&' from `from` on, bytes.size() when
// there is none: the end of a value's plain text. A value is short: eight
// bytes at a time, with no call.
std::size_t PlainTextEnd(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if (const std::uint64_t hits = BytesEqualTo(word, '<') | BytesEqualTo(word, '&'); hits != 0)
        return i + FirstMarked(hits);
    }
  }
  while (i < bytes.size() && bytes[i] != '<' && bytes[i] != '&') ++i;
  return i;
}

constexpr std::size_t kLongestName = 12;  // BANKTRANLIST, BANKACCTFROM

// The first bytes of the name at bytes[at], up to kNameBytes of them,
// folded into `folded`; its length, kNameBytes when it is as long or longer.
// Where the file has room, two words at once.
constexpr std::size_t kNameBytes = 16;
std::size_t FoldedName(std::string_view bytes, std::size_t at, char (&folded)[kNameBytes]) {
  if (std::endian::native == std::endian::little && at + kNameBytes <= bytes.size()) {
    std::uint64_t first = 0, second = 0;
    std::memcpy(&first, bytes.data() + at, sizeof first);
    std::memcpy(&second, bytes.data() + at + sizeof first, sizeof second);
    std::size_t length = NameEndIn(first);
    if (length == sizeof first) length += NameEndIn(second);
    first &= ~(kEachByte * kFoldBit), second &= ~(kEachByte * kFoldBit);
    std::memcpy(folded, &first, sizeof first);
    std::memcpy(folded + sizeof first, &second, sizeof second);
    return length;
  }
  std::size_t length = 0;
  for (; length < kNameBytes && at + length < bytes.size() && !EndsTagName(bytes[at + length]); ++length)
    folded[length] = static_cast<char>(bytes[at + length] & ~kFoldBit);
  return length;
}

// The tag that starts at bytes[lt] ('<'); false when the file ends inside
// it. Its name ends at a blank or at the '>' (a '/' just before it, of an
// empty element, is no part of it).
bool ReadTagAt(std::string_view bytes, std::size_t lt, TagRead& out) {
  std::size_t i = lt + 1;
  out.skipped = i < bytes.size() && (bytes[i] == '?' || bytes[i] == '!');
  out.closing = !out.skipped && i < bytes.size() && bytes[i] == '/';
  if (out.closing) ++i;
  char folded[kNameBytes];
  std::size_t length = FoldedName(bytes, i, folded);
  const std::size_t after = i + length;  // the name's end, or past its first kNameBytes
  const std::size_t gt = after < bytes.size() && bytes[after] == '>' ? after : bytes.find('>', after);
  if (gt == std::string_view::npos) return false;
  out.end = gt + 1;
  if (gt == after && length > 0 && bytes[gt - 1] == '/') --length;
  out.tag = out.skipped || length > kLongestName ? OfxTag::Other : TagOf(std::string_view(folded, length));
  return true;
}

// One walk over the tags of a file from its <OFX> element, into the
// result's accounts.
class OfxReader {
 public:
  OfxReader(const std::string& fileName, std::string_view bytes, bool utf8, StatementResult& result)
      : m_fileName(fileName),
        m_bytes(bytes),
        m_utf8(utf8),
        m_charset(utf8 ? TextCharset::Utf8 : TextCharset::Cp1252),
        m_result(result) {}

  // False when the file breaks the format's rules (the result's error says how).
  bool Read(std::size_t pos);

 private:
  bool ReadValue(std::size_t& pos);
  bool ReadDecodedValue(std::size_t& pos);
  // Whether a CDATA section starts at `at`.
  bool CdataAt(std::size_t at) const {
    return at + 1 < m_bytes.size() && m_bytes[at + 1] == '!' && m_bytes.compare(at, 9, "<![CDATA[") == 0;
  }
  // The leaf's value as book text, valid until the next tag; a name or memo
  // of a transaction notes what had to change.
  std::string_view Value(bool textField) {
    return BookTextIn(m_value, m_charset, m_scratch, textField ? &m_cur.changes : nullptr);
  }
  bool OnTag(OfxTag tag, bool closing, std::size_t at);
  bool OnStatement(OfxTag tag, bool closing);
  bool OnTransaction(bool closing, std::size_t at);
  void OnTransactionLeaf(OfxTag tag);
  bool OnLeaf(OfxTag tag, std::size_t at);
  bool FinishTransaction(std::size_t end);
  void ReserveRows(std::size_t rowBytes, std::size_t end);
  bool CheckEnd();
  int LineAt(std::size_t pos);
  bool Fail(std::string error) {
    m_result.error = std::move(error);
    return false;
  }

  const std::string& m_fileName;
  std::string_view m_bytes;
  bool m_utf8;
  TextCharset m_charset;
  StatementResult& m_result;
  int m_line = 1;
  std::size_t m_counted = 0;  // m_line counts the lines of bytes[0..m_counted)
  Statement* m_stmt = nullptr;  // the statement open, nullptr outside one
  bool m_inList = false, m_inTrn = false, m_inAcct = false, m_inLedger = false, m_inPayee = false;
  bool m_acctSeen = false;
  int m_transactions = 0;  // begun so far in the file
  OfxRow m_cur;
  std::string_view m_value;  // the leaf's text, in the bytes or in m_raw
  std::string m_raw;         // the leaf's text where its entities were decoded
  std::string m_scratch;  // a value's text where it had to change
};

int OfxReader::LineAt(std::size_t pos) {
  const std::size_t to = std::min(pos, m_bytes.size());
  if (m_counted < to) {
    m_line += static_cast<int>(CountByte(m_bytes.substr(m_counted, to - m_counted), '\n'));
    m_counted = to;
  }
  return m_line;
}

bool OfxReader::Read(std::size_t pos) {
  while (pos < m_bytes.size()) {
    const std::size_t lt = m_bytes[pos] == '<' ? pos : m_bytes.find('<', pos);  // a value ends at the next tag
    if (lt == std::string_view::npos) break;
    if (lt + 1 < m_bytes.size() && m_bytes[lt + 1] == '!' && m_bytes.compare(lt, 4, "<!--") == 0) {
      const std::size_t end = m_bytes.find("-->", lt + 4);
      pos = end == std::string_view::npos ? m_bytes.size() : end + 3;
      continue;
    }
    TagRead tag;
    if (!ReadTagAt(m_bytes, lt, tag)) return Fail(IncompleteStatementError(m_fileName, "the file ends inside a tag"));
    pos = tag.end;
    if (tag.skipped) continue;
    if (!tag.closing && !ReadValue(pos)) return false;
    if (!OnTag(tag.tag, tag.closing, lt)) return false;
  }
  return CheckEnd();
}

// The leaf's value after its tag: text and CDATA sections up to the next
// tag. Most values are plain text, which is viewed in the file's bytes.
bool OfxReader::ReadValue(std::size_t& pos) {
  const std::size_t stop = PlainTextEnd(m_bytes, pos);
  if ((stop == m_bytes.size() || m_bytes[stop] == '<') && !CdataAt(stop)) {
    m_value = m_bytes.substr(pos, stop - pos);
    pos = stop;
    return true;
  }
  return ReadDecodedValue(pos);
}

// The value with its entities decoded and its CDATA sections, into m_raw.
bool OfxReader::ReadDecodedValue(std::size_t& pos) {
  m_raw.clear();
  while (pos < m_bytes.size()) {
    const std::size_t next = std::min(m_bytes.find('<', pos), m_bytes.size());
    AppendDecoded(m_raw, m_bytes.substr(pos, next - pos), m_utf8);
    pos = next;
    if (!CdataAt(next)) break;
    const std::size_t end = m_bytes.find("]]>", next + 9);
    if (end == std::string_view::npos)
      return Fail(IncompleteStatementError(m_fileName, "the file ends inside a CDATA section"));
    m_raw.append(m_bytes.substr(next + 9, end - next - 9));
    pos = end + 3;
  }
  m_value = m_raw;
  return true;
}

bool OfxReader::OnTag(OfxTag tag, bool closing, std::size_t at) {
  if (tag == OfxTag::Stmtrs || tag == OfxTag::Ccstmtrs) return OnStatement(tag, closing);
  if (!m_stmt) return true;  // outside a bank or card statement
  switch (tag) {
    case OfxTag::Stmttrn: return OnTransaction(closing, at);
    case OfxTag::Banktranlist:
      if (closing && m_inTrn && !FinishTransaction(at)) return false;
      m_inList = !closing;
      return true;
    case OfxTag::Bankacctfrom:
    case OfxTag::Ccacctfrom: m_inAcct = !closing; return true;
    case OfxTag::Ledgerbal: m_inLedger = !closing; return true;
    case OfxTag::Payee: m_inPayee = !closing && Value(false).empty(); return true;
    default: return closing || OnLeaf(tag, at);
  }
}

bool OfxReader::OnStatement(OfxTag tag, bool closing) {
  if (!closing) {
    if (m_stmt) return Fail(IncompleteStatementError(m_fileName, "a statement is not closed"));
    m_result.accounts.emplace_back();
    m_stmt = &m_result.accounts.back();
    if (tag == OfxTag::Ccstmtrs) m_stmt->acctName = "CREDITCARD";
    m_acctSeen = false;
  } else if (m_stmt) {
    if (m_inList) return Fail(IncompleteStatementError(m_fileName, "the transaction list is not closed"));
    m_stmt = nullptr;
  }
  return true;
}

bool OfxReader::OnTransaction(bool closing, std::size_t at) {
  if (m_inTrn && !FinishTransaction(at)) return false;
  if (!closing && m_inList) {
    m_inTrn = true;
    m_cur = OfxRow{};
    m_cur.start = at;
    m_cur.row.line = LineAt(at);
    m_cur.row.number = ++m_transactions;
  }
  return true;
}

void OfxReader::OnTransactionLeaf(OfxTag tag) {
  const bool text = tag == OfxTag::Name || tag == OfxTag::Memo;
  if (!text && tag != OfxTag::Dtposted && tag != OfxTag::Trnamt && tag != OfxTag::Checknum)
    return;
  const std::string_view value = Value(text);
  if (value.empty()) return;
  switch (tag) {
    case OfxTag::Dtposted: m_cur.hasDate = true, m_cur.dateText = value; break;
    case OfxTag::Trnamt: m_cur.hasAmount = true, m_cur.amountText = value; break;
    case OfxTag::Checknum:
      if (IsCheckNumber(value)) m_cur.row.checkNo = value;
      else m_cur.row.checkNo.clear();
      break;
    case OfxTag::Name: (m_inPayee ? m_cur.payeeName : m_cur.name) = value; break;
    default: m_cur.row.memo = value; break;
  }
}

bool OfxReader::OnLeaf(OfxTag tag, std::size_t at) {
  if (m_inTrn) {
    OnTransactionLeaf(tag);
    return true;
  }
  const bool account = m_inAcct && ((tag == OfxTag::Acctid && !m_acctSeen) || tag == OfxTag::Accttype);
  const bool ledger = m_inLedger && (tag == OfxTag::Balamt || tag == OfxTag::Dtasof);
  if (!account && !ledger) return true;
  const std::string value(Value(false));
  if (value.empty()) return true;
  if (tag == OfxTag::Acctid) {
    m_stmt->acctId = value;
    m_acctSeen = true;
  } else if (tag == OfxTag::Accttype) {
    m_stmt->acctName = value;
  } else if (tag == OfxTag::Balamt) {
    bool over = false;
    if (!ParseStatementAmount(value, false, m_stmt->closingBalance, over))
      return Fail(StatementLineError(m_fileName, LineAt(at), "the closing balance " + value + " is not an amount."));
    m_stmt->hasClosingBalance = true;
  } else if (!OfxDate(value, m_stmt->balanceYear, m_stmt->balanceMonth, m_stmt->balanceDay)) {
    return Fail(StatementLineError(m_fileName, LineAt(at), "the date " + value + " is not a date."));
  }
  return true;
}

// The transaction read, its tags up to `end`, as a row of the statement.
bool OfxReader::FinishTransaction(std::size_t end) {
  m_inTrn = false;
  m_inPayee = false;
  OfxRow& cur = m_cur;
  const StatementRow& at = cur.row;
  if (!cur.hasDate) return Fail(StatementRowError(m_fileName, at, "the transaction has no date (DTPOSTED)."));
  if (!OfxDate(cur.dateText, cur.row.year, cur.row.month, cur.row.day))
    return Fail(StatementRowError(m_fileName, at, "the date " + cur.dateText + " is not a date."));
  if (!cur.hasAmount) return Fail(StatementRowError(m_fileName, at, "the transaction has no amount (TRNAMT)."));
  bool over = false;
  // OFX writes a decimal point; some banks write a comma, which reads the
  // same (OFX has no thousands separators).
  std::string_view amount = cur.amountText;
  std::string withPoint;
  if (amount.find('.') == std::string_view::npos && amount.find(',') != std::string_view::npos) {
    withPoint = amount;
    withPoint[withPoint.find(',')] = '.';
    amount = withPoint;
  }
  if (!ParseStatementAmount(amount, false, cur.row.amount, over))
    return Fail(StatementRowError(m_fileName, at, AmountTextError(cur.amountText, over)));
  // A bank that gives no name gives the payee in the memo.
  if (!cur.name.empty()) cur.row.payee = std::move(cur.name);
  else if (!cur.payeeName.empty()) cur.row.payee = std::move(cur.payeeName);
  else cur.row.payee = cur.row.memo;
  cur.row.note = std::move(cur.changes);
  if (m_stmt->rows.empty()) ReserveRows(end - cur.start, end);
  m_stmt->rows.push_back(std::move(cur.row));
  return true;
}

// Room for the statement's rows at once, so that they are seldom moved to
// a larger block: as many as the rest of the file from `end` holds if they
// are as long as the first (a bank writes its transactions alike), but no
// more than one for every 64 bytes left, so that a short first transaction
// of a large file never asks for much more memory than the file takes.
void OfxReader::ReserveRows(std::size_t rowBytes, std::size_t end) {
  constexpr std::size_t kShortestRow = 64;
  const std::size_t rest = m_bytes.size() - std::min(end, m_bytes.size());
  m_stmt->rows.reserve(1 + rest / std::max(rowBytes, kShortestRow));
}

bool OfxReader::CheckEnd() {
  if (m_inTrn) return Fail(IncompleteStatementError(m_fileName, "the file ends inside a transaction"));
  if (m_inList) return Fail(IncompleteStatementError(m_fileName, "the transaction list is not closed"));
  if (m_stmt) return Fail(IncompleteStatementError(m_fileName, "the statement is not closed"));
  if (m_result.accounts.empty()) return Fail(NotAStatementError(m_fileName, "no bank statement in the OFX file"));
  return true;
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
  OfxReader reader(fileName, bytes, utf8, result);
  if (!reader.Read(start)) return result;
  result.ok = true;
  return result;
}

}  // namespace pw
