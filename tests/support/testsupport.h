// Helpers shared by the tests: a scripted prompter that reports to
// GoogleTest, a temporary data folder, a file store that fails on request,
// and small builders of file bytes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/book.h"
#include "support/books.h"
#include "platform/appcontext.h"
#include "platform/diskstore.h"
#include "testing/fixedclock.h"
#include "testing/recordingprintservice.h"
#include "testing/scriptedprompt.h"

namespace pw::test {

// A ScriptedPrompter whose failures are test failures, and which fails the
// test when it goes out of scope with steps of its script unused.
class GTestPrompter : public ScriptedPrompter {
 public:
  GTestPrompter();
  ~GTestPrompter() override;
};

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// A FileStore over another that makes chosen operations fail, the way a full
// or read-only disk or a missing drive does (as root, permission bits cannot).
class FaultyFileStore : public FileStore {
 public:
  explicit FaultyFileStore(FileStore& inner) : m_inner(inner) {}

  // The next `times` writes of `name` fail with `status`.
  void FailWrites(const std::string& name, FileStatus status, int times = 1) { m_writeFaults[name] = {status, times}; }
  void FailCommits(const std::string& name, int times = 1) { m_commitFaults[name] = {FileStatus::Failed, times}; }
  // The next `times` renames of a temporary of `name` fail with `status`
  // (DiskFull for a write-protected file).
  void FailCommits(const std::string& name, FileStatus status, int times) { m_commitFaults[name] = {status, times}; }
  int commits(const std::string& name) const;
  int writes(const std::string& name) const;

  FileResult Read(const std::string& dataPath, const std::string& name, std::string& bytes) override {
    return m_inner.Read(dataPath, name, bytes);
  }
  bool Exists(const std::string& dataPath, const std::string& name) override { return m_inner.Exists(dataPath, name); }
  FileResult WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                       std::string& tempId) override;
  FileResult Commit(const std::string& tempId) override;
  // Place stays the base's Commit, so that every rename of a save can be
  // failed and counted here (and by the stores made from this one).
  FileResult FlushFolder(const std::string& dataPath) override { return m_inner.FlushFolder(dataPath); }
  // The backups are the inner store's.
  bool KeepsBackups(const std::string& dataPath) override { return m_inner.KeepsBackups(dataPath); }
  FileResult KeepBackup(const std::string& dataPath, const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& kept) override {
    return m_inner.KeepBackup(dataPath, folder, kept);
  }
  std::vector<std::string> BackupFolders(const std::string& dataPath) override {
    return m_inner.BackupFolders(dataPath);
  }
  std::vector<std::string> BackupFiles(const std::string& dataPath, const std::string& folder) override {
    return m_inner.BackupFiles(dataPath, folder);
  }
  FileResult ReadBackup(const std::string& dataPath, const std::string& folder, const std::string& name,
                        std::string& bytes, std::size_t maxBytes) override {
    return m_inner.ReadBackup(dataPath, folder, name, bytes, maxBytes);
  }
  FileResult RemoveBackup(const std::string& dataPath, const std::string& folder) override {
    return m_inner.RemoveBackup(dataPath, folder);
  }
  void RemoveUnfinishedBackups(const std::string& dataPath) override { m_inner.RemoveUnfinishedBackups(dataPath); }
  // KeepOld stays the written copy (through WriteTemp, so that the copy's
  // write can be failed and counted like any other).
  void Discard(const std::string& tempId) override;
  FileResult Remove(const std::string& dataPath, const std::string& name) override {
    return m_inner.Remove(dataPath, name);
  }
  FileResult ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                        std::size_t maxBytes) override {
    return m_inner.ReadAtMost(dataPath, name, bytes, maxBytes);
  }
  bool TempExists(const std::string& tempId) override { return m_inner.TempExists(tempId); }
  std::vector<std::string> Temporaries(const std::string& dataPath) override { return m_inner.Temporaries(dataPath); }
  std::string TempName(const std::string& tempId) override { return m_inner.TempName(tempId); }
  std::string TempIdOf(const std::string& dataPath, const std::string& name, const std::string& tempName) override {
    return m_inner.TempIdOf(dataPath, name, tempName);
  }
  bool Ready(const std::string& dataPath) override { return m_inner.Ready(dataPath); }
  std::string FolderPath(const std::string& dataPath) override { return m_inner.FolderPath(dataPath); }

 private:
  struct Fault {
    FileStatus status = FileStatus::Failed;
    int times = 0;
  };
  FileStore& m_inner;
  std::map<std::string, Fault> m_writeFaults;
  std::map<std::string, Fault> m_commitFaults;
  std::map<std::string, int> m_writes;
  std::map<std::string, std::string> m_tempNames;  // tempId -> name
  std::map<std::string, int> m_commits;
};

