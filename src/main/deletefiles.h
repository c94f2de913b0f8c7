// Delete Files: removes every file of one year from the data folder to free
// space: its month files, its year file (PW<yy>.dat) and its budget file
// (BU<yy>.dat), that is every name of two characters, the year's two digits
// and ".dat". The folder is listed and each name compared whole, so no text
// the user types ever becomes a pattern; the outstanding checks files, the
// recurring payments file, the options file and other years' files stay.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "core/filestore.h"
#include "core/prompt.h"
#include "platform/datafolders.h"

namespace pw {

inline constexpr const char* kYearDigitsRefused = "Type the last 2 digits of the year.";

// Exactly two digits 0..9.
bool IsYearText(const std::string& text);

// Two characters of any kind, then yy, then ".dat": "0302.dat", "PW02.dat".
bool IsYearFileName(const std::string& name, const std::string& yy);

// The names of `names` that are files of year yy, in their order.
std::vector<std::string> YearFiles(const std::vector<std::string>& names, const std::string& yy);

enum class DeleteOutcome {
  StayOpen,    // nothing typed, not two digits, or the folder failed
  Close,       // declined, the sample is open, no file found, or another year deleted
  EndProgram,  // the open year's files are gone
};

// OK of the delete screen for the text typed. Asks "All files for yy will be
// deleted." / "Are you sure?" (Yes/No, No the default button); with the
// sample open nothing is deleted. Says "Files for yy are not in file." when
// the folder holds none, "Files for yy have been deleted." when it held some.
// A folder that is not ready, or a file that cannot be removed, ends the
// delete silently.
DeleteOutcome DeleteYear(Book& book, FileStore& store, DataFolders* folders, Prompter& prompter,
                         const std::string& text);

}  // namespace pw
