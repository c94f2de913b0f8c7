// The code editor's rules: checking typed entries, Add, Change and Delete in
// both modes, and what each leaves in the code table.
#include <gtest/gtest.h>

#include "codes/codeeditor.h"
#include "core/amounts.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::GTestPrompter;

constexpr Icon kExcl = Icon::Exclamation;

// The editor works on the fixture's own book and prompter. Both are declared before it because
// members are constructed in declaration order and the editor is built from them. Each test first
// picks a mode with Establish or DuringTheYear, then highlights an entry with Select and calls
// Add, Change or Delete.
class CodeEditorTest : public ::testing::Test {
 protected:
  Book book;
  GTestPrompter prompter;
  CodeEditor editor{book, prompter};

  // A new book: the default codes.
  void Establish() {
    // Set before Load, as in DuringTheYear, so the editor sees the command when it loads.
    book.menuCmd = 0;
    editor.Load(true);
  }
  // During the year, with the default codes and January's totals.
  void DuringTheYear() {
    // The table has to be filled first, because Load(false) takes its entries from the book and
    // not from the default lists.
    RebuildCodeTable(book, DefaultCodeLists());
    // Totals count as used only up to lastMonth. A test that wants a "*" on an entry therefore
    // puts its January total in the book before calling DuringTheYear.
    book.lastMonth = 1;
    // Load's argument alone does not lock Add and Delete: the new-year test also loads with false,
    // but leaves menuCmd and lastMonth untouched, and there Add works.
    book.menuCmd = 17;
    editor.Load(false);
  }
  const std::vector<std::string>& Payments() const { return editor.lists().payments; }
  const std::vector<std::string>& Deposits() const { return editor.lists().deposits; }
  // Call this before the edit that should raise the message. Two calls in a row queue two messages
  // in that order.
  void ExpectRefusal(const std::string& text, const std::string& title) {
    prompter.ExpectMessage(text, Answer::Ok, Buttons::Ok, kExcl, title);
  }
};

TEST_F(CodeEditorTest, NewBookTakesTheDefaultCodes) {
  Establish();
  EXPECT_EQ(Payments().size(), 23u);
  EXPECT_EQ(Deposits().size(), 8u);
  EXPECT_EQ(Payments()[1], "uti Utilities:");
  EXPECT_EQ(Payments()[2], " ele Electricity (S)");
  EXPECT_EQ(Payments()[11], "aut Automobile:");
  EXPECT_EQ(Payments()[15], " otha Other Auto (S)");
  // The 23 payment codes fill slots 1 to 23, so "end" follows in 24. The eight deposit codes start
  // at 42 and end at 49, which puts "end2" in 50.
  EXPECT_EQ(book.codeTab.code[24], "end");
  EXPECT_EQ(book.codeTab.code[50], "end2");
  EXPECT_EQ(book.codeTab.code[51], "end3");
}

TEST_F(CodeEditorTest, ChangeStoresTheCodeInLowerCaseWithOneBlank) {
  Establish();
  // The first argument is the side, 0 for payments and 1 for deposits; the second is the position
  // in that list, counted from 0. Slots count from 1, so position 0 on the payment side is slot 1.
  editor.Select(0, 0);
  // Only the code is put in lower case; the name keeps its capital, and the three blanks between
  // them shrink to one. The code is the highlighted entry's own, so it is no duplicate.
  EXPECT_FALSE(editor.Change(std::string("HOU   House")).refused);
  EXPECT_EQ(Payments()[0], "hou House");
  EXPECT_EQ(book.codeTab.code[1], "hou");
  EXPECT_EQ(book.codeTab.name[1], "House");
  EXPECT_EQ(Payments().size(), 23u);
  EXPECT_EQ(editor.selIndex(), 1);  // the highlight moves on
  EXPECT_TRUE(book.transDirty);
}

