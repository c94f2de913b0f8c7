// The program's own data folder for starts from the desktop menu: made on
// the first start with the sample file in it, never overwriting what the
// user keeps there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <unistd.h>

#include "main/datafolder.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Checks how a start from the desktop menu is recognised and how the data folder is then chosen,
// made and entered. The folder is derived from the home path, prepared with an optional sample
// file, and finally made the working directory; a failure comes back as false with a reason, which
// the entering step shows to the user. Temporary folders stand in for the home folder. The tests
// that change environment variables or the working directory save the old values first and put
// them back, because both belong to the whole process.
TEST(DataFolder, OnlyTheDesktopOptionMeansAStartFromTheMenu) {
  EXPECT_FALSE(StartedFromMenu({"pursewell"}));
  EXPECT_TRUE(StartedFromMenu({"pursewell", "--desktop"}));
  EXPECT_TRUE(StartedFromMenu({"/usr/bin/pursewell", "-style", "fusion", "--desktop"}));
  EXPECT_FALSE(StartedFromMenu({"--desktop"})) << "the program's own name is not an option";
  EXPECT_EQ(OwnDataFolder("/home/me"), fs::path("/home/me/Pursewell"));
}

TEST(DataFolder, FirstStartMakesTheFolderWithTheSample) {
  TempDir home;
  // The level "deeper" does not exist yet, so two folders have to be made: deeper and Pursewell
  // inside it.
  const fs::path folder = OwnDataFolder(home.path() / "deeper");
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(folder, test::TestData("test.dat"), error)) << error;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(ReadBytes(folder / "test.dat"), ReadBytes(test::TestData("test.dat")));
  EXPECT_FALSE(fs::exists(folder / "pursew.opt")) << "the options file is the program's to write";
  // Counts the entries by walking to the end iterator; 1 means test.dat alone, so a temporary file
  // left by the copying would show up.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no leftover copy";
}

TEST(DataFolder, LaterStartsKeepWhatIsThere) {
  TempDir home;
  const fs::path folder = OwnDataFolder(home.path());
  fs::create_directories(folder);
  // The content differs from the shipped sample, so an overwrite could not go unnoticed.
  WriteBytes(folder / "test.dat", "the user's own sample\r\n");
  WriteBytes(folder / "pursew.opt", "\"\",\"B\"\r\n");
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(folder, test::TestData("test.dat"), error)) << error;
  EXPECT_EQ(ReadBytes(folder / "test.dat"), "the user's own sample\r\n");
  EXPECT_EQ(ReadBytes(folder / "pursew.opt"), "\"\",\"B\"\r\n");
}

TEST(DataFolder, AMissingSampleLeavesAnEmptyFolder) {
  TempDir home;
  const fs::path folder = OwnDataFolder(home.path());
  std::string error;
  EXPECT_TRUE(PrepareDataFolder(folder, {}, error));
  // The first call has already made the folder, so this one also covers a folder that exists but
  // is still empty.
  EXPECT_TRUE(PrepareDataFolder(folder, home / "no-such.dat", error));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder / "test.dat"));
}

TEST(DataFolder, AFileInTheFoldersPlaceIsRefusedWithAReason) {
  TempDir home;
  const fs::path folder = OwnDataFolder(home.path());
  WriteBytes(folder, "not a folder");
  std::string error;
  EXPECT_FALSE(PrepareDataFolder(folder, test::TestData("test.dat"), error));
  EXPECT_EQ(error, "a file of that name is in its place");
  EXPECT_EQ(ReadBytes(folder), "not a folder");
  // A folder the user may not write in is refused too (not as root, who may).
  if (geteuid() != 0) {
    // Read and execute without write lets the folder be opened and looked into, but nothing can be
    // created in it.
    const fs::path locked = home / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(PrepareDataFolder(OwnDataFolder(locked), test::TestData("test.dat"), error));
    // Removing entries from a folder needs write permission on it, so it is given back before the
    // temporary folder is cleaned up.
    fs::permissions(locked, fs::perms::owner_all);
  }
}

TEST(DataFolder, TheInstalledSampleIsFoundInTheXdgDataFolders) {
  TempDir share;
  fs::create_directories(share / "pursewell");
  WriteBytes(share / "pursewell" / "test.dat", "sample\r\n");
  const QByteArray saved = qgetenv("XDG_DATA_DIRS");
  const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(share.path().string()));
  // The user's own data folder comes before the shared ones in the XDG search order. Pointing it
  // at a path that does not exist keeps a sample installed for the real user from being found
  // first.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((share / "nothing-here").string()));
  const fs::path found = InstalledSampleFile();
  qputenv("XDG_DATA_DIRS", saved);
  qputenv("XDG_DATA_HOME", savedHome);
  EXPECT_EQ(found, share / "pursewell" / "test.dat");
}

TEST(DataFolder, EnteringItMakesItTheWorkingDirectory) {
  TempDir home;
  const fs::path before = fs::current_path();
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  test::GTestPrompter prompter;
  const bool entered = EnterOwnDataFolder(prompter);
  // Read before the old directory is restored, as the check further down needs the place that was
  // entered.
  const fs::path now = fs::current_path();
  // The process has to leave the temporary folder before the end of the test, when that folder
  // goes away.
  fs::current_path(before);
  qputenv("HOME", savedHome);
  EXPECT_TRUE(entered);
  EXPECT_EQ(now, home / "Pursewell");
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedAndNotEntered) {
  TempDir home;
  WriteBytes(home / "Pursewell", "not a folder");
  const fs::path before = fs::current_path();
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  test::GTestPrompter prompter;
  // The message is put together from the folder's path and the reason PrepareDataFolder gives for
  // a file in its place, closed with a full stop.
  prompter.ExpectMessage("The data folder " + (home / "Pursewell").string() + " cannot be used: a file of that name is in its place.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation, std::string("Pursewell"));
  EXPECT_FALSE(EnterOwnDataFolder(prompter));
  qputenv("HOME", savedHome);
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace pw
