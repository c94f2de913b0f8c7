// What a screen reader can read of a window, checked through the
// accessibility tree that Qt gives the desktop's screen readers: the window
// has a name, every line a widget paints as text is in the tree, a value
// shown beside its caption is read with it, and no two captions of the
// window share an access key. Each check returns one line per fault.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "platform/qt/accessibletext.h"

#include <ostream>

// A failed comparison of texts shows the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pw::test {

inline QString WindowLabel(const QWidget* window) {
  return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                        : window->objectName();
}

// Every name, description and value the accessibility tree of `window`
// holds, blanks simplified, over its visible parts (list lines and table
// cells too).
inline QStringList AccessibleTexts(QWidget* window) {
  QStringList out;
  int budget = 50000;  // parts read at most
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
    if (!a || --budget < 0 || a->state().invisible) return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
      const QString text = a->text(t).simplified();
      if (!text.isEmpty()) out << text;
    }
    for (int i = 0; i < a->childCount(); ++i) walk(a->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(window));
  return out;
}

// The window is read as nothing.
inline QStringList UnnamedWindow(QWidget* window) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
  if (a && !a->text(QAccessible::Name).trimmed().isEmpty()) return {};
  return {QStringLiteral("window %1 has no name").arg(WindowLabel(window))};
}

// Lines painted on `window` or its widgets (as NotePaintedText noted them)
// that nothing in its accessibility tree reads. The window is painted first.
inline QStringList UnreadPaintedText(QWidget* window) {
  (void)window->grab();
  const QStringList texts = AccessibleTexts(window);
  QStringList faults;
  QList<QWidget*> painters = window->findChildren<QWidget*>();
  painters.prepend(window);
  for (QWidget* w : painters) {
    if (w->window() != window || (w != window && !w->isVisibleTo(window))) continue;
    for (const QString& line : PaintedText(w)) {
      const QString wanted = line.simplified();
      bool read = false;
      for (const QString& t : texts) read = read || t.contains(wanted);
      if (!read)
        faults << QStringLiteral("%1/%2 paints \"%3\", which no screen reader reads")
                      .arg(WindowLabel(window), w->objectName(), wanted);
    }
  }
  return faults;
}

// What a screen reader says for `w`: its name and its description.
inline QString ReadAs(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  if (!a) return {};
  return (a->text(QAccessible::Name) + QLatin1Char(' ') + a->text(QAccessible::Description)).simplified();
}

inline QString ShownText(const QWidget* w) {
  QString t;
  if (auto* l = qobject_cast<const QLabel*>(w)) t = l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) t = e->text();
  t.remove(QLatin1Char('&'));
  return t.simplified();
}

// Captions and values that stand side by side on one line (a label and
// the field or value just right of it, or a field and the label just right
// of it, as the day and the year of a date) where the one on the right (the
// field, for a label after a field) is not read with the other's text. A
// label that names a control (its buddy) belongs to that control only.
inline QStringList UnpairedCaptions(QWidget* window) {
  constexpr int kGap = 8;  // pixels between parts that read as one
  QList<QWidget*> parts;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    const bool label = qobject_cast<QLabel*>(w) && !ShownText(w).isEmpty();
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
    if ((label || field) && !w->objectName().startsWith(QLatin1String("qt_"))) parts << w;
  }
  auto rect = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  QStringList faults;
  for (QWidget* a : parts) {
    for (QWidget* b : parts) {
      if (a == b || a->parentWidget() == b || b->parentWidget() == a) continue;
      const QRect ra = rect(a), rb = rect(b);
      const int gap = rb.left() - ra.right() - 1;
      const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) + 1;
      if (gap < -kGap || gap > kGap || rb.left() <= ra.left() || 2 * overlap < std::min(ra.height(), rb.height()))
        continue;
      auto* captionLabel = qobject_cast<QLabel*>(a);
      QWidget* reader = nullptr;
      QWidget* other = nullptr;
      if (captionLabel) {
        if (captionLabel->buddy() && captionLabel->buddy() != b) continue;
        reader = b;
        other = a;
      } else if (auto* after = qobject_cast<QLabel*>(b); after && !after->buddy()) {
        reader = a;
        other = b;
      } else {
        continue;
      }
      if (!ReadAs(reader).contains(ShownText(other)))
        faults << QStringLiteral("%1/%2 reads as \"%3\", without \"%4\" beside it")
                      .arg(WindowLabel(window), reader->objectName(), ReadAs(reader), ShownText(other));
    }
  }
  return faults;
}

// Access keys that two captions of the window share: buttons, labels that
// name a control, group boxes, the menu bar's menus.
inline QStringList SharedAccessKeys(QWidget* window) {
  QMap<QChar, QStringList> byKey;
  auto add = [&](const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
      if (caption[i] != QLatin1Char('&')) continue;
      if (caption[i + 1] == QLatin1Char('&')) {
        ++i;
        continue;
      }
      byKey[caption[i + 1].toLower()] << caption;
      return;
    }
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) add(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
    if (auto* m = qobject_cast<QMenuBar*>(w))
      for (QAction* action : m->actions()) add(action->text());
  }
  QStringList faults;
  for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
    if (it.value().size() > 1)
      faults << QStringLiteral("%1: %2 share the access key %3")
                    .arg(WindowLabel(window), it.value().join(QStringLiteral(", ")), it.key().toUpper());
  return faults;
}

// All of the above.
inline QStringList ReadingFaults(QWidget* window) {
  return UnnamedWindow(window) + UnreadPaintedText(window) + UnpairedCaptions(window) + SharedAccessKeys(window);
}

}  // namespace pw::test
