// What the three reconciliation screens share: how each tells the one that
// opened it to stay, to go back to the entry screen, or to close, and the
// few widget helpers they all use.
#pragma once

#include <QDialog>
#include <initializer_list>
#include <string>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace pw {

// The results of the outstanding checks screen and of the report screen.
// Rejected (the window's close box, Esc): back to the screen that opened it.
enum ReconReturn {
  kReconBack = QDialog::Rejected,
  kReconAgain = 2,   // Change, or another pass: back to the entry screen's closing day
  kReconClosed = 3,  // the reconciliation is closed: back to the main window
};


// A box's text as the program's 8-bit text.
std::string BoxText(const QLineEdit* box);

// A borderless white text box in the given font.
QLineEdit* MakeBox(const char* name, const QFont& font, QWidget* parent);

// The boxes an OK needs filled in: the first one left empty takes the focus
// and the OK goes no further (true).
bool FocusFirstEmpty(std::initializer_list<QLineEdit*> boxes);

}  // namespace pw
