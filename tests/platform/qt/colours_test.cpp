/*
 * Checks colours by computed contrast, by the palettes widgets end up with and by pixels grabbed
 * from painted windows. ContrastRatio is tested first, since the later tests measure text,
 * selections and focus rings with it. The palette tests run under a dark application palette, to
 * show that a screen's own colours win over the desktop's. The focus ring tests need
 * ShowFocusRings called and the window shown and active before a control takes the focus; they
 * then find the ring by its object name and compare its place and colour.
 */
#include "platform/qt/colours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"

namespace pw {
namespace {

// The ratio is (L1 + 0.05) / (L2 + 0.05) with the lighter colour on top, so the order of the
// arguments does not matter. Black and white give 1.05 / 0.05 = 21; pure red has a luminance of
// 0.2126, so white on it gives 1.05 / 0.2626, just under 4.
TEST(ContrastRatio, FollowsTheRelativeLuminanceOfBothColours) {
  struct Case {
    QColor a, b;
    double ratio;
  };
  const Case cases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::black, 21.0},               // either order
      {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), 1.0},
      {QColor(0xFF, 0x00, 0x00), Qt::white, 4.0},  // pure red: too little for text
      {QColor(0x00, 0x00, 0xFF), Qt::white, 8.59},
      {kLightGrey, Qt::black, 11.54},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << " " << c.b.name().toStdString();
}

// The ratio is the same both ways, so one check covers red on white and white on red. Pure red
// reaches only about 4.0, below the 4.5 asked for normal text, so the red channel has to be under
// 0xFF yet above 0xD0.
TEST(Colours, TheChecksRedReadsOnWhiteAndWhiteOnIt) {
  EXPECT_GE(ContrastRatio(kCheckRed, Qt::white), 4.5);
  EXPECT_GT(kCheckRed.red(), 0xD0) << "still the bright red of the check";
  EXPECT_EQ(kCheckRed.green(), 0);
  EXPECT_EQ(kCheckRed.blue(), 0);
}

// A dark desktop palette: light text on dark windows, boxes and buttons.
QPalette Dark() {
  // The constructor derives the other roles from this one button colour; the roles set below are
  // fixed by hand so that the tests don't depend on that derivation.
  QPalette p(QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, QColor(0xEE, 0xEE, 0xEE));
  return p;
}

// Puts the dark palette on the whole application for one test and restores the old one afterwards,
// as the palette would otherwise leak into the tests that follow.
class DarkDesktop : public ::testing::Test {
 protected:
  DarkDesktop() { QApplication::setPalette(Dark()); }
  ~DarkDesktop() override { QApplication::setPalette(m_old); }

 private:
  // Initialised before the constructor's body runs, so it holds the palette from before Dark() was
  // set.
  QPalette m_old = QApplication::palette();
};

// The palette is set on the screen alone, and the children made afterwards must take it over from
// there.
TEST_F(DarkDesktop, AScreensPaletteKeepsBlackTextOnItsGreyAndWhiteWhateverTheDesktop) {
  QWidget screen;
  SetScreenPalette(&screen);
  auto* label = new QLabel("Code:", &screen);
  auto* box = new QLineEdit(&screen);
  label->setBuddy(box);
  auto* list = new QListWidget(&screen);
  list->setAccessibleName("Codes");
  auto* button = new QPushButton("&Ok", &screen);
  screen.show();
  EXPECT_EQ(label->palette().color(QPalette::Window), kLightGrey);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
  // Text boxes and lists paint with Base and Text, where the label above uses Window and
  // WindowText.
  for (const QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(list)}) {
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w->palette().color(QPalette::Text), QColor(Qt::black));
  }
  // Buttons and selected lines are held to a contrast, not to exact colours.
  EXPECT_GE(ContrastRatio(button->palette().color(QPalette::ButtonText), button->palette().color(QPalette::Button)),
            4.5);
  EXPECT_GE(ContrastRatio(list->palette().color(QPalette::HighlightedText), list->palette().color(QPalette::Highlight)),
            4.5)
      << "a selected line";
}

// The same call has to land in different roles: WindowText and Window for a label, Text and Base
// for a text box.
TEST_F(DarkDesktop, SetColoursFixesTheTextWithTheBackground) {
  QWidget screen;
  auto* label = new QLabel("Memo:", &screen);
  SetColours(label, kCheckRed, Qt::white);
  auto* box = new QLineEdit(&screen);
  SetColours(box, Qt::black, Qt::white);
  // A label does not paint its background by itself, so without this the white would be set but
  // not seen.
  EXPECT_TRUE(label->autoFillBackground());
  EXPECT_EQ(label->palette().color(QPalette::WindowText), kCheckRed);
  EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black)) << "typed digits are black on the white box";
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
}

