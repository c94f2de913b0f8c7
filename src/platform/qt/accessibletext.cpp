/*
 * Keeps what it needs on the widgets themselves, as dynamic properties. ReadWithCaption stores the
 * caption on the value label, and CaptionedValueFactory finds it there when Qt asks for the
 * label's accessible interface, so the property has to be set before that question.
 * NotePaintedText and PaintedText share a second property. For lists, MarksShownAsText and
 * SetMarked work as a pair: one hides the check box that the other's check state would bring up.
 */
#include "platform/qt/accessibletext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QLabel>
#include <QListWidgetItem>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

namespace pw {

namespace {

constexpr const char* kPaintedProperty = "pwPaintedText";
constexpr const char* kCaptionProperty = "pwCaption";

// A value label read with its caption.
class CaptionedValue : public QAccessibleWidget {
 public:
  CaptionedValue(QLabel* value, QLabel* caption) : QAccessibleWidget(value, QAccessible::StaticText), m_caption(caption) {}

  // Builds the name afresh at each question, so a later value is read without a new call. "&Bal:"
  // and "$ 5.00" give "Bal: $ 5.00"; an empty value leaves the caption alone.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const auto* value = static_cast<const QLabel*>(widget());
    const QString shown = value->text().simplified();
    // The QPointer is null once the caption label is deleted.
    if (!m_caption) return shown;
    QString caption = m_caption->text();
    caption.remove(QLatin1Char('&'));
    caption = caption.simplified();
    return shown.isEmpty() ? caption : caption + QLatin1Char(' ') + shown;
  }

 private:
  QPointer<QLabel> m_caption;
};

QAccessibleInterface* CaptionedValueFactory(const QString& className, QObject* object) {
  // Null hands the question on to Qt's other factories and built-in interfaces, so a label without
  // a caption property reads as usual.
  if (className != QLatin1String("QLabel") || !object || !object->isWidgetType()) return nullptr;
  auto* caption = qobject_cast<QLabel*>(object->property(kCaptionProperty).value<QObject*>());
  if (!caption) return nullptr;
  return new CaptionedValue(static_cast<QLabel*>(object), caption);
}

// Paints a line without its check box and leaves its check state to the
// screen.
class MarkAsTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Has to follow the base call, which sets this feature from the index's check state.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
  }
  // SetMarked makes the items user-checkable, so the base version would toggle the mark on a click
  // or Space.
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    return false;
  }
};

}  // namespace

QStringList Latin1Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size()));
  return out;
}

void NotePaintedText(QWidget* widget, const QStringList& lines) {
  QStringList noted = widget->property(kPaintedProperty).toStringList();
  bool changed = false;
  for (const QString& l : lines) {
    // `noted` grows within the loop, so a line repeated in one call is kept once. Lines add up
    // over paints: "A" and later "B" leaves both.
    if (l.trimmed().isEmpty() || noted.contains(l)) continue;
    noted << l;
    changed = true;
  }
  // Repaints with the same lines skip the property write and the change event it sends.
  if (changed) widget->setProperty(kPaintedProperty, noted);
}

QStringList PaintedText(const QWidget* widget) { return widget->property(kPaintedProperty).toStringList(); }

void DescribeText(QWidget* reader, const QStringList& lines) {
  QStringList kept;
  for (const QString& l : lines) {
    const QString t = l.trimmed();
    if (!t.isEmpty()) kept << t;
  }
  reader->setAccessibleDescription(kept.join(QLatin1Char('\n')));
}

void ReadWithCaption(QLabel* caption, QLabel* value) {
  static const bool installed = [] {
    QAccessible::installFactory(CaptionedValueFactory);
    return true;
  }();
  (void)installed;
  caption->setBuddy(value);
  value->setProperty(kCaptionProperty, QVariant::fromValue<QObject*>(caption));
  // A label already asked for (its text set) keeps its plain interface in
  // Qt's cache: that one goes, and the next question gets the captioned one.
  QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(value);
  if (cached && !dynamic_cast<CaptionedValue*>(cached)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    QAccessible::queryAccessibleInterface(value);
  }
}

// A view does not own its delegate; as a child of the view it is deleted along with it.
void MarksShownAsText(QAbstractItemView* view) { view->setItemDelegate(new MarkAsTextDelegate(view)); }

void SetMarked(QListWidgetItem* item, bool marked) {
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace pw
