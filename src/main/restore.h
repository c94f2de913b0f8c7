// Restore from Backup: the saves kept in the data folder's `backup/`
// (core/backups.h), newest first, each with the time it was saved as the
// user reads it, the book's files it holds, and the month and balance they
// hold; and the restore of one of them, after which the restored month is
// open as Open File opens it.
//
// A kept save is read the way the data folder is, with the guarded readers:
// its month file (or, when the save kept none, the data folder's file of the
// month its year file ends with), its year file and its recurring payments
// must read cleanly and agree, or it is listed with what is wrong and cannot
// be restored. Nor can a save whose year ends before a month that is on disk
// now: the restored year would not keep that month, and the month could no
// longer be opened.
#pragma once

#include <string>
#include <vector>

#include "core/book.h"
#include "core/currency.h"
#include "core/filestore.h"
#include "core/prompt.h"
#include "platform/clock.h"
#include "platform/folderlocks.h"

namespace pw {

// The screen's caption, also the caption of its questions.
inline constexpr const char* kRestoreCaption = "Restore from Backup";

struct KeptSave {
  std::string folder;              // its folder in backup/: "2026-12-20_193608"
  std::string shownTime;           // "20 Dec 2026 19:36:08"
  std::vector<std::string> files;  // the book's files it holds, by name
  std::string mmyy;                // the month a restore opens: "0302"
  Currency balance;                // the balance its year file holds
  std::string problem;             // why it cannot be restored, for the list; empty when it can
  std::string detail;              // the same, whole, for the message
  bool Restorable() const { return problem.empty(); }
};

// The saves kept at dataPath, newest first. Folders of backup/ that are not
// named by a save's time are none of them.
std::vector<KeptSave> KeptSaves(FileStore& store, const std::string& dataPath);

// The month as the list shows it: "Mar 2002".
std::string ShownMonth(const std::string& mmyy);
// The save's line in the list: "20 Dec 2026 19:36:08   Mar 2002   $1,234.56
// 0302.dat, PW02.dat, recurpmt.dat", or with what is wrong in place of the
// month and balance.
std::string KeptSaveLine(const KeptSave& save, const std::string& currencySign);
// "Restore the book as it was saved on 20 Dec 2026 19:36:08? The current
// files are kept as a backup."
std::string RestoreQuestion(const KeptSave& save);

// Puts the save's files back at book.dataPath through the journaled save
// (the files they replace are kept as a backup in turn), then opens the
// restored month as Open File does. False, after saying why, when nothing
// was restored (a file that cannot be read, a full disk given up) or the
// restored month could not be opened.
bool RestoreKeptSave(Book& book, FileStore& store, Prompter& prompter, const Clock& clock, FolderLocks* locks,
                     const KeptSave& save);

}  // namespace pw
