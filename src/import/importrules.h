// Turning a bank statement into rows of the open month.
//
// An ImportReview works on a copy of the Book: codes checked (and new codes
// made) while reviewing, and the rows posted on Accept, all change only the
// copy; Accept hands the copy back, Cancel drops it, so a cancelled review
// changes nothing. Rows are posted in the order and by the rules of the
// entry screen (new-entry row, day, code, class, check number, payee, amount,
// memo), so totals, balance and transDirty move exactly as if typed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/book.h"
#include "core/filestore.h"
#include "core/prompt.h"
#include "import/statement.h"
#include "transactions/codeentry.h"

namespace pw {

// The lengths of the entry screen's payee and memo fields; imported texts
// are cut to them as typing would.
inline constexpr std::size_t kImportPaytoLength = 23;
inline constexpr std::size_t kImportMemoLength = 25;

// The code and class a payee was last given this year, on each side: a
// refund from a shop keeps its deposit code apart from the shop's payment
// code.
struct PayeeCode {
  int slot = 0;  // 0: none yet
  int classSlot = 0;
};
struct PayeeCodes {
  PayeeCode payment;
  PayeeCode deposit;
};
using PayeeMemory = std::map<std::string, PayeeCodes>;  // by folded payee

// The key of a payee: blanks trimmed and runs of blanks made one, folded case.
std::string PayeeKey(std::string_view payee);

// Learns rows 1..count in order: a later row of a payee replaces an earlier.
void LearnPayees(PayeeMemory& memory, const std::vector<Transaction>& rows, int count);

// The memory of this year's month files, month 1 to 12 in order, the open
// month from the Book (its rows as they stand) and the others from their
// files; a month file that is missing or damaged teaches nothing.
PayeeMemory BuildPayeeMemory(const Book& book, FileStore& store);

// The code proposed for a statement row: the payee's last code of the row's
// side (payments for a negative amount, deposits else) when it still takes
// transactions; 0 otherwise. classSlot gets its class when
// that class still exists.
int ProposedSlot(const Book& book, const PayeeMemory& memory, const StatementRow& row, int& classSlot);

// The open month as the import writes it: "March 2026".
std::string MonthYearText(const Book& book);

// Whether a row of the month and a statement row are the same: days at most
// three apart, the same amount on the same side, and the same check number
// when both have one.
bool SameTransaction(const Transaction& t, const StatementRow& row);

// Matches statement rows against the open month's rows 1..trCount, each
// month row used at most once (two equal coffees in the file and one in the
// month: one is a duplicate). Returns the month row of each statement row,
// 0 for none.
std::vector<int> FindDuplicates(const Book& book, const std::vector<StatementRow>& rows);

// Whether the statement's account is the Book's: compared without blanks,
// dashes and case; a masked number ("XXXX5678") agrees on its visible tail.
// A statement or Book without an account number agrees.
bool SameAccount(std::string_view statementAcct, std::string_view bookAcct);
// The account of a file that holds several: the one account whose number
// the file gives and agrees with the Book's; -1 when none or more than one.
int MatchingAccount(const std::vector<Statement>& accounts, std::string_view bookAcct);
// The message of a statement of another account: nothing is taken from it.
std::string AccountMismatchMessage(const std::string& fileName, const std::string& statementAcct,
                                   const std::string& bookAcct);

// The CSV layouts the user read files with, one per file shape
// (CsvShapeKey), in the file pwimport.opt of the working directory: one
// line per shape, the shape, a tab, the layout (CsvMappingText). Lines of
// the former layouts per bank name are kept as they are.
inline constexpr const char* kImportLayoutFile = "pwimport.opt";
// The most shapes the file keeps (the oldest goes first), and so its size.
inline constexpr std::size_t kMaxImportLayouts = 200;
inline constexpr std::size_t kImportLayoutLineBytes = 512;
inline constexpr std::size_t kMaxImportLayoutBytes = kMaxImportLayouts * kImportLayoutLineBytes;

// The file read through the store's guarded read. A file that is missing
// holds no layouts; one that is not a regular file, larger than the format
// allows, or with a line that is no shape and layout, is damaged: none of
// its layouts is used and it is never written over.
struct LayoutMemory {
  bool damaged = false;
  std::string why;  // the message naming the file, for the user
  std::vector<std::pair<std::string, std::string>> lines;
};
LayoutMemory ReadLayoutMemory(FileStore& store);
// The layout remembered for a shape, "" for none (or a damaged file).
std::string RememberedCsvLayout(FileStore& store, const std::string& shape);
// Keeps the layout of the shape (temporary, flush, rename); false when the
// file is damaged or could not be written.
bool RememberCsvLayout(FileStore& store, const std::string& shape, const std::string& layout);

// A line of the review: the place of its statement row among the review's
// rows, and what the review adds to the row (a review of a large file holds
// many).
struct ImportLine {
  int index = 0;           // the row's place in the review's rows (0-based), for ImportReview::Row
  int duplicateOf = 0;     // the month row it matches, 0 for none
  int slot = 0;            // 0: no valid code yet
  int classSlot = 0;
  bool inMonth = false;    // the row's date lies in the open month
  bool take = false;       // the row is to be posted
  bool posted = false;
  bool payeeCut = false;   // the payee was cut to the entry field's length
  bool memoCut = false;    // the memo, likewise
};

class ImportReview {
 public:
  // Checks the statement against the Book: a statement of another account
  // or a row over the amount limit fails with a message naming the file
  // (and the row); rows of other months are kept apart, not taken.
  ImportReview(const Book& book, FileStore& store, const std::string& fileName, const Statement& statement);
  // The same of a statement given to the review: the review holds its rows
  // themselves, neither copied nor moved to another block, and the
  // statement is left without rows.
  ImportReview(const Book& book, FileStore& store, const std::string& fileName, Statement&& statement);

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  // The rows of the open month, in the statement's order, and those of other months.
  std::vector<ImportLine>& lines() { return m_lines; }
  const std::vector<ImportLine>& lines() const { return m_lines; }
  const std::vector<ImportLine>& otherMonths() const { return m_other; }
  // The statement row of a line, its payee and memo cut to the entry
  // fields' lengths as typing would.
  const StatementRow& Row(const ImportLine& line) const { return m_rows[static_cast<std::size_t>(line.index)]; }
  // What the review must say of a line's texts (UTF-8): the characters
  // changed to fit the book's files, a payee, memo or check number cut; ""
  // when nothing.
  std::string TextNote(const ImportLine& line) const;
  // The message listing the rows of other months, naming the file and each
  // row; "" when there are none.
  std::string OtherMonthsMessage() const;
  // The note of a row of another month in the review.
  std::string OtherMonthNote(const ImportLine& line) const;
  const Book& work() const { return m_work; }

