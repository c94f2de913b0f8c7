// The box-flow tables of the account, reconciliation and budget screens,
// walked key by key without widgets: where the focus goes, what the box
// keeps, keysTyped, and the beeps.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "budget/budgetboxes.h"
#include "core/amounts.h"
#include "core/boxflow.h"
#include "main/checkacctboxes.h"
#include "reconcile/reconboxes.h"

namespace pw {
namespace {

// Boxes as the filter drives them. Keys are written as characters: '\n'
// Enter, '~' Down, '^' Up, '>' Right (the text shown taken to edit),
// '\b' Backspace; any other character is typed.
struct Walk {
  // The span does not own its table, so the table must outlive the walk. The tables used here are
  // constants at namespace scope, which last for the whole run.
  std::span<const BoxFlow> flow;
  std::vector<std::string> text;
  int focus = 0;
  // The walk itself never writes this count. It is handed by reference to BoxKeyStep and
  // NormalizeAmount, and what they leave in it is what the cases check.
  std::int16_t keysTyped = 0;
  int beeps = 0;
  int typed = 0;

  void Key(char k) {
    BoxKey key = BoxKey::Char;
    if (k == '\n') key = BoxKey::Enter;
    else if (k == '~') key = BoxKey::Down;
    else if (k == '^') key = BoxKey::Up;
    else if (k == '>') key = BoxKey::ShownText;
    std::string& t = text[static_cast<std::size_t>(focus)];
    // A Backspace also goes in as Char, with '\b' as its character, while the other keys pass 0.
    // One string serves as both text arguments, because the walk has no widget behind it.
    const BoxStep step = BoxKeyStep(flow, focus, key, key == BoxKey::Char ? k : 0, t, t, keysTyped);
    // Emptying has to come before the insert below. With "1.5" in the box a first ',' clears the
    // text and then inserts '.', leaving "."; the other way round the new point would be lost as
    // well.
    if (step.clearFirst) t.clear();
    if (step.typed) ++typed;
    if (step.beep) ++beeps;
    if (step.insert != 0) t += step.insert;
    // A key the step has taken must not reach the text a second time. For "12,5" the comma arrives
    // as an inserted '.', and adding the typed ',' too would give "12.,5".
    if (key == BoxKey::Char && !step.taken) {
      if (k != '\b') t += k;
      else if (!t.empty()) t.pop_back();
    }
    // Once focus is kBoxScreen it names no box, so no further key may be sent: Key uses focus as
    // an index into text. In the cases below such a key is the last one.
    if (step.to != kBoxStay) focus = step.to;
    // This still means the box being left, because t was bound before focus moved. An amount
    // without a point gets its last two digits as cents, 15000 becoming 150.00. The count the
    // cases then expect is the place of the point: 3 for "12.5", 2 for "1.25", 0 for "15000".
    if (step.normalise) t = NormalizeAmount(t, keysTyped);
  }
};

struct WalkCase {
  // This becomes part of the test's name, so it may hold only letters and digits and must differ
  // from the other names in its suite.
  const char* name;
  std::span<const BoxFlow> flow;
  int box;              // where the keys start, the focus just arrived (keysTyped 0)
  const char* shown;    // the box's text then
  const char* keys;
  const char* kept;     // the box's text after the keys
  int focus;            // where the focus is then (kBoxScreen: the screen's own step)
  int keysTyped;
  int beeps;
};

// GoogleTest finds this by its name and parameter types and uses it when it prints a case. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class BoxFlowWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BoxFlowWalk, KeysMoveTypeOverAndFilter) {
  const WalkCase& c = GetParam();
  Walk w{c.flow, std::vector<std::string>(c.flow.size()), c.box};
  w.text[static_cast<std::size_t>(c.box)] = c.shown;
  for (const char* k = c.keys; *k; ++k) w.Key(*k);
  // The text checked is that of the box where the keys started, even when the focus has moved on.
  // That is how a case sees what a box keeps when it is left.
  EXPECT_EQ(w.text[static_cast<std::size_t>(c.box)], c.kept);
  EXPECT_EQ(w.focus, c.focus);
  EXPECT_EQ(w.keysTyped, c.keysTyped);
  EXPECT_EQ(w.beeps, c.beeps);
}

// The flag decides where the account number leads. With a balance, Enter or Down goes on to the
// balance box; without one, the number is the last box and the step is the screen's own.
constexpr auto kAcct = CheckacctBoxes(true);
constexpr auto kAcctNoBalance = CheckacctBoxes(false);
constexpr int kScreen = kBoxScreen;

// Refused characters count as typed: a, the double quote and b give 3 although only "ab" is kept.
// '>' counts too, so the X after it is added to "Old" instead of replacing it. Moving to another
// box sets the count back to 0.
INSTANTIATE_TEST_SUITE_P(
    Checkacct, BoxFlowWalk,
    ::testing::Values(
        WalkCase{"TypesOverAndEnterGoesOn", kAcct, kAcctNameBox, "Old", "New\n", "New", kAcctBankBox, 0, 0},
        WalkCase{"RightKeepsTheTextShown", kAcct, kAcctNameBox, "Old", ">X", "OldX", kAcctNameBox, 2, 0},
        WalkCase{"NoDoubleQuote", kAcct, kAcctBankBox, "", "a\"b", "ab", kAcctBankBox, 3, 0},
        WalkCase{"UpInTheNameDoesNothing", kAcct, kAcctNameBox, "Old", "x^", "x", kAcctNameBox, 1, 0},
        WalkCase{"UpGoesBack", kAcct, kAcctBalanceBox, "", "5^", "5", kAcctNumberBox, 0, 0},
        WalkCase{"NumberGoesToTheBalance", kAcct, kAcctNumberBox, "", "77~", "77", kAcctBalanceBox, 0, 0},
        WalkCase{"WithoutABalanceTheNumberGoesToOk", kAcctNoBalance, kAcctNumberBox, "", "77\n", "77", kScreen, 0,
                 0},
        WalkCase{"EnterNormalisesTheBalance", kAcct, kAcctBalanceBox, "", "15000\n", "150.00", kScreen, 0, 0},
        WalkCase{"BalanceTakesAmountKeysOnly", kAcct, kAcctBalanceBox, "", "1a2$5\n", "1.25", kScreen, 0, 0},
        WalkCase{"CommaIsThePoint", kAcct, kAcctBalanceBox, "", "12,5\n", "12.50", kScreen, 3, 0},
        WalkCase{"SecondSeparatorBeeps", kAcct, kAcctBalanceBox, "", "1,2,5\n", "1.25", kScreen, 2, 1},
        // Down leaves the balance as typed and keysTyped as it was
        WalkCase{"DownKeepsTheBalanceAsTyped", kAcct, kAcctBalanceBox, "", "12~", "12", kScreen, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is normalised here, so 12,5 leaves as "12.5" and not "12.50". Whether a box lets go
// depends on its value: a day of 0 and a balance of .4 hold the focus, while empty deposits go on.
// The step to the screen leaves the count alone, hence 1 after "5" and Enter.
INSTANTIATE_TEST_SUITE_P(
    Bankrecon, BoxFlowWalk,
    ::testing::Values(
        WalkCase{"DayGoesOn", kBankreconFlow, kReconDayBox, "15", "\n", "15", kReconBankBalBox, 0, 0},
        WalkCase{"DayTakesDigitsOnly", kBankreconFlow, kReconDayBox, "", "1a.,5", "15", kReconDayBox, 5, 0},
        // an Enter that stays counts as a typed key: it types over
        WalkCase{"ZeroDayStaysAndTypesOver", kBankreconFlow, kReconDayBox, "0", "\n3", "3", kReconDayBox, 2, 0},
        WalkCase{"DownOnAZeroDayStays", kBankreconFlow, kReconDayBox, "0", "~", "0", kReconDayBox, 0, 0},
        WalkCase{"UpInTheDayDoesNothing", kBankreconFlow, kReconDayBox, "9", "^", "9", kReconDayBox, 0, 0},
        WalkCase{"BalanceUnderOneStays", kBankreconFlow, kReconBankBalBox, "", ".4~", ".4", kReconBankBalBox, 2, 0},
        WalkCase{"BalanceWithCommaGoesOn", kBankreconFlow, kReconBankBalBox, "", "12,5~", "12.5",
                 kReconNotCreditedBox, 0, 0},
        WalkCase{"TypeOverEmptiesBeforeTheComma", kBankreconFlow, kReconBankBalBox, "1.5", ",", ".",
                 kReconBankBalBox, 1, 0},
        WalkCase{"CommaAfterThePointShownBeeps", kBankreconFlow, kReconBankBalBox, "1.5", ">,", "1.5",
                 kReconBankBalBox, 2, 1},
        WalkCase{"ZeroDepositsGoOn", kBankreconFlow, kReconNotCreditedBox, "", "\n", "", kReconChargesBox, 0, 0},
        WalkCase{"ChargesPressOk", kBankreconFlow, kReconChargesBox, "", "5\n", "5", kScreen, 1, 0},
        WalkCase{"UpGoesBack", kBankreconFlow, kReconBankBalBox, "", "7^", "7", kReconDayBox, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// This table has no typing over and leaves keysTyped at 0: a 1 typed after the "9" shown gives
// "91". The check number drops a comma silently, whereas a second separator in the amount beeps.
INSTANTIATE_TEST_SUITE_P(
    Outchecks, BoxFlowWalk,
    ::testing::Values(
        WalkCase{"NoTypeOver", kOutchecksFlow, kOutCheckBox, "9", "1", "91", kOutCheckBox, 0, 0},
        WalkCase{"CheckNumberTakesNoComma", kOutchecksFlow, kOutCheckBox, "", "1,2x3\n", "123", kOutAmountBox, 0, 0},
        WalkCase{"ZeroCheckStays", kOutchecksFlow, kOutCheckBox, "", "0\n", "0", kOutCheckBox, 0, 0},
        WalkCase{"AmountLeavesForOk", kOutchecksFlow, kOutAmountBox, "", "12,5\n", "12.5", kScreen, 0, 0},
        WalkCase{"SecondSeparatorBeeps", kOutchecksFlow, kOutAmountBox, "", "3.1,4", "3.14", kOutAmountBox, 0, 1},
        WalkCase{"UpGoesToTheCheck", kOutchecksFlow, kOutAmountBox, "", "^", "", kOutCheckBox, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No move names another box here; Enter and Up both hand over to the screen, even on a 0, and the
// count stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Budgetprep, BoxFlowWalk,
    ::testing::Values(
        WalkCase{"TypesOver", kBudgetprepFlow, kBudgetPaymentsBox, "100", "5", "5", kBudgetPaymentsBox, 1, 0},
        WalkCase{"CommaIsThePoint", kBudgetprepFlow, kBudgetDepositsBox, "", "12,5", "12.5", kBudgetDepositsBox, 4,
                 0},
        WalkCase{"EveryMoveIsTheScreens", kBudgetprepFlow, kBudgetPaymentsBox, "", "0\n", "0", kScreen, 1, 0},
        WalkCase{"UpIsTheScreensToo", kBudgetprepFlow, kBudgetDepositsBox, "", "^", "", kScreen, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The four marks are a, b, the refused double quote and the Backspace, so typed tells that a
// character key came, not that the text grew.
TEST(BoxKeyStep, TypedMarksEveryCharacterButNotEnter) {
  Walk w{kAcct, std::vector<std::string>(kAcct.size()), kAcctNameBox};
  for (const char k : std::string("ab\"\b")) w.Key(k);
  EXPECT_EQ(w.typed, 4);
  w.Key('\n');
  EXPECT_EQ(w.typed, 4);
}

TEST(BoxKeyStep, OtherKeysAndBoxesOutsideTheTableAreLeftToTheBox) {
  std::int16_t keysTyped = 5;
  // Box 0 is a real box and gets a key the table does not handle; -1 and kCheckacctBoxes lie just
  // outside either end and get a plain character. In all three the count must stay at 5.
  for (int box : {0, -1, static_cast<int>(kCheckacctBoxes)}) {
    const BoxStep step = BoxKeyStep(kAcct, box, box == 0 ? BoxKey::Other : BoxKey::Char, 'x', "", "", keysTyped);
    EXPECT_FALSE(step.taken);
    EXPECT_EQ(step.to, kBoxStay);
    EXPECT_FALSE(step.clearFirst);
  }
  EXPECT_EQ(keysTyped, 5);
}

}  // namespace
}  // namespace pw
