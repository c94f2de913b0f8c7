// The statement import of a large CSV file, run on demand:
// build/rel/bench/bench_importlarge [rows...] (100000 and 300000 when none).
// Each size is written to a file, then in a process of its own (so that
// the peak memory, ru_maxrss, is its own) read into memory as the import
// reads it, read into rows, and the review built; the file's bytes and the
// reader's result are dropped before the review as the import drops them.
// Prints the time and the peak memory per row and as a multiple of the
// file's size, the peak after each step (the file read, the rows read, the
// review built) and the floor of the read (the file's bytes and its rows at
// once), and the time per row of each size against the first's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/book.h"
#include "core/filestore.h"
#include "import/importrules.h"
#include "import/statement.h"
#include "platform/diskstore.h"
#include "platform/heap.h"
#include "benchbook.h"

namespace {

// A bank's CSV export: quoted payees and amounts with thousands separators.
void WriteCsv(const std::string& path, int rows) {
  std::ofstream out(path, std::ios::binary);
  out << "Date,Payee,Amount,Check Number,Memo\r\n";
  for (int i = 0; i < rows; ++i)
    out << "03/" << 1 + i % 28 << "/2026,\"Payee number " << i % 97 << "\",\"-1," << 100 + i % 900 << ".50\","
        << 1000 + i << ",memo text\r\n";
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One import in this process; the time per row, written to `fd`.
int ImportOnce(const std::string& path, int rows, int fd) {
  const long startKb = PeakKb();
  const auto t0 = std::chrono::steady_clock::now();
  // Read as the import reads it: into a block of the file's size.
  std::string bytes;
  if (!pw::ReadRegularFile(path, bytes, std::string::npos).ok()) return 1;
  const std::size_t fileSize = bytes.size();
  const long fileKb = PeakKb();
  const auto t1 = std::chrono::steady_clock::now();
  pw::Statement statement;
  {
    pw::StatementResult read = pw::ReadCsv("big.csv", bytes, pw::GuessCsvMapping(bytes, pw::DateOrder::MonthDayYear));
    if (!read.ok || read.OneAccount().rows.size() != static_cast<std::size_t>(rows)) {
      std::printf("the file did not read: %s\n", read.error.c_str());
      return 1;
    }
    statement = read.TakeOneAccount();
  }
  const long readKb = PeakKb();
  std::string().swap(bytes);
  const double readTime = Seconds(t1);
  const auto t2 = std::chrono::steady_clock::now();
  pw::Book book;
  book.SetCurMmyy("0326");
  book.ResetTransactions(50);
  pw::bench::NoFiles none;
  const pw::ImportReview review(book, none, "big.csv", std::move(statement));
  const double reviewTime = Seconds(t2);
  const double total = Seconds(t0);
  const std::size_t inUse = pw::bench::HeapInUse();
  const double file = static_cast<double>(fileSize);
  auto peakAt = [&](long kb) { return static_cast<double>(kb - startKb) * 1024.0; };
  const double peak = peakAt(PeakKb());
  const double held = static_cast<double>(inUse);
  // The read cannot hold less than the file's bytes and its rows at once.
  const double floor = file + static_cast<double>(rows) * static_cast<double>(sizeof(pw::StatementRow));
  std::printf("%7d rows  file %6.1f MB (%2.0f bytes a row)  read %5.2f s  review %5.2f s  total %5.2f s (%.2f us a row)\n",
              rows, file / 1e6, file / rows, readTime, reviewTime, total, total * 1e6 / rows);
  std::printf("         peak %6.1f MB  %4.0f bytes a row  %.1fx the file;  held at the review %6.1f MB  %.1fx the file\n",
              peak / 1e6, peak / rows, peak / file, held / 1e6, held / file);
  std::printf("         peak after the file %6.1f MB %.1fx, after the read %6.1f MB %.1fx, after the review %6.1f MB %.1fx\n",
              peakAt(fileKb) / 1e6, peakAt(fileKb) / file, peakAt(readKb) / 1e6, peakAt(readKb) / file, peak / 1e6,
              peak / file);
  std::printf("         floor: the file and its rows (%zu bytes each) side by side, %6.1f MB %.1fx\n",
              sizeof(pw::StatementRow), floor / 1e6, floor / file);
  std::fflush(stdout);
  const double perRow = total / rows;
  return write(fd, &perRow, sizeof perRow) == static_cast<ssize_t>(sizeof perRow) && review.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100000, 300000};
  const std::string path = "/tmp/pw_bench_importlarge.csv";
  std::printf("heap %s\n", pw::HeapName().data());
  double first = 0;
  for (const int rows : sizes) {
    WriteCsv(path, rows);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return 1;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      close(pipeFd[0]);
      _exit(ImportOnce(path, rows, pipeFd[1]));
    }
    close(pipeFd[1]);
    double perRow = 0;
    const bool got = read(pipeFd[0], &perRow, sizeof perRow) == static_cast<ssize_t>(sizeof perRow);
    close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    if (first == 0) first = perRow;
    std::printf("         time a row %.2fx that of %d rows\n", perRow / first, sizes.front());
  }
  std::remove(path.c_str());
  return 0;
}
