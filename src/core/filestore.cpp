#include "core/filestore.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace pw {

FileResult FileStore::ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                                 std::size_t maxBytes) {
  FileResult r = Read(dataPath, name, bytes);
  if (r.ok() && bytes.size() > maxBytes) {
    bytes.clear();
    return {FileStatus::NotAFile, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
  }
  return r;
}

FileResult FileStore::WriteTempUnflushed(const std::string& dataPath, const std::string& name,
                                         const std::string& bytes, std::string& tempId) {
  // Through WriteTemp, so that a store watching its writes sees this one.
  struct MayWait {
    bool& flag;
    explicit MayWait(bool& f) : flag(f) { flag = true; }
    ~MayWait() { flag = false; }
    MayWait(const MayWait&) = delete;
    MayWait& operator=(const MayWait&) = delete;
  } mayWait(m_flushMayWait);
  return WriteTemp(dataPath, name, bytes, tempId);
}

FileResult FileStore::FlushTemp(const std::string&) { return {}; }

bool FileStore::TempExists(const std::string&) { return false; }

std::vector<std::string> FileStore::Temporaries(const std::string&) { return {}; }

std::string FileStore::TempName(const std::string& tempId) { return tempId; }

std::string FileStore::TempIdOf(const std::string&, const std::string&, const std::string& tempName) {
  return tempName;
}

bool FileStore::Ready(const std::string&) { return true; }

std::string FileStore::FolderPath(const std::string&) { return {}; }

namespace {
// The copy of an old file is taken whole; no data file comes near this.
constexpr std::size_t kMaxKeptBytes = std::size_t{256} << 20;
}  // namespace

FileResult FileStore::KeepOld(const std::string& dataPath, const std::string& name, std::string& tempId) {
  tempId.clear();
  std::string old;
  FileResult r = ReadAtMost(dataPath, name, old, kMaxKeptBytes);
  if (r.ok()) r = WriteTempUnflushed(dataPath, name, old, tempId);
  return r;
}

FileResult FileStore::Place(const std::string& tempId) { return Commit(tempId); }

FileResult FileStore::FlushFolder(const std::string&) { return {}; }

bool FileStore::KeepsBackups(const std::string&) { return false; }

FileResult FileStore::KeepBackup(const std::string&, const std::string&,
                                 const std::vector<std::pair<std::string, std::string>>&) {
  return {FileStatus::Failed, "this store keeps no backups"};
}

std::vector<std::string> FileStore::BackupFolders(const std::string&) { return {}; }

std::vector<std::string> FileStore::BackupFiles(const std::string&, const std::string&) { return {}; }

FileResult FileStore::ReadBackup(const std::string&, const std::string&, const std::string&, std::string& bytes,
                                 std::size_t) {
  bytes.clear();
  return {FileStatus::NotFound, "this store keeps no backups"};
}

FileResult FileStore::RemoveBackup(const std::string&, const std::string&) {
  return {FileStatus::Failed, "this store keeps no backups"};
}

void FileStore::RemoveUnfinishedBackups(const std::string&) {}

namespace {

bool Digits(const std::string& s, std::size_t from, std::size_t count) {
  if (from + count > s.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool EndsWithDat(const std::string& s, std::size_t stem) {
  return s.size() == stem + 4 && s.compare(stem, 4, ".dat") == 0;
}

}  // namespace

bool IsDataFileName(const std::string& n) {
  if (n == "recurpmt.dat" || n == "pursew.opt") return true;
  if (EndsWithDat(n, 4) && Digits(n, 0, 4)) return true;                               // 0302.dat
  if (EndsWithDat(n, 4) && (n.rfind("PW", 0) == 0 || n.rfind("BU", 0) == 0) && Digits(n, 2, 2)) return true;
  return EndsWithDat(n, 8) && n.rfind("outc", 0) == 0 && Digits(n, 4, 4);             // outc0302.dat
}

bool IsTemporaryOf(const std::string& t, const std::string& name) {
  if (t.size() != name.size() + 8 || t[0] != '.' || t.compare(1, name.size(), name) != 0 ||
      t[name.size() + 1] != '.')
    return false;
  for (std::size_t i = name.size() + 2; i < t.size(); ++i) {
    const char c = t[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

namespace {

// One file of a journal: its target (dataPath and name), the new bytes'
// temporary and the copy of the old file (empty when there was none).
struct JournalEntry {
  std::string dataPath;
  std::string name;
  std::string tempId;
  std::string backupId;
};

// The file a failed step of a save names: its location and name.
struct FailedFile {
  std::string dataPath;
  std::string name;
};

// The journal names files by a location relative to its own folder: ""
// for its own folder, "a:" or "b:" (only from the working directory).
constexpr const char* kJournalHead = "pursewell save journal 2";
// The form the previous version wrote: absolute paths.
constexpr const char* kAbsoluteJournalHead = "pursewell save journal 1";
constexpr std::size_t kMaxJournalBytes = 1 << 20;
const char* const kLocations[] = {"", "a:", "b:"};

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '%': out += "%25"; break;
      case '\t': out += "%09"; break;
      case '\n': out += "%0A"; break;
      case '\r': out += "%0D"; break;
      default: out += c;
    }
  }
  return out;
}

bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return false;
    const std::string code = s.substr(i + 1, 2);
    if (code == "25") out += '%';
    else if (code == "09") out += '\t';
    else if (code == "0A") out += '\n';
    else if (code == "0D") out += '\r';
    else return false;
    i += 2;
  }
  return true;
}

std::string KeyFor(const std::string& journalPath, const std::string& dataPath) {
  return dataPath == journalPath ? std::string() : dataPath;
}

std::string JournalText(FileStore& store, const std::string& journalPath, const std::vector<JournalEntry>& entries) {
  std::string text = std::string(kJournalHead) + "\n";
  for (const JournalEntry& e : entries)
    text += "F\t" + Escape(KeyFor(journalPath, e.dataPath)) + "\t" + Escape(e.name) + "\t" +
            Escape(store.TempName(e.tempId)) + "\t" + Escape(e.backupId.empty() ? "" : store.TempName(e.backupId)) +
            "\n";
  text += "end\n";
  return text;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// A journal's lines as they stand, before their names are checked.
struct RawEntry {
  std::string key;
  std::string name;
  std::string temp;
  std::string backup;
};

enum class JournalForm { Unreadable, Relative, Absolute };

JournalForm ParseJournal(const std::string& text, std::vector<RawEntry>& entries) {
  entries.clear();
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return JournalForm::Unreadable;
  const JournalForm form = line == kJournalHead           ? JournalForm::Relative
                           : line == kAbsoluteJournalHead ? JournalForm::Absolute
                                                          : JournalForm::Unreadable;
  if (form == JournalForm::Unreadable) return form;
  while (std::getline(in, line)) {
    if (line == "end") return form;
    const std::vector<std::string> fields = SplitTabs(line);
    RawEntry e;
    // The relative form: F, location, name, temporary, copy. The absolute
    // one: F, temporary, copy, location, name, where a temporary is its
    // path and its target's path, one per line.
    if (fields.size() != 5 || fields[0] != "F") return JournalForm::Unreadable;
    const bool ok = form == JournalForm::Relative
                        ? Unescape(fields[1], e.key) && Unescape(fields[2], e.name) && Unescape(fields[3], e.temp) &&
                              Unescape(fields[4], e.backup)
                        : Unescape(fields[1], e.temp) && Unescape(fields[2], e.backup) &&
                              Unescape(fields[3], e.key) && Unescape(fields[4], e.name);
    if (!ok || e.temp.empty()) return JournalForm::Unreadable;
    entries.push_back(std::move(e));
  }
  return JournalForm::Unreadable;  // no "end": not a journal this program finished writing
}

std::string Quoted(const std::string& s) {
  std::string shown;
  for (char c : s.substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return "\"" + shown + (s.size() > 40 ? "...\"" : "\"");
}

// A path of the absolute form stands for the plain name `plain` when it is
// folder + "/" + plain.
bool InFolder(const std::string& path, const std::string& folder, std::string& plain) {
  if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
      path[folder.size()] != '/')
    return false;
  plain = path.substr(folder.size() + 1);
  return plain.find('/') == std::string::npos;
}

// The journal's entries as files of the store, or why the journal is
// damaged. A journal in a drive's folder names only that folder's files;
// one in the working directory also a:'s and b:'s. Every name is a plain
// name of the program's own files and their temporaries. A journal of the
// absolute form is taken when every path in it lies in its own folder.
std::string CheckJournal(FileStore& store, const std::string& journalPath, JournalForm form,
                         std::vector<RawEntry> raw, std::vector<JournalEntry>& entries) {
  entries.clear();
  const std::string folder = form == JournalForm::Absolute ? store.FolderPath(journalPath) : std::string();
  for (RawEntry& e : raw) {
    if (form == JournalForm::Absolute) {
      std::string temp, target, backup, backupTarget;
      const std::size_t nl = e.temp.find('\n');
      const std::size_t bnl = e.backup.find('\n');
      if (e.key != journalPath || nl == std::string::npos || !InFolder(e.temp.substr(0, nl), folder, temp) ||
          !InFolder(e.temp.substr(nl + 1), folder, target) || target != e.name ||
          (!e.backup.empty() && (bnl == std::string::npos || !InFolder(e.backup.substr(0, bnl), folder, backup) ||
                                 !InFolder(e.backup.substr(bnl + 1), folder, backupTarget) ||
                                 backupTarget != e.name)))
        return "it names " + Quoted(e.temp.substr(0, nl)) + ", which is not a file of its folder";
      e = {"", e.name, temp, backup};
    }
    const bool keyOk = e.key.empty() || (journalPath.empty() && (e.key == "a:" || e.key == "b:"));
    if (!keyOk) return "it names the location " + Quoted(e.key);
    if (!IsDataFileName(e.name)) return "it names " + Quoted(e.name) + ", which is not a data file of the program";
    for (const std::string* t : {&e.temp, &e.backup})
      if (!(t->empty() && t == &e.backup) && !IsTemporaryOf(*t, e.name))
        return "it names " + Quoted(*t) + ", which is not a temporary of " + e.name;
    const std::string dataPath = e.key.empty() ? journalPath : e.key;
    entries.push_back({dataPath, e.name, store.TempIdOf(dataPath, e.name, e.temp),
                       e.backup.empty() ? std::string() : store.TempIdOf(dataPath, e.name, e.backup)});
  }
  return {};
}

// Writes a journal whole: a temporary, flushed, renamed into place. A
// journal that went in place but could not be flushed is taken away again.
FileResult PlaceJournal(FileStore& store, const std::string& journalPath, const char* name,
                        const std::vector<JournalEntry>& entries) {
  std::string id;
  FileResult r = store.WriteTemp(journalPath, name, JournalText(store, journalPath, entries), id);
  if (!r.ok()) return r;
  r = store.Commit(id);
  if (!r.ok()) {
    if (store.TempExists(id)) store.Discard(id);
    else store.Remove(journalPath, name);
  }
  return r;
}

FileResult RemoveJournals(FileStore& store, const std::string& journalPath) {
  FileResult r;
  for (const char* name : {kSaveJournalName, kUndoJournalName}) {
    if (!store.Exists(journalPath, name)) continue;
    const FileResult removed = store.Remove(journalPath, name);
    if (!removed.ok() && r.ok()) r = removed;
  }
  return r;
}

// Takes a set back to its old files. renamed tells, per entry, whether its
// new file is already in place. False when an old file could not be put
// back; the journals then stay.
bool Undo(FileStore& store, const std::string& journalPath, const std::vector<JournalEntry>& entries,
          const std::vector<bool>& renamed, std::string& problem) {
  // From here on a restart takes the set back instead of completing it.
  PlaceJournal(store, journalPath, kUndoJournalName, entries);
  bool ok = true;
  for (std::size_t j = 0; j < entries.size(); ++j) {
    const JournalEntry& e = entries[j];
    if (!renamed[j]) continue;
    FileResult r;
    if (!e.backupId.empty()) {
      r = store.Commit(e.backupId);
      // A copy already put back by an earlier, interrupted undo is gone; one
      // renamed whose folder could not be flushed is back all the same.
      if (!r.ok() && !store.TempExists(e.backupId) && r.status != FileStatus::NotReady) r = {};
    } else {
      r = store.Remove(e.dataPath, e.name);
      if (r.status == FileStatus::NotFound) r = {};
    }
    if (!r.ok()) {
      ok = false;
      if (problem.empty()) problem = DisplayName(e.dataPath, e.name) + ": " + r.detail;
    }
  }
  if (!ok) return false;
  for (std::size_t j = 0; j < entries.size(); ++j) {
    if (renamed[j]) continue;
    if (!entries[j].backupId.empty()) store.Discard(entries[j].backupId);
    store.Discard(entries[j].tempId);
  }
  RemoveJournals(store, journalPath);
  return true;
}

std::string NotPutBack(const std::string& problem) {
  return "\n\nThe previous files could not all be put back:\n" + problem +
         "\nThe program takes the save back when it starts again.";
}

// Where the journal of a set lies: the folder of its files, or the working
// directory when they span folders. False for a set that spans drives
// without a file in the working directory (no journal could name it).
bool JournalFolder(const std::vector<StagedFile>& files, std::string& journalPath) {
  journalPath = files.front().dataPath;
  bool spans = false, inWorking = false;
  for (const StagedFile& f : files) {
    spans = spans || f.dataPath != journalPath;
    inWorking = inWorking || f.dataPath.empty();
  }
  if (spans) journalPath.clear();
  return !spans || inWorking;
}

// The old file kept under a temporary's name, which lets the old set be
// put back whatever happens to the renames; none when there is no old file.
FileResult KeepOldFile(FileStore& store, const StagedFile& f, std::string& backupId) {
  backupId.clear();
  FileResult r = store.KeepOld(f.dataPath, f.name, backupId);
  if (r.status == FileStatus::NotFound) {
    backupId.clear();
    return {};
  }
  return r;
}

// The folders a set touches: its files' and its journal's, each once.
std::vector<std::string> SetFolders(const std::vector<StagedFile>& files, const std::string& journalPath) {
  std::vector<std::string> folders{journalPath};
  for (const StagedFile& f : files)
    if (std::find(folders.begin(), folders.end(), f.dataPath) == folders.end()) folders.push_back(f.dataPath);
  return folders;
}

// Flushes each folder; on a failure names a file of the folder that failed.
FileResult FlushFolders(FileStore& store, const std::vector<std::string>& folders,
                        const std::vector<StagedFile>& files, FailedFile& failed) {
  for (const std::string& folder : folders) {
    FileResult r = store.FlushFolder(folder);
    if (r.ok()) continue;
    failed = {folder, kSaveJournalName};
    for (const StagedFile& f : files)
      if (f.dataPath == folder) {
        failed = {f.dataPath, f.name};
        break;
      }
    return r;
  }
  return {};
}

// Moves the old files the request names into its backup folder. Each kept
// old file is whole (the file as it was, or its flushed copy), so a backup
// cut off here leaves nothing a journal needs: the next start removes what
// is left.
void KeepBackup(FileStore& store, const std::vector<JournalEntry>& entries, BackupRequest& backup) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const JournalEntry& e : entries)
    if (e.dataPath == backup.dataPath && !e.backupId.empty() &&
        std::find(backup.names.begin(), backup.names.end(), e.name) != backup.names.end())
      kept.emplace_back(e.name, e.backupId);
  if (kept.empty()) return;
  const FileResult r = store.KeepBackup(backup.dataPath, backup.folder, kept);
  backup.kept = r.ok();
  if (!r.ok()) backup.problem = r.detail;
}

// Finishes the journal of one location; adds the temporaries a journal
// that must stay still names to `kept`. keepAll says that nothing the
// location holds may be taken as a stray (its journal is damaged).
void RecoverLocation(FileStore& store, const std::string& dataPath, RecoveryReport& report,
                     std::set<std::string>& kept, bool& keepAll);

// A journal left by a save cut off earlier is finished before this one
// takes its place. When it stays (it cannot be read, or waits for a drive)
// the save does not start and its temporaries go.
FileResult FinishEarlierSave(FileStore& store, const std::string& journalPath, const std::vector<StagedFile>& files,
                             FailedFile& failed) {
  if (!store.Exists(journalPath, kSaveJournalName) && !store.Exists(journalPath, kUndoJournalName)) return {};
  RecoveryReport earlier;
  std::set<std::string> kept;
  bool keepAll = false;
  RecoverLocation(store, journalPath, earlier, kept, keepAll);
  if (!store.Exists(journalPath, kSaveJournalName) && !store.Exists(journalPath, kUndoJournalName)) return {};
  for (const StagedFile& f : files) store.Discard(f.tempId);
  failed = {journalPath, kSaveJournalName};
  if (earlier.waiting > 0) return {FileStatus::NotReady, "an earlier save waits for a drive that is not ready"};
  return {FileStatus::Failed,
          earlier.problems.empty() ? "an earlier save could not be finished" : earlier.problems.front()};
}

// Takes away all a save wrote before its renames: the new files'
// temporaries, the copies of the old files, and the journal's temporary
// (journalId, empty when there is none).
void DiscardSet(FileStore& store, const std::vector<StagedFile>& files, const std::vector<JournalEntry>& entries,
                const std::string& journalId) {
  for (const StagedFile& f : files) store.Discard(f.tempId);
  for (const JournalEntry& e : entries)
    if (!e.backupId.empty()) store.Discard(e.backupId);
  if (!journalId.empty() && store.TempExists(journalId)) store.Discard(journalId);
}

// Keeps each old file under a temporary's name and makes the journal's
// entries; on a failure nothing of the save is left.
FileResult KeepOldFiles(FileStore& store, const std::vector<StagedFile>& files, std::vector<JournalEntry>& entries,
                        FailedFile& failed) {
  for (const StagedFile& f : files) {
    JournalEntry e{f.dataPath, f.name, f.tempId, {}};
    if (FileResult r = KeepOldFile(store, f, e.backupId); !r.ok()) {
      DiscardSet(store, files, entries, {});
      failed = {f.dataPath, f.name};
      return r;
    }
    entries.push_back(std::move(e));
  }
  return {};
}

// Writes the journal beside its place, not yet in place (nor flushed).
FileResult WriteJournal(FileStore& store, const std::string& journalPath, const std::vector<StagedFile>& files,
                        const std::vector<JournalEntry>& entries, std::string& journalId, FailedFile& failed) {
  FileResult r =
      store.WriteTempUnflushed(journalPath, kSaveJournalName, JournalText(store, journalPath, entries), journalId);
  if (!r.ok()) {
    journalId.clear();
    DiscardSet(store, files, entries, journalId);
    failed = {journalPath, kSaveJournalName};
  }
  return r;
}

// Waits for the flush of every temporary the journal names and of the
// journal itself, all written before, so that the disk takes them
// together: the new files' temporaries, the kept copies, the journal. A
// failed flush fails the save like a failed write of its file, and nothing
// of the save is left.
FileResult FlushTemporaries(FileStore& store, const std::string& journalPath, const std::vector<StagedFile>& files,
                            const std::vector<JournalEntry>& entries, const std::string& journalId,
                            FailedFile& failed) {
  auto flush = [&](const std::string& tempId, const std::string& dataPath, const std::string& name) {
    FileResult r = store.FlushTemp(tempId);
    if (!r.ok()) {
      DiscardSet(store, files, entries, journalId);
      failed = {dataPath, name};
    }
    return r;
  };
  for (const StagedFile& f : files)
    if (FileResult r = flush(f.tempId, f.dataPath, f.name); !r.ok()) return r;
  for (const JournalEntry& e : entries)
    if (!e.backupId.empty())
      if (FileResult r = flush(e.backupId, e.dataPath, e.name); !r.ok()) return r;
  return flush(journalId, journalPath, kSaveJournalName);
}

// Renames the journal into place (its folder flushed); from here on a
// restart completes the set. A journal that went in place but could not be
// flushed is taken away.
FileResult PlaceSaveJournal(FileStore& store, const std::string& journalPath, const std::vector<StagedFile>& files,
                            const std::vector<JournalEntry>& entries, const std::string& journalId,
                            FailedFile& failed) {
  FileResult r = store.Commit(journalId);
  if (!r.ok()) {
    if (!store.TempExists(journalId)) store.Remove(journalPath, kSaveJournalName);
    DiscardSet(store, files, entries, journalId);
    failed = {journalPath, kSaveJournalName};
  }
  return r;
}

// Puts the set back to its old files after a failure from the renames on;
// the failure tells when they could not all be put back.
FileResult TakeBack(FileStore& store, const std::string& journalPath, const std::vector<JournalEntry>& entries,
                    const std::vector<bool>& renamed, FileResult r) {
  std::string problem;
  if (!Undo(store, journalPath, entries, renamed, problem)) r.detail += NotPutBack(problem);
  return r;
}

// Renames each new file into place, in the set's order; renamed tells which
// went. A rename refused part-way takes the set back.
FileResult RenameAll(FileStore& store, const std::string& journalPath, const std::vector<StagedFile>& files,
                     const std::vector<JournalEntry>& entries, std::vector<bool>& renamed, FailedFile& failed) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    FileResult r = store.Place(entries[i].tempId);
    if (!r.ok()) {
      // A rename that went through but whose folder could not be flushed
      // is put back like the ones before it.
      renamed[i] = !store.TempExists(entries[i].tempId);
      failed = {files[i].dataPath, files[i].name};
      return TakeBack(store, journalPath, entries, renamed, r);
    }
    renamed[i] = true;
  }
  return {};
}