// An accepted entry holds at least a code and a name, so an empty result can stand for a refusal.
// The messages are listed in the order they must appear, and a refusal may have none.
struct EntryCase {
  std::string typed;
  const char* result;  // "" when refused
  std::vector<std::pair<std::string, std::string>> messages;  // text, title
};

// GoogleTest finds this by argument lookup when it reports a failing case. The quotes make leading
// and trailing blanks visible, and several cases differ only in those.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CheckCodeEntryTest : public CodeEditorTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CheckCodeEntryTest, AcceptsOrRefusesWithItsMessages) {
  Establish();
  // Position 4 is " wat Water & Sewer (S)". The highlight matters because an entry with a leading
  // blank needs an entry above it to belong to, and at position 0 the same text would be refused.
  editor.Select(0, 4);
  const EntryCase& c = GetParam();
  for (const auto& [text, title] : c.messages) ExpectRefusal(text, title);
  // Cleared here so that a 1 afterwards can only come from this check. Blank input shows no
  // message, and uiState is then the only trace of the refusal besides the empty result.
  book.uiState = 0;
  // With -1 no entry of the lists is exempt from the duplicate check, so even an unchanged code
  // such as "hou" is refused. Change, in contrast, lets an entry keep its own code.
  const std::optional<std::string> out = editor.CheckCodeEntry(c.typed, -1);
  if (std::string(c.result).empty()) {
    EXPECT_FALSE(out.has_value());
    EXPECT_EQ(book.uiState, 1);
  } else {
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, c.result);
    EXPECT_EQ(book.uiState, 0);
  }
}

// One letter over the limit for a category name, and below it a name of exactly the limit.
const std::string k17(17, 'n');
const std::string k16(16, 'n');

// A code has at most four letters and is compared in lower case with both lists, so "int" is
// refused although it is a deposit code. The name check does not end the work: "hou " reports the
// missing name and then the duplicate. "fuel (S)" has no name because the mark is not counted as
// one. The texts "end", "end2" and "end3" are reserved since they close the groups in the code
// table, but "ends" is an ordinary code. Double quotes are dropped from the name.
INSTANTIATE_TEST_SUITE_P(
    Entries, CheckCodeEntryTest,
    ::testing::Values(
        EntryCase{"FUEL Fuel", "fuel Fuel", {}},
        EntryCase{"  pet   Pet food", " pet Pet food", {}},
        EntryCase{" fuel Fuel", " fuel Fuel", {}},
        EntryCase{" fuel Fuel (S)", " fuel Fuel (S)", {}},
        EntryCase{"fuels Fuel", "", {{"Cat Code exceeds four digits", "Cat Code Error"}}},
        EntryCase{"fuel", "", {{"No space after Cat Code", "Cat Code Error"}}},
        EntryCase{"", "", {}},
        EntryCase{"   ", "", {}},
        EntryCase{"fuel ", "", {{"No Category Name entered", ""}}},
        EntryCase{"fuel      ", "", {{"No Category Name entered", ""}}},
        EntryCase{"fuel (S)", "", {{"No Category Name entered", ""}}},
        EntryCase{"fuel " + k17, "", {{"Category Name exceeds 16 digits", ""}}},
        EntryCase{"hou Home", "", {{"Cat Code duplicates another Code", "Duplicate Code"}}},
        EntryCase{"ELE Power", "", {{"Cat Code duplicates another Code", "Duplicate Code"}}},
        EntryCase{"int Interest", "", {{"Cat Code duplicates another Code", "Duplicate Code"}}},
        // a too-long name of a duplicate code gets both messages
        EntryCase{"tel " + k17,
                  "",
                  {{"Category Name exceeds 16 digits", ""}, {"Cat Code duplicates another Code", "Duplicate Code"}}},
        EntryCase{"hou ", "", {{"No Category Name entered", ""}, {"Cat Code duplicates another Code", "Duplicate Code"}}},
        EntryCase{"end End", "", {{"end is not a valid code", "Cat Code Error"}}},
        EntryCase{"END2 Deposits", "", {{"end2 is not a valid code", "Cat Code Error"}}},
        EntryCase{"end3 Classes", "", {{"end3 is not a valid code", "Cat Code Error"}}},
        EntryCase{"ends Ends", "ends Ends", {}},
        EntryCase{"pet Pet \"food\"", "pet Pet food", {}}));

