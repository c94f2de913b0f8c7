// The recurring payments rules: which entry F5 offers, what choosing one
// posts, F6 and its three outcomes, and the editor's Change, Insert and
// Delete with the entry selected after each.
#include "transactions/recurring.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "support/testsupport.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"

namespace pw {
namespace {

using test::AddRow;
using test::Crlf;
using test::AddRecurring;
using test::GTestPrompter;
using test::SlotOf;

Currency Money(const char* text) { return AmountValue(text); }

class RecurringTest : public ::testing::Test {
 protected:
  RecurringTest() {
    AddRecurring(b, "hou", "Landlord", "450");
    AddRecurring(b, "tel", "Phone Co", "0");
    AddRecurring(b, "ele", "Power Co", "45");
    AddRecurring(b, "ins", "Insurer", "120.25");
    AddRecurring(b, "gro", "Grocer", "60");
  }
  // The payees in list order. Entries count from 1, so element 0 of the arrays is left out.
  std::vector<std::string> Payees() const {
    std::vector<std::string> out;
    for (int i = 1; i <= b.recurCount; ++i) out.push_back(b.recurPayee[i]);
    return out;
  }
  // Members are initialised before the constructor body runs, so the book is ready when the
  // entries are added to it.
  Book b = test::DefaultBook();
  GTestPrompter p;
};

struct StartCase {
  // 1-based position of the entry chosen last, or 0 when none was chosen yet.
  int lastPick;
  int offered;  // 0-based position highlighted
};

class RecurringStartTest : public ::testing::TestWithParam<StartCase> {};

// A 1-based last choice is already the 0-based row of the entry after it, so 3 gives row 3, the
// fourth. Two cases differ: 5 of 5 would run past the end and goes back to row 0, and 1 also gives
// row 0 instead of moving on to the second.
TEST_P(RecurringStartTest, OffersTheEntryAfterTheOneChosenLast) {
  Integer last = static_cast<Integer>(GetParam().lastPick);
  EXPECT_EQ(RecurringStartIndex(last, 5), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(OfFive, RecurringStartTest,
                         ::testing::Values(StartCase{0, 0},   // nothing chosen yet: the first
                                           StartCase{3, 3},   // after the 3rd, the 4th
                                           StartCase{5, 0},   // after the last, the first
                                           StartCase{1, 0},   // after the first, the first again
                                           StartCase{2, 2}, StartCase{4, 4}));

TEST_F(RecurringTest, ChoosingThirdOfFiveThenF5OffersFourthAndAfterFifthTheFirst) {
  Integer last = 0;
  // One row serves all three choices, each one replacing the code and payee of the choice before.
  const int r = AddRow(b, "", "");
  EXPECT_TRUE(ChooseRecurring(b, p, r, 3, last).chosen);
  EXPECT_EQ(RecurringStartIndex(last, b.recurCount), 3);  // position 4
  EXPECT_TRUE(ChooseRecurring(b, p, r, 5, last).chosen);
  EXPECT_EQ(RecurringStartIndex(last, b.recurCount), 0);
  EXPECT_TRUE(ChooseRecurring(b, p, r, 1, last).chosen);
  EXPECT_EQ(RecurringStartIndex(last, b.recurCount), 0);
}

TEST_F(RecurringTest, AnEntryWith45PostsAtOnceAndLowersTheBalance) {
  Integer last = 0;
  const int r = AddRow(b, "", "");
  // The choice fills the row, posts the amount and returns the texts the screen is to show.
  const RecurringChoice c = ChooseRecurring(b, p, r, 3, last);
  ASSERT_TRUE(c.chosen);
  EXPECT_EQ(c.code, "ele");
  EXPECT_EQ(c.payee, "Power Co");
  EXPECT_EQ(c.amountText, "45.00");
  // The amount is known and posted, so the screen has no reason to stop at the amount field.
  EXPECT_FALSE(c.amountFocus);
  EXPECT_EQ(b.tr[r].trCat, SlotOf(b, "ele"));
  EXPECT_EQ(b.tr[r].trPayto, "Power Co");
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "ele")], Money("45"));
  // A payment lowers the balance: 1000 - 45 = 955.
  EXPECT_EQ(b.checkbookBal, Money("955"));
  EXPECT_TRUE(b.transDirty);
  // The position is kept for the next F5, which starts from it through RecurringStartIndex.
  EXPECT_EQ(last, 3);
}

TEST_F(RecurringTest, AnEntryWithAmountZeroLeavesTheAmountEmptyAndPostsNothing) {
  Integer last = 0;
  const int r = AddRow(b, "", "");
  const RecurringChoice c = ChooseRecurring(b, p, r, 2, last);
  ASSERT_TRUE(c.chosen);
  EXPECT_EQ(c.amountText, "");
  // The entry counts as chosen, but with no amount to post the screen is told to put the focus on
  // the amount field.
  EXPECT_TRUE(c.amountFocus);
  EXPECT_TRUE(b.catTotal[3][SlotOf(b, "tel")].IsZero());
  EXPECT_EQ(b.checkbookBal, Money("1000"));
}

// The old posting must be undone in full before the new one is made. The deposit of 100 brings
// 1000 to 1100, taking it back gives 1000 again, and the payment of 45 leaves 955. Subtracting 45
// alone would give 1055.
TEST_F(RecurringTest, ChoosingOverAPostedDepositMovesItsWholePostingToThePayment) {
  Integer last = 0;
  const int r = AddRow(b, "inc1", "100");
  ASSERT_EQ(b.checkbookBal, Money("1100"));
  ASSERT_TRUE(ChooseRecurring(b, p, r, 3, last).chosen);
  EXPECT_TRUE(b.catTotal[3][SlotOf(b, "inc1")].IsZero());
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "ele")], Money("45"));
  EXPECT_TRUE(b.tr[r].trDeposit.IsZero());
  EXPECT_EQ(b.checkbookBal, Money("955"));
}

