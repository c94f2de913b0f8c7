/*
 * Supports tests with scratch folders, a file store whose writes and renames can be made to fail,
 * byte-exact file helpers, and a common form for comparing printed pages. The faulty store counts
 * each attempt under the data file's name, then either uses up an injected fault or passes the
 * call to the store it wraps. A rename is given only a temporary's id, so the write before it
 * records which name that id belongs to. Recorded pages and pages read back from a PDF go through
 * the same trimming, so that the two can be compared directly.
 */
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/datafiles.h"

namespace pw::test {

GTestPrompter::GTestPrompter() : ScriptedPrompter([](const std::string& what) { ADD_FAILURE() << what; }) {}

// Steps still unused here mean that the code under test asked fewer questions than the script
// expected; each one is reported as its own failure.
GTestPrompter::~GTestPrompter() {
  for (const std::string& step : Remaining()) ADD_FAILURE() << "scripted question never asked: \"" << step << "\"";
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pursewell-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so the path is taken from pattern only
  // after the call.
  if (!mkdtemp(pattern.data())) std::abort();
  m_path = pattern;
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

int FaultyFileStore::writes(const std::string& name) const {
  auto it = m_writes.find(name);
  return it == m_writes.end() ? 0 : it->second;
}

FileResult FaultyFileStore::WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                                      std::string& tempId) {
  // Counted before the fault is looked up, so failed attempts count too: with one fault set, a
  // failed write and its retry make writes() return 2.
  ++m_writes[name];
  auto it = m_writeFaults.find(name);
  if (it != m_writeFaults.end() && it->second.times > 0) {
    --it->second.times;
    return {it->second.status, "injected fault"};
  }
  FileResult r = m_inner.WriteTemp(dataPath, name, bytes, tempId);
  // Only a write that succeeded has an id that Commit can later be given.
  if (r.ok()) m_tempNames[tempId] = name;
  return r;
}

int FaultyFileStore::commits(const std::string& name) const {
  auto it = m_commits.find(name);
  return it == m_commits.end() ? 0 : it->second;
}

FileResult FaultyFileStore::Commit(const std::string& tempId) {
  // A temporary written by another store (named in a save journal) is
  // known by its target's file name, the end of a disk store's tempId.
  std::string& name = m_tempNames[tempId];
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole id becomes the
  // name.
  if (name.empty()) name = tempId.substr(tempId.find_last_of('/') + 1);
  ++m_commits[name];
  auto it = m_commitFaults.find(name);
  if (it != m_commitFaults.end() && it->second.times > 0) {
    --it->second.times;
    return {it->second.status, "injected fault"};
  }
  return m_inner.Commit(tempId);
}

void FaultyFileStore::Discard(const std::string& tempId) { m_inner.Discard(tempId); }

FileResult NoFiles::Fail() {
  ADD_FAILURE() << "a data file was touched";
  return {FileStatus::Failed, "no files here"};
}

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

namespace {

// A page as pdftotext gives it back: no trailing blanks, no empty lines at
// its top or bottom.
std::vector<std::string> TrimmedPage(std::vector<std::string> lines) {
  // For "ab  " the last non-blank is at 1, so erasing starts at 2; a line of blanks gives npos +
  // 1, which is 0, and becomes empty.
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

}  // namespace

PdfPages RecordedPdfPages(const RecordingPrinter& printer) {
  PdfPages pages;
  for (std::size_t i = 0; i < printer.pages().size(); ++i) pages.push_back(TrimmedPage(printer.Texts(i)));
  return pages;
}

PdfPages ReadPdfPages(const std::filesystem::path& pdf) {
  const std::string out = CommandOutput("pdftotext -layout -fixed 7.2 '" + pdf.string() + "' -");
  PdfPages pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed, so a page is stored only when its form feed is
  // found, and empty output gives no pages.
  for (std::size_t ff; (ff = out.find('\f', start)) != std::string::npos; start = ff + 1) {
    std::vector<std::string> lines;
    std::istringstream page(out.substr(start, ff - start));
    for (std::string line; std::getline(page, line);) lines.push_back(line);
    pages.push_back(TrimmedPage(std::move(lines)));
  }
  return pages;
}

void ExpectSameFields(const Book& now, const Book& before, std::initializer_list<BookField> fields) {
// Each use makes one case of the switch; EXPECT_EQ lets the loop go on, so one call can report
// several changed fields.
#define PW_SAME(field)                                     \
  case BookField::field:                                   \
    EXPECT_EQ(now.field, before.field) << #field " changed"; \
    break;
  for (BookField f : fields) {
    switch (f) {
      PW_SAME(curMmyy)
      PW_SAME(curMonth)
      PW_SAME(curMonthName)
      PW_SAME(lastMonth)
      PW_SAME(monthSeq)
      PW_SAME(acctName)
      PW_SAME(trCount)
      PW_SAME(trCap)
      PW_SAME(tr)
      PW_SAME(codeTab)
      PW_SAME(catTotal)
      PW_SAME(classTotal)
      PW_SAME(checkbookBal)
      PW_SAME(lastCheckNo)
      PW_SAME(recurCount)
      PW_SAME(dataPath)
      PW_SAME(transDirty)
      PW_SAME(budgetDirty)
    }
  }
#undef PW_SAME
}

void WriteMonthFiles(const std::filesystem::path& dir, const Book& b) {
  WriteBytes(dir / MonthFileName(b.curMmyy), MonthFileBytes(b).bytes());
  WriteBytes(dir / YearFileName(b.curYy), YearFileBytes(b).bytes());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode keeps CR LF and other bytes as given, and trunc drops any longer earlier content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::filesystem::path TestData(const std::string& name) { return std::filesystem::path(PW_TEST_DATA_DIR) / name; }

}  // namespace pw::test
