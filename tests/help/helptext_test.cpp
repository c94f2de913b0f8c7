/*
 * Pins the wording and the window layout of the help topics without opening a window. HelpText
 * gives a topic as one string, HelpLines gives it as separate lines, and HelpLayoutFor gives its
 * place and size; all take the topic number and a Book. The book matters through its open month,
 * which topics 2 and 9 name, and through menuCmd, which picks one of two texts and layouts for
 * topic 4. Texts are compared letter for letter, so a change of wording has to be made here as
 * well.
 */
#include "help/helptext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

// Gives a book with a month open, as month and year digits: "0302" is March 2002. menuCmd 0 stands
// for any topic that does not look at the menu command.
Book OpenBook(const std::string& mmyy, Integer menuCmd = 0) {
  Book b;
  b.SetCurMmyy(mmyy);
  b.menuCmd = menuCmd;
  return b;
}

TEST(HelpText, GeneralTopicWholeText) {
  EXPECT_EQ(HelpText(1, Book{}),
            "* This is a personal and small business financial program that maintains,\n"
            "balances, and reconciles a checkbook.  It prepares monthly, year-to-date, and\n"
            "yearly reports by category.  Financial planning is easily accomplished by the\n"
            "Budget portion of the program.  It is ideal for private organizations or clubs.\n"
            "\n"
            "* The program is powerful yet easy to operate.  Familiar windows procedures\n"
            "and displays, as well as help messages are used throughout the program.\n"
            "Suggested category codes are easy to remember. They are the first three letters\n"
            "of the category they designate (tel = telephone, etc).\n"
            "\n"
            "* For your convenience, dollar amounts can be entered with or without a decimal\n"
            "point. If none is used the program will properly insert the decimal.\n");
  // The last of its thirteen lines is empty.
  const auto lines = HelpLines(1, Book{});
  // The text ends in a line break, so its 12 breaks split into 13 lines. The empty last line
  // counts: the window's text height is the number of lines times the font height.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.back(), "");
}

// The examples in the first line are made from the open year: months 6 and 10 followed by 02 give
// 602 and 1002.
TEST(HelpText, OpenFileTopicNamesTheOpenYear) {
  EXPECT_EQ(HelpText(2, OpenBook("0302")),
            " Use numeric Month and Year, for example: 602 or 1002.\n"
            "\n"
            " Enter a previous month to complete prior month transactions, or view or change\n"
            " prior month transactions or reports.\n"
            "\n"
            " To load data files from a Floppy Drive, select Drive \"a\" or \"b\" if you have a second\n"
            " drive. If the drive is blank, the file will be opened in the hard drive. The files will be\n"
            " saved to the selected drive unless changed by the SaveAs option of the File menu.");
}

// With no month open there is no year to append, so the same line shrinks to "6 or 10". The test
// looks at the first line alone, since that is where the year goes.
TEST(HelpText, OpenFileTopicBeforeAnyMonthIsOpen) {
  EXPECT_EQ(HelpLines(2, Book{}).front(), " Use numeric Month and Year, for example: 6 or 10.");
}

// Six lines with no break after the last, unlike topic 1. The window test counts on these six
// lines reaching below the design place of the button.
TEST(HelpText, MonthsInSequenceKeepsItsQuotes) {
  EXPECT_EQ(HelpText(3, Book{}),
            "If you have no entries for a month, enter that month in above prompt and enter\n"
            "a transaction with no dollar amount (enter a Code and press Esc or Exit).\n"
            "\n"
            "If you want to redo the entries for the year, or start with a\n"
            "new beginning month, you must delete the files for the year.\n"
            "You can do this be selecting \"Delete Files\" in the options menu.");
}

// Menu command 17 picks this shorter text of nine lines; other commands get kCodesStartOfYear.
TEST(HelpText, CodesTopicDuringTheYear) {
  EXPECT_EQ(HelpText(4, OpenBook("0302", 17)),
            " Category Codes are separated from the Category Names by a space.\n"
            "\n"
            " Any Subsidiary Codes are indented one space and end with an (S).\n"
            "\n"
            " If codes with an * are changed, amounts will be transferred to the new code.\n"
            " Therefore, these codes should only be changed to better define the Category.\n"
            "\n"
            " Codes can be added, deleted, or subsidiary codes changed at the beginning of\n"
            " each year.");
}

