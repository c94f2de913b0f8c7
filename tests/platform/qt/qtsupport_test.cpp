// Twips, the screen-width rule and the program's font names.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTimer>

#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"

namespace pw {
namespace {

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
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
}

TEST(Pause, ReturnsAfterTheWaitAndLetsTimersRun) {
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  PauseKeepingEvents(20);
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace pw
