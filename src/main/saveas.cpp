#include "main/saveas.h"

#include "budget/budgetfile.h"
#include "core/datafiles.h"

namespace pw {

namespace {

std::string Folder(const std::string& dir) { return dir.empty() ? "(no folder set)" : dir; }

// The options file alone, so that it names dataPath even when a save at
// dataPath could not be made.
void WriteOptionsOnly(Book& book, FileStore& store, Prompter& prompter) {
  if (book.testMode) return;
  const LineWriter bytes = OptionsFileBytes(book);
  if (!bytes.ok()) return;
  for (;;) {
    const FileResult r = WriteWhole(store, "", kOptionsFileName, bytes.bytes());
    if (r.ok()) return;
    if (r.status != FileStatus::DiskFull ||
        prompter.Ask("Disk is full or write protected", Buttons::OkCancel) != Answer::Ok)
      return;
  }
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

bool CopyDataFile(FileStore& store, Prompter& prompter, const std::string& from, const std::string& to,
                  const std::string& name) {
  if (from == to) return true;
  // OK at a prompt tries the step that failed again; anything else gives up.
  auto retry = [&](const FileResult& r, const std::string& shown, const char* failed) {
    if (r.status == FileStatus::DiskFull)
      return prompter.Ask("Disk is full or write protected", Buttons::OkCancel) == Answer::Ok;
    if (r.status == FileStatus::NotReady) return prompter.Ask("Disk is not ready", Buttons::OkCancel) == Answer::Ok;
    prompter.Ask(shown + failed + r.detail, Buttons::Ok, Icon::Exclamation);
    return false;
  };
  std::string bytes;
  for (;;) {
    const FileResult r = store.Read(from, name, bytes);
    if (r.ok()) break;
    if (r.status == FileStatus::NotFound) return true;
    if (!retry(r, DisplayName(from, name), " could not be read.\n\n")) return false;
  }
  for (;;) {
    const FileResult r = WriteWhole(store, to, name, bytes);
    if (r.ok()) return true;
    if (!retry(r, DisplayName(to, name), " could not be written.\n\n")) return false;
  }
}

bool SaveYearBudget(Book& book, FileStore& store, Prompter& prompter, const std::string& from) {
  if (book.testMode) return true;
  if (book.budgetDirty) return SaveBudget(book, store, prompter);
  return CopyDataFile(store, prompter, from, book.dataPath, BudgetFileName(book.curYy));
}

bool SaveFileAs(Book& book, FileStore& store, Prompter& prompter, const std::string& target,
                const std::string& remembered, bool temporary) {
  book.dataPath = target;
  book.transDirty = true;
  book.uiState = kUiIdle;
  if (!SaveAll(book, store, prompter)) {
    // Given up at the drive, or nothing could be written there: the data stay
    // where they were and the user may choose again.
    book.dataPath = remembered;
    return false;
  }
  if (!SaveYearBudget(book, store, prompter, remembered) && !temporary) {
    // A move without the year's budget would leave the budget behind: the
    // data stay where they were, and the options file says so again.
    book.dataPath = remembered;
    WriteOptionsOnly(book, store, prompter);
    return false;
  }
  if (temporary) {
    book.dataPath = remembered;
    book.uiState = kUiIdle;
    // The copy is made; when the old place cannot be written now, the
    // options file still names it.
    if (!SaveAll(book, store, prompter)) WriteOptionsOnly(book, store, prompter);
  }
  return true;
}

}  // namespace pw
