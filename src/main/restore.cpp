#include "main/restore.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/backups.h"
#include "core/datafiles.h"
#include "core/months.h"
#include "main/openmonth.h"

namespace pw {

namespace {

// The files of one kept save as a store the readers read: every read goes
// to the backup's folder, through the store's guarded read; nothing is
// written.
class KeptSaveFiles : public FileStore {
 public:
  KeptSaveFiles(FileStore& store, std::string dataPath, std::string folder)
      : m_store(store), m_dataPath(std::move(dataPath)), m_folder(std::move(folder)) {}

  FileResult Read(const std::string& dataPath, const std::string& name, std::string& bytes) override {
    return ReadAtMost(dataPath, name, bytes, kMaxDataFileBytes);
  }
  FileResult ReadAtMost(const std::string&, const std::string& name, std::string& bytes,
                        std::size_t maxBytes) override {
    return m_store.ReadBackup(m_dataPath, m_folder, name, bytes, maxBytes);
  }
  bool Exists(const std::string&, const std::string& name) override {
    const std::vector<std::string> files = m_store.BackupFiles(m_dataPath, m_folder);
    return std::find(files.begin(), files.end(), name) != files.end();
  }
  FileResult WriteTemp(const std::string&, const std::string&, const std::string&, std::string&) override {
    return ReadOnly();
  }
  FileResult Commit(const std::string&) override { return ReadOnly(); }
  void Discard(const std::string&) override {}
  FileResult Remove(const std::string&, const std::string&) override { return ReadOnly(); }

 private:
  static FileResult ReadOnly() { return {FileStatus::Failed, "a kept save is only read"}; }

