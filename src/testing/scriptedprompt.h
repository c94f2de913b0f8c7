// A Prompter that plays a script: each expected message or input names the
// exact text it must be asked with and the answer to give. Anything asked
// out of order, with another text, buttons, icon or title, or beyond the end
// of the script, is reported through the failure handler (tests route it to
// the test framework) and answered with Cancel, No or a cancelled input.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/prompt.h"

namespace pw {

class ScriptedPrompter : public Prompter {
 public:
  using FailureHandler = std::function<void(const std::string&)>;

  ScriptedPrompter();
  explicit ScriptedPrompter(FailureHandler onFailure);

  // Expects a message with this text; buttons, icon, title and the default
  // button (1..3 from the left) are checked only when given.
  ScriptedPrompter& ExpectMessage(const std::string& text, Answer answer,
                                  std::optional<Buttons> buttons = std::nullopt,
                                  std::optional<Icon> icon = std::nullopt,
                                  std::optional<std::string> title = std::nullopt,
                                  std::optional<int> defaultButton = std::nullopt);
  // Expects an input box with this prompt; nullopt answers Cancel.
  ScriptedPrompter& ExpectInput(const std::string& prompt, std::optional<std::string> reply);

  Answer Message(const MessageSpec& spec) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  void Beep() override { ++m_beeps; m_asked.push_back("(beep)"); }

  // Every text asked so far, in order; a beep is recorded as "(beep)".
  const std::vector<std::string>& asked() const { return m_asked; }
  const std::vector<MessageSpec>& messages() const { return m_messages; }
  int beeps() const { return m_beeps; }
  // True when every expectation was used.
  bool Finished() const { return m_script.empty(); }
  std::vector<std::string> Remaining() const;

 private:
  struct Step {
    bool isInput = false;
    std::string text;
    Answer answer = Answer::Ok;
    std::optional<Buttons> buttons;
    std::optional<Icon> icon;
    std::optional<std::string> title;
    std::optional<int> defaultButton;
    std::optional<std::string> reply;
  };

  void Fail(const std::string& what);

  FailureHandler m_onFailure;
  std::deque<Step> m_script;
  std::vector<std::string> m_asked;
  std::vector<MessageSpec> m_messages;
  int m_beeps = 0;
};

}  // namespace pw
