/*
 * Tells a command's close from any other by m_closing, which Close() sets just before it calls
 * done(). Without the flag, done() only runs ClosedFromOutside(), and the dialog stays open unless
 * that calls Close().
 */
#include "platform/qt/commandscreen.h"

namespace pw {

CommandScreen::CommandScreen(Book& book, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_screenBook(book) {}

void CommandScreen::Close(int result, bool markClosed) {
  if (markClosed) m_screenBook.uiState = kUiClosedByCommand;
  m_closing = true;
  done(result);
}

void CommandScreen::done(int result) {
  if (!m_closing) {
    ClosedFromOutside();
    return;
  }
  result = Closing(result);
  // A uiState other than the mark stays as Closing() left it.
  if (m_screenBook.uiState == kUiClosedByCommand) m_screenBook.uiState = kUiIdle;
  QDialog::done(result);
}

void CommandScreen::showEvent(QShowEvent* event) {
  // A screen shown again starts open.
  m_closing = false;
  QDialog::showEvent(event);
}

}  // namespace pw
