// The default lists, the entry texts, the rebuild of the code table from the
// lists and the printed listing.
#include <gtest/gtest.h>

#include "codes/codelisting.h"
#include "codes/codelists.h"
#include "core/amounts.h"
#include "support/testsupport.h"
#include "testing/recordingprinter.h"

namespace pw {
namespace {

using test::ExpectSlots;

// Written out by hand so that the tests do not compare DefaultCodeLists with itself. The order
// matters: payment entry i goes in slot i + 1, and deposit entry i in slot 42 + i.
const std::vector<std::string> kDefaultPayments = {
    "hou Housing",        "uti Utilities:",          " ele Electricity (S)", " ngas Natural Gas (S)",
    " wat Water & Sewer (S)", "tel Telephone",       "ins Insurance",        "sav Savings",
    "cha Charge Accts",   "cas Cash",                "gro Groceries",        "aut Automobile:",
    " gas Gasoline (S)",  " ser Service/Repair (S)", " pmt Payments (S)",    " otha Other Auto (S)",
    "ent Entertainment",  "res Restaurant",          "clo Clothing",         "don Donation",
    "med Medical",        "equ Equipment",           "mis Miscellaneous"};
const std::vector<std::string> kDefaultDeposits = {"inc1 Income1", "inc2 Income2", "inc3 Income3", "inc4 Income4",
                                                   "int Interest", "inv Investment", "sale Sales",  "oth Other"};

Book DefaultBook() {
  Book b;
  RebuildCodeTable(b, DefaultCodeLists());
  return b;
}

TEST(DefaultCodes, ListsHoldTheDesignEntries) {
  const CodeLists lists = DefaultCodeLists();
  EXPECT_EQ(lists.payments, kDefaultPayments);
  EXPECT_EQ(lists.deposits, kDefaultDeposits);
}

TEST(DefaultCodes, RebuildPutsTheMarkersAfterEachGroup) {
  const Book b = DefaultBook();
  const CodeTable& t = b.codeTab;
  // "end" directly follows the last payment code and is not fixed at 41; that slot is used only
  // when all 40 payment slots are full.
  ExpectSlots(t.code, {{24, "end"}, {50, "end2"}, {51, "end3"}, {41, ""}});
  EXPECT_EQ(t.EndSlot(), 24);
}

// The parent mark has three forms: empty for an ordinary code, "C" for a control code, and a blank
// with the control code's slot for a subsidiary. So gas in slot 13 has " 12", pointing at aut.
struct SlotCase {
  int slot;
  const char* code;
  const char* parent;
  const char* name;
};

TEST(DefaultCodes, EverySlotHasItsCodeMarkAndName) {
  const Book b = DefaultBook();
  const SlotCase cases[] = {
      {1, "hou", "", "Housing"},         {2, "uti", "C", "Utilities"},       {3, "ele", " 2", "Electricity"},
      {4, "ngas", " 2", "Natural Gas"},  {5, "wat", " 2", "Water & Sewer"},  {6, "tel", "", "Telephone"},
      {11, "gro", "", "Groceries"},      {12, "aut", "C", "Automobile"},     {13, "gas", " 12", "Gasoline"},
      {14, "ser", " 12", "Service/Repair"}, {15, "pmt", " 12", "Payments"},  {16, "otha", " 12", "Other Auto"},
      {17, "ent", "", "Entertainment"},  {23, "mis", "", "Miscellaneous"},   {42, "inc1", "", "Income1"},
      {46, "int", "", "Interest"},       {49, "oth", "", "Other"},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(b.codeTab.code[c.slot], c.code);
    EXPECT_EQ(b.codeTab.parent[c.slot], c.parent);
    EXPECT_EQ(b.codeTab.name[c.slot], c.name);
  }
  // ControlSlot turns the mark " 12" of slot 13 back into the number 12.
  EXPECT_EQ(b.codeTab.ControlSlot(13), 12);
}

TEST(CodeLists, TheCodeTableGivesBackTheSameEntries) {
  const Book b = DefaultBook();
  // Receives the slot of each listed entry, position by position, so an entry can be written back
  // where it came from.
  CodeSlots slots;
  const CodeLists lists = ListsFromCodeTable(b, false, &slots);
  // The table holds bare names, so the blanks, "(S)" and ":" of the listed entries have to be put
  // together again from the parent marks.
  EXPECT_EQ(lists.payments, kDefaultPayments);
  EXPECT_EQ(lists.deposits, kDefaultDeposits);
  ASSERT_EQ(slots.payments.size(), 23u);
  EXPECT_EQ(slots.payments.front(), 1);
  EXPECT_EQ(slots.payments.back(), 23);
  EXPECT_EQ(slots.deposits.front(), 42);
  EXPECT_EQ(slots.deposits.back(), 49);
}

TEST(CodeLists, UsedMarkOnlyForTotalsUpToTheLastMonth) {
  Book b = DefaultBook();
  // Only the totals of months 1 and 2 count now. The March total for tel lies beyond that and
  // leaves it unmarked, while the negative January total still marks ele, since a total counts as
  // used when it is not zero.
  b.lastMonth = 2;
  b.catTotal[2][1] = AmountValue("450");   // hou, February
  b.catTotal[3][6] = AmountValue("20");    // tel, March: after lastMonth
  b.catTotal[1][3] = AmountValue("-5");    // ele: a negative total is a total
  const CodeLists marked = ListsFromCodeTable(b, true);
  EXPECT_EQ(marked.payments[0], "hou Housing*");
  EXPECT_EQ(marked.payments[2], " ele Electricity (S)*");
  EXPECT_EQ(marked.payments[5], "tel Telephone");
  const CodeLists plain = ListsFromCodeTable(b, false);
  EXPECT_EQ(plain.payments[0], "hou Housing");
}

TEST(CodeLists, EmptySlotsAreSkippedAndRemembered) {
  Book b = DefaultBook();
  b.codeTab.code[6].clear();  // left by a code created on the entry screen
  CodeSlots slots;
  const CodeLists lists = ListsFromCodeTable(b, false, &slots);
  EXPECT_EQ(lists.payments.size(), 22u);
  EXPECT_EQ(lists.payments[5], "ins Insurance");
  // With slot 6 empty the later entries move up in the list, and the slot list records that
  // position 5 is really slot 7.
  EXPECT_EQ(slots.payments[5], 7);
}

TEST(Rebuild, ASubsidiaryRunBelongsToTheEntryAboveIt) {
  Book b;
  CodeLists lists;
  // car is typed without ":" but becomes a control code because entries with a blank follow it.
  // fuel and tyre both point to slot 2; food has no blank and ends the run.
  lists.payments = {"hou Housing", "car Car", " fuel Fuel (S)", " tyre Tyres (S)", "food Food"};
  lists.deposits = {"pay Pay", " bon Bonus (S)"};
  RebuildCodeTable(b, lists);
  const CodeTable& t = b.codeTab;
  ExpectSlots(t.parent, {{1, ""}, {2, "C"}, {3, " 2"}, {4, " 2"}, {5, ""}, {42, "C"}, {43, " 42"}});
  ExpectSlots(t.name, {{2, "Car"}});
  ExpectSlots(t.code, {{6, "end"}, {44, "end2"}});
}

TEST(Rebuild, UsedMarksControlMarksAndIndentsAreDropped) {
  Book b;
  CodeLists lists;
  lists.payments = {"uti Utilities:*", " ele Electricity (S)*", "hou Home*"};
  RebuildCodeTable(b, lists);
  // The table gets bare codes and names: ":", "(S)", "*" and the leading blank are all left out.
  // With no deposit entries "end2" goes straight into slot 42.
  ExpectSlots(b.codeTab.code, {{1, "uti"}, {2, "ele"}, {42, "end2"}});
  ExpectSlots(b.codeTab.name, {{1, "Utilities"}, {2, "Electricity"}, {3, "Home"}});
}

TEST(Rebuild, AFirstEntryWithABlankHasNothingToBelongTo) {
  Book b;
  CodeLists lists;
  lists.payments = {" ele Electricity (S)", "hou Housing"};
  lists.deposits = {" x Xtra (S)"};
  RebuildCodeTable(b, lists);
  // Neither entry has one above it in its own group, so both are stored as ordinary codes. Slots 0
  // and 41 lie just before the groups and must not be marked as control codes.
  ExpectSlots(b.codeTab.parent, {{1, ""}, {42, ""}, {41, ""}, {0, ""}});
}

TEST(Rebuild, FullGroupsEndAtSlots41And50AndNothingIsWrittenBeyond) {
  Book b;
  CodeLists lists;
  // More entries than fit: of the 45 payments p0 to p39 are stored, and of the 10 deposits d0 to
  // d7. The rest are dropped, so the markers keep slots 41 and 50 and the class codes after them
  // are not overwritten.
  for (int i = 0; i < 45; ++i) lists.payments.push_back("p" + std::to_string(i) + " Pay");
  for (int i = 0; i < 10; ++i) lists.deposits.push_back("d" + std::to_string(i) + " Dep");
  b.classCount = 1;
  b.codeTab.code[51] = "job";
  b.codeTab.code[52] = "end3";
  RebuildCodeTable(b, lists);
  ExpectSlots(b.codeTab.code, {{40, "p39"}, {41, "end"}, {49, "d7"}, {50, "end2"}});
  // the class codes are not the editor's
  ExpectSlots(b.codeTab.code, {{51, "job"}, {52, "end3"}});
}

TEST(Rebuild, LeftoversAfterAShorterListAreCleared) {
  Book b = DefaultBook();
  CodeLists lists = DefaultCodeLists();
  lists.payments.pop_back();
  lists.deposits.resize(5);
  RebuildCodeTable(b, lists);
  // 22 payments put "end" in 23, and five deposits in slots 42 to 46 put "end2" in 47. The old
  // markers in 24 and 50 must go, or a group would have two ends.
  ExpectSlots(b.codeTab.code, {{23, "end"}, {24, ""}, {47, "end2"}, {48, ""}, {49, ""}, {50, ""}});
  ExpectSlots(b.codeTab.name, {{49, ""}});
}

TEST(Rebuild, InPlaceKeepsEverySlotAndMark) {
  Book b = DefaultBook();
  b.codeTab.code[6].clear();
  b.codeTab.name[6].clear();
  CodeSlots slots;
  CodeLists lists = ListsFromCodeTable(b, true, &slots);
  lists.payments[5] = "ins Insure";  // slot 7
  lists.payments[1] = "uti Utils:";
  // Each entry goes back to the slot noted when the lists were read. RebuildCodeTable would
  // instead close the gap at slot 6 and move every later payment code up by one.
  WriteEntriesInPlace(b, lists, slots);
  ExpectSlots(b.codeTab.code, {{6, ""}, {7, "ins"}, {24, "end"}});
  ExpectSlots(b.codeTab.name, {{7, "Insure"}, {2, "Utils"}});
  ExpectSlots(b.codeTab.parent, {{2, "C"}, {3, " 2"}});
}

TEST(CodeListing, LinesOfTheDefaultCodes) {
  const std::vector<std::string> lines = CodeListingLines("02", DefaultCodeLists());
  std::vector<std::string> expected = {"", "  Codes for 02", "", "  Payment Codes:"};
  // Three blanks go before each entry. A subsidiary brings its own blank as well and so stands one
  // column further in.
  for (const std::string& e : kDefaultPayments) expected.push_back("   " + e);
  expected.push_back("");
  expected.push_back("  Income Codes:");
  for (const std::string& e : kDefaultDeposits) expected.push_back("   " + e);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines[5], "   uti Utilities:");
  EXPECT_EQ(lines[6], "    ele Electricity (S)");
}

// Only the "*" is removed for printing; ":" and "(S)" stay, also where the "*" followed them.
TEST(CodeListing, UsedMarksAreNotPrinted) {
  CodeLists lists;
  lists.payments = {"hou Housing*", "uti Utilities:*", " ele Electricity (S)*"};
  lists.deposits = {"sal Salary*"};
  const std::vector<std::string> expected = {"",  "  Codes for 03", "", "  Payment Codes:", "   hou Housing",
                                             "   uti Utilities:", "    ele Electricity (S)", "", "  Income Codes:",
                                             "   sal Salary"};
  EXPECT_EQ(CodeListingLines("03", lists), expected);
}

TEST(CodeListing, PrintsEveryLineAndEndsTheJob) {
  RecordingPrinter printer;
  const std::vector<std::string> lines = CodeListingLines("02", DefaultCodeLists());
  ASSERT_TRUE(PrintCodeListing(printer, lines));
  EXPECT_TRUE(printer.ended());
  // The default listing has 37 lines: 4 of heading, 23 payments, 2 between the groups and 8
  // deposits. They must all fit on one page.
  ASSERT_EQ(printer.pages().size(), 1u);
  EXPECT_EQ(printer.Texts(0), lines);
  EXPECT_EQ(printer.pages()[0][1].font, "courier");
}

}  // namespace
}  // namespace pw
