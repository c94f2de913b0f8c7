/*
 * Names, plans, prunes and restores the backup folders of a data folder. PlanBackup fills a
 * request before a save, the save works with that request, and FinishBackup follows once the save
 * went through; RestoreBackup takes this same path for the files it puts back. A backup's age is
 * read from its folder name alone, so the code that writes, parses and sorts names must agree on
 * their form. The time comes from BackupClock, whose function pointer is the only state kept here.
 */
#include "core/backups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/datafiles.h"

namespace pw {

SaveTime SystemSaveTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Returns a reference, so assigning to it replaces the clock for PlanBackup and FinishBackup
// alike.
SaveClock& BackupClock() {
  static SaveClock clock = SystemSaveTime;
  return clock;
}

std::string BackupFolderFor(const SaveTime& t, int sequence) {
  // Zero padding gives a four-digit year's name exactly 17 characters, with the separators where
  // ParseBackupFolder tests for them.
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string name = text;
  if (sequence > 1) name += "-" + std::to_string(sequence);
  return name;
}

namespace {

bool Number(const std::string& s, std::size_t from, std::size_t count, int& value) {
  if (from + count > s.size()) return false;
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
  // January and February count as months of the year before, which puts the leap day at the end of
  // the counted year. 1970-01-01 becomes year 369 of era 4, day 306, so 584388 + 135080 - 719468 =
  // 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

long long Seconds(const SaveTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
}

// The order of the backups: by time, then by the sequence of one second.
struct Stamp {
  long long seconds = 0;
  int sequence = 1;
  std::string name;
};

bool ParseStamp(const std::string& name, Stamp& s) {
  SaveTime t;
  if (!ParseBackupFolder(name, t)) return false;
  s.seconds = Seconds(t);
  // ParseBackupFolder has already limited the tail to one to three digits, so stoi cannot throw
  // here.
  s.sequence = name.size() > 17 ? std::stoi(name.substr(18)) : 1;
  s.name = name;
  return true;
}

}  // namespace

bool ParseBackupFolder(const std::string& name, SaveTime& t) {
  // yyyy-mm-dd_hhmmss, then at most "-" and a sequence of 2..999.
  if (name.size() < 17 || name[4] != '-' || name[7] != '-' || name[10] != '_') return false;
  if (!Number(name, 0, 4, t.year) || !Number(name, 5, 2, t.month) || !Number(name, 8, 2, t.day) ||
      !Number(name, 11, 2, t.hour) || !Number(name, 13, 2, t.minute) || !Number(name, 15, 2, t.second))
    return false;
  // The fields of t are already written at this point, so after false they mean nothing. Second 60
  // is let through for a leap second.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60)
    return false;
  if (name.size() == 17) return true;
  int sequence = 0;
  // Only the spelling BackupFolderFor writes is accepted: endings of -1, -02 or a bare - fail.
  return name[17] == '-' && name.size() <= 21 && name[18] != '0' &&
         Number(name, 18, name.size() - 18, sequence) && sequence >= 2;
}

std::string NewBackupFolder(const SaveTime& t, const std::vector<std::string>& existing) {
  for (int sequence = 1;; ++sequence) {
    std::string name = BackupFolderFor(t, sequence);
    if (std::find(existing.begin(), existing.end(), name) == existing.end()) return name;
  }
}

std::vector<std::string> BackupsToRemove(const std::vector<std::string>& folders, const SaveTime& now) {
  std::vector<Stamp> stamps;
  for (const std::string& name : folders) {
    Stamp s;
    if (ParseStamp(name, s)) stamps.push_back(s);
  }
  // Newest first, so the first 20 entries are the saves kept whatever their age. Of 25 backups
  // only the last five are candidates, and one exactly seven days old still stays.
  std::sort(stamps.begin(), stamps.end(), [](const Stamp& a, const Stamp& b) {
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.sequence > b.sequence;
  });
  const long long weekAgo = Seconds(now) - static_cast<long long>(kKeepDays) * 86400;
  std::vector<std::string> out;
  for (std::size_t i = kKeepLastSaves; i < stamps.size(); ++i)
    if (stamps[i].seconds < weekAgo) out.push_back(stamps[i].name);
  return out;
}

std::string ShownSaveTime(const SaveTime& t) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[48];
  std::snprintf(text, sizeof text, "%d %s %04d %02d:%02d:%02d", t.day, kMonths[(t.month + 11) % 12], t.year, t.hour,
                t.minute, t.second);
  return text;
}

bool PlanBackup(FileStore& store, const std::string& dataPath, const std::vector<std::string>& names,
                BackupRequest& request) {
  // A false here leaves request as it was; a false at the end, when none of the names is a file to
  // back up, leaves it reset.
  if (!store.KeepsBackups(dataPath)) return false;
  request = {};
  request.dataPath = dataPath;
  request.folder = NewBackupFolder(BackupClock()(), store.BackupFolders(dataPath));
  for (const std::string& n : names)
    if (IsBackedUpFile(n)) request.names.push_back(n);
  return !request.names.empty();
}

void FinishBackup(FileStore& store, const BackupRequest& request, Prompter& prompter) {
  if (!request.problem.empty())
    prompter.Ask("The files are saved, but the files they replaced could not be kept as a backup.\n\n" +
                     request.problem,
                 Buttons::Ok, Icon::Exclamation);
  // Nothing is pruned unless a new backup was kept, so a run of failed backups cannot use up the
  // older ones.
  if (!request.kept) return;
  for (const std::string& folder : BackupsToRemove(store.BackupFolders(request.dataPath), BackupClock()()))
    store.RemoveBackup(request.dataPath, folder);
}

bool RestoreBackup(Book& book, FileStore& store, Prompter& prompter, const std::string& dataPath,
                   const std::string& folder) {
  // No data file is larger than an outstanding checks file at its largest.
  constexpr std::size_t kMaxRestoredBytes = 7'680'256;
  // Every file is read into memory before the save starts, so one unreadable file ends the restore
  // with nothing replaced.
  std::vector<SetFile> files;
  for (const std::string& name : store.BackupFiles(dataPath, folder)) {
    if (!IsBackedUpFile(name)) continue;
    SetFile f{dataPath, name, {}};
    const FileResult r = store.ReadBackup(dataPath, folder, name, f.bytes, kMaxRestoredBytes);
    if (!r.ok()) {
      prompter.Ask("The backup " + folder + "/" + name + " cannot be read.\n\n" + r.detail, Buttons::Ok,
                   Icon::Exclamation);
      return false;
    }
    files.push_back(std::move(f));
  }
  if (files.empty()) {
    prompter.Ask("The backup " + folder + " holds no files of the book.", Buttons::Ok, Icon::Exclamation);
    return false;
  }
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const SetFile& f : files) names.push_back(f.name);
  BackupRequest backup;
  const bool keepBackup = PlanBackup(store, dataPath, names, backup);
  if (!SaveTogether(book, store, prompter, files, keepBackup ? &backup : nullptr)) return false;
  // Pruning may remove the very folder just restored from; its contents have been saved by now.
  if (keepBackup) FinishBackup(store, backup, prompter);
  return true;
}

bool IsBackedUpFile(const std::string& name) {
  // rfind with position 0 looks only at the start of the name, so these two are prefix tests.
  return IsDataFileName(name) && name != "pursew.opt" && name.rfind("BU", 0) != 0 && name.rfind("outc", 0) != 0;
}

}  // namespace pw