struct RefusedCodeCase {
  const char* code;
  // Used only in the failure output, to tell which kind of code got through.
  const char* why;
};

class RecurringRefusedCodeTest : public ::testing::TestWithParam<RefusedCodeCase> {};

TEST_P(RecurringRefusedCodeTest, IsInvalidAndChangesNothing) {
  Book b = test::DefaultBook();
  // The code lookup must stop at the end marker. If it searched the whole table, this leftover
  // would be taken for a valid code.
  b.codeTab.code[30] = "old";  // a leftover after "end" (slot 24)
  // This book starts without recurring payments, so the entry under test is at position 1, the one
  // chosen below.
  AddRecurring(b, GetParam().code, "Utility Co", "45");
  GTestPrompter p;
  p.ExpectMessage(std::string("Code ") + GetParam().code + " in Utility Co is invalid", Answer::Ok, Buttons::Ok,
                  Icon::Exclamation, "");
  const int r = AddRow(b, "", "");
  // Cleared after the setup, so that the check at the end sees only what the refusal itself does.
  b.transDirty = false;
  Integer last = 0;
  EXPECT_FALSE(ChooseRecurring(b, p, r, 1, last).chosen) << GetParam().why;
  EXPECT_EQ(b.tr[r].trCat, 0);
  EXPECT_EQ(b.checkbookBal, Money("1000"));
  EXPECT_FALSE(b.transDirty);
}

// Only a payment code listed before the end marker may be posted from the list. Each case breaks
// that rule in a different way.
INSTANTIATE_TEST_SUITE_P(Codes, RecurringRefusedCodeTest,
                         ::testing::Values(RefusedCodeCase{"uti", "a control code"},
                                           RefusedCodeCase{"old", "a leftover after the end marker"},
                                           RefusedCodeCase{"inc1", "a deposit code"},
                                           RefusedCodeCase{"xyz", "no code at all"},
                                           RefusedCodeCase{"end", "the end marker"}));

TEST_F(RecurringTest, F6On2550AnsweredNoSavesAmountZeroAtTheEnd) {
  const int r = AddRow(b, "hou", "25.50");
  b.tr[r].trPayto = "New Landlord";
  // The question shows the amount without forced decimals, so 25.50 appears as 25.5.
  p.ExpectMessage("Include amount paid ($ 25.5) in recurring payment?", Answer::No, Buttons::YesNoCancel,
                  Icon::Question, "");
  ASSERT_TRUE(SaveAsRecurring(b, p, r));
  EXPECT_EQ(b.recurCount, 6);
  // New entries from F6 go to the end of the list: after five entries this is position 6.
  EXPECT_EQ(b.recurCode[6], "hou");
  EXPECT_EQ(b.recurPayee[6], "New Landlord");
  EXPECT_TRUE(b.recurAmount[6].IsZero());
}

