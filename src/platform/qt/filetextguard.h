// The one guard every text field of the program wears: it lets in only what
// a data file can hold (FileTextHolds), and tells the user with a beep
// through the prompter when a key, a paste, a drop or an input method's text
// was refused. A paste goes in as if its characters were typed one by one,
// as the entry screen's own paste rule has it: what a file can hold is kept,
// the rest is left out, and the beep says that something was.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace pw {

class Prompter;

// True when a data file can keep every character of `text`.
bool FileTextHoldsAll(const QString& text);
// `text` without the characters a data file cannot keep.
QString FileTextPart(const QString& text);

// Puts the guard on `edit` (it lives as long as the field). Install it after
// the screen's own event filter, so that it sees a key first and a refused
// key never reaches the screen's key rules (the type-over rule would clear
// the field for it). A paste is cut when the field announces the edit
// (textEdited), so a textChanged receiver may get the uncut text as the
// signal's argument right after the cut one: read the field's text(), not
// the argument.
void GuardFileText(QLineEdit* edit, Prompter& prompter);

class FileTextGuard : public QObject {
  Q_OBJECT

 public:
  FileTextGuard(QLineEdit* edit, Prompter& prompter);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextChanged();
  void TextEdited();

  QLineEdit* m_edit;
  Prompter& m_prompter;
  // The field's text before its latest change and after it.
  QString m_before;
  QString m_now;
  // The paste key was pressed and its beep given already.
  bool m_pasteTold = false;
};

}  // namespace pw