  FileStore& m_store;
  std::string m_dataPath;
  std::string m_folder;
};

bool IsMonthFile(const std::string& name) { return name.size() == 8 && name[0] >= '0' && name[0] <= '9'; }
bool IsYearFile(const std::string& name) { return name.rfind("PW", 0) == 0; }

// The year the list shows for a two-digit year, as the reports do.
int FullYearOf(const std::string& yy) {
  const int y = (yy[0] - '0') * 10 + (yy[1] - '0');
  return y >= 80 ? 1900 + y : 2000 + y;
}

void Refuse(KeptSave& save, const std::string& problem, const std::string& detail) {
  save.problem = problem;
  save.detail = detail;
}

// A read of `name` that did not go through: the list says which file, the
// message says what is wrong with it.
bool Unread(KeptSave& save, const ReadResult& r, const std::string& name) {
  if (r.ok()) return false;
  Refuse(save, name + (r.status == ReadStatus::Damaged ? " is damaged" : " cannot be read"), r.Message());
  return true;
}

// A save that started a new month replaced no month file: a restore opens
// the month its year file ends with, as it is in the data folder. Reads
// that month into s (whose dataPath names the backup's folder); false with
// the save refused when it cannot.
bool ReadMonthTheYearEndsWith(FileStore& store, FileStore& kept, const std::string& dataPath,
                              const std::string& yearFile, Book& s, KeptSave& save) {
  const std::string yy = yearFile.substr(2, 2);
  Currency balance;
  Integer lastMonth = 0;
  if (Unread(save, ReadYearHeader(kept, s.dataPath, yy, balance, lastMonth), yearFile)) return false;
  if (lastMonth < 1) {
    Refuse(save, "holds a year without a month", "Its year file " + yearFile + " keeps no month yet.");
    return false;
  }
  save.mmyy = TwoDigits(lastMonth) + yy;
  const std::string keptPath = s.dataPath;
  s.dataPath = dataPath;
  s.SetCurMmyy(save.mmyy);
  const ReadResult r = ReadMonthFile(s, store, save.mmyy, false);
  s.dataPath = keptPath;
  if (r.status == ReadStatus::NotFound) {
    Refuse(save, ShownMonth(save.mmyy) + " is not on disk",
           "It holds no month file, and the file " + DisplayName(dataPath, MonthFileName(save.mmyy)) +
               " of the month its year ends with is not on disk.");
    return false;
  }
  return !Unread(save, r, MonthFileName(save.mmyy));
}

// A month saved since, after the last month the restored year keeps, would
// be kept by no year, and could never be opened again.
bool LaterMonthOnDisk(FileStore& store, const std::string& dataPath, const Book& s, KeptSave& save) {
  const std::string yy = s.curYy;
  for (int m = s.lastMonth + 1; m <= 12; ++m) {
    const std::string later = TwoDigits(m) + yy;
    if (!store.Exists(dataPath, MonthFileName(later))) continue;
    Refuse(save, ShownMonth(later) + " was started since",
           "Its year ends with " + ShownMonth(TwoDigits(s.lastMonth) + yy) + ", but " + ShownMonth(later) +
               " has been started since (" + DisplayName(dataPath, MonthFileName(later)) +
               "). Restored, the year would not keep " + ShownMonth(later) + ", and it could not be opened again.");
    return true;
  }
  return false;
}

// Reads the save as Open File reads a month, and finds what keeps it from
// being restored.
void CheckKeptSave(FileStore& store, const std::string& dataPath, KeptSave& save) {
  std::vector<std::string> months, years;
  for (const std::string& n : save.files) {
    if (IsYearFile(n)) years.push_back(n);
    else if (IsMonthFile(n)) months.push_back(n);
  }
  if (years.size() != 1 || months.size() > 1) {
    Refuse(save, years.empty() ? "holds no year file" : "holds files of more than one month or year",
           "It holds no year file, or files of more than one month or year, and the program keeps no such save.");
    return;
  }
  const std::string yy = years[0].substr(2, 2);
  KeptSaveFiles kept(store, dataPath, save.folder);
  // The messages name the files in the backup folder.
  Book s;
  s.dataPath = dataPath + kBackupFolderName + "/" + save.folder + "/";
  if (Unread(save, ReadRecurringFile(s, kept), kRecurringFileName)) return;
  if (months.empty()) {
    if (!ReadMonthTheYearEndsWith(store, kept, dataPath, years[0], s, save)) return;
  } else {
    save.mmyy = months[0].substr(0, 4);
    if (save.mmyy.substr(2) != yy) {
      Refuse(save, "holds a month of another year",
             "Its month file " + months[0] + " is not of the year " + years[0] + " holds.");
      return;
    }
    s.SetCurMmyy(save.mmyy);
    if (Unread(save, ReadMonthFile(s, kept, save.mmyy, false), months[0])) return;
  }
  if (Unread(save, ReadYearFile(s, kept, yy, false), years[0])) return;
  std::string what;
  int row = 0;
  if (!CheckRowsAgainstYear(s, what, row) || !MonthAgreesWithYear(s, what)) {
    Refuse(save, "its month and year files disagree",
           DisagreementMessage(DisplayName(s.dataPath, MonthFileName(save.mmyy)), DisplayName(s.dataPath, years[0]),
                               what));
    return;
  }
  save.balance = s.checkbookBal;
  LaterMonthOnDisk(store, dataPath, s, save);
}

// The order of the saves: by time, then by the sequence within one second.
struct Stamped {
  std::string stamp;  // the folder's name without its sequence
  int sequence = 1;
  std::string folder;
};

}  // namespace

std::string ShownMonth(const std::string& mmyy) {
  if (mmyy.size() != 4) return mmyy;
  return MonthName((mmyy[0] - '0') * 10 + (mmyy[1] - '0')) + " " + std::to_string(FullYearOf(mmyy.substr(2)));
}

std::vector<KeptSave> KeptSaves(FileStore& store, const std::string& dataPath) {
  std::vector<Stamped> stamped;
  for (const std::string& name : store.BackupFolders(dataPath)) {
    SaveTime t;
    if (!ParseBackupFolder(name, t)) continue;
    stamped.push_back({name.substr(0, 17), name.size() > 17 ? std::stoi(name.substr(18)) : 1, name});
  }
  std::sort(stamped.begin(), stamped.end(), [](const Stamped& a, const Stamped& b) {
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.sequence > b.sequence;
  });
  std::vector<KeptSave> out;
  for (const Stamped& st : stamped) {
    KeptSave save;
    save.folder = st.folder;
    SaveTime t;
    ParseBackupFolder(st.folder, t);
    save.shownTime = ShownSaveTime(t);
    if (st.sequence > 1) save.shownTime += " (" + std::to_string(st.sequence) + ")";
    for (const std::string& n : store.BackupFiles(dataPath, st.folder))
      if (IsBackedUpFile(n)) save.files.push_back(n);
    CheckKeptSave(store, dataPath, save);
    out.push_back(std::move(save));
  }
  return out;
}

std::string KeptSaveLine(const KeptSave& save, const std::string& currencySign) {
  std::string line = save.shownTime + "   ";
  if (save.Restorable())
    line += ShownMonth(save.mmyy) + "   " + MoneyWithSign(currencySign, save.balance);
  else
    line += save.problem + ": cannot be restored";
  line += "   ";
  for (std::size_t i = 0; i < save.files.size(); ++i) line += (i ? ", " : "") + save.files[i];
  return line;
}

std::string RestoreQuestion(const KeptSave& save) {
  return "Restore the book as it was saved on " + save.shownTime + "? The current files are kept as a backup.";
}

bool RestoreKeptSave(Book& book, FileStore& store, Prompter& prompter, const Clock& clock, FolderLocks* locks,
                     const KeptSave& save) {
  if (!save.Restorable()) {
    prompter.Ask("The save of " + save.shownTime + " cannot be restored.\n\n" + save.detail, Buttons::Ok,
                 Icon::Exclamation, kRestoreCaption);
    return false;
  }
  if (!RestoreBackup(book, store, prompter, book.dataPath, save.folder)) return false;
  OpenMonthRequest request;
  request.typed = save.mmyy;
  request.dataPath = book.dataPath;
  request.locks = locks;
  return OpenMonth(book, store, prompter, clock, request).outcome == OpenOutcome::MainWindow;
}

}  // namespace pw
