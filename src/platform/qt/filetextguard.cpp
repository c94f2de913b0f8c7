#include "platform/qt/filetextguard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/filetext.h"
#include "core/prompt.h"

namespace pw {

namespace {

std::u32string CodePoints(const QString& text) {
  const QList<uint> ucs4 = text.toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

}  // namespace

bool FileTextHoldsAll(const QString& text) { return FileTextHoldsAll(CodePoints(text)); }

QString FileTextPart(const QString& text) {
  const std::string kept = ToFileText(CodePoints(text)).latin1;
  return QString::fromLatin1(kept.data(), static_cast<qsizetype>(kept.size()));
}

void GuardFileText(QLineEdit* edit, Prompter& prompter) { new FileTextGuard(edit, prompter); }

FileTextGuard::FileTextGuard(QLineEdit* edit, Prompter& prompter)
    : QObject(edit), m_edit(edit), m_prompter(prompter), m_before(edit->text()), m_now(edit->text()) {
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &FileTextGuard::TextChanged);
  connect(edit, &QLineEdit::textEdited, this, &FileTextGuard::TextEdited);
}

bool FileTextGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_edit || m_edit->isReadOnly()) return false;
  if (event->type() == QEvent::MouseButtonPress) m_pasteTold = false;
  if (event->type() != QEvent::KeyPress) return false;
  m_pasteTold = false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // The paste key is told here, so a field whose own rule refuses the whole
  // paste (a box of digits) beeps too; the edit it makes is cut below.
  if (key->matches(QKeySequence::Paste)) {
    if (!FileTextHoldsAll(QGuiApplication::clipboard()->text())) {
      m_prompter.Beep();
      m_pasteTold = true;
    }
    return false;
  }
  // A key whose text the field would type (a printable first character, as
  // the line edit takes it; an emoji is two UTF-16 units) is refused before
  // the screen's rules see it.
  const QList<uint> typed = key->text().toUcs4();
  if (typed.isEmpty() || !QChar::isPrint(typed.first()) || FileTextHoldsAll(key->text())) return false;
  m_prompter.Beep();
  return true;
}

void FileTextGuard::TextChanged() {
  // Read from the field, not from the signal: a change cut below may still
  // be announced after the cut.
  if (m_edit->text() == m_now) return;
  m_before = m_now;
  m_now = m_edit->text();
}

// Every way in ends in an edit (a paste by key, menu or middle click, a
// drop, an input method): the characters it added that a file cannot keep
// are left out. Only what the edit added is judged: a text the program put
// there stays as it is.
void FileTextGuard::TextEdited() {
  const bool told = m_pasteTold;
  m_pasteTold = false;
  const QString edited = m_edit->text();
  const QString previous = edited == m_now ? m_before : m_now;
  qsizetype head = 0;
  while (head < edited.size() && head < previous.size() && edited[head] == previous[head]) ++head;
  qsizetype tail = 0;
  while (tail < edited.size() - head && tail < previous.size() - head &&
         edited[edited.size() - 1 - tail] == previous[previous.size() - 1 - tail])
    ++tail;
  const QString added = edited.mid(head, edited.size() - head - tail);
  if (FileTextHoldsAll(added)) return;
  const QString kept = FileTextPart(added);
  if (kept.isEmpty()) {
    // Nothing of it went in: the field is as before, a text the paste would
    // have replaced still selected.
    if (m_edit->isUndoAvailable()) m_edit->undo();
    if (m_edit->text() != previous) m_edit->setText(previous);
  } else {
    m_edit->setText(edited.left(head) + kept + edited.right(tail));
    m_edit->setCursorPosition(static_cast<int>(head + kept.size()));
  }
  if (!told) m_prompter.Beep();
}

}  // namespace pw
