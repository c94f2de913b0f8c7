/*
 * Runs the rules for leaving the Code and Class fields of an entry row against a default book
 * whose open month is March. Each test types text through Code or Class, which call LeaveCodeField
 * and LeaveClassField on the one row the fixture adds. The questions those calls ask are answered
 * from expectations queued beforehand on the prompter, so they have to be queued before the call
 * and in the order asked. The tests then compare the returned CodeOutcome with what changed in the
 * book: the row, the code table with its end markers, and the category and class totals.
 */
#include "transactions/codeentry.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/amounts.h"
#include "support/testsupport.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"

namespace pw {
namespace {

using test::AddRow;
using test::SlotOf;

// Shown when no slot is left for a new code, be it a payment, a deposit or a class code.
constexpr const char* kReviewed = "All codes have been reviewed.\n\nRe-enter a valid Code.";

// The tests build the prompt from the code, so a name asked for under a different code does not
// match.
std::string NamePrompt(const std::string& code) {
  return "Enter name of Category for: " + code + "\n\nCategory names are printed on reports";
}

// Holds the book, the scripted prompter and the recorders that the hooks write to. The table areas
// the tests rely on are payments in slots 1 to 40, deposits in 42 to 49 and classes in 51 to 68.
// Each area is closed by its own marker (end, end2, end3), which sits right after the last code
// and so at most in slot 41, 50 or 69.
class CodeEntryTest : public ::testing::Test {
 protected:
  CodeEntryTest() {
    // Clearing is logged in the same list as the prompt texts, so one comparison covers both what
    // was shown and the order. Pauses are only recorded, so no test waits.
    hooks.clearPrompt = [this] { prompts.push_back("(clear)"); };
    hooks.showPrompt = [this](const std::string& t) { prompts.push_back(t); };
    hooks.pause = [this](int ms) { pauses.push_back(ms); };
    hooks.classCodesAvailable = [this] { ++classesAvailable; };
    row = AddRow(b, "", "");  // the new-entry row, no code yet
  }
  CodeOutcome Code(const std::string& text) { return LeaveCodeField(b, p, hooks, row, text); }
  CodeOutcome Class(const std::string& text) { return LeaveClassField(b, p, hooks, row, text); }
  // Queues the two questions that lead to a payment code. Neither text names the code, which is
  // why the parameter is unused.
  void ExpectNewPayment(const std::string& code) {
    p.ExpectMessage("Is this a new Category Code?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
    p.ExpectMessage("Is this a Payment Category Code?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
    (void)code;
  }
  // The row on hou in the class abc, with `amount` typed and posted unless
  // it is empty.
  void OnHouInAbc(std::string amount = "") {
    // The class has to be in the table before Class runs, or the new-class question would come up.
    // The amount is posted last, when the row already has its code and class, so it goes into both
    // the category and the class total.
    test::AddClass(b, "abc");
    Code("hou");
    Class("abc");
    if (!amount.empty()) PostAmount(b, row, amount);
  }
  // Answering No to the second question is what makes the new code a deposit code.
  void ExpectNewDeposit() {
    p.ExpectMessage("Is this a new Category Code?", Answer::Yes);
    p.ExpectMessage("Is this a Payment Category Code?", Answer::No);
  }
  // A new payment code typed into the row: Yes to the new code and to a
  // payment code, No to each replacement offer of `offered`, `name` at the
  // name prompt (nothing for Cancel).
  CodeOutcome NewPayment(const std::string& code, const std::vector<std::string>& offered,
                         std::optional<std::string> name) {
    // The expectations follow the order of the dialog: the two questions, the replacement offers,
    // then the name.
    ExpectNewPayment(code);
    RefuseReplacing(offered, code);
    p.ExpectInput(NamePrompt(code), std::move(name));
    return Code(code);
  }
  // Answers No to every replacement offer of these codes, in this order.
  void RefuseReplacing(const std::vector<std::string>& codes, const std::string& newCode) {
    for (const std::string& c : codes)
      p.ExpectMessage("Replace unused code " + c + " with " + newCode + "?", Answer::No, Buttons::YesNoCancel,
                      Icon::Question, "");
  }

  Book b = test::DefaultBook();
  test::GTestPrompter p;
  EntryHooks hooks;
  std::vector<std::string> prompts;
  std::vector<int> pauses;
  int classesAvailable = 0;
  int row = 0;
};

// The payment codes of the default book that are offered for replacement, in table order. Tests
// drop codes from the front, so the order matters: begin() + 2 leaves out hou and tel. The control
// code uti and its subsidiary ele are not among them.
const std::vector<std::string> kUnusedPayments = {"hou", "tel", "ins", "sav", "cha", "cas", "gro",
                                                  "ent", "res", "clo", "don", "med", "equ", "mis"};

// A refused control code leaves the row without a code and asks for the focus back. The subsidiary
// typed next is stored both in the row and in the book's codeIdx.
TEST_F(CodeEntryTest, ControlCodeIsRefusedAndASubsidiaryAccepted) {
  p.ExpectMessage("Enter Subsidiary Code for uti", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  CodeOutcome out = Code("uti");
  EXPECT_EQ(out.text, "");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.tr[row].trCat, 0);

  out = Code("ele");
  EXPECT_TRUE(out.accepted);
  EXPECT_EQ(out.text, "ele");
  EXPECT_FALSE(out.refocus);
  EXPECT_EQ(b.tr[row].trCat, SlotOf(b, "ele"));
  EXPECT_EQ(b.codeIdx, SlotOf(b, "ele"));
}

// A uiState of 50 stands for the pending slash. Leaving the Code field adds the slash to the text
// and shows the class prompt; leaving the Class field gives the plain code back and resets uiState
// to 0.
TEST_F(CodeEntryTest, SlashAfterAnAcceptedCodeShowsItAndTheClassPrompt) {
  b.uiState = 50;  // "/" was typed
  CodeOutcome out = Code("hou");
  EXPECT_TRUE(out.accepted);
  EXPECT_TRUE(out.slash);
  EXPECT_EQ(out.text, "hou/");
  EXPECT_EQ(prompts, (std::vector<std::string>{"(clear)", kClassPrompt}));

  out = Class("");
  EXPECT_TRUE(out.codeRestored);
  EXPECT_EQ(out.codeText, "hou");
  EXPECT_EQ(b.tr[row].trCat, SlotOf(b, "hou"));
  EXPECT_EQ(b.tr[row].trClass, 0);
  EXPECT_EQ(b.uiState, 0);
}

// When the text equals the code the row already has, the lookup is skipped and accepted stays
// false, yet a pending slash is still added.
TEST_F(CodeEntryTest, TheRowsOwnCodeIsNotCheckedAgain) {
  Code("hou");
  b.uiState = 50;
  CodeOutcome out = Code("hou");
  EXPECT_EQ(out.text, "hou/");
  EXPECT_FALSE(out.accepted);
}

TEST_F(CodeEntryTest, EmptyCodeFieldIsNotChecked) {
  CodeOutcome out = Code("");
  EXPECT_EQ(out.text, "");
  EXPECT_FALSE(out.refocus);
  EXPECT_EQ(b.tr[row].trCat, 0);
}

// A single blank is different from an empty field: it restores the text of the code stored in the
// row.
TEST_F(CodeEntryTest, OneBlankGivesBackTheRowsCode) {
  Code("tel");
  CodeOutcome out = Code(" ");
  EXPECT_EQ(out.text, "tel");
  EXPECT_EQ(b.tr[row].trCat, SlotOf(b, "tel"));
}

// One marker text and the field it is typed into; classField picks Class over Code.
struct MarkerCase {
  const char* text;
  bool classField;
};
class EndMarkerTest : public CodeEntryTest, public ::testing::WithParamInterface<MarkerCase> {};
TEST_P(EndMarkerTest, EndMarkersAreNeverCodes) {
  const std::string text = GetParam().text;
  p.ExpectMessage(text + " is not a valid code", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  // The whole table is copied, so a marker moved or overwritten in any slot would show up.
  const CodeTable before = b.codeTab;
  CodeOutcome out = GetParam().classField ? Class(text) : Code(text);
  EXPECT_EQ(out.text, "");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.codeTab, before);
  EXPECT_EQ(b.tr[row].trCat, 0);
}
// The last case is in upper case: markers are recognized whatever the case, while the message
// repeats the text as typed.
INSTANTIATE_TEST_SUITE_P(Table, EndMarkerTest,
                         ::testing::Values(MarkerCase{"end", false}, MarkerCase{"end2", false},
                                           MarkerCase{"end3", false}, MarkerCase{"end", true},
                                           MarkerCase{"end2", true}, MarkerCase{"END3", true}));

// Calls ValidateCode directly, without the field code in front of it. The marker really stands in
// slot 50, so a plain search of the table would find it and accept it.
TEST_F(CodeEntryTest, EndMarkerIsRefusedByValidateCodeToo) {
  p.ExpectMessage("end2 is not a valid code", Answer::Ok);
  b.codeIdx = 0;
  CodeOutcome out = ValidateCode(b, p, hooks, row, "end2");
  EXPECT_FALSE(out.accepted);
  EXPECT_EQ(b.codeTab.code[50], "end2");
}

// The new code takes slot 24, where the marker was, and the marker moves to 25 over the leftover
// text there. Both parent entries have to be cleared, or the new code would start out as a
// subsidiary or the marker as a control code.
TEST_F(CodeEntryTest, NewPaymentCodeIsOfferedInPlaceOfEachUnusedCodeThenPlacedAtTheOldEnd) {
  b.codeTab.parent[24] = " 2";  // leftovers in the slots the marker takes
  b.codeTab.code[25] = "old";
  b.codeTab.parent[25] = "C";
  CodeOutcome out = NewPayment("xyz", kUnusedPayments, "Extras");
  EXPECT_TRUE(out.accepted);
  EXPECT_TRUE(out.created);
  EXPECT_EQ(out.slot, 24);
  EXPECT_EQ(b.codeTab.code[24], "xyz");
  EXPECT_EQ(b.codeTab.name[24], "Extras");
  EXPECT_EQ(b.codeTab.parent[24], "");
  EXPECT_EQ(b.codeTab.code[25], "end");
  EXPECT_EQ(b.codeTab.parent[25], "");
  EXPECT_EQ(b.tr[row].trCat, 24);
  EXPECT_EQ(prompts, (std::vector<std::string>{"(clear)", kNewCategoryPrompt, "(clear)", "(clear)"}));
  // The replacement offer has No as its default button.
  for (const MessageSpec& m : p.messages()) {
    if (m.buttons == Buttons::YesNoCancel) {
      EXPECT_EQ(m.defaultButton, 2);
    }
  }
}

// Yes ends the offers at once. The new code takes slot 6 from tel, so the area does not grow and
// the marker stays in slot 24.
TEST_F(CodeEntryTest, ReplacingAnUnusedCodeTakesItsSlot) {
  ExpectNewPayment("xyz");
  p.ExpectMessage("Replace unused code hou with xyz?", Answer::No);
  p.ExpectMessage("Replace unused code tel with xyz?", Answer::Yes);
  p.ExpectInput(NamePrompt("xyz"), "Phone");
  CodeOutcome out = Code("xyz");
  EXPECT_EQ(out.slot, 6);
  EXPECT_EQ(b.codeTab.code[6], "xyz");
  EXPECT_EQ(b.codeTab.name[6], "Phone");
  EXPECT_EQ(b.codeTab.code[24], "end");
}

// Cancel is not the same as No: it stops the whole dialog, with no further offers and no name
// prompt, and leaves the table as it was.
TEST_F(CodeEntryTest, CancelAtAReplacementOfferGivesUp) {
  ExpectNewPayment("xyz");
  p.ExpectMessage("Replace unused code hou with xyz?", Answer::Cancel);
  const CodeTable before = b.codeTab;
  CodeOutcome out = Code("xyz");
  EXPECT_EQ(out.text, "");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.codeTab, before);
  EXPECT_EQ(b.uiState, 0);
}

// A code used only in the open month, whose totals are not saved into
// lastMonth yet, is in use.
TEST_F(CodeEntryTest, CodeUsedOnlyInTheOpenMonthIsNotOfferedForReplacement) {
  // With lastMonth at 2, a check that stopped at the saved months would see January's tel but miss
  // March's hou. Both must be passed over, so the offers start at ins.
  b.lastMonth = 2;
  b.catTotal[3][SlotOf(b, "hou")] = AmountValue("12");  // March, not saved yet
  b.catTotal[1][SlotOf(b, "tel")] = AmountValue("3");   // January
  const std::vector<std::string> offered(kUnusedPayments.begin() + 2, kUnusedPayments.end());  // from ins on
  NewPayment("xyz", offered, "X");
  EXPECT_EQ(b.codeTab.code[24], "xyz");
}

// A row of the open month that has a code but no amount yet uses the code.
TEST_F(CodeEntryTest, CodeOfARowWithoutAmountIsNotOfferedForReplacement) {
  // No amount means no total in any month, so the use of hou can only be found in the rows
  // themselves.
  AddRow(b, "hou", "");
  const std::vector<std::string> offered(kUnusedPayments.begin() + 1, kUnusedPayments.end());  // from tel on
  NewPayment("xyz", offered, "X");
  EXPECT_EQ(b.codeTab.code[1], "hou");
}

TEST_F(CodeEntryTest, WithAllPaymentSlotsUsedANewCodeIsRefused) {
  // Fills slots 24 to 40 and puts the marker in 41, the last place it can have. The January totals
  // make every code used, so no replacement is offered and the refusal follows the two questions
  // directly.
  for (int s = 24; s <= 40; ++s) {
    b.codeTab.code[s] = "p" + std::to_string(s);
  }
  b.codeTab.code[41] = "end";
  for (int s = 1; s <= 40; ++s) b.catTotal[1][s] = AmountValue("1");
  ExpectNewPayment("xyz");
  p.ExpectMessage(kReviewed, Answer::Ok, Buttons::Ok, Icon::Information, "");
  CodeOutcome out = Code("xyz");
  EXPECT_EQ(out.text, "");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.codeTab.code[41], "end");
}

// Turning down the new code restores gro in the field and in the row, but the focus still goes
// back to the Code field.
TEST_F(CodeEntryTest, NoToTheNewCodeQuestionGivesBackTheRowsCode) {
  Code("gro");
  p.ExpectMessage("Is this a new Category Code?", Answer::No);
  CodeOutcome out = Code("grx");
  EXPECT_EQ(out.text, "gro");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.tr[row].trCat, SlotOf(b, "gro"));
}

// A slash typed after a code that turns out to be new is forgotten: the text comes back without it
// and the class prompt is not opened.
TEST_F(CodeEntryTest, NewCodeDropsAPendingSlash) {
  b.uiState = 50;
  CodeOutcome out = NewPayment("xyz", kUnusedPayments, "X");
  EXPECT_EQ(out.text, "xyz");
  EXPECT_FALSE(out.slash);
  EXPECT_EQ(b.uiState, 0);
}

// The first name has 17 characters, one over the limit of 16, so the message appears and the same
// prompt returns. Quotes are removed from the name before it is stored.
TEST_F(CodeEntryTest, TooLongANameIsAskedAgainAndQuotesStayOut) {
  ExpectNewPayment("xyz");
  RefuseReplacing(kUnusedPayments, "xyz");
  p.ExpectInput(NamePrompt("xyz"), "Seventeen letters");
  p.ExpectMessage("Category Name exceeds 16 digits", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  p.ExpectInput(NamePrompt("xyz"), "\"Quoted\"");
  Code("xyz");
  EXPECT_EQ(b.codeTab.name[24], "Quoted");
}

// The marker moves to 25 before the name is asked for, so giving up leaves slot 24 empty. Later
// attempts have to reuse that slot; otherwise each abandoned name would push the marker one slot
// further.
TEST_F(CodeEntryTest, EmptyNameLeavesTheMovedMarkerAndTheNextCodeTakesTheEmptySlot) {
  CodeOutcome out = NewPayment("xyz", kUnusedPayments, "");
  EXPECT_EQ(out.text, "");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.codeTab.code[24], "");
  EXPECT_EQ(b.codeTab.code[25], "end");
  EXPECT_EQ(b.tr[row].trCat, 0);

  NewPayment("abc", kUnusedPayments, std::nullopt);  // Cancel at the name prompt
  EXPECT_EQ(b.codeTab.code[25], "end");

  b.codeTab.parent[24] = " 2";  // a leftover mark on the empty slot
  out = NewPayment("abc", kUnusedPayments, "Abc");
  EXPECT_EQ(out.slot, 24);
  EXPECT_EQ(b.codeTab.parent[24], "");
  EXPECT_EQ(b.codeTab.code[25], "end");
}

// Slots 42 to 49 are all taken here, but the codes are unused, so each is offered first. The
// refusal comes only after the last No.
TEST_F(CodeEntryTest, NewDepositCodeWithEightDepositCodesIsRefusedAfterTheOffers) {
  ExpectNewDeposit();
  RefuseReplacing({"inc1", "inc2", "inc3", "inc4", "int", "inv", "sale", "oth"}, "gift");
  p.ExpectMessage(kReviewed, Answer::Ok, Buttons::Ok, Icon::Information);
  EXPECT_EQ(Code("gift").text, "");
}

TEST_F(CodeEntryTest, NewDepositCodeExtendsTheDepositArea) {
  // Putting the marker over the eighth code frees one place. The new code then takes slot 49 and
  // the marker goes back to 50.
  b.codeTab.code[49] = "end2";  // seven deposit codes
  b.codeTab.code[50] = "";
  ExpectNewDeposit();
  RefuseReplacing({"inc1", "inc2", "inc3", "inc4", "int", "inv", "sale"}, "gift");
  p.ExpectInput(NamePrompt("gift"), "Gifts");
  CodeOutcome out = Code("gift");
  EXPECT_TRUE(out.depositSide);
  EXPECT_EQ(out.slot, 49);
  EXPECT_EQ(b.codeTab.code[50], "end2");
  EXPECT_EQ(b.tr[row].trCat, 49);
}

// A deposit has no check number, so taking a deposit code empties the one stored in the row.
TEST_F(CodeEntryTest, AcceptingADepositCodeClearsTheCheckNumber) {
  b.tr[row].trCheckNo = "104";
  CodeOutcome out = Code("inc2");
  EXPECT_TRUE(out.depositSide);
  EXPECT_EQ(b.tr[row].trCheckNo, "");
}

// The digits 5000 are 50.00. Changing the side takes the deposit of 50 back out and then subtracts
// a payment of 50, so the balance falls by 100.
TEST_F(CodeEntryTest, PostedDepositChangedToAPaymentCodeAsksForTheCheckNumber) {
  Code("inc1");
  std::string amount = "5000";
  PostAmount(b, row, amount);
  const Currency before = b.checkbookBal;
  CodeOutcome out = Code("gro");
  EXPECT_TRUE(out.checkCleared);
  EXPECT_EQ(b.checkbookBal, before - AmountValue("100"));
  EXPECT_EQ(b.tr[row].trPayment, AmountValue("50"));
}

// The lookup ignores case, so no second class is created and no question is asked.
TEST_F(CodeEntryTest, ClassTypedInUpperCaseFindsTheLowerCaseClass) {
  test::AddClass(b, "abc");
  Code("hou");
  CodeOutcome out = Class("ABC");
  EXPECT_TRUE(out.accepted);
  EXPECT_EQ(b.tr[row].trClass, SlotOf(b, "abc"));
}

// The totals are indexed by class, month and code slot, with index 0 unused, so two classes need a
// size of 3. Growing must keep January's 7.00 for abc, while the row's 30.00 moves from class 1 to
// class 2. As abc has totals, it is not offered for replacement.
TEST_F(CodeEntryTest, NewClassCodeGrowsTheClassTotalsKeepingTheirContents) {
  OnHouInAbc("3000");
  b.classTotal[1][1][5] = AmountValue("7");  // an earlier month's class total
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  CodeOutcome out = Class("def");
  EXPECT_TRUE(out.created);
  EXPECT_EQ(b.classCount, 2);
  ASSERT_EQ(b.classTotal.size(), 3u);
  EXPECT_EQ(b.codeTab.code[52], "def");
  EXPECT_EQ(b.codeTab.code[53], "end3");
  EXPECT_EQ(b.tr[row].trClass, 52);
  EXPECT_TRUE(b.classTotal[1][3][1].IsZero());
  EXPECT_EQ(b.classTotal[2][3][1], AmountValue("30"));
  EXPECT_EQ(b.classTotal[1][1][5], AmountValue("7"));
  EXPECT_EQ(pauses, (std::vector<int>{3000}));
  EXPECT_EQ(prompts.back(), "(clear)");
  EXPECT_EQ(prompts[prompts.size() - 2], kNewClassPrompt);
  EXPECT_EQ(classesAvailable, 0);
}

// The hook runs only when the count goes from 0 to 1; the test above adds a second class and
// expects no call. A class code keeps its capital and its blank.
TEST_F(CodeEntryTest, FirstClassCodeMakesTheClassReportsAvailable) {
  Code("hou");
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes);
  Class("Job 1");
  EXPECT_EQ(b.classCount, 1);
  EXPECT_EQ(b.codeTab.code[51], "Job 1");
  EXPECT_EQ(classesAvailable, 1);
}

