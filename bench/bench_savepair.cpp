// The journaled save of a 10,000-row month (month, year, recurring payments
// and options files) against two floors of the same bytes in the same
// folder: the plain floor, 4 x (temporary + fsync + rename), and a minimal
// journal that also keeps flushed copies of the old files (temporaries and
// copies flushed, a journal flushed, one folder flush, the renames, one
// folder flush, the copies and the journal removed, one folder flush).
// Paired runs, one after the other; prints the medians, the median of the
// pairs' ratios, and the fsyncs and bytes written per save (bytes as the
// kernel counts them for write calls, /proc/self/io).
//
// The plain floor writes bytes already made; SaveAll makes them first. So
// it also times the two halves of SaveAll on their own: the formatting of
// the four files (BookFiles), and the journaled save of bytes already
// formatted (SaveTogether, every file operation of SaveAll). No save can
// beat the plain floor plus the formatting: "floor with formatting" is
// that sum over the plain floor, the least SaveAll / plain can be.
// Run on demand, in a Release build: build/rel/bench/bench_savepair [pairs [folder]]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchbook.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "platform/heap.h"
#include "testing/scriptedprompt.h"

namespace {

namespace fs = std::filesystem;
using pw::bench::Median;
using pw::bench::MillisecondsFor;

long g_fsyncs = 0;
int CountedFsync(int fd) {
  ++g_fsyncs;
  return ::fsync(fd);
}

// Bytes this process has handed to write calls so far.
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

void Die(const char* what) {
  std::fprintf(stderr, "bench_savepair: %s\n", what);
  std::exit(1);
}

int OpenTemp(const fs::path& target, std::string& temp) {
  temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Die("mkstemp failed");
  return fd;
}

void WriteFlushed(const fs::path& target, const std::string& bytes, std::string& temp) {
  const int fd = OpenTemp(target, temp);
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || CountedFsync(fd) != 0)
    Die("write failed");
  ::close(fd);
}

void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  CountedFsync(fd);
  ::close(fd);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plain floor: each file a flushed temporary renamed over its target.
[[gnu::noinline]] void PlainSave(const fs::path& dir, const std::vector<pw::SetFile>& files) {
  for (const pw::SetFile& f : files) {
    std::string temp;
    WriteFlushed(dir / f.name, f.bytes, temp);
    ::rename(temp.c_str(), (dir / f.name).c_str());
  }
}

// A minimal journal that keeps flushed copies of the old files.
[[gnu::noinline]] void MinimalJournal(const fs::path& dir, const std::vector<pw::SetFile>& files) {
  std::vector<std::string> temps(files.size()), copies(files.size());
  std::string journal = "journal\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    WriteFlushed(dir / files[i].name, files[i].bytes, temps[i]);
    WriteFlushed(dir / files[i].name, ReadAll(dir / files[i].name), copies[i]);
    journal += files[i].name + "\t" + temps[i] + "\t" + copies[i] + "\n";
  }
  std::string journalTemp;
  WriteFlushed(dir / ".journal", journal, journalTemp);
  ::rename(journalTemp.c_str(), (dir / ".journal").c_str());
  SyncFolder(dir);
  for (std::size_t i = 0; i < files.size(); ++i) ::rename(temps[i].c_str(), (dir / files[i].name).c_str());
  SyncFolder(dir);
  for (const std::string& c : copies) ::unlink(c.c_str());
  ::unlink((dir / ".journal").c_str());
  SyncFolder(dir);
}


struct Counted {
  double fsyncs;
  double bytes;
};

template <typename Run>
Counted CountOne(Run run) {
  g_fsyncs = 0;
  const long long before = BytesWritten();
  run();
  return {static_cast<double>(g_fsyncs), static_cast<double>(BytesWritten() - before)};
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 21;
  constexpr int kTimes = 5;
  const fs::path dir = (argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path()) / "pw_bench_savepair";
  fs::remove_all(dir);
  fs::create_directories(dir);
  pw::DiskFlushCalls().fsync = CountedFsync;

  pw::Book book = pw::bench::BigBook(3, "26", 3);
  book.dataPath = "";
  book.transDirty = true;
  pw::DiskFileStore store({}, dir);
  pw::ScriptedPrompter quiet([](const std::string& what) { Die(what.c_str()); });
  std::vector<pw::SetFile> files;
  if (!pw::BookFiles(book, {""}, files, quiet)) Die("the book cannot be written");
  auto save = [&] {
    if (!pw::SaveAll(book, store, quiet)) Die("the save failed");
  };
  save();  // every file has an old version from here on

  std::size_t total = 0;
  for (const pw::SetFile& f : files) total += f.bytes.size();
  const Counted saveCount = CountOne(save);
  const Counted plainCount = CountOne([&] { PlainSave(dir, files); });
  const Counted journalCount = CountOne([&] { MinimalJournal(dir, files); });

  std::vector<double> saveMs, plainMs, journalMs, formatMs, stagedMs;
  std::vector<double> plainRatio, journalRatio, stagedRatio, floorRatio;
  for (int p = 0; p < pairs; ++p) {
    const double s = MillisecondsFor(kTimes, save);
    const double f = MillisecondsFor(kTimes, [&] { PlainSave(dir, files); });
    const double j = MillisecondsFor(kTimes, [&] { MinimalJournal(dir, files); });
    const double format = MillisecondsFor(kTimes, [&] {
      std::vector<pw::SetFile> again;
      if (!pw::BookFiles(book, {""}, again, quiet)) Die("the book cannot be written");
    });
    const double staged = MillisecondsFor(kTimes, [&] {
      if (!pw::SaveTogether(book, store, quiet, files)) Die("the save failed");
    });
    saveMs.push_back(s);
    plainMs.push_back(f);
    journalMs.push_back(j);
    formatMs.push_back(format);
    stagedMs.push_back(staged);
    plainRatio.push_back(s / f);
    journalRatio.push_back(s / j);
    stagedRatio.push_back(staged / f);
    floorRatio.push_back((format + f) / f);
  }
  std::printf("save of %zu files, %zu bytes, in %s (%d pairs of %d runs, heap %s)\n", files.size(), total,
              dir.c_str(), pairs, kTimes, pw::HeapName().data());
  std::printf("%-42s %9s %7s %10s\n", "", "ms", "fsyncs", "bytes");
  std::printf("%-42s %9.3f %7.0f %10.0f\n", "SaveAll", Median(saveMs), saveCount.fsyncs, saveCount.bytes);
  std::printf("%-42s %9.3f %7.0f %10.0f\n", "plain: 4 x (temporary + fsync + rename)", Median(plainMs),
              plainCount.fsyncs, plainCount.bytes);
  std::printf("%-42s %9.3f %7.0f %10.0f\n", "minimal journal with copies", Median(journalMs), journalCount.fsyncs,
              journalCount.bytes);
  std::printf("%-42s %9.3f\n", "  formatting (BookFiles)", Median(formatMs));
  std::printf("%-42s %9.3f %7.0f\n", "  journaled save of formatted bytes", Median(stagedMs), saveCount.fsyncs);
  std::printf("SaveAll / plain floor:                     %.2fx (median of pairs)\n", Median(plainRatio));
  std::printf("SaveAll / minimal journal:                 %.2fx (median of pairs)\n", Median(journalRatio));
  std::printf("journaled save of formatted bytes / plain: %.2fx (median of pairs)\n", Median(stagedRatio));
  std::printf("floor with formatting / plain:             %.2fx (median of pairs)\n", Median(floorRatio));
  fs::remove_all(dir);
  return 0;
}
