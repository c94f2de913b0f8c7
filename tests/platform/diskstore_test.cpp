// The real file store: locations, atomic replacement, plain names only.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::TempDir;

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails with EFBIG instead of raising SIGXFSZ.
class ScopedFileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit drops, because its default action would end the whole test
  // process at the first write that is too long.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    // Only the soft limit is lowered. The hard limit keeps its value, so the destructor can raise
    // the soft one again without root's rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in the reverse order: the old limit is back before the signal gets its old handling, so
  // at no point does the small limit meet a SIGXFSZ that kills.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldSignal);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldSignal)(int) = SIG_DFL;
};

TEST(DiskFileStore, WriteWholeReplacesAtomically) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  test::WriteBytes(dir / "0302.dat", "old");
  std::string temp;
  // WriteTemp hands back an id in `temp`, and the later steps (Commit, Discard, FlushTemp) work on
  // that id rather than on the file name.
  ASSERT_TRUE(store.WriteTemp("", "0302.dat", "new contents", temp).ok());
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), "old") << "the old file stands until the rename";
  ASSERT_TRUE(store.Commit(temp).ok());
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), "new contents");
  ASSERT_TRUE(WriteWhole(store, "", "0302.dat", "third").ok());
  std::string bytes;
  ASSERT_TRUE(store.Read("", "0302.dat", bytes).ok());
  EXPECT_EQ(bytes, "third");
  // One entry after two replacements shows that neither Commit nor WriteWhole leaves its temporary
  // behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// A temporary written for a set (WriteTempUnflushed) is flushed once, by
// FlushTemp or else by the rename that puts it in place; a failed flush is
// a failed write of its file and takes the temporary away.
int g_flushes = 0;
// Counted from 0, so 0 fails the first flush; -1 matches no call, since g_flushes starts at 0 and
// only grows.
int g_failFlush = -1;  // the flush that fails with EIO
// Stands in for fsync while a CountedFlushes lives. The count is compared before it is raised:
// with g_failFlush at 0 the first call fails and leaves g_flushes at 1, and the second call
// succeeds.
int CountedFsync(int fd) {
  const bool fail = g_flushes++ == g_failFlush;
  ::fsync(fd);
  if (!fail) return 0;
  // Set after the real fsync, which could otherwise overwrite it; the store's error text is made
  // from this value.
  errno = EIO;
  return -1;
}

class CountedFlushes {
 public:
  // m_saved copies the calls in force before the body swaps in CountedFsync, so the destructor can
  // put them back. Both globals are reset here, so each instance counts from 0 whatever an earlier
  // one left behind.
  explicit CountedFlushes(int failAt = -1) : m_saved(DiskFlushCalls()) {
    g_flushes = 0;
    g_failFlush = failAt;
    DiskFlushCalls().fsync = CountedFsync;
  }
  ~CountedFlushes() { DiskFlushCalls() = m_saved; }
  // A copy would restore the saved calls a second time, perhaps while another instance is
  // counting.
  CountedFlushes(const CountedFlushes&) = delete;
  CountedFlushes& operator=(const CountedFlushes&) = delete;

 private:
  FlushCalls m_saved;
};

