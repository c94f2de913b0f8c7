#include "reconcile/reconui.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/qtsupport.h"

namespace pw {

int ReconTypedChar(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  if (key.key() == Qt::Key_Backspace) return 8;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
  const QString text = key.text();
  if (text.isEmpty()) return -1;
  const char16_t c = text.at(0).unicode();
  if (c < 0x20 || c == 0x7F || c > 0xFF) return -1;
  return c;
}

std::string BoxText(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

QLineEdit* MakeBox(const char* name, const QFont& font, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(font);
  box->setFrame(false);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, Qt::white);
  box->setPalette(pal);
  return box;
}

}  // namespace pw
