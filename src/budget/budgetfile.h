// The budget file BU<yy>.dat: twelve blocks, January first, one quoted text
// a line. A block holds the month's cells of the payment slots, the line
// "end", then the cells of the deposit slots. There is no header and no
// count, so a reader takes the block length from the file itself (its lines
// divided by twelve) and the payment lines of a block from where its "end"
// stands: a deposit code created after the file was written reads as an
// empty cell instead of pulling the next month's first line into this one.
//
// The budget table is emptied before every read, so a year without a file
// shows no budget, and a file that breaks the layout is reported and leaves
// an empty table. SaveBudget rolls the subsidiary codes' cells up into their
// control codes for every month, then writes the whole table through the
// file store's temporary-and-rename.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/book.h"
#include "core/datafiles.h"
#include "core/linesyntax.h"
#include "core/filestore.h"
#include "core/prompt.h"

namespace pw {

std::string BudgetFileName(const std::string& yy);  // "BU02.dat"

// The largest budget file: twelve blocks of at most 40 payment lines, the
// "end" line and 8 deposit lines, each line at most the longest line of a
// data file: 12 * (40 + 1 + 8) * 256 = 150,528 bytes.
inline constexpr std::size_t kMaxBudgetFileBytes =
    12 * static_cast<std::size_t>(kLastPaymentSlot + 1 + (kLastDepositSlot - kFirstDepositSlot + 1)) *
    kLongestLineBytes;

// Empties every cell of every month.
void ClearBudget(Book& book);

// Makes each control code's cell of `month` the sum of its subsidiaries'
// cells as number text: one blank before a sum that is not negative, "-"
// before one that is, the shortest decimal form (" 150", " 12.5", "-.25").
void RollUpControlCodes(Book& book, int month);

// Reads the budget file of curYy into the emptied table. NotFound is the
// year without a budget file. In test mode nothing is read and the result
// is Ok.
ReadResult ReadBudgetFile(Book& book, FileStore& store);
// Reads a budget file's bytes into the budget table, by the code table of
// the moment; on a broken layout the table is left as it was and the result
// (Damaged) names `file` and the line.
ReadResult ParseBudget(Book& book, std::string_view bytes, const std::string& file);

// The file's bytes: for each month the payment cells, "end", the deposit
// cells. Sets the end marker's cell of every month to "end", as the file
// holds it. ok() is false when a cell holds a double quote.
LineWriter BudgetFileBytes(Book& book);

// Rolls up every month, then, unless the sample is open, writes the budget
// file. On a full or read-only disk it asks "Disk is full or write
// protected", on a drive that is not ready "Disk is not ready"; OK tries
// again, Cancel gives up. True only when the file was written (or the sample
// is open).
bool SaveBudget(Book& book, FileStore& store, Prompter& prompter);

}  // namespace pw
