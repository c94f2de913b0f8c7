// Every screen of the program reads under a light and under a dark desktop
// palette: each text shown (a label's caption, a box's or a list's text, a
// button's caption) keeps 4.5:1 with the background it is shown on, and every
// control that can take the focus shows it with a ring that changes the
// pixels around it by 3:1 or more. The screens are those of the screen walk
// (support/screenwalk.h), so a screen, a control or a command of the menu
// table added later is checked without a change here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <set>
#include <string>
#include <vector>

#include "main/mainwindow.h"
#include "platform/qt/colours.h"
#include "platform/qt/qttestapp.h"
#include "support/screenwalk.h"

namespace pw {
namespace {

// A dark desktop palette, as a dark theme (GTK's Adwaita dark, KDE's Breeze
// dark) gives: light text on dark windows, boxes and buttons.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35), base(0x2A, 0x2A, 0x2A), text(0xEE, 0xEE, 0xEE), greyed(0x7F, 0x7F, 0x7F);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase})
    p.setColor(role, window);
  p.setColor(QPalette::Base, base);
  for (QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText, QPalette::ToolTipText})
    p.setColor(role, text);
  p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::PlaceholderText, greyed);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, greyed);
  return p;
}

// The palette of the desktop while a test runs; the one before it comes back
// at the end.
class DesktopPalette {
 public:
  explicit DesktopPalette(const QPalette& p) : m_old(QApplication::palette()) { QApplication::setPalette(p); }
  ~DesktopPalette() { QApplication::setPalette(m_old); }
  DesktopPalette(const DesktopPalette&) = delete;
  DesktopPalette& operator=(const DesktopPalette&) = delete;

 private:
  QPalette m_old;
};

// Qt's own parts of a combo box or a spin box, and widgets named "qt_...".
bool QtsOwn(const QWidget* w) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return true;
  return false;
}

// Whether a widget paints its own background: by its palette, a style sheet,
// as a window, or as a box, list or button the style fills.
bool FillsItself(const QWidget* w) {
  if (w->isWindow() || w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground)) return true;
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
      qobject_cast<const QComboBox*>(w) || qobject_cast<const QPushButton*>(w))
    return true;
  const auto* tool = qobject_cast<const QToolButton*>(w);
  return tool && !tool->autoRaise();
}

QPalette::ColorGroup GroupOf(const QWidget* w) { return w->isEnabled() ? QPalette::Active : QPalette::Disabled; }

// The colour `w` shows its text on.
QColor BackgroundOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (FillsItself(p)) return p->palette().color(GroupOf(w), p->backgroundRole());
  return QApplication::palette().color(QPalette::Window);
}

// A control that shows a text: labels with a caption, boxes, lists and
// buttons. Those not available (greyed) are not held to the contrast of
// text.
bool ShowsText(const QWidget* w) {
  if (!w->isEnabled()) return false;
  if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().isEmpty();
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

std::string NameOf(const QWidget* w) {
  const QString own = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  const QString window = w->window()->objectName();
  return (window.isEmpty() ? QString::fromLatin1(w->window()->metaObject()->className()) : window).toStdString() +
         "/" + own.toStdString();
}

// Every text of `window` below 4.5:1 with its background, as
// "Window/control text on background ratio".
std::vector<std::string> LowContrastTexts(QWidget* window) {
  std::vector<std::string> low;
  std::vector<QWidget*> all{window};
  for (QWidget* w : window->findChildren<QWidget*>()) all.push_back(w);
  for (QWidget* w : all) {
    if (w->window() != window || QtsOwn(w) || !ShowsText(w)) continue;
    w->ensurePolished();
    const QColor text = w->palette().color(GroupOf(w), w->foregroundRole());
    const QColor background = BackgroundOf(w);
    const double ratio = ContrastRatio(text, background);
    if (ratio < 4.5)
      low.push_back(NameOf(w) + " " + text.name().toStdString() + " on " + background.name().toStdString() + " " +
                    std::to_string(ratio));
  }
  return low;
}

// How much of the ring drawn around `control` changes the pixels under it
// by 3:1 or more: the count of those pixels over the pixels of a line one
// pixel wide around the control (1 or more: the ring shows at least such a
// line; a neighbour's frame under a part of it may take its contrast there).
// 0 when no ring surrounds the control.
double RingShown(QWidget* control) {
  QWidget* parent = control->parentWidget();
  QWidget* ring = parent->findChild<QWidget*>(QStringLiteral("pwFocusRing"), Qt::FindDirectChildrenOnly);
  const int width = kFocusRingWidth;
  const QRect around = control->geometry().adjusted(-width, -width, width, width);
  if (!ring || !ring->isVisible() || ring->geometry() != around) return 0;
  const QImage focused = parent->grab(around).toImage();
  ring->hide();
  const QImage unfocused = parent->grab(around).toImage();
  ring->show();
  int changed = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x) {
      const bool onRing = x < width || y < width || x >= focused.width() - width || y >= focused.height() - width;
      if (onRing && ContrastRatio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0) ++changed;
    }
  const int line = 2 * (control->width() + control->height()) + 4;
  return static_cast<double>(changed) / line;
}