// Kept outside the test because each menu command in the suite below is compared with this same
// text.
const char* const kCodesStartOfYear =
    " Category Codes are separated from the Category Names by a space.\n"
    "\n"
    " Use the Add button for additional Categories.  New Categories are inserted above\n"
    " the selected (highlighted) Code.\n"
    "\n"
    " Establish Subsidiary Codes by typing a space and then the Category Code.  An (S)\n"
    " will print after the Category name.  Retype without the space to change to a\n"
    " regular Code.  These codes are susidiary to the preceding regular code.\n"
    "\n"
    " During program operation, unused codes can be replaced with new codes, or\n"
    " new codes can be added (up to 40 Payment and 8 Deposit codes). The Income\n"
    " Deposit codes should be replaced with more descriptive codes, i.e. sal Salary,\n"
    " ret Retirement, soc Social Security, etc.";

// Only the Options menu's 17 selects the during-the-year text.
class CodesStartOfYearTopic : public ::testing::TestWithParam<int> {};

// The month here is January, but it does not decide: the window test gets the set-up text with
// March open and menuCmd 0.
TEST_P(CodesStartOfYearTopic, ShowsTheSetUpText) {
  EXPECT_EQ(HelpText(4, OpenBook("0102", static_cast<Integer>(GetParam()))), kCodesStartOfYear);
}

// 16 and 18 stand on either side of 17, so a range check in place of an exact comparison would
// fail; 0 is the value OpenBook uses by default.
INSTANTIATE_TEST_SUITE_P(MenuCommands, CodesStartOfYearTopic, ::testing::Values(0, 4, 5, 8, 16, 18));

TEST(HelpText, SearchTopic) {
  EXPECT_EQ(HelpText(8, Book{}),
            "Searches are made regardless of upper or lower case.\n"
            "You can use an * or an ! at the end of a partial description.\n"
            "Use the * for a wild card search (match anything after the *).\n"
            "Use the ! to search anywhere in the Payee/Description.\n"
            "Example: Wash* or Power! for Washington Power Co.");
}

// The month shows as a short name and a two-digit year, so 1107 becomes "Nov 07". The rest of the
// text is fixed.
TEST(HelpText, ReconciliationTopicNamesTheOpenMonth) {
  EXPECT_EQ(HelpText(9, OpenBook("1107")),
            "If the closing date on the bank statement is not in Nov 07, return to the Main\n"
            "Menu (use Cancel) and select the proper month.\n"
            "You can also return to the Main Menu to add or correct entries and then return to\n"
            "continue the Bank Reconciliation.\n"
            "\n"
            "The bank balance should be the ending balance on the bank statement.\n"
            "\n"
            "Bank charges not in checkbook could be service or other bank charges.\n"
            "Be sure these charges are entered in your checkbook.");
}

// Topics 12 and 13 share this ending: a blank line and five lines of text. Keeping it once makes
// sure that both are held to the same words.
const std::vector<std::string> kOutOfBalanceTail = {
    "",
    " To identify any checks entered in the wrong amount, re-run the reconciliation",
    " and verify the amount of each check listed on the screen to the returned check",
    " or bank statement.  If you are still out of balance, verify each transaction on",
    " the bank statement to your check register.  This should identify any missing",
    " or erroneous entries.  Be sure to enter any adjustments to your checkbook.",
};

// Takes the head by value so that the tail can be added to it in place. A head of five lines gives
// 5 + 6 = 11 lines.
std::vector<std::string> WithTail(std::vector<std::string> head) {
  head.insert(head.end(), kOutOfBalanceTail.begin(), kOutOfBalanceTail.end());
  return head;
}

TEST(HelpText, CheckbookMoreThanBank) {
  EXPECT_EQ(HelpLines(12, Book{}),
            WithTail({" Your checkbook balance is more than the bank balance.  To find the difference,",
                      " first make sure the bank balance and other amounts you entered during the",
                      " reconciliation are correct.  Then review the bank statement for bank charges",
                      " not entered in your checkbook.  Next, review your outstanding checks - you may",
                      " have included a cleared check, causing the out of balance."}));
}

// The head is written out in full rather than made from topic 12's, because more than one word
// differs: the first line here ends in a full stop, not a comma, and the advice is about credits
// instead of bank charges.
TEST(HelpText, CheckbookLessThanBank) {
  EXPECT_EQ(HelpLines(13, Book{}),
            WithTail({" Your checkbook balance is less than the bank balance.  To find the difference.",
                      " first make sure the bank balance and other amounts you entered during the",
                      " reconciliation are correct.  Then review your bank statement for any credits,",
                      " such as interest, not entered in your checkbook.  Next, review your outstanding",
                      " checks - you may have left one out, causing the out of balance."}));
}

