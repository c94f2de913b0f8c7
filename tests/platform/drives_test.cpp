// The drive settings file: what it may hold, and what a damaged one does at
// start-up (named once through the prompter, then no drives).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/drives.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::GTestPrompter;
using test::TempDir;

// The text mixes line ends with and without a carriage return, a blank line and comments, one of
// them holding a tab and a \x01 that would be refused in a setting. The \xE4 shows that bytes
// outside ASCII are accepted in a directory. Its literal is split because the "c" of "ckup" would
// otherwise be read as another hex digit.
TEST(DriveSettings, EveryFormOfALineReads) {
  DriveLocations d;
  int line = 0;
  std::string error;
  ASSERT_TRUE(ParseDriveSettings("# mine\t\x01\r\n\r\na=/media/me/STICK\r\nb=/home/me/b\xE4" "ckup\n"
                                 "a.removable=no\nb.removable=yes\n#\nb=\n",
                                 d, line, error))
      << error;
  EXPECT_EQ(d.a, "/media/me/STICK");
  EXPECT_EQ(d.b, "") << "the last line of a drive counts";
  EXPECT_EQ(d.aRemovable, std::optional<bool>(false));
  EXPECT_EQ(d.bRemovable, std::optional<bool>(true));
  // The same `d` is used again to show that a successful parse replaces the old drives and marks
  // and does not merge with them.
  ASSERT_TRUE(ParseDriveSettings("", d, line, error));
  EXPECT_EQ(d, DriveLocations{});
}

// `bytes` is a std::string because some cases hold NUL bytes, `line` counts from 1, and `name`
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BrokenSettings {
  const char* name;
  std::string bytes;
  int line;
  const char* error;
};

class DamagedDriveSettings : public ::testing::TestWithParam<BrokenSettings> {};

TEST_P(DamagedDriveSettings, NameTheLineAndTakeNothing) {
  DriveLocations d{"/kept", "/kept"};
  int line = 0;
  std::string error;
  EXPECT_FALSE(ParseDriveSettings(GetParam().bytes, d, line, error));
  EXPECT_EQ(line, GetParam().line);
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(d.a, "/kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDriveSettings,
    ::testing::Values(
        BrokenSettings{"OtherDrive", "a=/x\nc=/y\n", 2, "the line \"c=/y\" sets neither a: nor b:"},
        BrokenSettings{"UpperCase", "A=/x\n", 1, "the line \"A=/x\" sets neither a: nor b:"},
        BrokenSettings{"BlanksBefore", "  a=/x\n", 1, "the line \"  a=/x\" sets neither a: nor b:"},
        BrokenSettings{"RemovableMaybe", "a=/x\na.removable=maybe\n", 2,
                       "the line \"a.removable=mayb...\" marks a drive neither yes nor no"},
        BrokenSettings{"NulBytes", std::string("a=/x\0\0\n", 7), 1, "the line \"a=/x??\" holds a control character"},
        BrokenSettings{"Utf16", std::string("\xFF\xFE" "a\0=\0/\0x\0\n\0", 12), 1,
                       "the line \"??a?=?/?x?\" holds a control character"},
        BrokenSettings{"CarriageReturnInADirectory", "b=/x\r\r\n", 1, "the line \"b=/x?\" holds a control character"},
        BrokenSettings{"RandomBytes", "\x8f\x01\xc3(\x7f\n", 1, "the line \"??\?(?\" holds a control character"}),
    [](const ::testing::TestParamInfo<BrokenSettings>& i) { return std::string(i.param.name); });

TEST(DriveSettings, WrittenSettingsReadBackTheSame) {
  TempDir dir;
  // The blank in the directory must survive, and the mark of b: is left unset: it has to come back
  // unset, not as false.
  const DriveLocations d{"/media/me/ST ICK", "/home/me/backup", true, std::nullopt};
  ASSERT_TRUE(d.Save(dir / "cfg" / "drives"));
  DriveLocations back;
  ASSERT_TRUE(ReadDriveSettings(dir / "cfg" / "drives", back).ok());
  EXPECT_EQ(back, d);
  // A directory the reader would refuse is not written.
  EXPECT_FALSE((DriveLocations{"/media/me/a\nb=/etc", ""}.Save(dir / "cfg" / "drives")));
  EXPECT_FALSE((DriveLocations{"", "/x\t"}.Save(dir / "cfg" / "drives")));
  // Both refused saves must leave the earlier file as it was, so the first settings are read once
  // more.
  ASSERT_TRUE(ReadDriveSettings(dir / "cfg" / "drives", back).ok());
  EXPECT_EQ(back, d);
}

// At start: a damaged file is named once and the program goes on with both
// drives not ready, the file left as it was.
TEST(DriveSettings, ADamagedFileIsNamedAndTheDrivesAreNotReady) {
  TempDir dir;
  std::filesystem::create_directory(dir / "stick");
  const std::filesystem::path file = dir / "drives";
  const std::string bytes = "a=" + (dir / "stick").string() + "\nb.removable=perhaps\n";
  test::WriteBytes(file, bytes);
  GTestPrompter prompter;
  prompter.ExpectMessage("The file " + file.string() +
                             " is damaged and cannot be opened.\n\nLine 2: the line \"b.removable=perh...\" marks a "
                             "drive neither yes nor no.\n\nThe drives a: and b: are not ready until the file is "
                             "mended, or a drive's folder is set again (File > Save As..., Folder...).",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  const DriveLocations d = LoadDriveSettings(file, prompter);
  EXPECT_EQ(d, DriveLocations{});
  EXPECT_EQ(ResolveDataPath(d, "a:", dir.path()).state, LocationState::NotReady);
  // The working directory does not depend on the settings file and stays usable.
  EXPECT_EQ(ResolveDataPath(d, "", dir.path()).state, LocationState::Ready);
  EXPECT_EQ(test::ReadBytes(file), bytes);
}

TEST(DriveSettings, AFifoIsNamedWithoutWaitingForAWriter) {
  TempDir dir;
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test here
  // instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "drives").c_str(), 0600), 0);
  GTestPrompter prompter;
  prompter.ExpectMessage("The file " + (dir / "drives").string() +
                             " is damaged and cannot be opened.\n\nIt is not a regular file.\n\nThe drives a: and b: "
                             "are not ready until the file is mended, or a drive's folder is set again (File > Save "
                             "As..., Folder...).",
                         Answer::Ok);
  EXPECT_EQ(LoadDriveSettings(dir / "drives", prompter), DriveLocations{});
}

// Neither the file nor its folder cfg exists, as at a first start. The prompter is told to expect
// no message.
TEST(DriveSettings, AMissingFileMeansNoDrivesAndNoMessage) {
  TempDir dir;
  GTestPrompter prompter;
  EXPECT_EQ(LoadDriveSettings(dir / "cfg" / "drives", prompter), DriveLocations{});
}

}  // namespace
}  // namespace pw
