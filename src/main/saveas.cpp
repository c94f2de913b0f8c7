/*
 * Saves the whole book at another place as one set of files. SaveFileAs gathers the set from the
 * copies ReadBookCopies reads at the old place, the files BookFiles makes from the open book and,
 * if its table has changes, the budget; SaveTogether then writes them in a single call. Nothing is
 * written before that call, so a failure while gathering only has to put book.dataPath back. That
 * path is set before BookFiles runs, because the options file made there names it.
 */
#include "main/saveas.h"

#include "budget/budgetfile.h"
#include "core/datafiles.h"
#include "core/saveprompts.h"

namespace pw {

namespace {

std::string Folder(const std::string& dir) { return dir.empty() ? "(no folder set)" : dir; }

// Holds for 0 to 99 only: 7 gives "07", but 100 would give ":0".
std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::vector<SaveLocation> SaveLocations(const DriveLocations& drives, const std::filesystem::path& workingDir) {
  return {
      {"a:", "a:  " + Folder(drives.a)},
      {"b:", "b:  " + Folder(drives.b)},
      {"", "Working directory  " + workingDir.string()},
  };
}

std::string DirectoryText(const std::string& dataPath, const std::filesystem::path& workingDir) {
  if (dataPath.empty()) return workingDir.string();
  return dataPath + "\\";
}

std::vector<std::string> BookFilesToCopy(const Book& book) {
  std::vector<std::string> names;
  const std::string& yy = book.curYy;
  // With "0302" open this names the months 0102, 0202, 0402 and so on to 1202. The open month is
  // left out because SaveFileAs writes it from memory, and an older copy must not join the set.
  for (int m = 1; m <= 12; ++m)
    if (TwoDigits(m) + yy != book.curMmyy) names.push_back(MonthFileName(TwoDigits(m) + yy));
  if (!book.budgetDirty) names.push_back(BudgetFileName(yy));
  // The outstanding checks of each reconciled month, and December's of the
  // year before, which January's reconciliation reads.
  const int year = (yy.size() == 2 && yy[0] >= '0' && yy[0] <= '9' && yy[1] >= '0' && yy[1] <= '9')
                       ? (yy[0] - '0') * 10 + (yy[1] - '0')
                       : -1;
  // Adding 99 steps back one year without going below zero: 02 gives 101 % 100 = 01, and 00 gives
  // 99. A year that is not two digits skips this name only.
  if (year >= 0) names.push_back("outc12" + TwoDigits((year + 99) % 100) + ".dat");
  for (int m = 1; m <= 12; ++m) names.push_back("outc" + TwoDigits(m) + yy + ".dat");
  return names;
}

bool ReadBookCopies(Book& book, FileStore& store, Prompter& prompter, const std::string& from, const std::string& to,
                    std::vector<SetFile>& files) {
  for (const std::string& name : BookFilesToCopy(book)) {
    std::string bytes;
    bool found = true;
    for (;;) {
      const FileResult r = store.ReadAtMost(from, name, bytes, kMaxDataFileBytes);
      if (r.ok()) break;
      found = false;
      // A missing file is no failure, since a book need not have every file named; it is just left
      // out of the set.
      if (r.status == FileStatus::NotFound) break;
      if (r.status == FileStatus::NotReady) {
        if (prompter.Ask(kFloppyNotReadyText, Buttons::OkCancel, Icon::Question) == Answer::Ok) {
          // The failed read cleared the flag. Without setting it again, a file read on the second
          // try would be dropped from the set.
          found = true;
          continue;
        }
        book.uiState = kUiDriveGivenUp;
        return false;
      }
      prompter.Ask(DisplayName(from, name) + " could not be read.\n\n" + r.detail, Buttons::Ok, Icon::Exclamation);
      return false;
    }
    if (found) files.push_back({to, name, std::move(bytes)});
  }
  return true;
}

bool SaveFileAs(Book& book, FileStore& store, Prompter& prompter, const std::string& target,
                const std::string& remembered, bool temporary) {
  book.uiState = kUiIdle;
  book.transDirty = true;
  if (book.testMode) {
    book.dataPath = temporary ? remembered : target;
    return true;
  }
  // Given up at a drive, or nothing could be written: the data stay where
  // they were, and the user may choose again.
  auto stay = [&] {
    book.dataPath = remembered;
    return false;
  };
  CarryBalanceChange(book);
  std::vector<SetFile> copies;
  // Saving at the same place needs no copies: the other files are there already.
  if (target != remembered && !ReadBookCopies(book, store, prompter, remembered, target, copies)) return stay();
  // The options file names the place that stands: the new one for a move,
  // the old one for a temporary change, which writes the book at both.
  book.dataPath = temporary ? remembered : target;
  std::vector<std::string> places{target};
  // A temporary change from "" to "a:" gives the places "a:" and ""; a move gives "a:" alone.
  if (temporary && target != remembered) places.push_back(remembered);
  std::vector<SetFile> files;
  if (!BookFiles(book, places, files, prompter)) return stay();
  // Relies on BookFiles leaving the options file at the end. It is taken off here and added again
  // after the copies and the budget, so that it stays last.
  const SetFile options = files.back();
  files.pop_back();
  files.insert(files.end(), copies.begin(), copies.end());
  if (book.budgetDirty) {
    // All twelve months are rolled up before the table is turned into bytes, so the file is built
    // from the rolled-up figures.
    for (int m = 1; m <= 12; ++m) RollUpControlCodes(book, m);
    const LineWriter budget = BudgetFileBytes(book);
    if (!budget.ok()) {
      prompter.Ask(DisplayName(target, BudgetFileName(book.curYy)) + " cannot be written: the text \"" +
                       budget.refused() + "\" holds a double quote.",
                   Buttons::Ok, Icon::Exclamation);
      return stay();
    }
    for (const std::string& place : places) files.push_back({place, BudgetFileName(book.curYy), budget.bytes()});
  }
  files.push_back(options);
  if (!SaveTogether(book, store, prompter, files)) return stay();
  book.dataPath = temporary ? remembered : target;
  // The book is saved where the options file says it is.
  book.transDirty = false;
  book.budgetDirty = false;
  return true;
}

}  // namespace pw