int EntriesIn(const std::filesystem::path& dir) {
  // The empty braces become a default-built directory_iterator, which is the end. Hidden files are
  // counted, so temporaries show up in the number; "." and ".." are not.
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// Follows the flush count through each way a temporary can end. It goes to 1 with WriteTemp, stays
// there for four unflushed writes, then rises to 2 with FlushTemp, 3 with Place and 5 with Commit.
// A Discard adds nothing.
TEST(DiskFileStore, ATemporaryOfASetIsFlushedOnceBeforeItIsPlaced) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  CountedFlushes flushes;
  std::string flushedNow, flushLater, placedUnflushed, committedUnflushed, dropped;
  ASSERT_TRUE(store.WriteTemp("", "0302.dat", "written", flushedNow).ok());
  EXPECT_EQ(g_flushes, 1) << "WriteTemp flushes at once";
  ASSERT_TRUE(store.WriteTempUnflushed("", "PW02.dat", "year", flushLater).ok());
  ASSERT_TRUE(store.WriteTempUnflushed("", "recurpmt.dat", "recurring", placedUnflushed).ok());
  ASSERT_TRUE(store.WriteTempUnflushed("", "pursew.opt", "options", committedUnflushed).ok());
  ASSERT_TRUE(store.WriteTempUnflushed("", "0402.dat", "dropped", dropped).ok());
  EXPECT_EQ(g_flushes, 1) << "the flushes of a set wait";
  EXPECT_EQ(test::ReadBytes(dir / store.TempName(flushLater)), "year");
  // Flushed or not, a temporary is listed until it is renamed or discarded: one from WriteTemp and
  // four from WriteTempUnflushed.
  EXPECT_EQ(store.Temporaries("").size(), 5u);

  ASSERT_TRUE(store.FlushTemp(flushLater).ok());
  EXPECT_EQ(g_flushes, 2);
  ASSERT_TRUE(store.FlushTemp(flushLater).ok());
  ASSERT_TRUE(store.FlushTemp(flushedNow).ok());
  EXPECT_EQ(g_flushes, 2) << "a temporary already flushed is not flushed again";

  ASSERT_TRUE(store.Place(placedUnflushed).ok());
  EXPECT_EQ(g_flushes, 3) << "Place flushes the temporary before its rename";
  ASSERT_TRUE(store.Commit(committedUnflushed).ok());
  EXPECT_EQ(g_flushes, 5) << "Commit flushes the temporary, then the folder";
  store.Discard(dropped);
  EXPECT_EQ(g_flushes, 5) << "a temporary discarded is not flushed";
  EXPECT_FALSE(store.TempExists(dropped));
  EXPECT_EQ(test::ReadBytes(dir / "recurpmt.dat"), "recurring");
  EXPECT_EQ(test::ReadBytes(dir / "pursew.opt"), "options");
  // Two files were put in place, and the temporaries of flushedNow and flushLater still lie beside
  // them because nothing renamed them. The discarded one is gone.
  EXPECT_EQ(EntriesIn(dir.path()), 4);
}

TEST(DiskFileStore, AFailedFlushOfATemporaryOfASetIsAFailedWriteOfItsFile) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string temp;
  {
    // The failing flush is limited to this block, so the FlushTemp after it runs with the ordinary
    // calls again.
    CountedFlushes failing(0);
    ASSERT_TRUE(store.WriteTempUnflushed("", "0302.dat", "new", temp).ok());
    const FileResult r = store.FlushTemp(temp);
    EXPECT_EQ(r.status, FileStatus::Failed);
    // The error names the file the user knows, 0302.dat, and not the hidden temporary whose flush
    // failed.
    EXPECT_EQ(r.detail, (dir / "0302.dat").string() + ": Input/output error");
  }
  EXPECT_FALSE(store.TempExists(temp));
  // FlushTemp also succeeds for an id whose temporary is gone. Its success therefore does not
  // prove that there is something to place; a caller has to heed the first failure.
  EXPECT_TRUE(store.FlushTemp(temp).ok()) << "nothing left to flush";
  {
    // A new instance starts the count at 0 again, so the first flush inside Commit is the one that
    // fails.
    CountedFlushes failing(0);
    ASSERT_TRUE(store.WriteTempUnflushed("", "0302.dat", "new", temp).ok());
    EXPECT_EQ(store.Commit(temp).status, FileStatus::Failed) << "the rename waits for the flush";
  }
  EXPECT_EQ(EntriesIn(dir.path()), 0) << "neither the temporary nor its target";
}

TEST(DiskFileStore, DiscardLeavesNothing) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string temp;
  ASSERT_TRUE(store.WriteTemp("", "PW02.dat", "x", temp).ok());
  // Discard needs no Commit or flush before it and removes the temporary itself; the target was
  // never created, so the folder ends up bare.
  store.Discard(temp);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A drive name picks its own directory, so a file saved on a: is not seen in the working
// directory. The two failures differ on purpose: NotReady means the drive has no usable directory,
// NotFound means the directory is there but the file is not.
TEST(DiskFileStore, DrivesResolveToTheirDirectories) {
  TempDir dir;
  std::filesystem::create_directory(dir / "stickA");
  DiskFileStore store(DriveLocations{(dir / "stickA").string(), ""}, dir.path());
  ASSERT_TRUE(WriteWhole(store, "a:", "0302.dat", "on a").ok());
  EXPECT_EQ(test::ReadBytes(dir / "stickA" / "0302.dat"), "on a");
  EXPECT_TRUE(store.Exists("a:", "0302.dat"));
  EXPECT_FALSE(store.Exists("", "0302.dat"));
  std::string bytes;
  EXPECT_EQ(store.Read("b:", "0302.dat", bytes).status, FileStatus::NotReady) << "b: is not set";
  EXPECT_EQ(store.Read("", "0302.dat", bytes).status, FileStatus::NotFound);
}