  std::string CodeText(int line) const;
  std::string ClassText(int line) const;
  // Money text of the amount: payments negative, as the statement has them.
  std::string AmountText(int line) const;

  // A code typed for a line, checked by the code entry rules (a new code
  // can be made on the spot). An empty text takes the code away. Returns
  // what the field shows afterwards.
  // A code taken is proposed at once to the other lines of the same payee
  // and side that have none yet.
  std::string SetCode(int line, const std::string& text, Prompter& prompter, const EntryHooks& hooks);
  std::string SetClass(int line, const std::string& text, Prompter& prompter, const EntryHooks& hooks);
  void SetTake(int line, bool take) { m_lines.at(static_cast<std::size_t>(line)).take = take; }

  // Taken lines without a code, which Accept would leave out.
  int TakenWithoutCode() const;
  // The lines Accept would post: taken, not yet posted, with a valid code.
  int ReadyToPost() const;
  // How many more rows the month can take.
  int Room() const;
  // Posts every taken line that has a code to the copy and gives the copy
  // to book; returns the count of rows posted. In sample mode the book
  // is not marked changed, so nothing is saved.
  int Accept(Book& book);

 private:
  // Runs the code entry rules on a blank probe row of the copy, which is
  // taken away again; it holds no amount, so no total moves.
  CodeOutcome Probe(int codeIdx, const std::string& text, Prompter& prompter, const EntryHooks& hooks);
  bool PostLine(ImportLine& line);
  // The lines of the rows, which the review holds from now on.
  void MakeLines(const Book& book, FileStore& store, std::vector<StatementRow>&& rows);

  Book m_work;
  std::string m_fileName;
  std::string m_error;
  std::vector<StatementRow> m_rows;  // the statement's rows, in its order
  std::vector<ImportLine> m_lines;
  std::vector<ImportLine> m_other;
};

}  // namespace pw
