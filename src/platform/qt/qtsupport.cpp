#include "platform/qt/qtsupport.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cctype>

namespace pw {

int Twips(int twips) {
  const int half = kTwipsPerPixel / 2;
  return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

int TypedChar(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  if (key.key() == Qt::Key_Backspace) return 8;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
  const QString text = key.text();
  if (text.isEmpty()) return -1;
  const char16_t c = text.at(0).unicode();
  if (c < 0x20 || c == 0x7F || c > 0xFF) return -1;
  return c;
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

int ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() * kTwipsPerPixel : 0;
}

int LineEditWidthFor(const QLineEdit* edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QMargins text_margins = edit->textMargins();
  const QMargins contents = edit->contentsMargins();
  // QLineEdit keeps two pixels on each side of its text, and a pixel for
  // the caret after it.
  const int inner = edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + text_margins.left() +
                    text_margins.right() + contents.left() + contents.right();
  return inner + 2 * option.lineWidth;
}

int LabelWidthFor(const QLabel* label, const QString& text) {
  const QMargins contents = label->contentsMargins();
  // A label keeps a few pixels between its frame and its text.
  return label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() + 2 * label->margin() +
         contents.left() + contents.right() + 4;
}

bool IsWideScreen() { return ScreenWidthTwips() > kWideScreenTwips; }
bool IsNarrowScreen() { return ScreenWidthTwips() < kWideScreenTwips; }

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool HasFamily(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString SerifFamily() {
  QFont probe;
  probe.setStyleHint(QFont::Serif);
  probe.setFamilies({QStringLiteral("serif")});
  return QFontInfo(probe).family();
}

}  // namespace

QString PwFontFamily(const std::string& name) {
  const std::string key = Lower(name);
  if (key == "ms sans serif") return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  if (key == "courier new" || key == "courier") {
    static const QString mono = HasFamily(QStringLiteral("Liberation Mono"))
                                    ? QStringLiteral("Liberation Mono")
                                    : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return mono;
  }
  if (key == "times new roman") {
    static const QString serif =
        HasFamily(QStringLiteral("Liberation Serif")) ? QStringLiteral("Liberation Serif") : SerifFamily();
    return serif;
  }
  return QString::fromLatin1(name);
}

QFont PwFont(const std::string& name, double points) {
  QFont font(PwFontFamily(name));
  const std::string key = Lower(name);
  if (key == "courier new" || key == "courier") {
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
  } else if (key == "times new roman") {
    font.setStyleHint(QFont::Serif);
  } else if (key == "ms sans serif") {
    font.setStyleHint(QFont::SansSerif);
  }
  if (points > 0) font.setPointSizeF(points);
  return font;
}

void PauseKeepingEvents(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SetLightGreyBackground(QWidget* widget) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

void CentreInParent(QWidget* panel) {
  const QWidget* parent = panel->parentWidget();
  panel->move(std::max(0, (parent->width() - panel->width()) / 2), std::max(0, (parent->height() - panel->height()) / 3));
}

bool ScreenButtonKey(const QKeyEvent* event, QWidget* focus, QAbstractButton* cancel) {
  switch (event->key()) {
    case Qt::Key_Escape:
      cancel->click();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QAbstractButton*>(focus)) button->click();
      return true;
    default:
      return false;
  }
}

}  // namespace pw
