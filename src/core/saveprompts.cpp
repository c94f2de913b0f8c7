/*
 * Turns a failed write into a prompt and the answer into a WriteRetry, and ties the book's
 * transDirty flag to the outcome of SaveAll.
 */
#include "core/saveprompts.h"

#include "core/datafiles.h"

namespace pw {

WriteRetry AskWriteRetry(Prompter& prompter, const FileResult& result, const std::string& shown,
                         NotReadyWording wording) {
  Answer a = Answer::Cancel;
  if (result.status == FileStatus::DiskFull) {
    a = prompter.Ask(kDiskFullText, Buttons::OkCancel);
  } else if (result.status == FileStatus::NotReady) {
    a = wording == NotReadyWording::Floppy ? prompter.Ask(kFloppyNotReadyText, Buttons::OkCancel, Icon::Question)
                                           : prompter.Ask(kDiskNotReadyText, Buttons::OkCancel);
  } else {
    prompter.Ask(shown + " could not be written.\n\n" + result.detail, Buttons::Ok, Icon::Exclamation);
    return WriteRetry::Failed;
  }
  // Anything but Ok gives up, so a loop that repeats on Again, as WriteExport does, ends.
  return a == Answer::Ok ? WriteRetry::Again : WriteRetry::GivenUp;
}

bool SaveTransactions(Book& book, FileStore& store, Prompter& prompter) {
  if (!SaveAll(book, store, prompter)) return false;
  // Cleared only after SaveAll succeeds; otherwise AskSaveTransactions would skip its question
  // while changes are still unsaved.
  book.transDirty = false;
  return true;
}

bool AskSaveTransactions(Book& book, FileStore& store, Prompter& prompter, const std::string& question) {
  if (!book.transDirty) return true;
  const Answer a = prompter.Ask(question, Buttons::YesNoCancel, Icon::Question);
  // Cancel has to leave here, since the return below lets every answer but Yes go on.
  if (a == Answer::Cancel) return false;
  // A save that failed keeps the changes, and the command does not go on.
  return a != Answer::Yes || SaveTransactions(book, store, prompter);
}

}  // namespace pw