// A FileStore for screens that must never touch a data file: any use fails
// the test.
class NoFiles : public FileStore {
 public:
  FileResult Read(const std::string&, const std::string&, std::string&) override { return Fail(); }
  bool Exists(const std::string&, const std::string&) override { return false; }
  FileResult WriteTemp(const std::string&, const std::string&, const std::string&, std::string&) override {
    return Fail();
  }
  FileResult Commit(const std::string&) override { return Fail(); }
  void Discard(const std::string&) override {}
  FileResult Remove(const std::string&, const std::string&) override { return Fail(); }

 private:
  static FileResult Fail();
};

// Pages of text as pdftotext reads a PDF back.
using PdfPages = std::vector<std::vector<std::string>>;
bool HavePdfToText();
// What a shell command writes to its standard output.
std::string CommandOutput(const std::string& command);
// The pages of a PDF as `pdftotext -layout` lays them out on the grid of
// Courier 12 (7.2 points a character): lines without trailing blanks, no
// empty lines at the top or bottom of a page.
PdfPages ReadPdfPages(const std::filesystem::path& pdf);
// The pages a recording printer kept, in the same form.
PdfPages RecordedPdfPages(const RecordingPrinter& printer);

// Fields of a Book, named as the Book names them, for tests that expect a
// command to leave some of them as they were.
enum class BookField {
  curMmyy,
  curMonth,
  curMonthName,
  lastMonth,
  monthSeq,
  acctName,
  trCount,
  trCap,
  tr,
  codeTab,
  catTotal,
  classTotal,
  checkbookBal,
  lastCheckNo,
  recurCount,
  dataPath,
  transDirty,
  budgetDirty,
};
// Expects each of these fields of `now` to be equal to that of `before`; a
// failure names the field.
void ExpectSameFields(const Book& now, const Book& before, std::initializer_list<BookField> fields);

std::string ReadBytes(const std::filesystem::path& path);
// Writes the data files of b's month and of its year into dir.
void WriteMonthFiles(const std::filesystem::path& dir, const Book& b);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Joins lines, each ended with CR LF.
std::string Crlf(std::initializer_list<std::string> lines);
// A file of tests/data.
std::filesystem::path TestData(const std::string& name);

// One slot of a code table column and the text it must hold.
struct SlotText {
  int slot;
  const char* text;
};
// Expects each listed slot of a code table column (code, parent or name) to
// hold its text; a failure names the slot.
template <std::size_t N>
void ExpectSlots(const std::array<std::string, N>& column, std::initializer_list<SlotText> want) {
  for (const SlotText& w : want) EXPECT_EQ(column[static_cast<std::size_t>(w.slot)], w.text) << "slot " << w.slot;
}

// What a screen's test works with: a Book, a prompter (the scripted one
// unless a test brings its own), a fresh data folder with its file store, a
// clock fixed at March 2002, a recording print service, and the context over
// them.
template <class P>
class ScreenTestWith : public ::testing::Test {
 protected:
  Book book;
  P prompter;
  TempDir dir;
  DiskFileStore files{DriveLocations{}, dir.path()};
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  AppContext ctx{book, prompter, files, clock, printing};
};
using ScreenTest = ScreenTestWith<GTestPrompter>;

}  // namespace pw::test
