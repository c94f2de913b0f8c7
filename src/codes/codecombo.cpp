/*
 * Keeps an edit field and the list under it in step, with m_highlighted telling whether the text
 * came from an entry or was typed. Clicks and cursor keys go through Choose, which emits
 * entryChosen; Highlight and SetEntries set the same state with the list's signals blocked, so the
 * owner can call them without being signalled back.
 */
#include "codes/codecombo.h"
#include "platform/qt/colours.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/qt/qtsupport.h"

namespace pw {

CodeCombo::CodeCombo(QWidget* parent) : QWidget(parent) {
  m_edit = new QLineEdit(this);
  m_list = new QListWidget(this);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setUniformItemSizes(true);
  m_edit->setContextMenuPolicy(Qt::NoContextMenu);
  SetColours(m_edit, Qt::black, Qt::white);
  SetColours(m_list, Qt::black, Qt::white);
  setFocusProxy(m_edit);
  m_edit->installEventFilter(this);

  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) Choose(row);
  });
  // A click on the row that is already current does not emit currentRowChanged, so it is caught
  // here. A click on another row arrives through both signals, so a receiver of entryChosen must
  // bear a repeat.
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(m_list->row(item)); });
  // textEdited is emitted for the user's edits but not for setText, so Choose and Highlight can
  // fill the field without losing the highlight.
  connect(m_edit, &QLineEdit::textEdited, this, [this] {
    m_highlighted = -1;
    const QSignalBlocker block(m_list);
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
  });
}

void CodeCombo::SetAccessibleCaption(const QString& caption) {
  m_edit->setAccessibleName(caption);
  m_list->setAccessibleName(caption);
}

void CodeCombo::SetEntries(const std::vector<std::string>& entries) {
  const QSignalBlocker block(m_list);
  m_list->clear();
  for (const std::string& e : entries) m_list->addItem(QString::fromLatin1(e));
  m_edit->clear();
  m_highlighted = -1;
}

// An index outside the list takes the highlight away but leaves the edit field's text as it is.
void CodeCombo::Highlight(int index) {
  const QSignalBlocker block(m_list);
  if (index < 0 || index >= m_list->count()) {
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    m_highlighted = -1;
    return;
  }
  m_list->setCurrentRow(index);
  m_list->scrollToItem(m_list->item(index));
  m_edit->setText(m_list->item(index)->text());
  m_highlighted = index;
}

std::string CodeCombo::text() const { return ToLatin1(m_edit->text()); }

int CodeCombo::count() const { return m_list->count(); }

void CodeCombo::Choose(int index) {
  if (index < 0 || index >= m_list->count()) return;
  m_edit->setText(m_list->item(index)->text());
  m_highlighted = index;
  // Emitted last, so that a receiver already finds the new text and highlight.
  emit entryChosen(index);
}

void CodeCombo::resizeEvent(QResizeEvent*) {
  const int editHeight = m_edit->sizeHint().height();
  m_edit->setGeometry(0, 0, width(), editHeight);
  m_list->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
}

bool CodeCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The cursor keys of the edit field walk the list below it.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      // Without entries the clamp below would have an upper bound of -1, under its lower bound.
      if (m_list->count() == 0) return true;
      // With nothing highlighted, Down starts before the first entry and Up after the last: in a
      // list of 5, Down gives 0 and Up gives 5 - 1 = 4. At either end the clamp stays put.
      const int current = m_highlighted < 0 ? (key->key() == Qt::Key_Down ? -1 : m_list->count()) : m_highlighted;
      const int next = std::clamp(current + (key->key() == Qt::Key_Down ? 1 : -1), 0, m_list->count() - 1);
      {
        // Blocked so that the row change does not run Choose as well as the call below.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(next);
      }
      Choose(next);
      return true;
    }
    // A double quote cannot be kept in the data files.
    if (key->text() == QStringLiteral("\"")) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace pw