TEST_F(CodeEditorTest, LongNamesAtTheLimit) {
  Establish();
  editor.Select(0, 4);
  EXPECT_EQ(editor.CheckCodeEntry("fuel " + k16, -1), "fuel " + k16);
  // The limit applies to the bare name. With " (S)" the text after the code is 20 characters long,
  // and with ":" it is 17, yet both pass because the marks are left out of the count.
  EXPECT_EQ(editor.CheckCodeEntry(" fuel " + k16 + " (S)", -1), " fuel " + k16 + " (S)");
  EXPECT_EQ(editor.CheckCodeEntry("fuel " + k16 + ":", -1), "fuel " + k16 + ":");
}

TEST_F(CodeEditorTest, ASubsidiaryAtTheTopIsRefusedWithoutAMessage) {
  Establish();
  editor.Select(0, 0);
  EXPECT_FALSE(editor.CheckCodeEntry(" fuel Fuel", -1).has_value());
  EXPECT_EQ(book.uiState, 1);
  // Add runs into the same rule, so the list keeps its 23 entries. No message is expected for
  // either call.
  EXPECT_TRUE(editor.Add(std::string(" fuel Fuel")).refused);
  EXPECT_EQ(Payments().size(), 23u);
}

TEST_F(CodeEditorTest, AFourLetterCodeIsAcceptedAFiveLetterOneRefused) {
  Establish();
  editor.Select(0, 0);
  EXPECT_FALSE(editor.Change(std::string("hous Housing")).refused);
  EXPECT_EQ(book.codeTab.code[1], "hous");
  // The accepted change moved the highlight to position 1, so the first entry must be selected
  // again before the second try.
  editor.Select(0, 0);
  ExpectRefusal("Cat Code exceeds four digits", "Cat Code Error");
  const CodeEditor::Outcome out = editor.Change(std::string("house Housing"));
  EXPECT_TRUE(out.refused);
  // A refused change sends the focus back to the list and leaves both the entry and the highlight
  // where they were.
  EXPECT_TRUE(out.focusList);
  EXPECT_EQ(Payments()[0], "hous Housing");
  EXPECT_EQ(editor.selIndex(), 0);
}

// The new entry goes in above the highlighted one, and everything below moves down a slot: ngas
// from 4 to 5, aut from 12 to 13, "end" from 24 to 25.
TEST_F(CodeEditorTest, ASubsidiaryAddedAboveNgasJoinsUti) {
  Establish();
  editor.Select(0, 3);  // ngas
  EXPECT_FALSE(editor.Add(std::string(" elec Electric")).refused);
  // The text was typed without "(S)"; the leading blank is enough for the mark to be added. The
  // table stores the name without it.
  EXPECT_EQ(Payments()[3], " elec Electric (S)");
  EXPECT_EQ(Payments()[4], " ngas Natural Gas (S)");
  EXPECT_EQ(Payments().size(), 24u);
  EXPECT_EQ(editor.selIndex(), 4);  // ngas stays highlighted
  const CodeTable& t = book.codeTab;
  test::ExpectSlots(t.code, {{4, "elec"}, {5, "ngas"}, {13, "aut"}, {25, "end"}});
  test::ExpectSlots(t.name, {{4, "Electric"}});
  // A subsidiary's parent mark is a blank and the slot of its control code. When aut moves to 13,
  // the marks of its subsidiaries must change from " 12" to " 13", or they would point at the
  // wrong entry.
  test::ExpectSlots(t.parent, {{4, " 2"}, {14, " 13"}});
}

