// Small pieces every screen needs from the toolkit: design places given in
// twips (15 to a logical pixel) and the buttons and labels put at them, the
// screen-width rule of the screens that rearrange themselves, the program's
// font names, painted text lines, the keys the screens share, and a pause
// that keeps the windows painted; where the drives settings live; and the
// one conversion of text between the Book's Latin-1 bytes and the toolkit.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pw {

// The Book's text (Latin-1 bytes, every byte one character) as the toolkit
// shows it, and back; a character outside Latin-1 comes back as "?".
inline QString FromLatin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ToLatin1(const QString& s) { return s.toLatin1().toStdString(); }

inline constexpr int kTwipsPerPixel = 15;
// Screens wider than this many twips (800 logical pixels) move their controls.
inline constexpr int kWideScreenTwips = 12000;

// Twips to logical pixels, rounded to the nearest pixel (halves away from 0).
int Twips(int twips);
// The character a key types into a text field (Backspace 8, Enter 13), or -1
// for a key that types nothing: cursor keys, and keys held with Ctrl, Alt or
// Meta, which the field edits with as usual. Characters beyond Latin-1 are
// -1 too.
int TypedChar(const QKeyEvent& key);

// Right or End in a field that types over: the user takes the text shown to
// edit it, so later keys add to it (keysTyped 1). True for those keys, which
// the field then handles as usual.
bool TakesShownText(const QKeyEvent& key, std::int16_t& keysTyped);

// Places a control at its design place, given in twips.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// A push button named `name` that Enter presses only while it has the
// focus: no default button of its own (a screen that wants one sets it).
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption);
// The same at its design place, given in twips.
QPushButton* PlaceButton(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                         int height);

// A label showing `caption`, named `name`, at its design place in twips.
QLabel* PlaceLabel(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height);

// A control with a caption (option button, check box, push button with
// the dialog's own Enter handling), named `name`, at its design place in
// twips.
template <class Control>
Control* PlaceCaptioned(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                        int height) {
  auto* c = new Control(QString::fromLatin1(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  PlaceTwips(c, left, top, width, height);
  return c;
}

// Width of the primary screen in twips; 0 when there is no screen.
int ScreenWidthTwips();
// The screen is wider than 12000 twips / narrower than 12000 twips; at
// exactly 12000 both are false and the design places stay.
bool IsWideScreen();
bool IsNarrowScreen();
// The design value a rearranging screen takes for a screen `screenWidthTwips`
// wide: `narrow` below 12000 twips, `wide` above, `design` at exactly 12000.
int ByScreenWidth(int screenWidthTwips, int narrow, int design, int wide);

// The font family that stands for one of the program's font names:
// "MS Sans Serif" the desktop's general font; "Courier New", "courier" and
// "Courier" the face the font matcher puts in place of Courier New, "Times
// New Roman" the one for Times New Roman (with fonts-liberation2 Liberation
// Mono and Liberation Serif, else the desktop's fixed or serif font). Any
// other name is passed on as it is.
QString PwFontFamily(const std::string& name);
QFont PwFont(const std::string& name, double points);

// The width a one-line text box needs to show `text` whole in its own font,
// with its frame, margins and caret.
int LineEditWidthFor(const QLineEdit* edit, const QString& text);
// The same for a framed label (a box that only shows a value).
int LabelWidthFor(const QLabel* label, const QString& text);

// Paints Latin-1 text lines on `widget` (from its paintEvent) in its font, in
// black, one line spacing apart; the first line's top at `top`, each line
// starting at `left` (pixels). The lines are noted as painted
// (NotePaintedText, accessibletext.h).
void PaintTextLines(QWidget* widget, const std::vector<std::string>& lines, int left, int top);

// The light grey (&H00C0C0C0&) background of the program's screens, with
// the program's light palette for all they hold (SetScreenPalette,
// platform/qt/colours.h).
void SetLightGreyBackground(QWidget* widget);

// Makes `screen` one of the program's maximised modal screens with the light
// grey background, and gives it the panel that holds its controls at their
// design places (`width` x `height` twips; CentreInParent places it).
QWidget* MakeScreenPanel(QWidget* screen, int width, int height);

// Maximises `window`, and sizes it to its screen's free area as well for
// platforms without a window manager to do it.
void MaximiseToScreen(QWidget* window);

// Places a panel of controls centred across its parent and a third of the
// way down, as the maximised screens keep their design places on one.
void CentreInParent(QWidget* panel);

// Esc presses `button` (the screen's Exit or Cancel). True when the key was
// taken.
bool EscapePresses(const QKeyEvent* event, QAbstractButton* button);

// The keys of a screen without a default button: Esc presses `cancel`, and
// Enter presses the button that has the focus. True when the key was taken.
bool ScreenButtonKey(const QKeyEvent* event, QWidget* focus, QAbstractButton* cancel);

// Makes a screen of type `Screen` from `args` and shows it modally; what
// its exec() returned.
template <class Screen, class... Args>
int ShowModal(Args&&... args) {
  Screen screen(std::forward<Args>(args)...);
  return screen.exec();
}

// Waits `ms` milliseconds while windows keep painting; typed keys and clicks
// wait until the pause is over. Suits AppContext::pause.
void PauseKeepingEvents(int ms);

// The drives settings file: pursewell/drives in the user's configuration
// folder ($XDG_CONFIG_HOME, by default ~/.config).
std::filesystem::path DriveSettingsFile();

}  // namespace pw
