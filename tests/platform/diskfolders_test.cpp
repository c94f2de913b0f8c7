// The data folders on disk: the drive settings reach the file store and the
// settings file, and a folder lists its plain files, or is not ready.
#include <gtest/gtest.h>

#include "platform/diskfolders.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::TempDir;
using test::WriteBytes;

TEST(DiskFolders, ChangingTheDrivesReachesTheStoreAndTheSettingsFile) {
  TempDir work, stick;
  DiskFileStore store{{}, work.path()};
  DiskFolders folders(store, work / "config" / "drives", work.path());
  DriveLocations drives{stick.path().string(), ""};
  drives.bRemovable = true;
  ASSERT_TRUE(folders.SetDrives(drives));
  EXPECT_EQ(store.drives().a, stick.path().string());
  EXPECT_EQ(folders.Drives().a, stick.path().string());
  const DriveLocations saved = DriveLocations::Load(work / "config" / "drives");
  EXPECT_EQ(saved.a, stick.path().string());
  EXPECT_EQ(saved.bRemovable, std::optional<bool>(true));
}

TEST(DiskFolders, ListsThePlainFilesOfAFolderSorted) {
  TempDir work, stick;
  DiskFileStore store{{stick.path().string(), ""}, work.path()};
  DiskFolders folders(store, work / "drives", work.path());
  WriteBytes(stick / "PW02.dat", "y");
  WriteBytes(stick / "0302.dat", "m");
  std::filesystem::create_directory(stick / "0402.dat");  // a folder is no file
  std::vector<std::string> names;
  ASSERT_TRUE(folders.List("a:", names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"0302.dat", "PW02.dat"}));
  ASSERT_TRUE(folders.List("", names).ok());
  EXPECT_TRUE(names.empty());
}

TEST(DiskFolders, ADriveThatIsNotReadyListsNothing) {
  TempDir work, stick;
  DriveLocations drives{stick.path().string(), (work / "gone").string()};
  drives.aRemovable = true;  // nothing mounted on the stick's folder
  DiskFileStore store{drives, work.path()};
  DiskFolders folders(store, work / "drives", work.path());
  WriteBytes(stick / "PW02.dat", "y");
  std::vector<std::string> names{"left over"};
  EXPECT_EQ(folders.List("a:", names).status, FileStatus::NotReady);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(folders.List("b:", names).status, FileStatus::NotReady);
  EXPECT_EQ(folders.List("c:", names).status, FileStatus::Failed);
}

}  // namespace
}  // namespace pw