TEST_F(CodeEntryTest, NoToTheNewClassQuestionGivesBackTheRowsClass) {
  OnHouInAbc();
  p.ExpectMessage("Is this a new Class Code?", Answer::No);
  CodeOutcome out = Class("zzz");
  EXPECT_EQ(out.text, "abc");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.tr[row].trClass, 51);
}

// Only old is offered, since abc has a February total. The new code takes over slot 52, so the
// class count stays at 2.
TEST_F(CodeEntryTest, UnusedClassCodeIsOfferedForReplacement) {
  test::AddClass(b, "abc");
  test::AddClass(b, "old");
  b.classTotal[1][2][1] = AmountValue("1");  // abc used in February
  Code("hou");
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes);
  p.ExpectMessage("Replace unused code old with new?", Answer::Yes, Buttons::YesNoCancel, Icon::Question);
  Class("new");
  EXPECT_EQ(b.codeTab.code[52], "new");
  EXPECT_EQ(b.classCount, 2);
}

// Eighteen classes fill slots 51 to 68 and leave end3 in 69. Each has a total, so there is nothing
// to replace.
TEST_F(CodeEntryTest, TheNineteenthClassCodeIsRefused) {
  for (int k = 1; k <= 18; ++k) test::AddClass(b, "c" + std::to_string(k));
  for (int k = 1; k <= 18; ++k) b.classTotal[k][1][1] = AmountValue("1");
  ASSERT_EQ(b.codeTab.code[69], "end3");
  Code("hou");
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes);
  p.ExpectMessage(kReviewed, Answer::Ok, Buttons::Ok, Icon::Information);
  CodeOutcome out = Class("c19");
  EXPECT_EQ(out.text, "");
  EXPECT_TRUE(out.refocus);
  EXPECT_EQ(b.classCount, 18);
}

