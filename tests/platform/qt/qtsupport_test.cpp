// Twips, the screen-width rule and the program's font names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QTimer>
#include <filesystem>

#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// Checks the small helpers under the Qt screens: twips turned into pixels, the screen-width rule,
// font names mapped to installed families, the pause that keeps events going and the path of the
// drives settings. Tables feed the twips and font tests. Two tests depend on state of the whole
// process: the one for missing fonts runs this program again as a child with its own environment,
// and the one for the settings path changes XDG_CONFIG_HOME and puts it back.
struct TwipsCase {
  int twips;
  int pixels;
};

class TwipsTest : public ::testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsTest, FifteenToAPixelRounded) { EXPECT_EQ(Twips(GetParam().twips), GetParam().pixels); }

INSTANTIATE_TEST_SUITE_P(Cases, TwipsTest,
                         ::testing::Values(TwipsCase{0, 0}, TwipsCase{15, 1}, TwipsCase{7, 0}, TwipsCase{8, 1},
                                           TwipsCase{4635, 309}, TwipsCase{1755, 117}, TwipsCase{12000, 800},
                                           TwipsCase{-45, -3}, TwipsCase{-52, -3}, TwipsCase{-53, -4}));

TEST(ScreenWidth, OffscreenScreenIsExactly12000Twips) {
  // The offscreen platform's screen is 800 pixels wide: the design places stay.
  EXPECT_EQ(ScreenWidthTwips(), 12000);
  // 12000 twips lies between the two rules, so neither may hold.
  EXPECT_FALSE(IsWideScreen());
  EXPECT_FALSE(IsNarrowScreen());
}

struct FontCase {
  const char* name;
  QString family;
};

class FontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontTest, ProgramNamesMapToInstalledFamilies) {
  const QFont font = PwFont(GetParam().name, 12);
  EXPECT_EQ(font.family(), GetParam().family);
  EXPECT_EQ(font.pointSizeF(), 12);
  // family() only repeats the name the font asks for; QFontInfo tells which family was really
  // matched.
  EXPECT_EQ(QFontInfo(font).family(), GetParam().family) << "the family is installed";
}

INSTANTIATE_TEST_SUITE_P(Cases, FontTest,
                         ::testing::Values(FontCase{"Courier New", "Liberation Mono"},
                                           FontCase{"courier", "Liberation Mono"},
                                           FontCase{"Courier", "Liberation Mono"},
                                           FontCase{"Times New Roman", "Liberation Serif"}));

TEST(Fonts, MsSansSerifIsTheDesktopFont) {
  EXPECT_EQ(PwFont("MS Sans Serif", 8).family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

TEST(Fonts, CourierIsFixedPitch) {
  const QFontMetricsF metrics(PwFont("Courier New", 12));
  // In a proportional face four i's would be narrower than four M's, so equal widths show a fixed
  // pitch.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
}

TEST(Pause, ReturnsAfterTheWaitAndLetsTimersRun) {
  bool fired = false;
  // A zero timer fires only when events are handled, so the flag tells a pause that runs the event
  // loop from a plain sleep.
  QTimer::singleShot(0, [&] { fired = true; });
  PauseKeepingEvents(20);
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// Without Liberation Mono and Serif the report fonts fall back to the
// desktop's fixed and serif faces. Fonts are read once per process, so the
// test runs itself again under a font configuration that hides them.
TEST(Fonts, WithoutLiberationTheDesktopsFixedAndSerifFacesStandIn) {
  // The variable marks the child run. Without this branch the child would start a child of its
  // own, and so on.
  if (qEnvironmentVariableIsSet("PW_FONTS_WITHOUT_LIBERATION")) {
    // The comparisons below mean something only if the configuration really hid the family.
    ASSERT_FALSE(QFontDatabase::families().contains("Liberation Mono"));
    QFont serif;
    serif.setStyleHint(QFont::Serif);
    serif.setFamilies({QStringLiteral("serif")});
    EXPECT_EQ(QFontInfo(PwFont("Courier New", 12)).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    EXPECT_EQ(QFontInfo(PwFont("courier", 12)).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    EXPECT_EQ(QFontInfo(PwFont("Times New Roman", 12)).family(), QFontInfo(serif).family());
    EXPECT_TRUE(QFontInfo(PwFont("Courier New", 12)).fixedPitch());
    return;
  }
  test::TempDir dir;
  const std::filesystem::path conf = dir / "fonts.conf";
  // The system's own configuration is read in first, so the other faces stay available and only
  // files with Liberation in their path are rejected.
  test::WriteBytes(conf,
                   "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                   "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                   "<selectfont><rejectfont><glob>*Liberation*</glob></rejectfont></selectfont></fontconfig>");
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FONTCONFIG_FILE", QString::fromStdString(conf.string()));
  env.insert("PW_FONTS_WITHOUT_LIBERATION", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  // Both output streams are joined, so the message of a failed child holds everything it wrote.
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The filter has to follow this test's name: with a name that matches nothing the child would
  // run no test and prove nothing.
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=Fonts.WithoutLiberationTheDesktopsFixedAndSerifFacesStandIn"});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

// The drives settings follow the user's configuration folder: the
// scenarios and a user's own XDG_CONFIG_HOME rely on it.
TEST(DriveSettings, LiveInTheUsersConfigurationFolder) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  test::TempDir dir;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "conf").string()));
  // The path is taken while the variable points into the test's folder and compared only after the
  // old value is back, so a failed check leaves the environment as it was.
  const std::filesystem::path file = DriveSettingsFile();
  // A null value means the variable was not set, an empty one that it was set to nothing, and each
  // is put back as it was.
  if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved);
  EXPECT_EQ(file, dir / "conf" / "pursewell" / "drives");
}

}  // namespace
}  // namespace pw
