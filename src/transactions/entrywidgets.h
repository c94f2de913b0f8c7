// The small widgets of the entry screen: its text boxes, its Ok button and
// the locked caption box. The text boxes and the button do not move the
// focus themselves: their keys, clicks and Tab go to the screen (an
// EntryWidgetHost), which runs the field rules and gives the focus.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "transactions/entrysession.h"

class QKeyEvent;

namespace pw {

class EntryEdit;

// What the entry widgets ask of their screen.
class EntryWidgetHost {
 public:
  virtual ~EntryWidgetHost() = default;
  // A key pressed in a field.
  virtual void FieldKey(EntryField field, EntryEdit* edit, QKeyEvent* event) = 0;
  // A click in a field: whether the field has the focus now (the field it
  // leaves may refuse).
  virtual bool FieldClicked(EntryField field) = 0;
  // Tab (forward) or Shift+Tab in a field or on the Ok button.
  virtual void FieldTab(EntryField field, bool forward) = 0;
  // A key pressed on the Ok button.
  virtual void OkKey(QKeyEvent* event) = 0;
};

// A text box of the entry screen: frameless, no context menu, no drag and
// drop; the focus comes from the screen only.
class EntryEdit : public QLineEdit {
 public:
  EntryEdit(EntryWidgetHost* host, EntryField field, QWidget* parent);
  EntryField field() const { return m_field; }
  // The line edit's own handling of a key (caret moves, Delete, paste).
  void BaseKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  EntryWidgetHost* m_host;
  EntryField m_field;
};

// A locked two-line text box: its text wraps at blanks the way a text box
// does, a blank that ends a line being dropped, so "  Pay to the" and
// "Order of" take a line each.
class CaptionBox : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The Ok button: its keys go to the screen (S splits the check, the page
// keys page, Enter presses it, Up goes back to the memo), and so do Tab and
// Shift+Tab (on to the screen's other buttons, back to the memo).
class OkButton : public QPushButton {
 public:
  OkButton(EntryWidgetHost* host, const QString& text, QWidget* parent)
      : QPushButton(text, parent), m_host(host) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override { m_host->OkKey(e); }
  bool focusNextPrevChild(bool next) override {
    m_host->FieldTab(EntryField::Ok, next);
    return true;
  }

 private:
  EntryWidgetHost* m_host;
};

}  // namespace pw