// In sample mode the limit is 8 classes, although the table has room for more.
TEST_F(CodeEntryTest, InSampleModeTheNinthClassCodeIsRefused) {
  b.testMode = true;
  for (int k = 1; k <= 8; ++k) test::AddClass(b, "c" + std::to_string(k));
  for (int k = 1; k <= 8; ++k) b.classTotal[k][1][1] = AmountValue("1");
  Code("hou");
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes);
  p.ExpectMessage(kReviewed, Answer::Ok);
  EXPECT_EQ(Class("c9").text, "");
  EXPECT_EQ(b.classCount, 8);
}

// The 10.00 must leave class 1 as it enters class 2, or the class totals would count the row
// twice.
TEST_F(CodeEntryTest, ChangingAPostedRowsClassToABrandNewClassLeavesTheAmountThereOnly) {
  OnHouInAbc("1000");
  p.ExpectMessage("Is this a new Class Code?", Answer::Yes);
  Class("def");
  EXPECT_TRUE(b.classTotal[1][3][1].IsZero());
  EXPECT_EQ(b.classTotal[2][3][1], AmountValue("10"));
}

// Removing the class takes the amount out of the class total only; the category total for March
// keeps its 10.00.
TEST_F(CodeEntryTest, EmptyClassFieldRemovesTheRowsClass) {
  OnHouInAbc("1000");
  CodeOutcome out = Class("");
  EXPECT_EQ(b.tr[row].trClass, 0);
  EXPECT_TRUE(b.classTotal[1][3][1].IsZero());
  EXPECT_EQ(b.catTotal[3][1], AmountValue("10"));
  EXPECT_EQ(out.codeText, "hou");
}

