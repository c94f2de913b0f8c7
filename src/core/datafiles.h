// The data files of a book and the save routine.
//
//   <mmyy>.dat     month file: header and the month's transactions
//   PW<yy>.dat     year file: balance, codes, beginning balances, totals
//   recurpmt.dat   recurring payments
//   pursew.opt     options (data path, country), always in the working dir
//   test.dat       the sample: a month file of 29 rows, then a year file
//
// Readers parse into a copy of the Book and take it over only when the whole
// file read cleanly; a file that breaks the layout is reported as Damaged,
// with its name and line, and the Book is left as it was. Only regular files
// of at most the largest size their format allows are read (LoadDataFile);
// anything else is damaged too. Every value used later as an index is
// checked here, so the rest of the program can trust it. What a reader
// accepts, the writer below can write back: a text holding a double quote
// is refused by both.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/book.h"
#include "core/linesyntax.h"
#include "core/filestore.h"
#include "core/prompt.h"

namespace pw {

enum class ReadStatus { Ok, NotFound, NotReady, Damaged, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  std::string file;     // as the user sees it: "a:0302.dat"
  int line = 0;         // for Damaged
  std::string detail;   // what broke the layout, or the system's reason
  bool ok() const { return status == ReadStatus::Ok; }
  // The text for the user: names the file and, when damaged, the line.
  std::string Message() const;
};

std::string MonthFileName(const std::string& mmyy);  // "0302.dat"
std::string YearFileName(const std::string& yy);     // "PW02.dat"
inline constexpr const char* kRecurringFileName = "recurpmt.dat";
inline constexpr const char* kOptionsFileName = "pursew.opt";
inline constexpr const char* kSampleFileName = "test.dat";
inline constexpr int kSampleRows = 29;

// The longest line a data file holds: three whole numbers of six
// characters, the check number, payee and memo at the entry screen's
// limits, two amounts at the reader's limit, separators and CR LF make
// about 150 bytes; 256 leaves room. The largest file the format allows is
// a month of kMaxCapacity such rows and its header; the readers refuse
// anything larger as damaged (a year file is far smaller: about 12,000
// short lines at most).
inline constexpr std::size_t kLongestLineBytes = 256;
inline constexpr std::size_t kMaxDataFileBytes = (static_cast<std::size_t>(kMaxCapacity) + 1) * kLongestLineBytes;
// The recurring payments file: at most kMaxRecurring lines of the longest
// length, 40 * 256 = 10,240 bytes.
inline constexpr std::size_t kMaxRecurringFileBytes = static_cast<std::size_t>(kMaxRecurring) * kLongestLineBytes;
// The options file is one line ("a:","B",, and CR LF: 13 bytes as the
// program writes it); one line of the longest length, 256 bytes, is the
// most it takes.
inline constexpr std::size_t kMaxOptionsFileBytes = kLongestLineBytes;

// The outcome of a guarded read (FileStore::ReadAtMost) of `file` as the
// readers report it: a file that is not a regular one, or larger than
// maxBytes, is Damaged with a sentence saying which ("It is larger than any
// <kind> can be (<maxBytes> bytes)").
ReadResult GuardedReadResult(const FileResult& r, const std::string& file, std::size_t maxBytes,
                             const char* kind = "data file");
// Reads a whole file through the store's guarded read: a regular file of at
// most maxBytes (the largest its format allows), never a FIFO or a device,
// never more bytes than that.
ReadResult LoadDataFile(FileStore& store, const std::string& dataPath, const std::string& name, std::string& bytes,
                        std::size_t maxBytes, const char* kind = "data file");

// Field-level parsers over a reader; they change only what their file holds.
// Used by the file-level readers below and by the sample, whose year part
// follows its month part in the same reader.
bool ParseMonth(Book& book, FieldReader& in, bool headerOnly, int exactRows);
bool ParseYear(Book& book, FieldReader& in, bool codesOnly);
bool ParseRecurring(Book& book, FieldReader& in);
bool ParseOptions(Book& book, FieldReader& in);
// Checks the open month's rows against the year's codes (class slots exist).
bool CheckRowsAgainstYear(const Book& book, std::string& error, int& row);

// Whether the open month's rows agree with what the year file keeps for
// the month (a month the year does not keep yet has totals of zero): every
// category total the year file keeps, except control codes (the sums of
// their subsidiary codes), is the sum of the amounts of the rows with that
// code; every class total is the sum of the rows with that class and code.
// Posting keeps both sides together and every save writes them together.
// On a disagreement `what` tells the first one found.
bool MonthAgreesWithYear(const Book& book, std::string& what);
// The message for a month and year file that disagree: names both.
std::string DisagreementMessage(const std::string& monthFile, const std::string& yearFile, const std::string& what);

// Runs the recovery of interrupted saves (RecoverSaves), tells the user once
// which files a save it finished or took back changed, and reports a save
// it could not finish.
void RecoverInterruptedSaves(FileStore& store, Prompter& prompter);

// Reads the month file of mmyy; with headerOnly only its header, and the
// transaction table is emptied. Replaces the account fields and the table.
ReadResult ReadMonthFile(Book& book, FileStore& store, const std::string& mmyy, bool headerOnly);
// Reads the month file of mmyy as ReadMonthFile does, but into no Book: each
// row is given to `each` with its number from 1, in one row that the next
// row then overwrites. A file that breaks the layout is Damaged as there,
// after the rows before the damage were given.
ReadResult ForEachMonthRow(FileStore& store, const std::string& dataPath, const std::string& mmyy,
                           const std::function<void(const Transaction&, int)>& each);
// Reads the year file of yy; with codesOnly only up to its code section.
ReadResult ReadYearFile(Book& book, FileStore& store, const std::string& yy, bool codesOnly);
// Reads only the first two header fields of a year file (balance, lastMonth).
ReadResult ReadYearHeader(FileStore& store, const std::string& dataPath, const std::string& yy, Currency& balance,
                          Integer& lastMonth);
// Reads the sample file: its month part and its year part.
ReadResult ReadSampleFile(Book& book, FileStore& store);
// A missing file leaves no recurring payments.
ReadResult ReadRecurringFile(Book& book, FileStore& store);
// A missing file leaves dataPath and countryCode as they are.
ReadResult ReadOptionsFile(Book& book, FileStore& store);

// The bytes of each file as SaveAll writes them. ok() is false when a text
// holds a double quote, which no file can hold.
LineWriter MonthFileBytes(const Book& book);
LineWriter YearFileBytes(const Book& book);
LineWriter RecurringFileBytes(const Book& book);
LineWriter OptionsFileBytes(const Book& book);

// Carries balance changes into later months' beginning balances and, unless
// the sample is open or nothing changed, writes the month, year, recurring
// payments and options files. All four are written as temporaries first and
// put in place together by CommitTogether (a save journal in the data
// folder), so a failure, a crash or a power cut leaves the whole old set or
// the whole new one; a rename refused part-way puts the old files back. Returns
// whether the book is saved (true also when there was nothing to write).
// On a full or write-protected disk or file it asks "Disk is full or write protected"
// (OK retries, Cancel gives up); on a drive that is not ready "Floppy disk is
// not ready." (OK retries, Cancel gives up). Giving up sets uiState to 2.
// It never clears transDirty; the caller does on success.
bool SaveAll(Book& book, FileStore& store, Prompter& prompter);

// The parts of SaveAll, for a save of more files than the book's own
// (Save As).
//
// Carries the open month's balance change into the later months' beginning
// balances (once: the change is then part of loadedBal).
void CarryBalanceChange(Book& book);

// One file of a set saved together, with its bytes.
struct SetFile {
  std::string dataPath;
  std::string name;
  std::string bytes;
};

// Adds the month, year and recurring payments files of the book at each of
// `places`, then the options file (naming book.dataPath). False, after
// saying why, when the book cannot be written (a text holds a double quote).
bool BookFiles(const Book& book, const std::vector<std::string>& places, std::vector<SetFile>& files,
               Prompter& prompter);

// Writes every file as a temporary and puts them all in place together
// (CommitTogether), with the prompts and the giving up of SaveAll.
// With `backup`, the old files it names are kept as a backup (CommitTogether).
bool SaveTogether(Book& book, FileStore& store, Prompter& prompter, const std::vector<SetFile>& files,
                  BackupRequest* backup = nullptr);

}  // namespace pw
