// The character a key types into one of the budget screens' boxes
// (Backspace 8, Enter 13), or -1 for a key that types nothing: cursor keys
// and keys held with Ctrl, Alt or Meta.
#pragma once

#include <QKeyEvent>

namespace pw {

inline int BudgetTypedChar(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  if (key.key() == Qt::Key_Backspace) return 8;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
  const QString text = key.text();
  if (text.isEmpty()) return -1;
  const char16_t c = text.at(0).unicode();
  if (c < 0x20 || c == 0x7F || c > 0xFF) return -1;
  return c;
}

}  // namespace pw
