// The questions every save asks: whether to try a failed write again, and
// whether to save unsaved transactions before a command goes on.
#pragma once

#include <string>

#include "core/book.h"
#include "core/filestore.h"
#include "core/prompt.h"

namespace pw {

inline constexpr const char* kDiskFullText = "Disk is full or write protected";
inline constexpr const char* kDiskNotReadyText = "Disk is not ready";
// The save of the open book names the drive a floppy disk, with a question mark.
inline constexpr const char* kFloppyNotReadyText = "Floppy disk is not ready.";

// How the question about a drive that is not ready is worded.
enum class NotReadyWording { Disk, Floppy };

enum class WriteRetry {
  Again,    // the user chose OK: try the write again
  GivenUp,  // the user chose Cancel at the full disk or the drive
  Failed,   // any other failure: named in a message, no question
};

// After a failed write of `shown`: a full or write-protected disk and a
// drive that is not ready ask OK/Cancel; any other failure is named
// ("<shown> could not be written.") with its detail.
WriteRetry AskWriteRetry(Prompter& prompter, const FileResult& result, const std::string& shown,
                         NotReadyWording wording = NotReadyWording::Disk);

// SaveAll; when it went through, the book's transactions are saved.
bool SaveTransactions(Book& book, FileStore& store, Prompter& prompter);

// Before a command that needs the transactions saved: while they are not,
// asks `question` (Yes, No, Cancel) and Yes saves them. True when the
// command goes on: nothing unsaved, No, or a save that went through.
bool AskSaveTransactions(Book& book, FileStore& store, Prompter& prompter, const std::string& question);

}  // namespace pw