TEST_F(CodeEditorTest, AddWithNothingTypedOnlyRebuilds) {
  Establish();
  const CodeTable before = book.codeTab;
  // No text is no error. The unchanged lists are written back and give the same table, but the
  // book still counts as changed.
  EXPECT_FALSE(editor.Add(std::nullopt).refused);
  EXPECT_EQ(book.codeTab, before);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_TRUE(book.transDirty);
}

// Eight codes fill slots 42 to 49 and "end2" needs slot 50, so a ninth deposit code would have no
// room.
TEST_F(CodeEditorTest, ANinthDepositCodeIsRefused) {
  Establish();
  editor.Select(1, 2);
  ExpectRefusal("Maximum codes are established", "");
  EXPECT_TRUE(editor.Add(std::string("bon Bonus")).refused);
  EXPECT_EQ(Deposits().size(), 8u);
  EXPECT_EQ(book.codeTab.code[50], "end2");
  EXPECT_EQ(editor.selIndex(), 2);
}

TEST_F(CodeEditorTest, AFortyFirstPaymentCodeIsRefused) {
  Establish();
  // 23 default codes and 17 new ones make 40, the most that fit in slots 1 to 40 with "end" in 41,
  // just below the first deposit slot. Each addition goes in at the top, which pushes mis down to
  // slot 40.
  for (int i = 0; i < 17; ++i) {
    editor.Select(0, 0);
    ASSERT_FALSE(editor.Add("x" + std::to_string(i) + " Extra").refused);
  }
  EXPECT_EQ(Payments().size(), 40u);
  EXPECT_EQ(book.codeTab.code[41], "end");
  editor.Select(0, 39);
  ExpectRefusal("Maximum codes are established", "");
  EXPECT_TRUE(editor.Add(std::string("more More")).refused);
  EXPECT_EQ(book.codeTab.code[40], "mis");
  EXPECT_EQ(book.codeTab.code[41], "end");
}

TEST_F(CodeEditorTest, AddToAnEmptyDepositList) {
  Establish();
  // The list closes up after each deletion, so taking position 0 eight times removes all eight
  // codes.
  for (int i = 0; i < 8; ++i) {
    editor.Select(1, 0);
    ASSERT_FALSE(editor.Delete(Deposits()[0]).refused);
  }
  EXPECT_TRUE(Deposits().empty());
  // With no deposit codes left the marker moves up to the group's first slot. The next code added
  // takes slot 42 and pushes it to 43.
  EXPECT_EQ(book.codeTab.code[42], "end2");
  editor.Select(1, 0);
  EXPECT_FALSE(editor.Add(std::string("sal Salary")).refused);
  EXPECT_EQ(Deposits(), std::vector<std::string>{"sal Salary"});
  EXPECT_EQ(book.codeTab.code[42], "sal");
  EXPECT_EQ(book.codeTab.code[43], "end2");
}

TEST_F(CodeEditorTest, DuringTheYearAUsedCodeRenamedKeepsItsSlotAndTotals) {
  // The first index is the month, the second the slot. As totals are tied to slots and not to
  // codes, a rename has to leave the code in its slot or the amount would pass to another
  // category.
  book.catTotal[1][1] = AmountValue("450");
  book.catTotal[1][6] = AmountValue("30");
  DuringTheYear();
  ASSERT_EQ(Payments()[0], "hou Housing*");
  editor.Select(0, 0);
  EXPECT_FALSE(editor.Change(std::string("hou Home*")).refused);
  EXPECT_EQ(Payments()[0], "hou Home*");
  EXPECT_EQ(book.codeTab.code[1], "hou");
  EXPECT_EQ(book.codeTab.name[1], "Home");
  EXPECT_EQ(book.catTotal[1][1], AmountValue("450"));
  EXPECT_EQ(book.codeTab.code[6], "tel");
}