// Cancel comes first and must leave no trace. Otherwise the second call, on the same row, would
// find its payee already in the list and save nothing.
TEST_F(RecurringTest, F6AnsweredYesKeepsTheAmountAndCancelSavesNothing) {
  const int r = AddRow(b, "hou", "25.50");
  b.tr[r].trPayto = "New Landlord";
  p.ExpectMessage("Include amount paid ($ 25.5) in recurring payment?", Answer::Cancel);
  EXPECT_FALSE(SaveAsRecurring(b, p, r));
  EXPECT_EQ(b.recurCount, 5);
  p.ExpectMessage("Include amount paid ($ 25.5) in recurring payment?", Answer::Yes);
  EXPECT_TRUE(SaveAsRecurring(b, p, r));
  EXPECT_EQ(b.recurAmount[6], Money("25.50"));
}

TEST_F(RecurringTest, F6ForAPayeeAlreadyInTheListSavesNothing) {
  const int r = AddRow(b, "hou", "450");
  b.tr[r].trPayto = "Landlord";
  // This message is expected in place of the question about the amount, so the payee has to be
  // looked up before anything is asked.
  p.ExpectMessage(
      "A Recurring Payment for Landlord already exists.\n\nYou can change Recurring Payments in the Options Menu.",
      Answer::Ok, Buttons::Ok, Icon::None, "");
  EXPECT_FALSE(SaveAsRecurring(b, p, r));
  EXPECT_EQ(b.recurCount, 5);
}

// The loop adds payees with different names, from Shop 5 on, until the list is full. The row's own
// payee is not among them, so the limit and not a duplicate is what stops F6.
TEST_F(RecurringTest, F6WithFortyEntriesSavesNothing) {
  while (b.recurCount < kMaxRecurring) AddRecurring(b, "gro", "Shop " + std::to_string(b.recurCount), "1");
  const int r = AddRow(b, "hou", "450");
  b.tr[r].trPayto = "Someone new";
  p.ExpectMessage("Maximum Recurring Payments have been saved.", Answer::Ok, Buttons::Ok);
  EXPECT_FALSE(SaveAsRecurring(b, p, r));
  EXPECT_EQ(b.recurCount, kMaxRecurring);
}

class RecurpmtEditorTest : public RecurringTest {
 protected:
  // The base class builds the book and prompter first, so the editor works on a book that already
  // has the five entries.
  RecurpmtEditor ed{b, p};
};

TEST_F(RecurpmtEditorTest, InsertWithTheSecondOfFiveSelectedPutsTheNewEntryThird) {
  ed.Load();
  // Select takes the 0-based list row, while selIndex gives the 1-based entry. Row 1 is entry 2,
  // Phone Co.
  ed.Select(1);
  ed.ChooseInsert();
  const auto step = ed.Ok("cas", "Cash machine", "2500");
  EXPECT_TRUE(step.refill);
  EXPECT_EQ(step.focus, RecurpmtEditor::Target::List);
  // The new entry goes in after entry 2 and becomes entry 3, and the selection moves to it.
  EXPECT_EQ(ed.selIndex(), 3);
  EXPECT_EQ(Payees(), (std::vector<std::string>{"Landlord", "Phone Co", "Cash machine", "Power Co", "Insurer",
                                                "Grocer"}));
  // An amount not confirmed with Enter is taken as typed.
  EXPECT_EQ(b.recurAmount[3], Money("2500"));
  EXPECT_EQ(step.fields.amount, "2500.00");
  EXPECT_TRUE(b.transDirty);
}

TEST_F(RecurpmtEditorTest, DeletingTheLastOfFiveSelectsTheNewLastAndClearsItsPlace) {
  ed.Load();
  // Row 4 is entry 5. With that place gone, the selection drops to entry 4, Insurer.
  ed.Select(4);
  ed.ChooseDelete();
  const auto step = ed.Ok("gro", "Grocer", "60.00");
  EXPECT_EQ(ed.selIndex(), 4);
  EXPECT_EQ(step.fields.payee, "Insurer");
  EXPECT_EQ(b.recurCount, 4);
  // The place left free behind the last entry must be emptied, or the old payee would remain in
  // the arrays beyond recurCount.
  EXPECT_EQ(b.recurPayee[5], "");
  EXPECT_EQ(b.recurCode[5], "");
  EXPECT_TRUE(b.recurAmount[5].IsZero());
}