// Names that climb out of the folder or reach into another are refused with Failed, not NotFound:
// the refusal is about the name itself, whether or not such a file exists.
TEST(DiskFileStore, OnlyPlainNamesAndKnownDrives) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string bytes;
  for (const char* name : {"../x.dat", "a/b.dat", "..", ""})
    EXPECT_EQ(store.Read("", name, bytes).status, FileStatus::Failed) << name;
  EXPECT_EQ(store.Read("c:", "0302.dat", bytes).status, FileStatus::Failed);
  // Linux systems have this file, so a store that simply joined folder and name would read it and
  // return Ok.
  EXPECT_EQ(store.Read("/etc/", "passwd", bytes).status, FileStatus::Failed);
}

TEST(DriveLocations, SettingsFileRoundTrip) {
  TempDir dir;
  DriveLocations d{"/media/me/STICK", "/mnt/b"};
  // The folder cfg does not exist yet; Save has to create it before it can write the settings.
  ASSERT_TRUE(d.Save(dir / "cfg" / "drives"));
  const DriveLocations back = DriveLocations::Load(dir / "cfg" / "drives");
  EXPECT_EQ(back.a, "/media/me/STICK");
  EXPECT_EQ(back.b, "/mnt/b");
  // A missing settings file loads as no drives at all, without an error.
  const DriveLocations none = DriveLocations::Load(dir / "missing");
  EXPECT_EQ(none.a, "");
}

TEST(DriveLocations, ASaveThatFailsLeavesTheOldSettingsWhole) {
  TempDir dir;
  const std::filesystem::path file = dir / "drives";
  // The extra parentheses are for the macro: braces do not shield their commas, so without them
  // the preprocessor would see two arguments.
  ASSERT_TRUE((DriveLocations{"/media/me/OLD", "/mnt/b"}.Save(file)));
  {
    // No file may grow past 16 bytes: the new settings cannot be written
    // (as root too, unlike a folder without write permission).
    const ScopedFileSizeLimit limit(16);
    EXPECT_FALSE((DriveLocations{"/media/me/NEW", ""}.Save(file)));
  }
  EXPECT_EQ(DriveLocations::Load(file).a, "/media/me/OLD");
  EXPECT_EQ(DriveLocations::Load(file).b, "/mnt/b");
  // Once it can, the new settings replace the old, and nothing is left beside them.
  ASSERT_TRUE((DriveLocations{"/media/me/NEW", ""}.Save(file)));
  EXPECT_EQ(DriveLocations::Load(file).a, "/media/me/NEW");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// Readers open only regular files: a FIFO would hang an open, a device
// behind a link would fill the memory.
TEST(DiskFileStore, OnlyRegularFilesAreRead) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  ASSERT_EQ(::mkfifo((dir / "0302.dat").c_str(), 0600), 0);
  // The entry is a link, but the type that counts is that of its target, here a character device.
  std::filesystem::create_symlink("/dev/zero", dir / "PW02.dat");
  std::filesystem::create_directory(dir / "recurpmt.dat");
  // Filled beforehand to show that a refused read empties the caller's string instead of leaving
  // old contents to be taken for the file's.
  std::string bytes = "left over";
  for (const char* name : {"0302.dat", "PW02.dat", "recurpmt.dat"}) {
    EXPECT_EQ(store.Read("", name, bytes).status, FileStatus::NotAFile) << name;
    EXPECT_EQ(bytes, "") << name;
  }
  EXPECT_FALSE(store.Exists("", "0302.dat"));
  Book book;
  // From here the same three entries go through the readers of the data files, which turn the
  // store's NotAFile into Damaged and put its reason into the message: the FIFO as month file, the
  // device link as year file and the directory as recurring file.
  book.SetCurMmyy("0302");
  const ReadResult month = ReadMonthFile(book, store, "0302", false);
  EXPECT_EQ(month.status, ReadStatus::Damaged);
  EXPECT_EQ(month.Message(), "The file 0302.dat is damaged and cannot be opened.\n\nIt is not a regular file.");
  EXPECT_EQ(ReadYearFile(book, store, "02", false).status, ReadStatus::Damaged);
  EXPECT_EQ(ReadRecurringFile(book, store).status, ReadStatus::Damaged);
}