TEST_F(CodeEditorTest, DuringTheYearAnEmptySlotDoesNotShiftTheCodesAfterIt) {
  book.catTotal[1][7] = AmountValue("80");  // ins
  // DuringTheYear is not used here because its rebuild would fill slot 6 again. The slot has to be
  // emptied after the rebuild and before Load.
  RebuildCodeTable(book, DefaultCodeLists());
  book.codeTab.code[6].clear();  // tel's slot, emptied on the entry screen
  book.codeTab.name[6].clear();
  book.lastMonth = 1;
  book.menuCmd = 17;
  editor.Load(false);
  ASSERT_EQ(Payments()[5], "ins Insurance*");
  // Position 5 is normally slot 6, but the empty slot is skipped, so here it is slot 7. Packing
  // the entries again would put ins in slot 6 and leave its total of 80 behind in slot 7.
  editor.Select(0, 5);
  EXPECT_FALSE(editor.Change(std::string("ins Cover*")).refused);
  EXPECT_EQ(book.codeTab.code[6], "");
  EXPECT_EQ(book.codeTab.code[7], "ins");
  EXPECT_EQ(book.codeTab.name[7], "Cover");
  EXPECT_EQ(book.codeTab.code[23], "mis");
  EXPECT_EQ(book.codeTab.code[24], "end");
  EXPECT_EQ(Payments()[5], "ins Cover*");
}

// During the year the leading blank must stay as it was: ele may not lose it and tel may not gain
// one. Either would change which control code an entry counts under. A refusal leaves the table
// and the highlight alone.
TEST_F(CodeEditorTest, DuringTheYearNoEntryBecomesOrStopsBeingASubsidiary) {
  DuringTheYear();
  const CodeTable before = book.codeTab;
  editor.Select(0, 2);  // ele
  ExpectRefusal("Don't add or change Subsidiary Codes during the year.", "");
  EXPECT_TRUE(editor.Change(std::string("ele Electricity")).refused);
  editor.Select(0, 5);  // tel
  ExpectRefusal("Don't add or change Subsidiary Codes during the year.", "");
  EXPECT_TRUE(editor.Change(std::string(" tel Telephone")).refused);
  EXPECT_EQ(book.codeTab, before);
  EXPECT_EQ(editor.selIndex(), 5);
  // a subsidiary keeps its blank: allowed
  editor.Select(0, 2);
  EXPECT_FALSE(editor.Change(std::string(" ele Power (S)")).refused);
  EXPECT_EQ(book.codeTab.name[3], "Power");
  EXPECT_EQ(book.codeTab.parent[3], " 2");
}

// Both are refused without a message, and transDirty stays false because nothing was written.
TEST_F(CodeEditorTest, DuringTheYearAddAndDeleteDoNothing) {
  DuringTheYear();
  const CodeTable before = book.codeTab;
  editor.Select(0, 0);
  EXPECT_TRUE(editor.Add(std::string("new New")).refused);
  EXPECT_TRUE(editor.Delete("hou Housing").refused);
  EXPECT_EQ(book.codeTab, before);
  EXPECT_FALSE(book.transDirty);
}

TEST_F(CodeEditorTest, ChangingTheControlCodesNameKeepsItsSubsidiaries) {
  Establish();
  editor.Select(0, 1);
  EXPECT_FALSE(editor.Change(std::string("uti Services:")).refused);
  EXPECT_EQ(Payments()[1], "uti Services:");
  EXPECT_EQ(book.codeTab.parent[2], "C");
  for (int s = 3; s <= 5; ++s) EXPECT_EQ(book.codeTab.parent[s], " 2");
  // also without its ":"
  editor.Select(0, 1);
  EXPECT_FALSE(editor.Change(std::string("uti Utilities")).refused);
  // The ":" comes from the subsidiaries below the entry and not from the typed text, so it returns
  // although it was left out.
  EXPECT_EQ(Payments()[1], "uti Utilities:");
  EXPECT_EQ(book.codeTab.parent[4], " 2");
}

