// A modal screen of the program that is closed by its own commands.
//
// The screen's commands (OK, Exit, Cancel) close it through Close(); while
// it closes, uiState is kUiClosedByCommand when the command said so, and
// kUiIdle once it is closed. Every other close (Esc, the window's close box,
// the window manager's close) does not close the screen by itself: it runs
// ClosedFromOutside(), the screen's Cancel or Exit, which may close it or
// keep it open (after a question answered Cancel, say).
#pragma once

#include <QDialog>

#include "core/book.h"

namespace pw {

class CommandScreen : public QDialog {
 public:
  CommandScreen(Book& book, QWidget* parent, Qt::WindowFlags flags = {});

  void done(int result) final;

 protected:
  // Closes the screen as one of its commands. `markClosed` leaves
  // kUiClosedByCommand in uiState while the screen closes.
  void Close(int result, bool markClosed);
  // A close from outside the screen's commands.
  virtual void ClosedFromOutside() = 0;
  // Runs as the screen closes, by either road; returns the result to close
  // with.
  virtual int Closing(int result) { return result; }

  void showEvent(QShowEvent* event) override;

 private:
  Book& m_screenBook;
  bool m_closing = false;
};

}  // namespace pw