TEST(DiskFileStore, AFileLargerThanAnyDataFileIsDamaged) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  // Sparse: the size is what counts, no byte is read.
  std::filesystem::resize_file((test::WriteBytes(dir / "0302.dat", ""), dir / "0302.dat"), kMaxDataFileBytes + 1);
  Book book;
  const ReadResult r = ReadMonthFile(book, store, "0302", true);
  EXPECT_EQ(r.status, ReadStatus::Damaged);
  EXPECT_EQ(r.Message(), "The file 0302.dat is damaged and cannot be opened.\n\nIt is larger than any data file can "
                         "be (" + std::to_string(kMaxDataFileBytes) + " bytes).");
  std::string bytes;
  // With the limit raised by one the same file reads whole. The limit is inclusive, and it was the
  // cap alone that refused the file above.
  EXPECT_EQ(store.ReadAtMost("", "0302.dat", bytes, kMaxDataFileBytes + 1).status, FileStatus::Ok);
  EXPECT_EQ(bytes.size(), kMaxDataFileBytes + 1);
}

// A file may hold more than fstat said when it was opened (it grew while
// being read; a kernel file says 0): it is read whole, up to the limit, and
// past the limit it is too large. The process's command line is such a file.
TEST(DiskFileStore, AFileHoldingMoreThanItsSizeIsReadWholeUpToTheLimit) {
  const std::filesystem::path file = "/proc/self/cmdline";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The test depends on this: if stat gave the true size, the reads below would not go past what
  // was announced.
  ASSERT_EQ(st.st_size, 0);
  std::ifstream in(file, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty text would make whole.size() - 1 wrap round to the largest std::size_t, and the last
  // case would then allow everything.
  ASSERT_FALSE(whole.empty());
  // The limits lie on both sides of the edge. For a command line of 40 bytes, a limit of 40 gives
  // all 40 bytes, while 39 gives NotAFile and an emptied string, not the first 39 bytes.
  const struct {
    std::size_t maxBytes;
    FileStatus status;
    std::string bytes;
  } cases[] = {
      {kMaxDataFileBytes, FileStatus::Ok, whole},
      {whole.size(), FileStatus::Ok, whole},
      {whole.size() - 1, FileStatus::NotAFile, ""},
  };
  for (const auto& c : cases) {
    std::string bytes = "left over";
    const FileResult r = ReadRegularFile(file, bytes, c.maxBytes);
    EXPECT_EQ(r.status, c.status) << c.maxBytes;
    EXPECT_EQ(bytes, c.bytes) << c.maxBytes;
    if (c.status == FileStatus::NotAFile) {
      EXPECT_NE(r.detail.find("is larger than any data file"), std::string::npos);
    }
  }
}

// Guards the cap from the writing side: if longer fields or a larger kMaxCapacity made a full
// month outgrow kMaxDataFileBytes, the program would refuse to open a file it had saved itself.
TEST(DiskFileStore, TheLargestMonthTheProgramWritesFitsUnderTheCap) {
  Book b;
  b.SetCurMmyy("0302");
  b.ResetTransactions(kMaxCapacity);
  b.acctName = std::string(200, 'N');
  // Rows are filled from 1 up to and including kMaxCapacity, so the last index used is
  // kMaxCapacity itself.
  for (int r = 1; r <= kMaxCapacity; ++r) {
    Transaction& t = b.tr[static_cast<std::size_t>(r)];
    // Amounts are negative because the minus sign makes their text one character longer than that
    // of the same positive amount.
    t = Transaction{31, 41, 68, std::string(23, 'P'), "-2147483648", Currency::FromRaw(-kMaxFileCurrencyRaw),
                    Currency::FromRaw(-kMaxFileCurrencyRaw), std::string(25, 'M')};
  }
  b.trCount = kMaxCapacity;
  EXPECT_LT(MonthFileBytes(b).bytes().size(), kMaxDataFileBytes);
}

TEST(DiskFileStore, TemporariesAreTheHiddenCopiesBesideDataFiles) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string id;
  ASSERT_TRUE(store.WriteTemp("", "0302.dat", "x", id).ok());
  EXPECT_TRUE(store.TempExists(id));
  // Written by hand, not by the store: a temporary is known by its name alone, which is a dot, the
  // data file's name, a dot and a suffix. The next file has the same shape, but "profile" is no
  // data file, so it must stay out of the list.
  test::WriteBytes(dir / ".PW02.dat.Ab12Cd", "an older version's");
  test::WriteBytes(dir / ".profile.abcdef", "not ours");
  std::vector<std::string> found = store.Temporaries("");
  // A directory is listed in no fixed order. Once sorted, the id for 0302.dat is expected ahead of
  // the one for PW02.dat, as '0' comes before 'P'.
  std::sort(found.begin(), found.end());
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], id);
  // TempIdOf builds the id from folder, target and temporary name, and TempName takes the last of
  // these out again; an id found by listing is thus as good as one from WriteTemp.
  EXPECT_EQ(found[1], store.TempIdOf("", "PW02.dat", ".PW02.dat.Ab12Cd"));
  EXPECT_EQ(store.TempName(found[1]), ".PW02.dat.Ab12Cd");
  store.Discard(id);
  EXPECT_FALSE(store.TempExists(id));
  EXPECT_TRUE(store.Temporaries("a:").empty()) << "a drive that is not ready has none";
}