// A run of subsidiaries belongs to the entry above it. With uti gone, ele, ngas and wat would fall
// to hou, so they lose their blank and their "(S)" and become ordinary codes.
TEST_F(CodeEditorTest, DeletingAControlCodeFreesItsSubsidiaries) {
  Establish();
  editor.Select(0, 1);
  EXPECT_FALSE(editor.Delete("uti Utilities:").refused);
  EXPECT_EQ(Payments()[0], "hou Housing");
  EXPECT_EQ(Payments()[1], "ele Electricity");
  EXPECT_EQ(Payments()[2], "ngas Natural Gas");
  EXPECT_EQ(Payments()[3], "wat Water & Sewer");
  EXPECT_EQ(Payments()[4], "tel Telephone");
  EXPECT_EQ(editor.selIndex(), 1);
  // Slot 1 is included because hou must not turn into a control code.
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(book.codeTab.parent[s], "") << s;
  EXPECT_EQ(book.codeTab.code[11], "aut");
  EXPECT_EQ(book.codeTab.parent[11], "C");
  // aut moved from slot 12 to 11, and the marks of its own subsidiaries follow it.
  EXPECT_EQ(book.codeTab.parent[12], " 11");
  EXPECT_EQ(book.codeTab.code[23], "end");
}

TEST_F(CodeEditorTest, DeletingAControlCodeFreesItsSubsidiariesWhateverTheEditFieldHolds) {
  Establish();
  editor.Select(0, 11);  // aut, with something else typed into the edit field
  // The highlight decides what is deleted. The typed text matches no entry, and still aut goes and
  // its subsidiaries are freed.
  EXPECT_FALSE(editor.Delete("zzz").refused);
  EXPECT_EQ(Payments()[10], "gro Groceries");
  EXPECT_EQ(Payments()[11], "gas Gasoline");
  EXPECT_EQ(book.codeTab.parent[11], "");  // gro stays an ordinary code
  EXPECT_EQ(book.codeTab.parent[12], "");
}

TEST_F(CodeEditorTest, DeletingASubsidiaryKeepsTheOthers) {
  Establish();
  editor.Select(0, 3);  // ngas
  EXPECT_FALSE(editor.Delete(" ngas Natural Gas (S)").refused);
  EXPECT_EQ(Payments()[3], " wat Water & Sewer (S)");
  EXPECT_EQ(book.codeTab.parent[4], " 2");
  // the last subsidiary gone, uti is an ordinary code again
  editor.Select(0, 2);
  editor.Delete(" ele Electricity (S)");
  // After ele is deleted wat moves up to position 2, so the same position is selected twice. Once
  // wat is gone too, uti loses both its ":" and its "C" mark.
  editor.Select(0, 2);
  editor.Delete(" wat Water & Sewer (S)");
  EXPECT_EQ(Payments()[1], "uti Utilities");
  EXPECT_EQ(book.codeTab.parent[2], "");
}

TEST_F(CodeEditorTest, DeleteWithAShortEditFieldOnlyFocusesTheList) {
  Establish();
  editor.Select(0, 4);
  // One letter is too short to delete anything, but this is not a refusal: the highlighted entry
  // stays and only the focus moves.
  const CodeEditor::Outcome out = editor.Delete("w");
  EXPECT_FALSE(out.refused);
  EXPECT_TRUE(out.focusList);
  EXPECT_EQ(Payments().size(), 23u);
}

TEST_F(CodeEditorTest, DeletingTheLastEntryHighlightsTheNewLast) {
  Establish();
  editor.Select(0, 22);
  editor.Delete("mis Miscellaneous");
  // Position 22 no longer exists among 22 entries, so the highlight steps back to 21.
  EXPECT_EQ(editor.selIndex(), 21);
  EXPECT_EQ(book.codeTab.code[23], "end");
}

