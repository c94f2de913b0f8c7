/*
 * Plays a queue of expected questions against the ones really asked. The Expect calls add steps at
 * the back and return the prompter, so a script can be written as one chain; Message and Input
 * take steps from the front. Both record the question before they check it, so the record also
 * holds the questions that failed.
 */
#include "testing/scriptedprompt.h"

#include <cstdio>
#include <cstdlib>

namespace pw {

// Without a handler a mismatch ends the process, as abort does not return. With a handler that
// returns, the call goes on and still gives an answer.
ScriptedPrompter::ScriptedPrompter()
    : m_onFailure([](const std::string& what) {
        std::fprintf(stderr, "ScriptedPrompter: %s\n", what.c_str());
        std::abort();
      }) {}

ScriptedPrompter::ScriptedPrompter(FailureHandler onFailure) : m_onFailure(std::move(onFailure)) {}

ScriptedPrompter& ScriptedPrompter::ExpectMessage(const std::string& text, Answer answer,
                                                  std::optional<Buttons> buttons, std::optional<Icon> icon,
                                                  std::optional<std::string> title,
                                                  std::optional<int> defaultButton) {
  Step step;
  step.text = text;
  step.answer = answer;
  step.buttons = buttons;
  step.icon = icon;
  step.title = std::move(title);
  step.defaultButton = defaultButton;
  m_script.push_back(std::move(step));
  return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectInput(const std::string& prompt, std::optional<std::string> reply) {
  Step step;
  step.isInput = true;
  step.text = prompt;
  step.reply = std::move(reply);
  m_script.push_back(std::move(step));
  return *this;
}

void ScriptedPrompter::Fail(const std::string& what) { m_onFailure(what); }

Answer ScriptedPrompter::Message(const MessageSpec& spec) {
  m_asked.push_back(spec.text);
  m_messages.push_back(spec);
  // A message with Ok alone has no Cancel to answer with, so the fallback follows the buttons: Ok
  // for Ok, No for YesNo, Cancel for the rest.
  const Answer fallback = spec.buttons == Buttons::Ok ? Answer::Ok
                          : spec.buttons == Buttons::YesNo ? Answer::No
                                                           : Answer::Cancel;
  // A step of the wrong kind stays at the front, where a later question can still meet it. A step
  // with the wrong text, further down, is used up.
  if (m_script.empty() || m_script.front().isInput) {
    Fail("unexpected message \"" + spec.text + "\"" +
         (m_script.empty() ? std::string(" after the end of the script")
                           : " where the input box \"" + m_script.front().text + "\" was expected"));
    return fallback;
  }
  Step step = m_script.front();
  m_script.pop_front();
  if (step.text != spec.text) {
    Fail("message \"" + spec.text + "\" asked where \"" + step.text + "\" was expected");
    return fallback;
  }
  // A wrong detail is reported but the scripted answer is still given. One message can report
  // several, for example both its icon and its title.
  if (step.buttons && *step.buttons != spec.buttons)
    Fail("message \"" + spec.text + "\" has buttons " + ButtonsName(spec.buttons) + ", expected " +
         ButtonsName(*step.buttons));
  if (step.icon && *step.icon != spec.icon)
    Fail("message \"" + spec.text + "\" has icon " + IconName(spec.icon) + ", expected " + IconName(*step.icon));
  if (step.title && *step.title != spec.title)
    Fail("message \"" + spec.text + "\" has title \"" + spec.title + "\", expected \"" + *step.title + "\"");
  if (step.defaultButton && *step.defaultButton != spec.defaultButton)
    Fail("message \"" + spec.text + "\" has default button " + std::to_string(spec.defaultButton) + ", expected " +
         std::to_string(*step.defaultButton));
  return step.answer;
}

// The title and the default text have no names here because they are not compared; the prompt
// alone must match.
std::optional<std::string> ScriptedPrompter::Input(const std::string& prompt, const std::string&,
                                                   const std::string&) {
  m_asked.push_back(prompt);
  if (m_script.empty() || !m_script.front().isInput) {
    Fail("unexpected input box \"" + prompt + "\"");
    return std::nullopt;
  }
  Step step = m_script.front();
  m_script.pop_front();
  if (step.text != prompt) {
    Fail("input box \"" + prompt + "\" asked where \"" + step.text + "\" was expected");
    return std::nullopt;
  }
  return step.reply;
}

std::vector<std::string> ScriptedPrompter::Remaining() const {
  std::vector<std::string> out;
  for (const Step& s : m_script) out.push_back(s.text);
  return out;
}

}  // namespace pw
