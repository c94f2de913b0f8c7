/*
 * Stops a saving program in the middle of its work and checks that the next start finds a whole
 * book. RunKills starts a helper that saves two versions of a book in turn and kills it after a
 * random delay; RunSaveAsStops has a helper end itself before one disk operation after another.
 * After each stop RecoverSaves runs, and the bytes on disk are compared with those of versions 0
 * and 1. Parent and helper both build the versions with KillRunBook, so they must use the same row
 * count. The figures returned count the outcomes and keep the first problem.
 */
#include "support/killrun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "core/backups.h"
#include "core/datafiles.h"
#include "main/saveas.h"
#include "platform/diskstore.h"
#include "support/books.h"
#include "testing/scriptedprompt.h"

namespace pw::test {

namespace fs = std::filesystem;

// Gives the same book for the same arguments in either process, which is what lets whole files be
// compared byte by byte. Names, amounts, the recurring payee and the country code differ between
// versions, so that each of the four files shows which version it is.
Book KillRunBook(int version, int rows) {
  Book b;
  b.SetCurMmyy("0302");
  // Version 1 has seven more rows, so the two month files differ in length as well as in content.
  const int count = rows + (version == 1 ? 7 : 0);
  b.ResetTransactions(std::min(kMaxCapacity, count + 50));
  b.monthSeq = 3;
  b.acctName = version == 0 ? "Version A" : "Version B";
  b.bankName = "First Bank";
  SetCodeTable(b, {"rent", "food"}, {"sal"}, {"job"});
  b.lastMonth = 3;
  b.monthBegBal[3] = Currency::FromRaw(10'000'000);
  b.checkbookBal = b.monthBegBal[3];
  for (int r = 1; r <= count; ++r) {
    Transaction& t = b.tr[static_cast<std::size_t>(r)];
    t.trDay = static_cast<Integer>(1 + r % 28);
    // Every third row is a deposit in slot 42 and the others are payments in slot 1 or 2: rows 1
    // to 5 get 2, 1, 42, 1, 2.
    t.trCat = static_cast<Integer>(r % 3 == 0 ? 42 : 1 + r % 2);
    t.trClass = static_cast<Integer>(r % 5 == 0 ? 51 : 0);
    t.trPayto = "Payee number " + std::to_string(r);
    t.trMemo = r % 4 == 0 ? "memo of version " + std::to_string(version) : "";
    // The version sets the millions and the row the rest: row 1 is 1,000,100 raw in version 0 and
    // 2,000,100 in version 1, so no row has the same amount in both.
    const Currency amount = Currency::FromRaw((version + 1) * 1'000'000 + r * 100);
    if (t.trCat == 42) {
      t.trDeposit = amount;
      b.checkbookBal += amount;
    } else {
      t.trCheckNo = std::to_string(1000 + r);
      t.trPayment = amount;
      b.checkbookBal -= amount;
    }
    // The totals have to follow the rows, because RunKills checks that month and year agree.
    // Payments go in as positive amounts here, though they lower the balance above.
    b.catTotal[3][static_cast<std::size_t>(t.trCat)] += amount;
    if (t.trClass != 0) b.classTotal[1][3][static_cast<std::size_t>(t.trCat)] += amount;
  }
  b.trCount = static_cast<Integer>(count);
  b.loadedBal = b.checkbookBal;
  b.recurCount = 1;
  b.recurCode[1] = "rent";
  b.recurPayee[1] = version == 0 ? "Landlord A" : "Landlord B";
  b.recurAmount[1] = Currency::FromRaw(4'500'000);
  // Marks the version in the options file, where the helper reads it to learn which one is on
  // disk.
  b.countryCode = version == 0 ? "A" : "B";
  b.transDirty = true;
  return b;
}

namespace {

// The order is that of Expected::bytes. The options file must stay last, since CheckBackups takes
// the first three names as the set a backup holds.
const char* const kSetNames[] = {"0302.dat", "PW02.dat", "recurpmt.dat", "pursew.opt"};

// A file that cannot be opened gives an empty string, so a missing file compares as neither
// version.
std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Expected {
  std::string bytes[4];
};

Expected ExpectedFiles(int version, int rows) {
  const Book b = KillRunBook(version, rows);
  return {{MonthFileBytes(b).bytes(), YearFileBytes(b).bytes(), RecurringFileBytes(b).bytes(),
           OptionsFileBytes(b).bytes()}};
}

// Leaves at once with code 3, which differs from the planned stop's 9. The message goes to stderr
// because stdout carries the ready byte or the operation count to the parent.
[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "killsave helper: %s\n", what.c_str());
  std::_Exit(3);
}

}  // namespace

