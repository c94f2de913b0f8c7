// The one door through which the program asks the user anything: message
// boxes, the one-line input box and the beep. Screens and routines take a
// Prompter; the desktop implementation shows real dialogs, and tests use a
// ScriptedPrompter that answers from a script and checks every text asked.
#pragma once

#include <optional>
#include <string>

namespace pw {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageSpec {
  std::string text;  // paragraphs separated by two line breaks ("\n\n")
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  int defaultButton = 1;  // 1..3, counted from the left
  std::string title;      // empty unless the screen names one
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer Message(const MessageSpec& spec) = 0;
  // Asks for one line of text; nullopt when the user cancels.
  virtual std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  virtual void Beep() = 0;

  // Shorthand for the common case.
  Answer Ask(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
             const std::string& title = {}) {
    return Message(MessageSpec{text, buttons, icon, 1, title});
  }
};

const char* ButtonsName(Buttons b);
const char* IconName(Icon i);
const char* AnswerName(Answer a);

}  // namespace pw
