// What a screen reader reads where a screen paints its text itself or shows
// a value beside its caption: the painted lines as an accessible
// description, a value label read with its caption, and the mark of a list
// line as the line's checked state. Nothing here changes what is drawn.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QAbstractItemView;
class QLabel;
class QListWidgetItem;
class QWidget;

namespace pw {

// Lines as the screens keep them (Latin-1) for the functions below.
QStringList Latin1Lines(const std::vector<std::string>& lines);

// Notes that `lines` were painted as text on `widget` (called from its
// paintEvent; PaintTextLines does it). What a widget has painted stays noted
// until it paints again with other text, so the accessibility walk can check
// that every painted line has an accessible counterpart.
void NotePaintedText(QWidget* widget, const QStringList& lines);
QStringList PaintedText(const QWidget* widget);

// Gives the painted `lines` to a screen reader as the accessible description
// of `reader` (the window, or the control the focus is on while they show):
// one line each, blanks at their ends and blank lines left out. No lines
// clear the description.
void DescribeText(QWidget* reader, const QStringList& lines);

// A value shown in the label `value` beside its caption `caption` ("Bal:"
// and the balance): the value reads as the caption and the value together
// ("Bal: $ 1,234.56"), whatever it shows later, and the caption is its
// buddy.
void ReadWithCaption(QLabel* caption, QLabel* value);

// The lines of `view` show their mark as text: a line marked with
// SetMarked is checked for a screen reader, and no check box is drawn nor
// toggled by a click or a key (the screen handles its own keys).
void MarksShownAsText(QAbstractItemView* view);
void SetMarked(QListWidgetItem* item, bool marked);

}  // namespace pw