struct MediaCase {
  const char* dir;
  bool removable;
};

class MediaFolders : public ::testing::TestWithParam<MediaCase> {};

// First the path alone is judged, then a drive without a mark, which must follow the path.
TEST_P(MediaFolders, RemovableByWhereTheDirectoryLies) {
  EXPECT_EQ(UnderRemovableMediaFolder(GetParam().dir), GetParam().removable);
  DriveLocations d{GetParam().dir, ""};
  EXPECT_EQ(DriveIsRemovable(d, "a:"), GetParam().removable);
  // The mark is set to the opposite of what the path says, so the last check can pass only if the
  // mark wins.
  d.aRemovable = !GetParam().removable;
  EXPECT_EQ(DriveIsRemovable(d, "a:"), !GetParam().removable) << "the settings' mark decides";
}

// A directory counts as removable only when it lies below a media folder: /media and /mnt
// themselves do not. /mediafiles/x shares just the first letters, so whole path parts must be
// compared, and /media/../home/me leads out again once its ".." is resolved.
INSTANTIATE_TEST_SUITE_P(Drives, MediaFolders,
                         ::testing::Values(MediaCase{"/media/me/STICK", true}, MediaCase{"/run/media/me/CARD", true},
                                           MediaCase{"/mnt/usb", true}, MediaCase{"/mnt/usb/books/", true},
                                           MediaCase{"/media", false}, MediaCase{"/mnt", false},
                                           MediaCase{"/home/me/backup", false}, MediaCase{"/mediafiles/x", false},
                                           MediaCase{"/media/../home/me", false}));

// A pulled-out stick leaves its mount folder behind, empty and on the
// disk of the folder above it: the drive is not ready, nothing is saved
// into the bare folder.
TEST(DriveLocations, ARemovableDriveWithNothingMountedIsNotReady) {
  TempDir dir;
  std::filesystem::create_directory(dir / "STICK");
  DriveLocations drives{(dir / "STICK").string(), ""};
  EXPECT_EQ(ResolveDataPath(drives, "a:", dir.path()).state, LocationState::Ready) << "a plain directory";
  drives.aRemovable = true;
  // The folder lies on the same file system as its parent, which is how a mount folder with
  // nothing mounted looks.
  EXPECT_FALSE(MediumMounted(dir / "STICK"));
  EXPECT_EQ(ResolveDataPath(drives, "a:", dir.path()).state, LocationState::NotReady);
  DiskFileStore store(drives, dir.path());
  EXPECT_EQ(WriteWhole(store, "a:", "0302.dat", "x").status, FileStatus::NotReady);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "STICK"));
  // /proc is a file system of its own under /: mounted on its folder.
  EXPECT_TRUE(MediumMounted("/proc"));
}

TEST(DriveLocations, TheRemovableMarkIsReadAndWritten) {
  TempDir dir;
  // The marks contradict the paths: yes for a folder under /home, no for one under /media. Values
  // guessed from the path instead of read from the file would fail here.
  test::WriteBytes(dir / "drives", "a=/home/me/stick\na.removable=yes\nb=/media/me/B\nb.removable=no\n");
  const DriveLocations d = DriveLocations::Load(dir / "drives");
  EXPECT_EQ(d.a, "/home/me/stick");
  EXPECT_EQ(d.aRemovable, std::optional<bool>(true));
  EXPECT_EQ(d.bRemovable, std::optional<bool>(false));
  ASSERT_TRUE(d.Save(dir / "again"));
  const DriveLocations back = DriveLocations::Load(dir / "again");
  EXPECT_EQ(back.aRemovable, std::optional<bool>(true));
  EXPECT_EQ(back.bRemovable, std::optional<bool>(false));
  EXPECT_EQ(back.b, "/media/me/B");
}

}  // namespace
}  // namespace pw
