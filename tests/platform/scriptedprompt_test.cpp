// The scripted prompter the tests rely on must catch every deviation.
#include <gtest/gtest.h>

#include "testing/scriptedprompt.h"

namespace pw {
namespace {

// Drives a ScriptedPrompter with a handler that stores each failure text instead of failing the
// test, so deviations can be provoked on purpose and counted. Expectations are queued first, then
// the questions are put, and the failure list is compared along the way. The handler captures the
// Recorder's address, so the Recorder is declared before the prompter and outlives it.
struct Recorder {
  std::vector<std::string> failures;
  ScriptedPrompter::FailureHandler handler() {
    return [this](const std::string& what) { failures.push_back(what); };
  }
};

TEST(ScriptedPrompter, AnswersInOrderAndRecordsTexts) {
  Recorder r;
  ScriptedPrompter p(r.handler());
  p.ExpectMessage("Are you sure?", Answer::Yes, Buttons::YesNo, std::nullopt, std::string("Quit"))
      .ExpectInput("Name?", std::string("Rent"));
  EXPECT_EQ(p.Ask("Are you sure?", Buttons::YesNo, Icon::None, "Quit"), Answer::Yes);
  p.Beep();
  EXPECT_EQ(p.Input("Name?", "", ""), std::optional<std::string>("Rent"));
  EXPECT_TRUE(p.Finished());
  EXPECT_TRUE(r.failures.empty());
  EXPECT_EQ(p.asked(), (std::vector<std::string>{"Are you sure?", "(beep)", "Name?"}));
}

TEST(ScriptedPrompter, ReportsEveryDeviation) {
  Recorder r;
  ScriptedPrompter p(r.handler());
  p.ExpectMessage("One", Answer::Ok, Buttons::OkCancel, Icon::Question, std::string("T"));
  // The text matches, so the scripted Ok still comes back although three other properties differ.
  EXPECT_EQ(p.Ask("One", Buttons::Ok, Icon::Exclamation, "U"), Answer::Ok);
  ASSERT_EQ(r.failures.size(), 3u);  // buttons, icon, title
  p.ExpectMessage("Two", Answer::Yes);
  EXPECT_EQ(p.Ask("Other", Buttons::YesNo), Answer::No) << "a wrong text gets the safe answer";
  EXPECT_EQ(p.Ask("Extra", Buttons::YesNoCancel), Answer::Cancel);
  EXPECT_EQ(p.Input("Unexpected", "", ""), std::nullopt);
  // 3 from the first question, then one each for the wrong text, the extra message and the
  // unexpected input.
  EXPECT_EQ(r.failures.size(), 6u);
}

TEST(ScriptedPrompter, ChecksTheDefaultButtonWhenGiven) {
  Recorder r;
  ScriptedPrompter p(r.handler());
  p.ExpectMessage("Delete?", Answer::No, Buttons::YesNo, Icon::Question, std::nullopt, 2)
      .ExpectMessage("Delete?", Answer::No, Buttons::YesNo, Icon::Question, std::nullopt, 2)
      .ExpectMessage("Any default", Answer::Ok);
  EXPECT_EQ(p.Message({"Delete?", Buttons::YesNo, Icon::Question, 2, ""}), Answer::No);
  EXPECT_TRUE(r.failures.empty());
  // Ask names no default button, which counts as button 1, while the second queued expectation
  // wants 2.
  p.Ask("Delete?", Buttons::YesNo, Icon::Question);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0], "message \"Delete?\" has default button 1, expected 2");
  // This expectation names no default, so 3 is recorded but not reported.
  p.Message({"Any default", Buttons::Ok, Icon::None, 3, ""});
  EXPECT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(p.messages().back().defaultButton, 3);
}

}  // namespace
}  // namespace pw
