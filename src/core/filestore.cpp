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

bool FileStore::TempExists(const std::string&) { return false; }

std::vector<std::string> FileStore::Temporaries(const std::string&) { return {}; }

namespace {

// One line of the journal: the new bytes' temporary, the copy of the old
// file (empty when there was none) and the target.
struct JournalEntry {
  std::string tempId;
  std::string backupId;
  std::string dataPath;
  std::string name;
};

constexpr const char* kJournalHead = "pursewell save journal 1";
constexpr std::size_t kMaxJournalBytes = 1 << 20;
// The copy of an old file is taken whole; no data file comes near this.
constexpr std::size_t kMaxBackupBytes = std::size_t{256} << 20;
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

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text = std::string(kJournalHead) + "\n";
  for (const JournalEntry& e : entries)
    text += "F\t" + Escape(e.tempId) + "\t" + Escape(e.backupId) + "\t" + Escape(e.dataPath) + "\t" +
            Escape(e.name) + "\n";
  text += "end\n";
  return text;
}

bool ParseJournal(const std::string& text, std::vector<JournalEntry>& entries) {
  entries.clear();
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kJournalHead) return false;
  while (std::getline(in, line)) {
    if (line == "end") return true;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    JournalEntry e;
    if (fields.size() != 5 || fields[0] != "F" || !Unescape(fields[1], e.tempId) ||
        !Unescape(fields[2], e.backupId) || !Unescape(fields[3], e.dataPath) || !Unescape(fields[4], e.name) ||
        e.tempId.empty())
      return false;
    entries.push_back(std::move(e));
  }
  return false;  // no "end": not a journal this program finished writing
}

// Writes a journal whole: a temporary, flushed, renamed into place.
FileResult PlaceJournal(FileStore& store, const std::string& dataPath, const char* name,
                        const std::vector<JournalEntry>& entries) {
  std::string id;
  FileResult r = store.WriteTemp(dataPath, name, JournalText(entries), id);
  if (!r.ok()) return r;
  r = store.Commit(id);
  if (!r.ok()) store.Discard(id);
  return r;
}

void RemoveJournals(FileStore& store, const std::string& dataPath) {
  if (store.Exists(dataPath, kSaveJournalName)) store.Remove(dataPath, kSaveJournalName);
  if (store.Exists(dataPath, kUndoJournalName)) store.Remove(dataPath, kUndoJournalName);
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
    } else {
      r = store.Remove(e.dataPath, e.name);
      if (r.status == FileStatus::NotFound) r = {};
    }
    // A copy already put back by an earlier, interrupted undo is gone.
    if (!r.ok() && !(r.status == FileStatus::NotFound && !e.backupId.empty())) {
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

}  // namespace

FileResult CommitTogether(FileStore& store, const std::vector<StagedFile>& files, std::string& failedName) {
  failedName.clear();
  if (files.empty()) return {};
  const std::string& journalPath = files.front().dataPath;
  std::vector<JournalEntry> entries;
  auto discardAll = [&] {
    for (const StagedFile& f : files) store.Discard(f.tempId);
    for (const JournalEntry& e : entries)
      if (!e.backupId.empty()) store.Discard(e.backupId);
  };
  // A flushed copy of each old file, so that the old set can be put back
  // whatever happens to the renames.
  for (const StagedFile& f : files) {
    JournalEntry e{f.tempId, {}, f.dataPath, f.name};
    std::string old;
    FileResult r = store.ReadAtMost(f.dataPath, f.name, old, kMaxBackupBytes);
    if (r.ok()) r = store.WriteTemp(f.dataPath, f.name, old, e.backupId);
    else if (r.status == FileStatus::NotFound) r = {};
    if (!r.ok()) {
      discardAll();
      failedName = f.name;
      return r;
    }
    entries.push_back(std::move(e));
  }
  if (FileResult r = PlaceJournal(store, journalPath, kSaveJournalName, entries); !r.ok()) {
    discardAll();
    failedName = kSaveJournalName;
    return r;
  }
  std::vector<bool> renamed(entries.size(), false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    FileResult r = store.Commit(entries[i].tempId);
    if (!r.ok()) {
      failedName = files[i].name;
      std::string problem;
      if (!Undo(store, journalPath, entries, renamed, problem)) r.detail += NotPutBack(problem);
      return r;
    }
    renamed[i] = true;
  }
  for (const JournalEntry& e : entries)
    if (!e.backupId.empty()) store.Discard(e.backupId);
  store.Remove(journalPath, kSaveJournalName);
  return {};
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

// Finishes the journal of one location; adds the temporaries a journal
// that must stay still names to `kept`.
void RecoverLocation(FileStore& store, const std::string& dataPath, RecoveryReport& report,
                     std::set<std::string>& kept, bool& keepAll) {
  const bool undo = store.Exists(dataPath, kUndoJournalName);
  if (!undo && !store.Exists(dataPath, kSaveJournalName)) return;
  const char* name = undo ? kUndoJournalName : kSaveJournalName;
  std::string text;
  std::vector<JournalEntry> entries;
  FileResult r = store.ReadAtMost(dataPath, name, text, kMaxJournalBytes);
  if (!r.ok() || !ParseJournal(text, entries)) {
    report.problems.push_back("The save journal " + DisplayName(dataPath, name) +
                              " cannot be read;\nthe files of the interrupted save are left as they are.");
    keepAll = true;
    return;
  }
  std::vector<bool> renamed(entries.size(), false);
  bool forward = !undo;
  if (forward) {
    for (std::size_t i = 0; i < entries.size() && forward; ++i) {
      // A temporary that is gone was renamed before the interruption.
      if (store.TempExists(entries[i].tempId) && !store.Commit(entries[i].tempId).ok()) forward = false;
      else renamed[i] = true;
    }
  }
  if (forward) {
    for (const JournalEntry& e : entries)
      if (!e.backupId.empty()) store.Discard(e.backupId);
    RemoveJournals(store, dataPath);
    ++report.completed;
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) renamed[i] = !store.TempExists(entries[i].tempId);
  std::string problem;
  if (Undo(store, dataPath, entries, renamed, problem)) {
    ++report.undone;
    return;
  }
  report.problems.push_back("An interrupted save in " + (dataPath.empty() ? std::string("the working directory") : dataPath) +
                            " could not be taken back:\n\n" + problem + ".");
  for (const JournalEntry& e : entries) {
    kept.insert(e.tempId);
    kept.insert(e.backupId);
  }
}

void RemoveStrays(FileStore& store, const std::string& dataPath, const std::set<std::string>& kept,
                  RecoveryReport& report) {
  for (const std::string& id : store.Temporaries(dataPath)) {
    if (kept.count(id)) continue;
    store.Discard(id);
    ++report.removedTemporaries;
  }
}

}  // namespace

RecoveryReport RecoverSaves(FileStore& store) {
  RecoveryReport report;
  std::set<std::string> kept;
  std::vector<bool> keepAll(std::size(kLocations), false);
  for (std::size_t i = 0; i < std::size(kLocations); ++i) {
    bool keep = false;
    RecoverLocation(store, kLocations[i], report, kept, keep);
    keepAll[i] = keep;
  }
  for (std::size_t i = 0; i < std::size(kLocations); ++i)
    if (!keepAll[i]) RemoveStrays(store, kLocations[i], kept, report);
  return report;
}

}  // namespace pw