// Puts the focus on every control of `window` that takes it by Tab and
// reports those whose focus ring is missing or changes less than a line of
// pixels around them by 3:1.
std::vector<std::string> UnseenFocus(QWidget* window) {
  std::vector<std::string> unseen;
  QApplication::setActiveWindow(window);
  std::vector<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && !QtsOwn(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
        w->isEnabled() && w->isVisible())
      controls.push_back(w);
  for (QWidget* w : controls) {
    w->setFocus(Qt::TabFocusReason);
    // A screen's focus handler may send the focus on (a refused value keeps
    // it where it was): the ring is checked where the focus is.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != window || focused->isWindow()) continue;
    const double shown = RingShown(focused);
    if (shown < 1.0) unseen.push_back(NameOf(focused) + " " + std::to_string(shown));
  }
  return unseen;
}

struct Theme {
  const char* name;
  QPalette palette;
};

std::vector<Theme> Themes() {
  return {{"light", QApplication::style()->standardPalette()}, {"dark", DarkPalette()}};
}

class Contrast : public test::ScreenWalk {
 protected:
  void SetUp() override {
    ShowFocusRings();
    ScreenWalk::SetUp();
  }

  static test::ScreenVisit Check(const char* theme) {
    return [theme](QWidget* window) {
      for (const std::string& low : LowContrastTexts(window)) ADD_FAILURE() << theme << ": text " << low;
      for (const std::string& unseen : UnseenFocus(window)) ADD_FAILURE() << theme << ": focus " << unseen;
    };
  }
};

TEST_F(Contrast, EveryScreenOfTheMenusReadsAndShowsItsFocusInALightAndADarkPalette) {
  for (const Theme& theme : Themes()) {
    SCOPED_TRACE(theme.name);
    DesktopPalette desktop(theme.palette);
    const std::set<std::string> seen = WalkMenus(Check(theme.name));
    // The screens the issue found unreadable are among those checked.
    for (const char* screen : {"Check", "Checkregister", "Budgetprep", "Bankrecon", "Impstmt", "Outchecks"})
      EXPECT_TRUE(seen.count(screen)) << theme.name << ": " << screen << " was not walked";
  }
}

TEST_F(Contrast, TitleOpenFileAndMainWindowReadAndShowTheirFocusInALightAndADarkPalette) {
  for (const Theme& theme : Themes()) {
    SCOPED_TRACE(theme.name);
    DesktopPalette desktop(theme.palette);
    WalkStartWindows(Check(theme.name));
  }
}

TEST_F(Contrast, TheFirstFocusIsRingedBeforeAnyKeyIsPressed) {
  MainWindow menu(ctx, screens);
  menu.show();
  QApplication::setActiveWindow(&menu);
  auto* first = menu.findChild<QToolButton*>(QStringLiteral("Image1"));
  ASSERT_TRUE(first);
  first->setFocus(Qt::OtherFocusReason);
  EXPECT_GE(RingShown(first), 1.0);
}

}  // namespace
}  // namespace pw