TEST_F(RecurpmtEditorTest, DeletingInTheMiddleSelectsTheEntryThatTookItsPlace) {
  ed.Load();
  ed.Select(1);
  ed.ChooseDelete();
  // Delete works on the selected entry and not on the fields, so empty texts are accepted here.
  const auto step = ed.Ok("", "", "");
  // The selection keeps its number. Entry 3 has moved down to 2, so the fields show Power Co.
  EXPECT_EQ(ed.selIndex(), 2);
  EXPECT_EQ(step.fields.payee, "Power Co");
}

TEST_F(RecurpmtEditorTest, ChangeStoresTheFieldsAndOffersTheNextEntry) {
  ed.Load();
  // Load selects the first entry, so Change overwrites entry 1 and then moves on to entry 2.
  const auto step = ed.Ok("ele", "Power Company", "47.5");
  EXPECT_EQ(b.recurCode[1], "ele");
  EXPECT_EQ(b.recurPayee[1], "Power Company");
  EXPECT_EQ(b.recurAmount[1], Money("47.50"));
  EXPECT_EQ(ed.selIndex(), 2);
  EXPECT_EQ(step.fields.payee, "Phone Co");
  // The last entry changed stays selected.
  ed.Select(4);
  ed.Ok("gro", "Grocer", "60");
  // There is no entry after the fifth, so the selection stays where it is.
  EXPECT_EQ(ed.selIndex(), 5);
}

// The amount box takes every key; a comma typed in it is the decimal point,
// whether Enter normalised the text or not.
TEST_F(RecurpmtEditorTest, ACommaInTheAmountIsTheDecimalPoint) {
  ed.Load();
  // The text goes in as typed here, while the second call passes it through NormalizeAmount first.
  // Both ways must read the comma as a point.
  ed.Ok("ele", "Power Company", "47,5");
  EXPECT_EQ(b.recurAmount[1], Money("47.50"));
  std::int16_t keysTyped = 0;
  // The first OK moved the selection on, so this one changes entry 2.
  ed.Ok("ele", "Phone Co", NormalizeAmount("12,5", keysTyped));
  EXPECT_EQ(b.recurAmount[2], Money("12.50"));
}

TEST_F(RecurpmtEditorTest, ChangeWithAnEmptyListIsRefusedAndTheListStaysEmpty) {
  // Uses a book of its own, because the fixture's already has five entries.
  Book empty = test::DefaultBook();
  RecurpmtEditor e(empty, p);
  e.Load();
  // 0 means that no entry is selected, as entries count from 1.
  EXPECT_EQ(e.selIndex(), 0);
  p.ExpectMessage(kEnterPaymentData, Answer::Ok, Buttons::Ok, Icon::Question, "");
  const auto step = e.Ok("hou", "Landlord", "450");
  EXPECT_FALSE(step.refill);
  EXPECT_EQ(empty.recurCount, 0);
  // With nothing selected the index is 0, so a Change that went through would write into this
  // unused element. Neither it nor the first real place may be touched.
  EXPECT_EQ(empty.recurPayee[0], "");
  EXPECT_EQ(empty.recurPayee[1], "");
  EXPECT_FALSE(empty.transDirty);
  // Insert fills it.
  e.ChooseInsert();
  e.Ok("hou", "Landlord", "450");
  EXPECT_EQ(empty.recurCount, 1);
  // Inserting after position 0 makes the new entry the first, and it becomes the selected one.
  EXPECT_EQ(e.selIndex(), 1);
}

struct EditorRefusal {
  RecurpmtEditor::Option option;
  const char* code;
  const char* payee;
  const char* message;
  RecurpmtEditor::Target focus;
  // Whether the refusal also replaces the text of the code field. codeShown is compared only when
  // this is true.
  bool setsCode;
  const char* codeShown;
};

// The base is already a test fixture, so the parameter comes in through WithParamInterface and not
// through TestWithParam, which would bring in a second Test base.
class RecurpmtRefusalTest : public RecurpmtEditorTest, public ::testing::WithParamInterface<EditorRefusal> {};

TEST_P(RecurpmtRefusalTest, IsRefusedWithItsMessageAndFocus) {
  const EditorRefusal& c = GetParam();
  ed.Load();
  // Selects entry 2, whose stored code is tel. That is the code a refused Change puts back.
  ed.Select(1);
  if (c.option == RecurpmtEditor::Option::Insert) ed.ChooseInsert();
  p.ExpectMessage(c.message, Answer::Ok, Buttons::Ok);
  // Taken before OK, to show that a refusal leaves the list's payees and their order alone.
  const auto before = Payees();
  const auto step = ed.Ok(c.code, c.payee, "10");
  EXPECT_EQ(step.focus, c.focus);
  EXPECT_EQ(step.setCode, c.setsCode);
  if (c.setsCode) {
    EXPECT_EQ(step.code, c.codeShown);
  }
  EXPECT_EQ(Payees(), before);
  EXPECT_EQ(ed.selIndex(), 2);
  EXPECT_FALSE(b.transDirty);
}