// Every file is in place: the old files the backup names go into it, the
// other copies go, and then the journal. A journal whose removal cannot be
// flushed is harmless (the next start completes the set again) but tells
// of a disk that fails: it is reported.
FileResult ClearJournal(FileStore& store, const std::string& journalPath, const std::vector<JournalEntry>& entries,
                        BackupRequest* backup, FailedFile& failed) {
  if (backup) KeepBackup(store, entries, *backup);
  for (const JournalEntry& e : entries)
    if (!e.backupId.empty()) store.Discard(e.backupId);  // those not moved into the backup
  FileResult r = store.Remove(journalPath, kSaveJournalName);
  if (!r.ok()) failed = {journalPath, kSaveJournalName};
  return r;
}

// Puts the set in place (CommitTogether); failed names the file of a failure.
FileResult CommitSet(FileStore& store, const std::vector<StagedFile>& files, FailedFile& failed,
                     BackupRequest* backup) {
  std::string journalPath;
  if (!JournalFolder(files, journalPath)) return {FileStatus::Failed, "the files of a save span two drives"};
  if (FileResult r = FinishEarlierSave(store, journalPath, files, failed); !r.ok()) return r;
  std::vector<JournalEntry> entries;
  if (FileResult r = KeepOldFiles(store, files, entries, failed); !r.ok()) return r;
  std::string journalId;
  if (FileResult r = WriteJournal(store, journalPath, files, entries, journalId, failed); !r.ok()) return r;
  if (FileResult r = FlushTemporaries(store, journalPath, files, entries, journalId, failed); !r.ok()) return r;
  // Every folder is flushed once, so that the temporaries and kept old
  // files the journal names are on the disk before it is in place.
  const std::vector<std::string> folders = SetFolders(files, journalPath);
  if (FileResult r = FlushFolders(store, folders, files, failed); !r.ok()) {
    DiscardSet(store, files, entries, journalId);
    return r;
  }
  if (FileResult r = PlaceSaveJournal(store, journalPath, files, entries, journalId, failed); !r.ok()) return r;
  std::vector<bool> renamed(entries.size(), false);
  if (FileResult r = RenameAll(store, journalPath, files, entries, renamed, failed); !r.ok()) return r;
  // The renames are on the disk before the journal that completes them goes.
  if (FileResult r = FlushFolders(store, folders, files, failed); !r.ok())
    return TakeBack(store, journalPath, entries, renamed, r);
  return ClearJournal(store, journalPath, entries, backup, failed);
}

}  // namespace

