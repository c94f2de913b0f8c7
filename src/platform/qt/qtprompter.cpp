#include "platform/qt/qtprompter.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "platform/qt/filetextguard.h"
#include "platform/qt/windowkeeper.h"

namespace pw {

QString QtPrompter::Caption(const std::string& title) {
  return title.empty() ? QStringLiteral(" ") : QString::fromLatin1(title);
}

QList<QMessageBox::StandardButton> QtPrompter::ButtonOrder(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {QMessageBox::Ok};
    case Buttons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
  }
  return {QMessageBox::Ok};
}

QMessageBox::Icon QtPrompter::BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// A box belongs to the window in front; while the focus moves between two
// windows there is no active window, and a box without a parent would leave
// the window system to choose where the focus goes when it closes.
QWidget* QtPrompter::Parent() const {
  if (m_parent) return m_parent;
  if (QWidget* front = WindowKeeper::Instance().FrontWindow()) return front;
  return QApplication::activeWindow();
}

Answer QtPrompter::Message(const MessageSpec& spec) {
  const QList<QMessageBox::StandardButton> order = ButtonOrder(spec.buttons);
  QMessageBox::StandardButtons set;
  for (QMessageBox::StandardButton b : order) set |= b;

  QMessageBox box(BoxIcon(spec.icon), Caption(spec.title), QString::fromLatin1(spec.text), set, Parent());
  box.setTextFormat(Qt::PlainText);
  // The texts carry their own line breaks: make the box wide enough for its
  // longest line, so the box does not break the lines a second time.
  int widest = 0;
  const QFontMetrics fm(box.font());
  for (const QString& line : box.text().split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int limit = screen ? screen->availableGeometry().width() * 3 / 4 : 900;
  box.setStyleSheet(QString("QLabel#qt_msgbox_label { min-width: %1px; }").arg(std::min(widest + 8, limit)));
  const int index = spec.defaultButton >= 1 && spec.defaultButton <= order.size() ? spec.defaultButton - 1 : 0;
  box.setDefaultButton(order[index]);
  // Esc and the close box answer Cancel where there is one and OK on a lone
  // OK; a Yes/No question has to be answered.
  if (set & QMessageBox::Cancel)
    box.setEscapeButton(QMessageBox::Cancel);
  else if (spec.buttons == Buttons::Ok)
    box.setEscapeButton(QMessageBox::Ok);

  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
  }
  // Closed some other way (the program quitting under it).
  switch (spec.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
  }
}

std::optional<std::string> QtPrompter::Input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  QInputDialog dialog(Parent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(Caption(title));
  dialog.setLabelText(QString::fromLatin1(prompt));
  dialog.setTextValue(QString::fromLatin1(defaultText));
  // The line typed is kept in a data file (a new code's name). The dialog's
  // own copy of the text may hold a paste before the guard cut it: the
  // answer is what the field holds.
  auto* edit = dialog.findChild<QLineEdit*>();
  if (edit) GuardFileText(edit, *this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return (edit ? edit->text() : dialog.textValue()).toLatin1().toStdString();
}

void QtPrompter::Beep() { QApplication::beep(); }

}  // namespace pw
