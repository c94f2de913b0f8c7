/*
 * Deletes the files of one year after a question and tells the caller by a DeleteOutcome what to
 * do next. DeleteYear checks the text, asks, lists the folder, picks the names with YearFiles and
 * removes them one by one.
 */
#include "main/deletefiles.h"

namespace pw {

bool IsYearText(const std::string& text) {
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

bool IsYearFileName(const std::string& name, const std::string& yy) {
  // The length is 2 + 2 + 4 characters. With yy "02", "PW02.dat" has "02" at position 2 and ".dat"
  // at position 4. Case counts, so "PW02.DAT" does not match.
  return IsYearText(yy) && name.size() == 8 && name.compare(2, 2, yy) == 0 && name.compare(4, 4, ".dat") == 0;
}

std::vector<std::string> YearFiles(const std::vector<std::string>& names, const std::string& yy) {
  std::vector<std::string> found;
  for (const std::string& name : names)
    if (IsYearFileName(name, yy)) found.push_back(name);
  return found;
}

DeleteOutcome DeleteYear(Book& book, FileStore& store, DataFolders* folders, Prompter& prompter,
                         const std::string& text) {
  if (text.empty()) return DeleteOutcome::StayOpen;
  // Only two digits ever name a year: anything else (a pasted "*", one digit)
  // is refused before the question.
  if (!IsYearText(text)) {
    prompter.Ask(kYearDigitsRefused, Buttons::Ok, Icon::Exclamation);
    return DeleteOutcome::StayOpen;
  }
  const std::string& yy = text;
  // A whole year goes: No is the default, so Enter at the question keeps it.
  const MessageSpec question{"All files for " + yy + " will be deleted.\n\nAre you sure?", Buttons::YesNo,
                             Icon::Question, 2, ""};
  // The question comes even with the sample open; a Yes then closes without touching a file.
  if (prompter.Message(question) != Answer::Yes || book.testMode) return DeleteOutcome::Close;
  if (!folders) return DeleteOutcome::StayOpen;
  std::vector<std::string> names;
  if (!folders->List(book.dataPath, names).ok()) return DeleteOutcome::StayOpen;
  const std::vector<std::string> doomed = YearFiles(names, yy);
  if (doomed.empty()) {
    prompter.Ask("Files for " + yy + " are not in file.");
    return DeleteOutcome::Close;
  }
  for (const std::string& name : doomed) {
    const FileResult r = store.Remove(book.dataPath, name);
    // A file that vanished after the listing counts as removed. Another failure stops the loop,
    // and files already removed stay removed.
    if (!r.ok() && r.status != FileStatus::NotFound) return DeleteOutcome::StayOpen;
  }
  prompter.Ask("Files for " + yy + " have been deleted.");
  // The Book in memory belongs to curYy, so the program cannot go on once that year is gone.
  return yy == book.curYy ? DeleteOutcome::EndProgram : DeleteOutcome::Close;
}

}  // namespace pw
