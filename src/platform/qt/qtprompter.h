// The desktop Prompter: Qt message boxes, the one-line input box and the
// beep. Texts arrive as 8-bit Latin-1 and are shown exactly as written.
#pragma once

#include <QMessageBox>
#include <QString>

#include "core/prompt.h"

class QWidget;

namespace pw {

class QtPrompter : public Prompter {
 public:
  // Boxes are centred on `parent`, or on the active window when it is null.
  explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
  void SetParent(QWidget* parent) { m_parent = parent; }

  Answer Message(const MessageSpec& spec) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  void Beep() override;

  // The caption a box gets for a title: an empty title stays an empty
  // caption (a single blank, because the window system would put the
  // program's name into a caption left empty).
  static QString Caption(const std::string& title);
  // The standard buttons in their left-to-right order (OK, Cancel / Yes, No,
  // Cancel) and the icon a message shows.
  static QList<QMessageBox::StandardButton> ButtonOrder(Buttons buttons);
  static QMessageBox::Icon BoxIcon(Icon icon);

 private:
  QWidget* Parent() const;
  QWidget* m_parent;
};

}  // namespace pw