using O = RecurpmtEditor::Option;
using T = RecurpmtEditor::Target;
// Under Change a bad code, even an empty one, brings back the stored code and returns to the list.
// Under Insert there is no stored code: a bad one is wiped and the focus stays on the code, while
// an empty one asks for payment data. A payee of one letter is refused under both.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecurpmtRefusalTest,
    ::testing::Values(EditorRefusal{O::Change, "uti", "Utility", kInvalidRecurCode, T::List, true, "tel"},
                      EditorRefusal{O::Change, "xyz", "Utility", kInvalidRecurCode, T::List, true, "tel"},
                      EditorRefusal{O::Change, "", "Utility", kInvalidRecurCode, T::List, true, "tel"},
                      EditorRefusal{O::Change, "inc1", "Utility", kInvalidRecurCode, T::List, true, "tel"},
                      EditorRefusal{O::Insert, "uti", "Utility", kInvalidRecurCode, T::Code, true, ""},
                      EditorRefusal{O::Insert, "", "Utility", kEnterPaymentData, T::Code, false, ""},
                      EditorRefusal{O::Insert, "hou", "U", kEnterPaymentData, T::Payee, false, ""},
                      EditorRefusal{O::Change, "hou", "U", kEnterPaymentData, T::Payee, false, ""}));

// What OK stores for each option, from the five entries Landlord, Phone Co,
// Power Co, Insurer and Grocer: quotes typed in the fields never reach the
// list (they would break the file), and Delete looks at no field at all.
struct EditorOkCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  RecurpmtEditor::Option option;
  int clicked;  // 0-based entry clicked before the option
  const char* code;
  const char* payee;
  const char* amount;
  int at;  // the position the fields land in; 0 under Delete
  const char* storedCode;
  const char* storedPayee;
  const char* storedAmount;
  // The 1-based entry selected after OK.
  int selectedAfter;
  std::vector<std::string> payees;
};

class RecurpmtOkTest : public RecurpmtEditorTest, public ::testing::WithParamInterface<EditorOkCase> {};

TEST_P(RecurpmtOkTest, StoresTheEntryAndOffersTheNext) {
  const EditorOkCase& c = GetParam();
  ed.Load();
  ed.Select(c.clicked);
  // Change needs no call, as it is the option in force after Load.
  if (c.option == O::Insert) ed.ChooseInsert();
  if (c.option == O::Delete) ed.ChooseDelete();
  const auto step = ed.Ok(c.code, c.payee, c.amount);
  EXPECT_TRUE(step.refill);
  EXPECT_EQ(step.focus, T::List);
  EXPECT_TRUE(b.transDirty);
  EXPECT_EQ(Payees(), c.payees);
  if (c.at != 0) {
    EXPECT_EQ(b.recurCode[c.at], c.storedCode);
    EXPECT_EQ(b.recurPayee[c.at], c.storedPayee);
    EXPECT_EQ(b.recurAmount[c.at], Money(c.storedAmount));
  }
  EXPECT_EQ(ed.selIndex(), c.selectedAfter);
  // The selection counts from 1 and the vector from 0, hence the step of one.
  EXPECT_EQ(step.fields.payee, c.payees[static_cast<std::size_t>(c.selectedAfter - 1)]);
  const int count = static_cast<int>(c.payees.size());
  // Places beyond the last entry must be empty up to the limit, whichever option ran.
  for (int i = count + 1; i <= kMaxRecurring; ++i) EXPECT_EQ(b.recurPayee[i], "") << i;
}