// The text already in the field, the key pressed and the expected action. The last member counts
// only when the action is Type and is 0 in the other cases.
struct KeyCase {
  const char* field;
  char key;
  CodeKey action;
  char typed;
};
class CodeFieldKeyTest : public ::testing::TestWithParam<KeyCase> {};
TEST_P(CodeFieldKeyTest, Rule) {
  // CodeFieldKey may change the key it is given, as when H becomes h, so it gets a local copy that
  // is checked afterwards.
  char key = GetParam().key;
  EXPECT_EQ(CodeFieldKey(GetParam().field, key), GetParam().action);
  if (GetParam().action == CodeKey::Type) {
    EXPECT_EQ(key, GetParam().typed);
  }
}
// The limit of four characters stops further letters but not the slash, Backspace or Enter.
// Accented capitals are lowered too: C9 becomes E9, which is É to é in Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeFieldKeyTest,
    ::testing::Values(KeyCase{"hou", 'x', CodeKey::Type, 'x'}, KeyCase{"", 'H', CodeKey::Type, 'h'},
                      KeyCase{"ngas", 'x', CodeKey::Drop, 0},       // a fifth character
                      KeyCase{"ngas", '/', CodeKey::OpenClass, 0},  // "/" after four
                      KeyCase{"ngas", '\b', CodeKey::Type, '\b'},   // Backspace
                      KeyCase{"ngas", '\r', CodeKey::Enter, 0},     // Enter moves on
                      KeyCase{"ho", ' ', CodeKey::Drop, 0},         // no blank in a code
                      KeyCase{"ho", '"', CodeKey::Drop, 0}, KeyCase{"", '\xC9', CodeKey::Type, '\xE9'},
                      KeyCase{"", '1', CodeKey::Type, '1'}));

}  // namespace
}  // namespace pw