// Short lines on purpose of the layout: topic 11 has the narrow window, 4620 wide where the others
// have 7380.
TEST(HelpText, MoreOutstandingChecks) {
  EXPECT_EQ(HelpText(11, Book{}),
            " If bank reconciliation was not performed last\n"
            " month, enter those prior month's checks that\n"
            " are still outstanding.  They will be added to\n"
            " the first part of the Outstanding Check listing.");
}

// Two unrelated topics share a test; EXPECT_EQ lets the second be checked even if the first fails.
TEST(HelpText, DeleteYearAndClassReports) {
  EXPECT_EQ(HelpText(14, Book{}),
            " This option will free up disk space by deleting all records for the selected year.\n"
            " First you may want to copy the files to a floppy disk for archive purposes.");
  EXPECT_EQ(HelpText(15, Book{}),
            "You can select or de-select the Class Codes by clicking the mouse on the class,\n"
            "or by selecting the Class with the cursor keys and pressing the space bar.\n"
            "You can also use the mouse or the cursor keys to select between the \"type reports\".\n"
            "\n"
            "Due to limited printing space, not over 6 class codes can be selected for each\n"
            "report by Class within Category.");
}

// First and last line and line count of the remaining topics.
struct TopicShape {
  int topic;
  // The number of lines, blank ones included.
  std::size_t lines;
  const char* first;
  const char* last;
};

// Adds nothing to the base class; it gives the suite its name and parameter type.
class TopicShapes : public ::testing::TestWithParam<TopicShape> {};

TEST_P(TopicShapes, FirstAndLastLine) {
  const TopicShape& t = GetParam();
  const auto lines = HelpLines(t.topic, Book{});
  // Must stop the test on a mismatch: front() and back() of an empty vector are undefined.
  ASSERT_EQ(lines.size(), t.lines);
  EXPECT_EQ(lines.front(), t.first);
  EXPECT_EQ(lines.back(), t.last);
}

// Topics 5, 6, 7 and 10 are the ones without a whole-text test above. A change in their middle
// lines passes here as long as the number of lines stays the same.
INSTANTIATE_TEST_SUITE_P(
    Topics, TopicShapes,
    ::testing::Values(
        TopicShape{5, 12, "Enter checkbook transactions in numeric and chronological order.",
                   "End Keys. You can also use the corresponding Prev, Next, First or Last buttons."},
        TopicShape{6, 11, " In the Insert mode, Recurring Payments are inserted below the highlighted item.",
                   " letter of the item."},
        TopicShape{7, 5, " To save data files to a Floppy Disk, select drive a:, or drive b: if you have a",
                   " as a backup of the files.  Leave this box blank for a permanent change."},
        TopicShape{10, 7, "Use your bank statement, or sort checks in numeric order, to identify outstanding",
                   "verify that each check has been entered and in the proper amount."}));

// Index 5 is the sixth of topic 6's 11 lines, which the first-and-last check above does not reach.
TEST(HelpText, RecurringTopicKeepsItsWording) {
  EXPECT_EQ(HelpLines(6, Book{})[5],
            " those paid at bill payintg time be placed in consecutive order.  This will facilitate");
}

// Any number outside 1..15 shows topic 1 with topic 1's layout.
class UnknownTopic : public ::testing::TestWithParam<int> {};

// Checks three things that must agree: the number shown, the text and the layout. The figures
// 1080, 5025 and 4200 are those of topic 1 in the layout table below, so a change there has to be
// made here too.
TEST_P(UnknownTopic, ShowsTheGeneralTopic) {
  const Book b = OpenBook("0302");
  EXPECT_EQ(ShownHelpTopic(GetParam()), 1);
  EXPECT_EQ(HelpText(GetParam(), b), HelpText(1, b));
  const HelpLayout g = HelpLayoutFor(GetParam(), b);
  EXPECT_EQ(g.top, 1080);
  EXPECT_EQ(g.height, 5025);
  EXPECT_EQ(g.continueTop, 4200);
}

// 0 and 16 are the nearest numbers outside the range, and 32767 is the largest signed 16-bit
// value. A new topic 16 would have to leave this list and the one in the window test.
INSTANTIATE_TEST_SUITE_P(Numbers, UnknownTopic, ::testing::Values(0, 16, -1, 99, 32767));

