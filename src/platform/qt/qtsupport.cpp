/*
 * Gives the screens their common measures, controls, fonts and key rules. Design places pass
 * through Twips on their way to the toolkit, by way of PlaceTwips for single controls and
 * MakeScreenPanel for the panel that holds them; CentreInParent then positions a panel in pixels.
 * PwFont builds on PwFontFamily, which keeps the matched report faces in the one piece of state
 * held here, without a lock, so fonts are to be asked for from the GUI thread. Screens and fonts
 * are known only once the QGuiApplication exists.
 */
#include "platform/qt/qtsupport.h"

#include "platform/qt/accessibletext.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cctype>

#include "platform/qt/colours.h"

namespace pw {

int Twips(int twips) {
  // Integer division cuts toward zero, so half is added to the size without its sign: 22 twips
  // give 29 / 15 = 1, 23 give 30 / 15 = 2, and -23 gives -2.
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
  // Tab and Esc carry control characters as their text and end here, as does 0x7F; Backspace and
  // Enter had to be answered above for the same reason.
  if (c < 0x20 || c == 0x7F || c > 0xFF) return -1;
  return c;
}

bool TakesShownText(const QKeyEvent& key, std::int16_t& keysTyped) {
  if (key.key() != Qt::Key_Right && key.key() != Qt::Key_End) return false;
  keysTyped = 1;
  return true;
}

QWidget* MakeScreenPanel(QWidget* screen, int width, int height) {
  screen->setWindowModality(Qt::ApplicationModal);
  screen->setWindowState(Qt::WindowMaximized);
  SetLightGreyBackground(screen);
  auto* panel = new QWidget(screen);
  panel->resize(Twips(width), Twips(height));
  return panel;
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field could
  // then click one.
  b->setAutoDefault(false);
  return b;
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                         int height) {
  QPushButton* b = MakeButton(parent, name, caption);
  PlaceTwips(b, left, top, width, height);
  return b;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height) {
  auto* l = new QLabel(QString::fromLatin1(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  PlaceTwips(l, left, top, width, height);
  return l;
}

int ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // 800 pixels give 800 * 15 = 12000, the design width. The 0 for no screen makes IsNarrowScreen
  // true.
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
  // Text 60 pixels wide in a 2-pixel frame without margins needs 60 + 4 + 1 = 65 inside and 65 + 4
  // = 69 in all.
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

int ByScreenWidth(int screenWidthTwips, int narrow, int design, int wide) {
  if (screenWidthTwips < kWideScreenTwips) return narrow;
  if (screenWidthTwips > kWideScreenTwips) return wide;
  return design;
}

namespace {

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which Latin-1 letters above 0x7F become where
  // char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The style hint that tells the font matcher what kind of face a program
// font name stands for.
QFont::StyleHint Hint(const std::string& key) {
  if (key == "courier new" || key == "courier") return QFont::TypeWriter;
  if (key == "times new roman") return QFont::Serif;
  if (key == "ms sans serif") return QFont::SansSerif;
  return QFont::AnyStyle;
}

}  // namespace

QString PwFontFamily(const std::string& name) {
  const std::string key = Lower(name);
  if (key == "ms sans serif") return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  if (key != "courier new" && key != "courier" && key != "times new roman") return QString::fromLatin1(name);
  // The report faces are the ones the font matcher (fontconfig on Linux)
  // puts in their place: its metric aliases choose Liberation Mono and
  // Liberation Serif, else the desktop's fixed or serif face. "courier" is
  // asked for as Courier New, since the matcher would offer another Courier
  // clone for it and the reports print in one typewriter face.
  static QHash<QString, QString> chosen;
  const QString face = key == "times new roman" ? QStringLiteral("Times New Roman") : QStringLiteral("Courier New");
  auto it = chosen.find(face);
  if (it == chosen.end()) {
    QFont probe(face);
    probe.setStyleHint(Hint(key));
    // QFontInfo names the family really matched, while the QFont would only repeat the one asked
    // for. The answer is kept for the program's life, and "courier" and "courier new" share one
    // entry.
    it = chosen.insert(face, QFontInfo(probe).family());
  }
  return *it;
}

QFont PwFont(const std::string& name, double points) {
  QFont font(PwFontFamily(name));
  const std::string key = Lower(name);
  font.setStyleHint(Hint(key));
  if (font.styleHint() == QFont::TypeWriter) font.setFixedPitch(true);
  if (points > 0) font.setPointSizeF(points);
  return font;
}

void PauseKeepingEvents(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  // Timers and other events still run their handlers here, so the caller's state may have changed
  // when this returns.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void PaintTextLines(QWidget* widget, const std::vector<std::string>& lines, int left, int top) {
  QPainter painter(widget);
  painter.setFont(widget->font());
  painter.setPen(Qt::black);
  const QFontMetrics fm(widget->font());
  NotePaintedText(widget, Latin1Lines(lines));
  int y = top;
  for (const std::string& line : lines) {
    // drawText wants the baseline while y is the line's top: with top 10, ascent 12 and spacing
    // 16, the first two baselines are 22 and 38.
    painter.drawText(left, y + fm.ascent(), QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    y += fm.lineSpacing();
  }
}

void SetLightGreyBackground(QWidget* widget) { SetScreenPalette(widget); }

void MaximiseToScreen(QWidget* window) {
  if (const QScreen* s = window->screen()) window->resize(s->availableGeometry().size());
  window->setWindowState(Qt::WindowMaximized);
}

void CentreInParent(QWidget* panel) {
  const QWidget* parent = panel->parentWidget();
  // An 800 x 600 panel in a 1024 x 768 parent lands at (112, 56). A panel larger than its parent
  // stays at 0, which keeps its top left corner in view. The parent must exist and already have
  // its size.
  panel->move(std::max(0, (parent->width() - panel->width()) / 2), std::max(0, (parent->height() - panel->height()) / 3));
}

bool EscapePresses(const QKeyEvent* event, QAbstractButton* button) {
  if (event->key() != Qt::Key_Escape) return false;
  // click() does nothing on a disabled button, but the key counts as taken all the same.
  button->click();
  return true;
}

bool ScreenButtonKey(const QKeyEvent* event, QWidget* focus, QAbstractButton* cancel) {
  if (EscapePresses(event, cancel)) return true;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QAbstractButton*>(focus)) button->click();
      // Enter is taken even when the focus is on something other than a button, or nowhere.
      return true;
    default:
      return false;
  }
}

std::filesystem::path DriveSettingsFile() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Only names the file: neither the folder nor the file is created or checked here.
  return std::filesystem::path(config.toStdString()) / "pursewell" / "drives";
}

}  // namespace pw