namespace {

// Uses the system clock, counted from the epoch, because the start is taken in one process and
// subtracted in another.
long long NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The kill run's start, as its helpers are told it.
long long g_runStart = 0;

// Two hours of save time for every millisecond of the run, from the first
// of December 2026.
SaveTime FastSaveTime() {
  constexpr long long kStart = 1'796'083'200;  // 2026-12-01 00:00:00 UTC
  // 7200 seconds for each millisecond: 12 ms of the run are one day of save time, and 500 ms are
  // over 41 days. Each helper gets the same start, so save times go on from one helper to the
  // next.
  const std::time_t at = static_cast<std::time_t>(kStart + (NowMillis() - g_runStart) * 7200);
  std::tm t{};
  gmtime_r(&at, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

// Saves the two versions in turn until it is killed; it returns to its caller on no path. A
// backupsSince of 0 turns backups off, and any other positive value is also the start of the fast
// clock.
int KillRunHelperMain(const fs::path& dir, int rows, long long backupsSince) {
  DiskFileStore store({}, dir);
  store.SetKeepBackups(backupsSince > 0);
  g_runStart = backupsSince;
  if (backupsSince > 0) BackupClock() = FastSaveTime;
  // A question means that a save did not go through plainly, so it ends the helper with code 3,
  // and the parent counts a helper failure.
  ScriptedPrompter prompter([](const std::string& what) { Die("asked: " + what); });
  // Start with the version that is not on disk, so every save changes it.
  Book probe;
  ReadOptionsFile(probe, store);
  // With A on disk it starts with version 1. With B, or with no options file read, it starts with
  // version 0.
  int version = probe.countryCode == "A" ? 1 : 0;
  Book books[2] = {KillRunBook(0, rows), KillRunBook(1, rows)};
  // Ready: the run's clock starts now.
  if (::write(1, "r", 1) != 1) Die("no one is waiting");
  for (;;) {
    // Saves a copy, so whatever SaveAll changes in the book does not reach the next round.
    Book b = books[version];
    if (!SaveAll(b, store, prompter)) Die("a save failed");
    version = 1 - version;
  }
}

namespace {

// Every backup folder holds the month, year and recurring payments files of
// one version; nothing half kept is left. Empty when so.
std::string CheckBackups(const fs::path& dir, const Expected expected[2], KillRunFigures& f) {
  std::string problem;
  std::error_code ec;
  // With the error code given, a missing backup folder is an empty range and not an exception: no
  // backups and no problem.
  for (const auto& e : fs::directory_iterator(dir / kBackupFolderName, ec)) {
    const std::string n = e.path().filename().string();
    SaveTime t;
    if (!ParseBackupFolder(n, t) || !e.is_directory()) {
      ++f.brokenBackups;
      problem = "left in backup/: " + n;
      continue;
    }
    // The whole folder is looked through after each kill, so a backup that stays is counted again
    // each time.
    ++f.backups;
    std::set<int> versions;
    int files = 0;
    for (const auto& file : fs::directory_iterator(e.path())) {
      ++files;
      const std::string name = file.path().filename().string();
      // Searches the first three names. Any other name gives i = 3, is not read, and goes in as
      // version -1.
      const auto at = std::find(std::begin(kSetNames), std::begin(kSetNames) + 3, name);
      const std::size_t i = static_cast<std::size_t>(at - std::begin(kSetNames));
      const std::string bytes = i < 3 ? FileBytes(file.path()) : std::string();
      if (i < 3 && bytes == expected[0].bytes[i]) versions.insert(0);
      else if (i < 3 && bytes == expected[1].bytes[i]) versions.insert(1);
      else versions.insert(-1);
    }
    // Names in a folder are distinct, so three files that all match one version are the month,
    // year and recurring payments files of that version.
    if (files != 3 || versions.size() != 1 || versions.count(-1)) {
      ++f.brokenBackups;
      problem = "backup " + n + " is not one whole set (" + std::to_string(files) + " files, " +
                std::to_string(versions.size()) + " versions" + (versions.count(-1) ? ", a file of neither" : "") +
                ")";
    }
  }
  return problem;
}

}  // namespace

// Each round starts a helper, kills it, recovers and then judges the folder. The folder must hold
// nothing but the book's files, since any other name counts as a leftover.
KillRunFigures RunKills(const std::string& helperPath, const fs::path& dir, int kills, int rows, unsigned seed,
                        bool backups) {
  KillRunFigures f;
  const Expected expected[2] = {ExpectedFiles(0, rows), ExpectedFiles(1, rows)};
  DiskFileStore store({}, dir);
  ScriptedPrompter quiet([](const std::string&) {});
  // The first set, and how long one save takes.
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kTimed = 4;
  // The rounds save versions 0, 1, 0, 1, so a whole version 1 is on disk before the first kill and
  // the time is an average over four saves.
  for (int i = 0; i < kTimed; ++i) {
    Book b = KillRunBook(i % 2, rows);
    SaveAll(b, store, quiet);
  }
  f.saveMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kTimed;
  // The seed makes the row of delays repeatable; where in a save each one lands still depends on
  // the machine.
  std::mt19937 random(seed);
  // Kills land anywhere in the first two and a half saves.
  const auto span = std::max(500, static_cast<int>(f.saveMillis * 2500));
  std::uniform_int_distribution<int> delayMicros(0, span);
  const std::string rowsText = std::to_string(rows);
  const std::string since = std::to_string(NowMillis());
  for (int k = 0; k < kills; ++k) {
    int ready[2];
    if (::pipe(ready) != 0) break;
    const pid_t pid = ::fork();
    // The pipe becomes the helper's stdout, which carries the ready byte. Without backups the
    // first null pointer ends the argument list, so the helper gets no start time.
    if (pid == 0) {
      ::dup2(ready[1], 1);
      ::close(ready[0]);
      ::close(ready[1]);
      ::execl(helperPath.c_str(), helperPath.c_str(), dir.c_str(), rowsText.c_str(),
              backups ? since.c_str() : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
      // Reached when the helper could not be started. _Exit leaves without flushing the output
      // buffers copied from the parent.
      std::_Exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own writing end, so a helper that dies before it is ready gives an
    // end of file here and not an endless wait. The delay is then left out.
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(pid, SIGKILL);
    // Waits until the helper is gone, so nothing is still writing when recovery starts.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ++f.kills;
    // A helper that had already ended by itself, with 3 or 127, keeps that status whatever signal
    // follows, and is counted here.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++f.helperFailures;

    // The program starts again.
    const RecoveryReport report = RecoverSaves(store);
    f.completed += report.completed;
    f.undone += report.undone;
    f.removedTemporaries += report.removedTemporaries;

    std::string problem;
    // Stops at the first strange name, so one kill adds at most one leftover.
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
      if (backups && n == kBackupFolderName) continue;
      if (std::find(std::begin(kSetNames), std::end(kSetNames), n) == std::end(kSetNames)) {
        ++f.leftovers;
        problem = "left behind: " + n;
        break;
      }
    }
    std::set<int> versions;
    bool torn = false;
    for (int i = 0; i < 4; ++i) {
      const std::string bytes = FileBytes(dir / kSetNames[i]);
      if (bytes == expected[0].bytes[i]) versions.insert(0);
      else if (bytes == expected[1].bytes[i]) versions.insert(1);
      else {
        torn = true;
        problem = std::string(kSetNames[i]) + " is neither version";
      }
    }
    if (backups)
      if (const std::string bad = CheckBackups(dir, expected, f); !bad.empty()) problem = bad;
    // Each kill is counted once: as torn when a file is neither version, else as mixed when the
    // files disagree, else as whole.
    if (torn) ++f.tornFiles;
    else if (versions.size() != 1) {
      ++f.mixedSets;
      problem = "the files come from different saves";
    } else {
      ++f.wholeSets;
    }
    // Equal bytes are not the whole test: the program's own readers must accept the files and find
    // their totals in agreement.
    Book read;
    std::string what;
    if (!ReadMonthFile(read, store, "0302", false).ok() || !ReadYearFile(read, store, "02", false).ok() ||
        !MonthAgreesWithYear(read, what)) {
      ++f.disagreements;
      problem = "month and year do not agree: " + what;
    }
    // Keeps the first kill with a problem. Within one kill a later check writes over an earlier
    // one, so the text is that of the last check that failed.
    if (!problem.empty() && f.firstProblem.empty())
      f.firstProblem = "kill " + std::to_string(k + 1) + ": " + problem;
  }
  return f;
}

namespace {

// A store that ends the process just before its stopAt-th operation that
// changes the disk, as SIGKILL would after the one before it; it counts
// the operations.
class StoppingStore : public FileStore {
 public:
  // A stopAt of -1 is never reached, since operations counts up from 0; such a run goes through
  // and gives the full count. The inner store is held by reference and must outlive this one.
  StoppingStore(FileStore& inner, int stopAt) : m_inner(inner), m_stopAt(stopAt) {}
  int operations = 0;

  FileResult Read(const std::string& d, const std::string& n, std::string& b) override { return m_inner.Read(d, n, b); }
  bool Exists(const std::string& d, const std::string& n) override { return m_inner.Exists(d, n); }
  FileResult WriteTemp(const std::string& d, const std::string& n, const std::string& b, std::string& id) override {
    Step();
    return m_inner.WriteTemp(d, n, b, id);
  }
  FileResult Commit(const std::string& id) override {
    Step();
    return m_inner.Commit(id);
  }
  FileResult Place(const std::string& id) override {
    Step();
    return m_inner.Place(id);
  }
  FileResult KeepOld(const std::string& d, const std::string& n, std::string& id) override {
    Step();
    return m_inner.KeepOld(d, n, id);
  }
  // Passed on without a step: a flush changes no file, so it is not a stopping point of its own.
  FileResult FlushFolder(const std::string& d) override { return m_inner.FlushFolder(d); }
  void Discard(const std::string& id) override {
    Step();
    m_inner.Discard(id);
  }
  FileResult Remove(const std::string& d, const std::string& n) override {
    Step();
    return m_inner.Remove(d, n);
  }
  FileResult ReadAtMost(const std::string& d, const std::string& n, std::string& b, std::size_t max) override {
    return m_inner.ReadAtMost(d, n, b, max);
  }
  bool TempExists(const std::string& id) override { return m_inner.TempExists(id); }
  std::vector<std::string> Temporaries(const std::string& d) override { return m_inner.Temporaries(d); }
  std::string TempName(const std::string& id) override { return m_inner.TempName(id); }
  std::string TempIdOf(const std::string& d, const std::string& n, const std::string& t) override {
    return m_inner.TempIdOf(d, n, t);
  }
  bool Ready(const std::string& d) override { return m_inner.Ready(d); }
  std::string FolderPath(const std::string& d) override { return m_inner.FolderPath(d); }

 private:
  void Step() {
    // Tested before the operation is counted or done: 0 stops before the first change, 2 lets two
    // through. _Exit runs no destructors, so nothing tidies the disk on the way out.
    if (operations == m_stopAt) std::_Exit(9);
    ++operations;
  }
  FileStore& m_inner;
  int m_stopAt;
};

// The files of the book beside the month, year and recurring payments:
// copied as they stand.
const char* const kCopiedNames[] = {"0102.dat", "0202.dat", "BU02.dat", "outc0202.dat"};

// The name is part of the content, so a file copied under another's name is noticed.
std::string CopiedBytes(const std::string& name) { return "the bytes of " + name + "\r\n"; }

// Maps drive a: to the stick folder and the program's own folder to work, both under the test's
// directory.
DiskFileStore SaveAsStore(const fs::path& dir) {
  return DiskFileStore(DriveLocations{(dir / "stick").string(), ""}, dir / "work");
}

// The whole book at a place: version `version` of the book's own files and
// the copied files as they stand. Empty when it is whole.
std::string BookAt(const fs::path& folder, int version, int rows) {
  // Compares the three files of the version, then the copied ones. Existence is tested apart from
  // the bytes, since a missing file reads as empty.
  const Book b = KillRunBook(version, rows);
  const std::pair<std::string, std::string> want[] = {{"0302.dat", MonthFileBytes(b).bytes()},
                                                      {"PW02.dat", YearFileBytes(b).bytes()},
                                                      {"recurpmt.dat", RecurringFileBytes(b).bytes()}};
  for (const auto& [name, bytes] : want)
    if (!fs::exists(folder / name) || FileBytes(folder / name) != bytes)
      return name + " is not version " + std::to_string(version);
  for (const char* name : kCopiedNames)
    if (!fs::exists(folder / name) || FileBytes(folder / name) != CopiedBytes(name))
      return std::string(name) + " is missing or changed";
  return {};
}

bool HoldsNothingOfTheBook(const fs::path& folder) {
  // Names that start with a dot are passed over here, because RunSaveAsStops counts them apart as
  // leftovers.
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string()[0] != '.') return false;
  return true;
}

// Starts both places afresh: version 0 and the copied files in work, nothing on the stick. It runs
// before each stop, so no run sees what the one before left.
void SetUpSaveAs(const fs::path& dir, int rows) {
  std::error_code ec;
  fs::remove_all(dir / "work", ec);
  fs::remove_all(dir / "stick", ec);
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "stick");
  DiskFileStore store = SaveAsStore(dir);
  ScriptedPrompter quiet([](const std::string&) {});
  Book b = KillRunBook(0, rows);
  SaveAll(b, store, quiet);
  for (const char* name : kCopiedNames) {
    std::ofstream out(dir / "work" / name, std::ios::binary);
    out << CopiedBytes(name);
  }
}

}  // namespace

int SaveAsHelperMain(const fs::path& dir, int rows, bool temporary, int stopAt) {
  DiskFileStore disk = SaveAsStore(dir);
  StoppingStore store(disk, stopAt);
  ScriptedPrompter prompter([](const std::string& what) { Die("asked: " + what); });
  // Version 1 is in memory while version 0 is on disk, so the Save As has new content to write and
  // the two outcomes can be told apart.
  Book b = KillRunBook(1, rows);
  b.dataPath = "";
  if (!SaveFileAs(b, store, prompter, "a:", "", temporary)) Die("the Save As failed");
  // Reached by a run that was not stopped; its parent reads the number of operations from here.
  std::printf("%d\n", store.operations);
  return 0;
}

SaveAsStopFigures RunSaveAsStops(const std::string& helperPath, const fs::path& dir, int rows, bool temporary) {
  SaveAsStopFigures f;
  auto run = [&](int stopAt, std::string& output) {
    const std::string command = "'" + helperPath + "' saveas '" + dir.string() + "' " + std::to_string(rows) + " " +
                                (temporary ? "1" : "0") + " " + std::to_string(stopAt);
    output.clear();
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) output += buf;
    const int status = ::pclose(p);
    // A helper ended by a signal, or one that could not be started, gives -1, which matches
    // neither 9 nor 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string output;
  SetUpSaveAs(dir, rows);
  // The first run is never stopped and tells how many operations there are. Without that number
  // there is nothing to step through, so a failure ends the test.
  if (run(-1, output) != 0) {
    ++f.helperFailures;
    f.firstProblem = "the whole Save As failed";
    return f;
  }
  f.operations = std::atoi(output.c_str());
  // The last round goes one past the final operation: with 5 operations, 0 to 4 stop the helper
  // with code 9, and 5 lets it finish with 0.
  for (int stopAt = 0; stopAt <= f.operations; ++stopAt) {
    SetUpSaveAs(dir, rows);
    const int code = run(stopAt, output);
    ++f.stops;
    if (code != (stopAt < f.operations ? 9 : 0)) ++f.helperFailures;
    // The program starts again.
    DiskFileStore store = SaveAsStore(dir);
    RecoverSaves(store);
    Book options;
    ReadOptionsFile(options, store);
    const fs::path work = dir / "work", stick = dir / "stick";
    std::string problem;
    bool newBook = false;
    if (!temporary) {
      // The options file names the place that is whole; the old place is
      // never changed by a move.
      if (options.dataPath == "a:") {
        problem = BookAt(stick, 1, rows);
        newBook = true;
      } else if (!HoldsNothingOfTheBook(stick)) {
        problem = "a: holds part of a book the options file does not name";
      }
      // Checked whichever place the options file names, since a move must leave the old folder at
      // version 0.
      if (problem.empty()) problem = BookAt(work, 0, rows);
    } else {
      // Both places new, or the old place old and nothing on a:.
      newBook = BookAt(work, 0, rows) != "";
      // A work folder that is not whole at version 0 has to be whole at version 1; anything
      // between the two is a problem.
      problem = newBook ? BookAt(work, 1, rows) : std::string();
      if (problem.empty()) problem = newBook ? BookAt(stick, 1, rows)
                                             : (HoldsNothingOfTheBook(stick) ? "" : "a: holds part of the book");
      if (problem.empty() && options.dataPath != "") problem = "the options file does not name the old place";
    }
    // Each stop is counted once as broken, new or old. The leftovers looked for next are counted
    // apart and do not make a stop broken.
    if (!problem.empty()) ++f.broken;
    else if (newBook) ++f.wholeNew;
    else ++f.wholeOld;
    for (const fs::path& d : {work, stick})
      for (const auto& e : fs::directory_iterator(d))
        if (e.path().filename().string()[0] == '.') {
          ++f.leftovers;
          if (problem.empty()) problem = "left behind: " + e.path().filename().string();
        }
    if (!problem.empty() && f.firstProblem.empty())
      f.firstProblem = "stopped before operation " + std::to_string(stopAt) + ": " + problem;
  }
  return f;
}

}  // namespace pw::test
