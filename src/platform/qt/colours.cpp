/*
 * Works out contrast from sRGB values, sets fixed palettes on widgets and keeps the focus ring in
 * place. ShowFocusRings makes one FocusRingKeeper, which hears of focus changes and hands the
 * control to its FocusRing; the ring then watches that control's events and places itself again
 * when it moves, resizes, hides or changes its palette. The ring is a sibling of the control, so
 * the keeper gives it the right parent before it calls Follow.
 */
#include "platform/qt/colours.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QStyle>
#include <QWidget>
#include <cmath>

namespace pw {

namespace {

// Undoes the sRGB curve for a channel of 0 to 255: 10 is 0.039 of full, on the straight part, and
// gives about 0.003; 255 gives 1.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The roles a text colour is given with its background.
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
constexpr QPalette::ColorRole kBackgroundRoles[] = {QPalette::Window, QPalette::Base};

// The ring around the control that has the focus: a frame of its own,
// masked to its border, lying over the control's parent just outside the
// control and following it as it moves or changes its size.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pwFocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

  void Follow(QWidget* control) {
    if (m_control) m_control->removeEventFilter(this);
    m_control = control;
    if (m_control) m_control->installEventFilter(this);
    Place();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), m_colour);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_control) {
      switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
          Place();
          break;
        default:
          break;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  void Place() {
    // geometry() counts from the control's own parent, so the ring fits only while both have the
    // same one.
    if (!m_control || !m_control->isVisible() || m_control->parentWidget() != parentWidget()) {
      hide();
      return;
    }
    // With a ring width of 2, a 100 by 30 control at (10, 20) gets a ring of 104 by 34 at (8, 18);
    // the mask then cuts out the inner 100 by 30, so the control shows through.
    const QRect outer = m_control->geometry().adjusted(-kFocusRingWidth, -kFocusRingWidth, kFocusRingWidth,
                                                       kFocusRingWidth);
    setGeometry(outer);
    const QRect local(QPoint(0, 0), outer.size());
    setMask(QRegion(local).subtracted(
        QRegion(local.adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth, -kFocusRingWidth))));
    m_colour = FocusRingColour(BackgroundAround(m_control));
    raise();
    show();
    // The colour can change while the size stays, and setGeometry alone would not repaint then.
    update();
  }

  QPointer<QWidget> m_control;
  QColor m_colour;
};

// Moves the one ring to the control that takes the focus.
class FocusRingKeeper : public QObject {
 public:
  explicit FocusRingKeeper(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Move(now); });
  }

 private:
  void Move(QWidget* now) {
    // The parts Qt builds inside a combo box or a spin box show the focus
    // of the box they make up.
    for (QWidget* p = now ? now->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
      if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) now = p;
    // A window has no parent's surface around it to draw on, and controls in a popup go without a
    // ring.
    const bool ringed = now && !now->isWindow() && now->parentWidget() && now->window()->windowType() != Qt::Popup;
    if (!ringed) {
      if (m_ring) m_ring->Follow(nullptr);
      return;
    }
    // The ring is deleted with the parent it lies on; the QPointer then reads null and a new ring
    // is made. setParent hides a ring that moves to another parent, and Follow shows it again.
    if (!m_ring) m_ring = new FocusRing(now->parentWidget());
    else if (m_ring->parentWidget() != now->parentWidget()) m_ring->setParent(now->parentWidget());
    m_ring->Follow(now);
  }

  QPointer<FocusRing> m_ring;
};

}  // namespace

double RelativeLuminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
  QPalette pal = widget->palette();
  for (QPalette::ColorRole role : kTextRoles) {
    // The disabled group keeps the text colour it had, while the background below is set for all
    // groups.
    pal.setColor(QPalette::Active, role, text);
    pal.setColor(QPalette::Inactive, role, text);
  }
  for (QPalette::ColorRole role : kBackgroundRoles) pal.setColor(role, background);
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

void SetScreenPalette(QWidget* screen) {
  // Every role is set, so nothing of the desktop's palette shows through.
  const QPalette standard = screen->style()->standardPalette();
  QPalette pal;
  for (int g = 0; g < QPalette::NColorGroups; ++g) {
    const auto group = static_cast<QPalette::ColorGroup>(g);
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto role = static_cast<QPalette::ColorRole>(r);
      pal.setBrush(group, role, standard.brush(group, role));
    }
    const bool greyed = group == QPalette::Disabled;
    pal.setColor(group, QPalette::Window, kLightGrey);
    pal.setColor(group, QPalette::Base, greyed ? kLightGrey : QColor(Qt::white));
    for (QPalette::ColorRole role : kTextRoles) pal.setColor(group, role, greyed ? kGreyedText : QColor(Qt::black));
    pal.setColor(group, QPalette::Highlight, greyed ? kGreyedText : kNavy);
    pal.setColor(group, QPalette::HighlightedText, Qt::white);
    pal.setColor(group, QPalette::PlaceholderText, kGreyedText);
  }
  screen->setPalette(pal);
  screen->setAutoFillBackground(true);
}

QColor FocusRingColour(const QColor& background) {
  // Navy on the light grey has about 8.8:1 and is kept; on black it has about 1.3:1, so the ring
  // turns white.
  return ContrastRatio(kNavy, background) >= 3.0 ? kNavy : QColor(Qt::white);
}

QColor BackgroundAround(const QWidget* control) {
  for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget())
    if (w->isWindow() || w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground))
      return w->palette().color(w->backgroundRole());
  // Reached only for a control without a parent, since a chain of parents ends in a window.
  return QApplication::palette().color(QPalette::Window);
}

void ShowFocusRings() {
  // The keeper is deleted with the application object; the QPointer then reads null, and a later
  // call makes a new one.
  static QPointer<FocusRingKeeper> keeper;
  if (!keeper) keeper = new FocusRingKeeper(qApp);
}

}  // namespace pw