FileResult CommitTogether(FileStore& store, const std::vector<StagedFile>& files, std::string& failedName,
                          BackupRequest* backup, std::string* failedPath) {
  failedName.clear();
  if (failedPath) failedPath->clear();
  if (files.empty()) return {};
  FailedFile failed;
  const FileResult r = CommitSet(store, files, failed, backup);
  failedName = failed.name;
  if (failedPath) *failedPath = failed.dataPath;
  return r;
}

FileResult WriteWhole(FileStore& store, const std::string& dataPath, const std::string& name,
                      const std::string& bytes) {
  std::string temp;
  FileResult r = store.WriteTemp(dataPath, name, bytes, temp);
  if (!r.ok()) return r;
  std::string failed;
  return CommitTogether(store, {{dataPath, name, temp}}, failed);
}

namespace {

std::string Folder(const std::string& dataPath) {
  return dataPath.empty() ? std::string("the working directory") : dataPath;
}

// Reads the journal `name` of a location and checks that it names only the
// program's own files of its own folder; false, with the problem reported,
// when it cannot be read or is damaged.
bool ReadJournal(FileStore& store, const std::string& dataPath, const char* name, RecoveryReport& report,
                 std::vector<JournalEntry>& entries) {
  const std::string shown = DisplayName(dataPath, name);
  std::string text;
  std::vector<RawEntry> raw;
  FileResult r = store.ReadAtMost(dataPath, name, text, kMaxJournalBytes);
  const JournalForm form = r.ok() ? ParseJournal(text, raw) : JournalForm::Unreadable;
  if (form == JournalForm::Unreadable) {
    report.problems.push_back("The save journal " + shown +
                              " cannot be read;\nthe files of the interrupted save are left as they are.");
    return false;
  }
  if (const std::string damage = CheckJournal(store, dataPath, form, std::move(raw), entries); !damage.empty()) {
    report.problems.push_back("The save journal " + shown + " is damaged: " + damage +
                              ";\nthe files of the interrupted save are left as they are.");
    return false;
  }
  return true;
}

void KeepNamed(const std::vector<JournalEntry>& entries, std::set<std::string>& kept) {
  for (const JournalEntry& e : entries) {
    kept.insert(e.tempId);
    kept.insert(e.backupId);
  }
}

// A journal of the working directory that names a drive whose stick is
// out waits, with all it names, until the drive is back.
bool WaitsForADrive(FileStore& store, const std::vector<JournalEntry>& entries, RecoveryReport& report,
                    std::set<std::string>& kept) {
  for (const JournalEntry& e : entries) {
    if (store.Ready(e.dataPath)) continue;
    ++report.waiting;
    KeepNamed(entries, kept);
    return true;
  }
  return false;
}

// Completes a save journal's renames; a temporary that is gone was renamed
// before the interruption. False, with the rest left, at the first rename
// that fails.
bool RollForward(FileStore& store, const std::string& dataPath, const std::vector<JournalEntry>& entries,
                 RecoveryReport& report) {
  for (const JournalEntry& e : entries)
    if (store.TempExists(e.tempId) && !store.Commit(e.tempId).ok() && store.TempExists(e.tempId)) return false;
  for (const JournalEntry& e : entries)
    if (!e.backupId.empty()) store.Discard(e.backupId);
  RemoveJournals(store, dataPath);
  ++report.completed;
  for (const JournalEntry& e : entries) report.completedFiles.push_back(DisplayName(e.dataPath, e.name));
  return true;
}

// Puts the old files back; when they cannot all be, the journal and all it
// names stay for the next start.
void RollBack(FileStore& store, const std::string& dataPath, const std::vector<JournalEntry>& entries,
              RecoveryReport& report, std::set<std::string>& kept) {
  std::vector<bool> renamed(entries.size(), false);
  for (std::size_t i = 0; i < entries.size(); ++i) renamed[i] = !store.TempExists(entries[i].tempId);
  std::string problem;
  if (Undo(store, dataPath, entries, renamed, problem)) {
    ++report.undone;
    for (const JournalEntry& e : entries) report.undoneFiles.push_back(DisplayName(e.dataPath, e.name));
    return;
  }
  report.problems.push_back("An interrupted save in " + Folder(dataPath) + " could not be taken back:\n\n" +
                            problem + ".");
  KeepNamed(entries, kept);
}

void RecoverLocation(FileStore& store, const std::string& dataPath, RecoveryReport& report,
                     std::set<std::string>& kept, bool& keepAll) {
  const bool undo = store.Exists(dataPath, kUndoJournalName);
  if (!undo && !store.Exists(dataPath, kSaveJournalName)) return;
  std::vector<JournalEntry> entries;
  if (!ReadJournal(store, dataPath, undo ? kUndoJournalName : kSaveJournalName, report, entries)) {
    keepAll = true;
    return;
  }
  if (WaitsForADrive(store, entries, report, kept)) return;
  if (!undo && RollForward(store, dataPath, entries, report)) return;
  RollBack(store, dataPath, entries, report, kept);
}

void RemoveStrays(FileStore& store, const std::string& dataPath, const std::set<std::string>& kept,
                  RecoveryReport& report) {
  for (const std::string& id : store.Temporaries(dataPath)) {
    if (kept.count(id)) continue;
    store.Discard(id);
    ++report.removedTemporaries;
  }
}

std::string FileList(const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& f : files) list += "\n" + f;
  return list;
}

}  // namespace

RecoveryReport RecoverSaves(FileStore& store) {
  RecoveryReport report;
  std::set<std::string> kept;
  bool keepAll[std::size(kLocations)] = {};
  for (std::size_t i = 0; i < std::size(kLocations); ++i)
    RecoverLocation(store, kLocations[i], report, kept, keepAll[i]);
  // Nothing is a stray while the working directory's journal cannot be read:
  // it may name the temporaries of any location.
  for (std::size_t i = 0; i < std::size(kLocations); ++i)
    if (!keepAll[i] && !keepAll[0]) {
      RemoveStrays(store, kLocations[i], kept, report);
      store.RemoveUnfinishedBackups(kLocations[i]);
    }
  return report;
}

std::string RecoveryNotice(const RecoveryReport& report) {
  std::string text;
  if (!report.completedFiles.empty())
    text += "A save that was cut off has been finished; these files now hold what was saved:\n" +
            FileList(report.completedFiles);
  if (!report.undoneFiles.empty())
    text += std::string(text.empty() ? "" : "\n\n") +
            "A save that was cut off has been taken back; these files hold what was saved before it:\n" +
            FileList(report.undoneFiles);
  return text;
}

}  // namespace pw
