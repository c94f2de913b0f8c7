#include "transactions/entrywidgets.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "platform/qt/accessibletext.h"

namespace pw {

EntryEdit::EntryEdit(EntryWidgetHost* host, EntryField field, QWidget* parent)
    : QLineEdit(parent), m_host(host), m_field(field) {
  setFrame(false);
  setTextMargins(0, 0, 0, 0);
  setContentsMargins(0, 0, 0, 0);
  // The screen gives the focus; a click asks the screen first.
  setFocusPolicy(Qt::TabFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
}

void EntryEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Nothing is selected: the type-over rule decides what a key replaces.
  deselect();
  end(false);
}

void EntryEdit::keyPressEvent(QKeyEvent* e) { m_host->FieldKey(m_field, this, e); }

void EntryEdit::mousePressEvent(QMouseEvent* e) {
  if (!m_host->FieldClicked(m_field)) return;
  QLineEdit::mousePressEvent(e);
}

bool EntryEdit::focusNextPrevChild(bool next) {
  // Tab and Shift+Tab follow the field flow forward and back.
  m_host->FieldTab(m_field, next);
  return true;
}

void CaptionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics fm(font());
  QStringList lines;
  QString line;
  bool first = true;
  const QString t = text();
  for (qsizetype i = 0; i < t.size();) {
    qsizetype j = i;
    while (j < t.size() && t[j] == ' ') ++j;
    qsizetype k = j;
    while (k < t.size() && t[k] != ' ') ++k;
    const QString word = t.mid(j, k - j);
    // Blanks before a word that starts a new line are dropped.
    const QString candidate = !first && line.isEmpty() ? word : line + t.mid(i, j - i) + word;
    if (fm.horizontalAdvance(candidate) <= width() || (!first && line.isEmpty())) {
      line = candidate;
    } else {
      lines << line;
      line = word;
    }
    first = false;
    i = k;
  }
  lines << line;
  NotePaintedText(this, lines);
  int y = fm.ascent();
  for (const QString& l : lines) {
    p.drawText(0, y, l);
    y += fm.height();
  }
}

}  // namespace pw
