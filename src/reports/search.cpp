#include "reports/search.h"

#include <algorithm>
#include <array>

#include "core/amounts.h"
#include "core/textfold.h"
#include "output/figures.h"
#include "reports/checkregister.h"

namespace pw {

namespace {

const std::string& SlotCode(const Book& book, int slot) {
  static const std::string kNone;
  return slot >= 0 && slot <= kLastSlot ? book.codeTab.code[static_cast<std::size_t>(slot)] : kNone;
}

bool ClassSearch(const Book& book) { return book.searchKind == 3; }

// The "*" and "!" rules; `key` is folded, the payee in any case.
bool WildcardMatches(const std::string& key, const std::string& payee) {
  if (key.empty()) return false;
  const std::size_t n = key.size() - 1;
  if (key.back() == '*') {
    if (payee.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (FoldLatin1(payee[i]) != key[i]) return false;
    return true;
  }
  if (key.back() != '!' || payee.empty()) return false;
  // Each payee character moves the count on and is compared with the key's
  // character at that count; a difference starts the count again from 0
  // without comparing the same character with the key's first one.
  std::size_t count = 0;
  for (char c : payee) {
    ++count;
    if (count > key.size() || FoldLatin1(c) != key[count - 1]) {
      count = 0;
    } else if (count == n) {
      return true;
    }
  }
  return count == n;
}

// Puts text left-aligned in the w columns from at (blanks already), cut.
void PutLeft(char* at, const std::string& text, std::size_t w) { PutText(at, std::string_view(text).substr(0, w)); }

// The money text of a non-zero amount in `text`, "" for zero.
std::string_view MoneyOrBlank(char (&text)[kMoneyTextBytes], Currency amount) {
  if (amount.IsZero()) return {};
  return {text, static_cast<std::size_t>(MoneyTextTo(text, amount) - text)};
}

// An amount's text in its w columns of blanks from end: one that fits is
// copied to its place, a wider one takes its room as every report's
// figures do. Returns the line's new end.
char* PutAmount(const char* begin, char* end, std::string_view text, std::size_t w) {
  if (text.size() >= w) return PutFigure(begin, end, text, w);
  PutText(end + (w - text.size()), text);
  return end + w;
}

// Appends the money text of a non-zero amount right-aligned in w columns,
// w blanks for zero.
void AppendMoney(std::string& line, Currency amount, std::size_t w) {
  char text[kMoneyTextBytes];
  AppendFigure(line, MoneyOrBlank(text, amount), w);
}

bool Matches(const Book& book, const std::string& lowerKey, const Transaction& t) {
  const int idx = book.codeIdx;
  switch (book.searchKind) {
    case 1:
      if (idx != 0 && t.trCat == idx) return true;
      break;
    case 3:
      if (idx != 0 && t.trClass == idx) return true;
      break;
    case 2:
      if (EqualsFolded(lowerKey, t.trPayto)) return true;
      break;
    default:
      return false;
  }
  // A control code brings its subsidiaries' rows along.
  if (idx >= kFirstPaymentSlot && idx <= kLastDepositSlot && book.codeTab.IsControl(idx) &&
      t.trCat >= kFirstPaymentSlot && t.trCat <= kLastDepositSlot && book.codeTab.ControlSlot(t.trCat) == idx)
    return true;
  return WildcardMatches(lowerKey, t.trPayto);
}

}  // namespace

// ---- The open month, kept aside ----------------------------------------------

OpenMonthCopy::OpenMonthCopy(const Book& b)
    : m_taken(true),
      m_tr(b.tr),
      m_trCount(b.trCount),
      m_trCur(b.trCur),
      m_trCap(b.trCap),
      m_monthSeq(b.monthSeq),
      m_lastCheckNo(b.lastCheckNo),
      m_acctName(b.acctName),
      m_bankName(b.bankName),
      m_acctNumber(b.acctNumber),
      m_curMonth(b.curMonth),
      m_curMonthName(b.curMonthName) {}

void OpenMonthCopy::RestoreHeader(Book& b) const {
  b.trCount = m_trCount;
  b.trCur = m_trCur;
  b.trCap = m_trCap;
  b.monthSeq = m_monthSeq;
  b.lastCheckNo = m_lastCheckNo;
  b.acctName = m_acctName;
  b.bankName = m_bankName;
  b.acctNumber = m_acctNumber;
  b.curMonth = m_curMonth;
  b.curMonthName = m_curMonthName;
}

void OpenMonthCopy::Restore(Book& b) const {
  if (!m_taken) return;
  b.tr = m_tr;
  RestoreHeader(b);
}

void ReloadOpenMonth(Book& book, const OpenMonthCopy& copy) { copy.Restore(book); }

// ---- Matching ------------------------------------------------------------------

bool PayeeMatches(const std::string& key, const std::string& payee) {
  const std::string k = FoldLatin1(key);
  return EqualsFolded(k, payee) || WildcardMatches(k, payee);
}

bool SearchMatches(const Book& book, const Transaction& t) { return Matches(book, FoldLatin1(book.searchKey), t); }

// ---- Criteria ------------------------------------------------------------------

int SearchMonthValue(const std::string& text) {
  const std::int64_t m = AmountValue(text).RoundedUnitsHalfEven();
  return m >= 1 && m <= 12 ? static_cast<int>(m) : 0;
}

namespace {

// A box that stops the check: it gets the focus, emptied first when `empty`.
CriteriaCheck FocusOn(SearchBox box, bool empty = false) { return CriteriaCheck{false, box, empty}; }

constexpr CriteriaCheck kCriteriaPass{true, SearchBox::None, false};

// The months from and to, by the rule of their Enter key: an empty box gets
// the focus, one outside 1 to 12 is emptied too. In sample mode only
// February is searched, which the user is told.
CriteriaCheck TakeSearchMonths(Book& b, Prompter& prompter, const SearchForm& form) {
  if (form.from.empty()) return FocusOn(SearchBox::From);
  if (form.to.empty()) return FocusOn(SearchBox::To);
  const int from = SearchMonthValue(form.from);
  if (from == 0) return FocusOn(SearchBox::From, true);
  const int to = SearchMonthValue(form.to);
  if (to == 0) return FocusOn(SearchBox::To, true);
  b.searchFrom = static_cast<Integer>(from);
  b.searchTo = static_cast<Integer>(to);
  if (b.testMode) {
    b.searchFrom = 2;
    b.searchTo = 2;
    prompter.Ask(kSearchTestModeMessage);
  }
  return kCriteriaPass;
}

// Category search: the key is the code in lower case, and codeIdx the
// first live category slot with that code.
CriteriaCheck TakeCategoryCode(Book& b, Prompter& prompter, const std::string& text) {
  if (text.empty()) return FocusOn(SearchBox::CatCode);
  b.searchKey = FoldLatin1(text);
  // The live category codes only: the end markers and leftovers behind
  // them are no codes.
  int found = 0;
  b.codeTab.ForEachCategorySlot([&](int s) {
    const std::string& code = b.codeTab.code[static_cast<std::size_t>(s)];
    if (found == 0 && !code.empty() && code == b.searchKey) found = s;
  });
  if (found == 0) {
    prompter.Ask(b.searchKey + " is an invalid Category Code", Buttons::Ok, Icon::Exclamation);
    return FocusOn(SearchBox::CatCode, true);
  }
  b.codeIdx = static_cast<Integer>(found);
  return kCriteriaPass;
}

// Payee search: the key is the text as typed.
CriteriaCheck TakePayee(Book& b, const std::string& text) {
  if (text.empty()) return FocusOn(SearchBox::Description);
  b.searchKey = text;
  return kCriteriaPass;
}

// Class search: the key is the code as typed, and codeIdx the first class
// slot whose code equals it without regard to case.
CriteriaCheck TakeClassCode(Book& b, Prompter& prompter, const std::string& text) {
  if (text.empty()) return FocusOn(SearchBox::ClassCode);
  b.searchKey = text;
  const std::string wanted = FoldLatin1(text);
  int found = 0;
  for (int k = 1; k <= b.classCount && kClassBaseSlot + k <= kLastSlot && found == 0; ++k)
    if (FoldLatin1(b.codeTab.code[kClassBaseSlot + k]) == wanted) found = kClassBaseSlot + k;
  if (found == 0) {
    prompter.Ask(text + " is an invalid Class Code", Buttons::Ok, Icon::Exclamation);
    return FocusOn(SearchBox::ClassCode, true);
  }
  b.codeIdx = static_cast<Integer>(found);
  return kCriteriaPass;
}

// The key of the kind chosen (0 category, 1 payee, 2 class).
CriteriaCheck TakeSearchKey(Book& b, Prompter& prompter, const SearchForm& form) {
  switch (form.item) {
    case 0: return TakeCategoryCode(b, prompter, form.catCode);
    case 1: return TakePayee(b, form.description);
    case 2: return TakeClassCode(b, prompter, form.classCode);
    default: return FocusOn(SearchBox::None);
  }
}

}  // namespace

CriteriaCheck CheckSearchCriteria(Book& b, Prompter& prompter, const SearchForm& form) {
  b.codeIdx = 0;
  if (const CriteriaCheck months = TakeSearchMonths(b, prompter, form); !months.ok) return months;
  if (const CriteriaCheck key = TakeSearchKey(b, prompter, form); !key.ok) return key;
  b.searchKind = static_cast<Integer>(form.item + 1);
  return kCriteriaPass;
}

// ---- Lines -----------------------------------------------------------------------

std::string SearchLine(const Book& book, const Transaction& t, bool classSearch) {
  std::array<std::string, 32> dates;
  if (t.trDay >= 1 && t.trDay <= 31) dates[static_cast<std::size_t>(t.trDay)] = RegisterDate(book, t.trDay);
  return SearchLine(book, t, classSearch, dates);
}

std::string SearchLine(const Book& book, const Transaction& t, bool classSearch,
                       const std::array<std::string, 32>& dates) {
  const bool dated = t.trDay >= 1 && t.trDay <= 31;
  const std::string other = dated ? std::string() : RegisterDate(book, t.trDay);
  const std::string& date = dated ? dates[static_cast<std::size_t>(t.trDay)] : other;
  char paymentText[kMoneyTextBytes], depositText[kMoneyTextBytes];
  const std::string_view payment = MoneyOrBlank(paymentText, t.trPayment);
  const std::string_view deposit = MoneyOrBlank(depositText, t.trDeposit);
  // The line is written in place, in blanks made for its longest form:
  // the date, two blanks, the code, the class, the payee and the check
  // number in their columns, each padded or cut to its width, then the
  // amounts.
  const std::size_t columns = classSearch ? 48 : 38;
  std::string line(date.size() + 2 + columns + FigureRoom(payment, 8) + FigureRoom(deposit, 9), ' ');
  char* const begin = line.data();
  PutText(begin, date);
  char* p = begin + date.size() + 2;
  PutLeft(p, SlotCode(book, t.trCat), 5);
  p += 5;
  if (classSearch) {
    PutLeft(p, SlotCode(book, t.trClass), 10);
    p += 10;
  }
  PutLeft(p, t.trPayto, 25);
  PutLeft(p + 25, t.trCheckNo, 8);
  p = PutAmount(begin, p + 33, payment, 8);
  p = PutAmount(begin, p, deposit, 9);
  line.resize(static_cast<std::size_t>(p - begin));
  return line;
}

std::string SearchMemoLine(const std::string& memo, bool classSearch) {
  return std::string(classSearch ? 29 : 19, ' ') + memo;
}

std::string SearchCriteriaLine(const Book& b) {
  return " " + b.searchKey + " from " + std::to_string(b.searchFrom) + " to " + std::to_string(b.searchTo) + "/" +
         b.curYy;
}

std::string SearchColumnHeading(bool classSearch) {
  return std::string(" DATE       CAT  ") + (classSearch ? "Class     " : "") +
         "DESCRIPTION              CHECK#   PAYMENT  DEPOSIT";
}

std::string SearchDashHeading(bool classSearch) {
  return std::string(" ---------  ---  ") + (classSearch ? "--------- " : "") +
         "-----------------------  ------  -------- --------";
}

SearchListing RunSearch(Book& book, FileStore& store) {
  const bool classSearch = ClassSearch(book);
  SearchListing out;
  ReportLines& lines = out.lines;
  lines.caption = "Search Transactions (" + book.acctName + ")";
  lines.heading = {SearchCriteriaLine(book), "", SearchColumnHeading(classSearch)};

  const std::string lowerKey = FoldLatin1(book.searchKey);
  Currency payments, deposits;
  std::array<std::string, 32> dates;  // the date column of each day of the month
  auto list = [&](const Transaction& t, int r) {
    if (!Matches(book, lowerKey, t)) return;
    lines.body.emplace_back(LineKind::SearchMatch, SearchLine(book, t, classSearch, dates), r);
    if (book.printMemo && !t.trMemo.empty())
      lines.body.emplace_back(LineKind::Memo, SearchMemoLine(t.trMemo, classSearch), r);
    payments += t.trPayment;
    deposits += t.trDeposit;
  };
  // The months' dates are made with the Book's month; the open month's
  // comes back after. The sample's month is searched in the table; the
  // month files are read row by row past the table, which keeps the open
  // month's rows.
  const Integer openMonth = book.curMonth;
  const std::string openMonthName = book.curMonthName;
  const int from = std::max<int>(book.searchFrom, 1);
  const int to = std::min<int>(book.searchTo, 12);
  for (int m = from; m <= to; ++m) {
    // Room for the lines of the months still to come at the rate of those
    // listed so far, so that a long listing is not moved as it grows.
    if (const int done = m - from; done > 0) {
      const std::size_t expected =
          lines.body.size() / static_cast<std::size_t>(done) * static_cast<std::size_t>(to - from + 1);
      if (expected > lines.body.capacity()) lines.body.reserve(expected);
    }
    const std::string mmyy = (m < 10 ? "0" : "") + std::to_string(m) + book.curYy;
    book.curMonth = static_cast<Integer>(m);
    book.SetMonthName();
    for (int day = 1; day <= 31; ++day) dates[static_cast<std::size_t>(day)] = RegisterDate(book, day);
    if (book.testMode) {
      const std::span<const Transaction> rows = MonthRows(book);
      for (std::size_t i = 0; i < rows.size(); ++i) list(rows[i], static_cast<int>(i) + 1);
      continue;
    }
    // A month that turns out damaged part-way lists nothing.
    const std::size_t listed = lines.body.size();
    const Currency paid = payments, deposited = deposits;
    const ReadResult r = ForEachMonthRow(store, book.dataPath, mmyy, list);
    if (r.status == ReadStatus::NotFound) {
      lines.body.push_back({LineKind::MissingFile, "   File for " + mmyy + " not on disk", 0});
      break;
    }
    if (!r.ok()) {
      lines.body.resize(listed);
      payments = paid;
      deposits = deposited;
      out.failure = r;
      break;
    }
  }
  book.curMonth = openMonth;
  book.curMonthName = openMonthName;

  const int wide = classSearch ? 10 : 0;
  lines.body.push_back({LineKind::SectionDash, std::string(50 + wide, ' ') + "-------- --------", 0});
  std::string total = std::string(41 + wide, ' ') + "Total  ";
  AppendMoney(total, payments, 10);
  if (!deposits.IsZero()) AppendMoney(total, deposits, 9);
  lines.body.push_back({LineKind::SectionTotal, total, 0});
  return out;
}

// ---- Printing --------------------------------------------------------------------

namespace {

void PrintSearchHeader(const Book& book, const ReportLines& lines, TextPrinter& printer) {
  const bool classSearch = ClassSearch(book);
  printer.PrintLine();
  printer.PrintLine();
  printer.PrintLine(" " + lines.caption);
  printer.PrintLine(lines.heading.empty() ? SearchCriteriaLine(book) : lines.heading.front());
  printer.PrintLine();
  printer.PrintLine(SearchColumnHeading(classSearch));
  printer.PrintLine(SearchDashHeading(classSearch));
}

bool CountsOnPage(LineKind kind) { return kind == LineKind::SearchMatch || kind == LineKind::Memo; }

}  // namespace

bool PrintSearch(const Book& book, const ReportLines& lines, TextPrinter& printer) {
  printer.SetFont("courier", 12);
  PrintSearchHeader(book, lines, printer);
  int linesLeft = kSearchPageLines;
  const auto& body = lines.body;
  for (std::size_t i = 0; i < body.size(); ++i) {
    printer.PrintLine(body[i].text);
    if (!CountsOnPage(body[i].kind)) continue;
    --linesLeft;
    // A match's lines are done when the next line is not its memo.
    const bool matchDone = i + 1 >= body.size() || body[i + 1].kind != LineKind::Memo;
    if (matchDone && linesLeft < kSearchLinesNeeded) {
      printer.NewPage();
      PrintSearchHeader(book, lines, printer);
      linesLeft = kSearchPageLines;
    }
  }
  return printer.EndDoc();
}

bool PrintSearchJob(Book& book, FileStore& store, PrintService& printing, ReadResult& failure) {
  const SearchListing listing = RunSearch(book, store);
  failure = listing.failure;
  auto job = printing.StartJob("Search Transactions");
  if (!job) return false;
  return PrintSearch(book, listing.lines, *job);
}

}  // namespace pw