// Change on row 0 stores entry 1 and moves to 2. Insert on row 4 stores entry 6 and stays on it,
// with 7,5 read as 7.5. Delete on row 2 takes out entry 3 and keeps 3, now Insurer. Delete on row
// 0 keeps 1, now Phone Co. The first case also shows that the editor, unlike F6, accepts a payee
// that is already in the list.
INSTANTIATE_TEST_SUITE_P(
    Options, RecurpmtOkTest,
    ::testing::Values(
        EditorOkCase{"ChangeDropsQuotes", O::Change, 0, "\"ele\"", "Power \"Co\"", "45", 1, "ele", "Power Co", "45", 2,
                     {"Power Co", "Phone Co", "Power Co", "Insurer", "Grocer"}},
        EditorOkCase{"InsertAfterTheLastDropsQuotes", O::Insert, 4, "g\"ro", "\"Grocer 2\"", "7,5", 6, "gro",
                     "Grocer 2", "7.5", 6, {"Landlord", "Phone Co", "Power Co", "Insurer", "Grocer", "Grocer 2"}},
        EditorOkCase{"DeleteTakesNoNoticeOfABadCode", O::Delete, 2, "xyz", "", "", 0, "", "", "", 3,
                     {"Landlord", "Phone Co", "Insurer", "Grocer"}},
        EditorOkCase{"DeleteTheFirstWithAControlCodeShown", O::Delete, 0, "uti", "U", "1", 0, "", "", "", 1,
                     {"Phone Co", "Power Co", "Insurer", "Grocer"}}),
    [](const ::testing::TestParamInfo<EditorOkCase>& info) { return std::string(info.param.name); });

TEST_F(RecurpmtEditorTest, DeleteInAnEmptyListDoesNothing) {
  Book empty = test::DefaultBook();
  RecurpmtEditor e(empty, p);
  e.Load();
  e.ChooseDelete();
  const auto step = e.Ok("hou", "Landlord", "450");
  // With nothing to delete the step asks the screen for nothing: no new list, no new texts and no
  // change of focus.
  EXPECT_FALSE(step.refill);
  EXPECT_FALSE(step.showFields);
  EXPECT_EQ(step.focus, T::None);
  EXPECT_EQ(empty.recurCount, 0);
  EXPECT_FALSE(empty.transDirty);
}

TEST_F(RecurpmtEditorTest, InsertWithFortyEntriesShowsTheSelectedEntryAgain) {
  while (b.recurCount < kMaxRecurring) AddRecurring(b, "gro", "Shop " + std::to_string(b.recurCount), "1");
  ed.Load();
  // The limit is checked at OK, not when Insert is chosen, so the message is announced only after
  // this call.
  ed.ChooseInsert();
  p.ExpectMessage(kMaxRecurItems, Answer::Ok, Buttons::Ok, Icon::Information);
  const auto step = ed.Ok("hou", "Another", "5");
  EXPECT_EQ(b.recurCount, kMaxRecurring);
  // Load had selected the first entry. The refused insert leaves it selected and shows it in place
  // of the typed text.
  EXPECT_EQ(step.fields.payee, "Landlord");
  EXPECT_EQ(step.focus, T::List);
}

TEST_F(RecurpmtEditorTest, CancelShowsTheAmountWithoutForcedDecimals) {
  b.recurAmount[1] = Money("25.50");
  ed.Load();
  // Showing an entry forces two decimals, and Cancel does not, so the same amount reads 25.50 here
  // and 25.5 below.
  EXPECT_EQ(ed.Shown().amount, "25.50");
  const auto step = ed.Cancel();
  EXPECT_EQ(step.fields.amount, "25.5");
  EXPECT_EQ(step.fields.code, "hou");
  EXPECT_EQ(step.focus, T::List);
  ed.Select(1);
  EXPECT_EQ(ed.Cancel().fields.amount, "");  // amount 0
}

TEST_F(RecurpmtEditorTest, ADeletedEntryThenF6WritesTheNewEntryLastInTheFile) {
  ed.Load();
  ed.Select(1);
  ed.ChooseDelete();
  // Four entries remain, closed up without a gap, so F6 below appends at position 5.
  ed.Ok("", "", "");
  const int r = AddRow(b, "cas", "20");
  b.tr[r].trPayto = "Cash machine";
  p.ExpectMessage("Include amount paid ($ 20) in recurring payment?", Answer::Yes);
  ASSERT_TRUE(SaveAsRecurring(b, p, r));
  // The file follows the order of the list. Had the deletion left a gap or an old entry behind, it
  // would show up as an extra line or a wrong last one.
  EXPECT_EQ(RecurringFileBytes(b).bytes(), Crlf({"\"hou\",\"Landlord\",450", "\"ele\",\"Power Co\",45",
                                                 "\"ins\",\"Insurer\",120.25", "\"gro\",\"Grocer\",60",
                                                 "\"cas\",\"Cash machine\",20"}));
}

}  // namespace
}  // namespace pw
