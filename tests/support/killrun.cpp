#include "support/killrun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "support/books.h"
#include "testing/scriptedprompt.h"

namespace pw::test {

namespace fs = std::filesystem;

Book KillRunBook(int version, int rows) {
  Book b;
  b.SetCurMmyy("0302");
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
    t.trCat = static_cast<Integer>(r % 3 == 0 ? 42 : 1 + r % 2);
    t.trClass = static_cast<Integer>(r % 5 == 0 ? 51 : 0);
    t.trPayto = "Payee number " + std::to_string(r);
    t.trMemo = r % 4 == 0 ? "memo of version " + std::to_string(version) : "";
    const Currency amount = Currency::FromRaw((version + 1) * 1'000'000 + r * 100);
    if (t.trCat == 42) {
      t.trDeposit = amount;
      b.checkbookBal += amount;
    } else {
      t.trCheckNo = std::to_string(1000 + r);
      t.trPayment = amount;
      b.checkbookBal -= amount;
    }
    b.catTotal[3][static_cast<std::size_t>(t.trCat)] += amount;
    if (t.trClass != 0) b.classTotal[1][3][static_cast<std::size_t>(t.trCat)] += amount;
  }
  b.trCount = static_cast<Integer>(count);
  b.loadedBal = b.checkbookBal;
  b.recurCount = 1;
  b.recurCode[1] = "rent";
  b.recurPayee[1] = version == 0 ? "Landlord A" : "Landlord B";
  b.recurAmount[1] = Currency::FromRaw(4'500'000);
  b.countryCode = version == 0 ? "A" : "B";
  b.transDirty = true;
  return b;
}

namespace {

const char* const kSetNames[] = {"0302.dat", "PW02.dat", "recurpmt.dat", "pursew.opt"};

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

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "killsave helper: %s\n", what.c_str());
  std::_Exit(3);
}

}  // namespace

int KillRunHelperMain(const fs::path& dir, int rows) {
  DiskFileStore store({}, dir);
  ScriptedPrompter prompter([](const std::string& what) { Die("asked: " + what); });
  // Start with the version that is not on disk, so every save changes it.
  Book probe;
  ReadOptionsFile(probe, store);
  int version = probe.countryCode == "A" ? 1 : 0;
  Book books[2] = {KillRunBook(0, rows), KillRunBook(1, rows)};
  // Ready: the run's clock starts now.
  if (::write(1, "r", 1) != 1) Die("no one is waiting");
  for (;;) {
    Book b = books[version];
    if (!SaveAll(b, store, prompter)) Die("a save failed");
    version = 1 - version;
  }
}

KillRunFigures RunKills(const std::string& helperPath, const fs::path& dir, int kills, int rows, unsigned seed) {
  KillRunFigures f;
  const Expected expected[2] = {ExpectedFiles(0, rows), ExpectedFiles(1, rows)};
  DiskFileStore store({}, dir);
  ScriptedPrompter quiet([](const std::string&) {});
  // The first set, and how long one save takes.
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kTimed = 4;
  for (int i = 0; i < kTimed; ++i) {
    Book b = KillRunBook(i % 2, rows);
    SaveAll(b, store, quiet);
  }
  f.saveMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kTimed;
  std::mt19937 random(seed);
  // Kills land anywhere in the first two and a half saves.
  const auto span = std::max(500, static_cast<int>(f.saveMillis * 2500));
  std::uniform_int_distribution<int> delayMicros(0, span);
  const std::string rowsText = std::to_string(rows);
  for (int k = 0; k < kills; ++k) {
    int ready[2];
    if (::pipe(ready) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(ready[1], 1);
      ::close(ready[0]);
      ::close(ready[1]);
      ::execl(helperPath.c_str(), helperPath.c_str(), dir.c_str(), rowsText.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ++f.kills;
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++f.helperFailures;

    // The program starts again.
    const RecoveryReport report = RecoverSaves(store);
    f.completed += report.completed;
    f.undone += report.undone;
    f.removedTemporaries += report.removedTemporaries;

    std::string problem;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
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
    if (torn) ++f.tornFiles;
    else if (versions.size() != 1) {
      ++f.mixedSets;
      problem = "the files come from different saves";
    } else {
      ++f.wholeSets;
    }
    Book read;
    std::string what;
    if (!ReadMonthFile(read, store, "0302", false).ok() || !ReadYearFile(read, store, "02", false).ok() ||
        !MonthAgreesWithYear(read, what)) {
      ++f.disagreements;
      problem = "month and year do not agree: " + what;
    }
    if (!problem.empty() && f.firstProblem.empty())
      f.firstProblem = "kill " + std::to_string(k + 1) + ": " + problem;
  }
  return f;
}

}  // namespace pw::test
