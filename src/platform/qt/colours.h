// The colours the screens fix, each with the text colour that goes with it,
// so that a screen reads the same under a light or a dark desktop theme; the
// contrast of two colours as a reader's eye sees it; and the focus ring
// drawn around whichever control has the focus.
#pragma once

#include <QColor>

class QWidget;

namespace pw {

// The light grey (&H00C0C0C0&) background of the program's screens.
inline const QColor kLightGrey(0xC0, 0xC0, 0xC0);
// The red of the check (its captions, border and lines, and the check number)
// and of the budget's overspent balance: as close to pure red as keeps 5:1
// with white, where pure red has only 4:1.
inline const QColor kCheckRed(0xE0, 0x00, 0x00);
// The dark blue of captions printed white on blue.
inline const QColor kNavy(0x00, 0x00, 0x80);
// Text that shows a value greyed (a disabled label or box) on the light grey.
inline const QColor kGreyedText(0x70, 0x70, 0x70);

// Relative luminance of a colour (0 black .. 1 white), from its sRGB values.
double RelativeLuminance(const QColor& c);
// Contrast ratio of two colours, 1 (the same) .. 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// Gives `widget` and the children that take its palette `text` on
// `background`: a label's caption, a box's or a list's text, a button's
// caption; and fills its background with it.
void SetColours(QWidget* widget, const QColor& text, const QColor& background);

// Gives a screen the program's light palette, whatever the desktop's theme:
// the light grey background with black text, white boxes and lists with
// black text, light buttons with black captions, white on dark blue for a
// selection, and greyed text for what is not available.
void SetScreenPalette(QWidget* screen);

// The colour of the focus ring drawn on `background`: dark blue where that
// keeps 3:1, else white.
QColor FocusRingColour(const QColor& background);
// The colour the parent of `control` shows around it: that of the nearest
// widget from the parent up that fills its background (by its palette, by a
// style sheet, or as a window).
QColor BackgroundAround(const QWidget* control);
// Draws a ring (kFocusRingWidth pixels, just outside the control) around the
// control that has the keyboard focus, from the first focus on and whether
// it came by a key or a click; once per program.
inline constexpr int kFocusRingWidth = 2;
void ShowFocusRings();

}  // namespace pw