// The other half of the rule for unknown topics: both ends of the range, 1 and 15, still count as
// known.
TEST(HelpText, KnownTopicsShowThemselves) {
  for (int t = 1; t <= 15; ++t) EXPECT_EQ(ShownHelpTopic(t), t);
}

// The topic comes from the argument, not from helpTopic, which stays at 9 while other topics are
// asked for. The book is shared by the whole program, so building a help text must not disturb it.
TEST(HelpText, NothingOfTheBookChanges) {
  Book b = OpenBook("0302", 17);
  b.helpTopic = 9;
  // Joins the three fields into one string, so a change in any of them shows in a single
  // comparison.
  const std::string before = b.curMmyy + b.curMonthName + b.curYy;
  // Runs from 0 to 16 to take in an unknown number at each end, and with menuCmd 17 topic 4 takes
  // its during-the-year branch.
  for (int t = 0; t <= 16; ++t) HelpText(t, b);
  EXPECT_EQ(b.curMmyy + b.curMonthName + b.curYy, before);
  EXPECT_EQ(b.helpTopic, 9);
  EXPECT_EQ(b.menuCmd, 17);
}

// The expected layout is filled by position, so the table must follow the order of HelpLayout's
// members. Places and sizes are in twips, which the window test converts with Twips(). That test
// also repeats topic 11's 4620 and 2880 and topic 3's 1080 as plain numbers.
struct LayoutCase {
  int topic;
  Integer menuCmd;
  HelpLayout expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LayoutCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "topic " << c.topic << " menuCmd " << c.menuCmd; }

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, PlaceAndSize) {
  const LayoutCase& c = GetParam();
  // The menu command matters for topic 4, which is in the table twice. Its longer set-up text
  // makes the window 990 higher, 3775 against 2785, and the top moves up by the same 990, from
  // 3845 to 2855, so the lower edge stays at 6630. The button goes down by 990 as well, from 1960
  // to 2950.
  const HelpLayout g = HelpLayoutFor(c.topic, OpenBook("0302", c.menuCmd));
  // Each member has its own check, so a failure names the one that is off.
  EXPECT_EQ(g.left, c.expected.left);
  EXPECT_EQ(g.top, c.expected.top);
  EXPECT_EQ(g.width, c.expected.width);
  EXPECT_EQ(g.height, c.expected.height);
  EXPECT_EQ(g.continueLeft, c.expected.continueLeft);
  EXPECT_EQ(g.continueTop, c.expected.continueTop);
  EXPECT_EQ(g.courier, c.expected.courier);
}

//                       left   top  width height cLeft  cTop courier
INSTANTIATE_TEST_SUITE_P(
    Topics, Layouts,
    ::testing::Values(LayoutCase{1, 0, {1095, 1080, 7380, 5025, 5760, 4200, false}},
                      LayoutCase{2, 0, {1095, 3845, 7380, 2785, 5760, 1960, false}},
                      LayoutCase{3, 0, {1095, 5250, 7380, 1500, 5760, 1080, false}},
                      LayoutCase{4, 17, {1095, 3845, 7380, 2785, 5760, 1960, false}},
                      LayoutCase{4, 0, {1095, 2855, 7380, 3775, 5760, 2950, false}},
                      LayoutCase{5, 0, {1095, 2765, 7380, 3865, 5760, 3040, false}},
                      LayoutCase{6, 0, {1095, 3235, 7380, 3395, 5760, 2570, false}},
                      LayoutCase{7, 0, {1095, 4545, 7380, 2265, 5760, 1440, false}},
                      LayoutCase{8, 0, {1095, 5250, 7380, 1500, 5760, 1080, true}},
                      LayoutCase{9, 0, {1095, 3465, 7380, 3345, 5760, 2520, false}},
                      LayoutCase{10, 0, {855, 4185, 7380, 2625, 5760, 1800, false}},
                      LayoutCase{11, 0, {4635, 5250, 4620, 1500, 2880, 1080, false}},
                      LayoutCase{12, 0, {1095, 3645, 7380, 3525, 5760, 2700, false}},
                      LayoutCase{13, 0, {1095, 3645, 7380, 3525, 5760, 2700, false}},
                      LayoutCase{14, 0, {1095, 5265, 7380, 1500, 5760, 720, false}},
                      LayoutCase{15, 0, {1095, 4545, 7380, 2265, 5760, 1440, false}}));

}  // namespace
}  // namespace pw