TEST_F(CodeEditorTest, APaymentCodeEqualToADepositCodeIsADuplicate) {
  Establish();
  editor.Select(0, 5);
  ExpectRefusal("Cat Code duplicates another Code", "Duplicate Code");
  // Duplicates are looked for across both lists, as one code table holds payments and deposits:
  // "sale" is a deposit code and "hou" a payment code.
  EXPECT_TRUE(editor.Change(std::string("sale Sale items")).refused);
  EXPECT_EQ(book.codeTab.code[6], "tel");
  // and a deposit code equal to a payment code
  editor.Select(1, 0);
  ExpectRefusal("Cat Code duplicates another Code", "Duplicate Code");
  EXPECT_TRUE(editor.Change(std::string("hou Rent in")).refused);
  // the entry being changed is no duplicate of itself
  editor.Select(1, 0);
  EXPECT_FALSE(editor.Change(std::string("inc1 Wages")).refused);
  EXPECT_EQ(book.codeTab.name[42], "Wages");
}

TEST_F(CodeEditorTest, ChangeWithAnEntryHighlightedOnlyFocusesTheList) {
  Establish();
  editor.Select(0, 0);
  const CodeTable before = book.codeTab;
  // Unlike Add without a text, this does not count as an edit; it only returns the focus to the
  // list.
  const CodeEditor::Outcome out = editor.Change(std::nullopt);
  EXPECT_FALSE(out.refused);
  EXPECT_TRUE(out.focusList);
  EXPECT_EQ(book.codeTab, before);
}

TEST_F(CodeEditorTest, ChangingTheLastEntryKeepsTheHighlightOnIt) {
  Establish();
  editor.Select(1, 7);
  EXPECT_FALSE(editor.Change(std::string("oth Others")).refused);
  // After a change the highlight normally moves on, but position 7 is the last of eight, so it
  // stays there.
  EXPECT_EQ(editor.selIndex(), 7);
  EXPECT_EQ(editor.depositSide(), 1);
  EXPECT_EQ(book.codeTab.name[49], "Others");
  EXPECT_EQ(book.codeTab.code[50], "end2");
}

TEST_F(CodeEditorTest, ANewYearKeepsLastYearsCodesAndClasses) {
  RebuildCodeTable(book, DefaultCodeLists());
  book.classCount = 1;
  book.codeTab.code[51] = "job";
  book.codeTab.code[52] = "end3";
  book.prevMmyy = "1201";
  // The book's own table is loaded, which is why the class code is set up beforehand. Add works
  // here, unlike during the year.
  editor.Load(false);
  editor.Select(0, 0);
  editor.Add(std::string("rent Rent"));
  EXPECT_EQ(book.codeTab.code[1], "rent");
  EXPECT_EQ(book.codeTab.code[25], "end");
  // The editor rewrites only the payment and deposit groups up to slot 50. The class codes from 51
  // on must come through unchanged.
  EXPECT_EQ(book.codeTab.code[51], "job");
  EXPECT_EQ(book.codeTab.code[52], "end3");
}

// The leading blank alone decides: with it the text gets "(S)" unless it has one, without it an
// existing "(S)" is removed. Running it twice changes nothing more, and a control code's ":" is
// left alone.
struct MarkCase {
  const char* in;
  const char* out;
};

class MarkSubsidiaryTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkSubsidiaryTest, MarksFollowTheIndent) { EXPECT_EQ(MarkSubsidiary(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Texts, MarkSubsidiaryTest,
                         ::testing::Values(MarkCase{" ele Electricity", " ele Electricity (S)"},
                                           MarkCase{" ele Electricity (S)", " ele Electricity (S)"},
                                           MarkCase{"ele Electricity (S)", "ele Electricity"},
                                           MarkCase{"ele Electricity", "ele Electricity"},
                                           MarkCase{"uti Utilities:", "uti Utilities:"}));

}  // namespace
}  // namespace pw