// Neither a dark nor a white ring would do for all of these. On the green, white reaches only
// about 1.05 / 0.427 = 2.5, while on black a dark ring would vanish.
TEST(FocusRingColour, KeepsThreeToOneOnLightAndDarkBackgrounds) {
  for (const QColor& background : {QColor(Qt::white), kLightGrey, QColor(0x00, 0xC0, 0x00), QColor(0x35, 0x35, 0x35),
                                   QColor(Qt::black), kNavy, kCheckRed})
    EXPECT_GE(ContrastRatio(FocusRingColour(background), background), 3.0) << background.name().toStdString();
}

// Looks at direct children only, so a ring inside a panel is not found from the screen around it.
// Returns null when the parent has no ring.
QWidget* Ring(QWidget* parent) {
  return parent->findChild<QWidget*>(QStringLiteral("pwFocusRing"), Qt::FindDirectChildrenOnly);
}

TEST(FocusRing, SurroundsTheFocusedControlFromTheFirstFocusOnAndFollowsIt) {
  ShowFocusRings();
  QWidget screen;
  SetLightGreyBackground(&screen);
  screen.resize(300, 120);
  auto* framed = new QLineEdit(&screen);
  framed->setAccessibleName("Framed");
  framed->setGeometry(20, 20, 100, 24);
  auto* borderless = new QLineEdit(&screen);
  borderless->setAccessibleName("Borderless");
  borderless->setFrame(false);
  borderless->setGeometry(20, 60, 100, 24);
  auto* button = new QPushButton("&Ok", &screen);
  button->setGeometry(160, 20, 80, 28);
  screen.show();
  // Focus inside a window counts only while that window is the active one.
  QApplication::setActiveWindow(&screen);
  for (QWidget* control : {static_cast<QWidget*>(framed), static_cast<QWidget*>(borderless),
                           static_cast<QWidget*>(button)}) {
    control->setFocus(Qt::OtherFocusReason);  // no key pressed yet
    QWidget* ring = Ring(&screen);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible()) << control->metaObject()->className();
    // The ring lies outside the control on all sides: with a width of 2, the box at (20, 20) of
    // 100 by 24 gets a ring at (18, 18) of 104 by 28.
    EXPECT_EQ(ring->geometry(), control->geometry().adjusted(-kFocusRingWidth, -kFocusRingWidth, kFocusRingWidth,
                                                             kFocusRingWidth));
    // The ring's pixels against the grey of the screen.
    const QImage shot = screen.grab(ring->geometry()).toImage();
    // The leftmost pixel at half height belongs to the ring, as the control starts further in.
    EXPECT_GE(ContrastRatio(shot.pixelColor(0, shot.height() / 2), kLightGrey), 3.0);
  }
  button->move(160, 70);
  EXPECT_EQ(Ring(&screen)->geometry().topLeft(), QPoint(158, 68)) << "the ring moves with its control";
  button->clearFocus();
  EXPECT_FALSE(Ring(&screen)->isVisible()) << "no ring without a focused control";
}

// The ring is a sibling of the focused control, so when the focus goes from the screen's box to
// the panel's button the ring must change its parent, and its colour with the background.
TEST(FocusRing, GoesToTheControlOfAnotherParentAndIsWhiteOnADarkPanel) {
  ShowFocusRings();
  QWidget screen;
  SetLightGreyBackground(&screen);
  screen.resize(300, 200);
  auto* first = new QLineEdit(&screen);
  first->setAccessibleName("First");
  first->setGeometry(10, 10, 100, 24);
  auto* panel = new QWidget(&screen);
  SetColours(panel, Qt::white, QColor(0x20, 0x20, 0x20));
  panel->setGeometry(0, 80, 300, 100);
  auto* inner = new QPushButton("&Help", panel);
  inner->setGeometry(20, 20, 80, 28);
  screen.show();
  QApplication::setActiveWindow(&screen);
  first->setFocus();
  inner->setFocus();
  ASSERT_TRUE(Ring(panel));
  EXPECT_TRUE(Ring(panel)->isVisible());
  EXPECT_FALSE(Ring(&screen)) << "one ring, moved to the new control's parent";
  // The ring's geometry is in the panel's coordinates, so the grab must be of the panel.
  const QImage shot = panel->grab(Ring(panel)->geometry()).toImage();
  EXPECT_EQ(shot.pixelColor(0, shot.height() / 2), QColor(Qt::white));
}

}  // namespace
}  // namespace pw
