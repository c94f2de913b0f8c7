// The real file store: locations, atomic replacement, plain names only.
#include <gtest/gtest.h>

#include "platform/diskstore.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::TempDir;

TEST(DiskFileStore, WriteWholeReplacesAtomically) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  test::WriteBytes(dir / "0302.dat", "old");
  std::string temp;
  ASSERT_TRUE(store.WriteTemp("", "0302.dat", "new contents", temp).ok());
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), "old") << "the old file stands until the rename";
  ASSERT_TRUE(store.Commit(temp).ok());
  EXPECT_EQ(test::ReadBytes(dir / "0302.dat"), "new contents");
  ASSERT_TRUE(WriteWhole(store, "", "0302.dat", "third").ok());
  std::string bytes;
  ASSERT_TRUE(store.Read("", "0302.dat", bytes).ok());
  EXPECT_EQ(bytes, "third");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(DiskFileStore, DiscardLeavesNothing) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string temp;
  ASSERT_TRUE(store.WriteTemp("", "PW02.dat", "x", temp).ok());
  store.Discard(temp);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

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

TEST(DiskFileStore, OnlyPlainNamesAndKnownDrives) {
  TempDir dir;
  DiskFileStore store({}, dir.path());
  std::string bytes;
  for (const char* name : {"../x.dat", "a/b.dat", "..", ""})
    EXPECT_EQ(store.Read("", name, bytes).status, FileStatus::Failed) << name;
  EXPECT_EQ(store.Read("c:", "0302.dat", bytes).status, FileStatus::Failed);
  EXPECT_EQ(store.Read("/etc/", "passwd", bytes).status, FileStatus::Failed);
}

TEST(DriveLocations, SettingsFileRoundTrip) {
  TempDir dir;
  DriveLocations d{"/media/me/STICK", "/mnt/b"};
  ASSERT_TRUE(d.Save(dir / "cfg" / "drives"));
  const DriveLocations back = DriveLocations::Load(dir / "cfg" / "drives");
  EXPECT_EQ(back.a, "/media/me/STICK");
  EXPECT_EQ(back.b, "/mnt/b");
  const DriveLocations none = DriveLocations::Load(dir / "missing");
  EXPECT_EQ(none.a, "");
}

}  // namespace
}  // namespace pw
