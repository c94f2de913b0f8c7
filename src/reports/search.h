// The transaction search: every transaction of a range of the open year's
// months that has a category code (a control code brings its subsidiaries'
// rows along), a class code, or a payee that matches a text ("wash*" a
// prefix, "power!" a part of it, otherwise the whole payee, all without
// regard to case), with the totals of their payments and deposits.
//
// The month loop reads each month's file into the Book's month table, one
// after another. The open month is copied first and put back afterwards,
// rows and header values, instead of being read back from its file: a month
// with unsaved rows or without a file yet comes back exactly as it was, so
// the year's totals keep agreeing with its rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/book.h"
#include "core/datafiles.h"
#include "core/filestore.h"
#include "platform/printservice.h"
#include "core/prompt.h"
#include "platform/textprinter.h"
#include "reports/reportlines.h"

namespace pw {

inline constexpr int kSearchPageLines = 54;  // listing lines of a printed page
inline constexpr int kSearchLinesNeeded = 6;  // fewer left after a match: a new page
inline constexpr const char* kSearchTestModeMessage =
    " While using \"test\", only Feb transactions will be searched.";
inline constexpr const char* kSearchSaveQuestion =
    "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved before Search continues.";

// The open month's rows and header values, taken when the search command
// starts and put back when it is done, whatever its screens did meanwhile.
class OpenMonthCopy {
 public:
  OpenMonthCopy() = default;
  explicit OpenMonthCopy(const Book& book);
  // Puts the open month back: rows, trCount, trCur, the month header values,
  // curMonth and curMonthName.
  void Restore(Book& book) const;
  bool taken() const { return m_taken; }

 private:
  void RestoreHeader(Book& book) const;

  bool m_taken = false;
  std::vector<Transaction> m_tr;
  Integer m_trCount = 0, m_trCur = 0, m_trCap = 0, m_monthSeq = 0;
  Long m_lastCheckNo = 0;
  std::string m_acctName, m_bankName, m_acctNumber;
  Integer m_curMonth = 0;
  std::string m_curMonthName;
};

// Gives the open month back to the Book after a search (in sample mode the
// sample's month is what was searched, and stays).
void ReloadOpenMonth(Book& book, const OpenMonthCopy& copy);

// Whether a payee matches a key by the payee rules alone, in this order:
// equal; key ending in "*": the key without it is a prefix; key ending in
// "!": the scan for the key without it, which never steps back after a
// partial match. Case is ignored.
bool PayeeMatches(const std::string& key, const std::string& payee);

// Whether transaction t matches the search held in the Book (searchKind,
// searchKey, codeIdx): its code or class is the one sought, or its category
// is a subsidiary of the control code sought, or its payee matches the key
// by the "*" and "!" rules (these apply to every kind of search).
bool SearchMatches(const Book& book, const Transaction& t);

// The criteria as the Searchby screen holds them: the kind chosen (0
// category, 1 payee, 2 class) and the five boxes.
struct SearchForm {
  int item = 0;
  std::string catCode, description, classCode, from, to;
};

enum class SearchBox { None, CatCode, Description, ClassCode, From, To };

struct CriteriaCheck {
  bool ok = false;
  SearchBox focus = SearchBox::None;  // the box that gets the focus
  bool empty = false;                 // ... and is emptied first
};

// A month box's text as a month: read as a number, rounded to a whole number
// (halves to even); 0 when it is not 1 to 12.
int SearchMonthValue(const std::string& text);

// The OK check of the criteria: sets searchFrom, searchTo, searchKey,
// searchKind and codeIdx when they are good; refusals and the sample-mode
// note go through the prompter.
CriteriaCheck CheckSearchCriteria(Book& book, Prompter& prompter, const SearchForm& form);

// The listing with the failure that cut it short, if any.
struct SearchListing {
  ReportLines lines;
  ReadResult failure;  // ok() unless a month file was damaged or could not be read
};

// The listing's lines, columns counted from 0: date 0-9, two blanks, the
// category code 12-16, the class code 17-26 in a class search (the columns
// after it move right by 10), the payee, the check number, the payment and
// the deposit.
std::string SearchLine(const Book& book, const Transaction& t, bool classSearch);
// The same with the month's date column worked out once per day.
std::string SearchLine(const Book& book, const Transaction& t, bool classSearch,
                       const std::array<std::string, 32>& dates);
std::string SearchMemoLine(const std::string& memo, bool classSearch);
std::string SearchCriteriaLine(const Book& book);
std::string SearchColumnHeading(bool classSearch);
std::string SearchDashHeading(bool classSearch);

// Runs the month loop for the search held in the Book and builds the
// listing: caption, the three heading lines and the body (matches with their
// memo lines, a missing month's line, the dash line and the total line).
// The open month is put back before it returns, whatever happened.
SearchListing RunSearch(Book& book, FileStore& store);

// Prints a listing in pages of 54 lines with the seven-line page header and
// ends the job. Returns what the printer's EndDoc returned.
bool PrintSearch(const Book& book, const ReportLines& lines, TextPrinter& printer);

// Builds the listing again (the month files are read again) and prints it as
// one job on the printer last chosen. False when the job could not start or
// the printer failed; failure says when a month file could not be read.
bool PrintSearchJob(Book& book, FileStore& store, PrintService& printing, ReadResult& failure);

}  // namespace pw
