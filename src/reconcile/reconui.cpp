/*
 * Gives the reconciliation screens their plain text boxes, the reading of a box as Latin-1, and
 * the check for empty ones.
 */
#include "reconcile/reconui.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/colours.h"
#include "platform/qt/qtsupport.h"

namespace pw {

std::string BoxText(const QLineEdit* box) { return ToLatin1(box->text()); }

QLineEdit* MakeBox(const char* name, const QFont& font, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(font);
  box->setFrame(false);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  SetColours(box, Qt::black, Qt::white);
  return box;
}

// The order of the list decides which box gets the focus; a box holding only blanks counts as
// filled in.
bool FocusFirstEmpty(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes) {
    if (box->text().isEmpty()) {
      box->setFocus();
      return true;
    }
  }
  return false;
}

}  // namespace pw
