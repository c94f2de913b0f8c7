/*
 * Supplies the text of the help topics and the window layout that goes with each. HelpLines and
 * HelpLayoutFor both pass the number through ShownHelpTopic and then switch on it, so an unknown
 * number gets the text and the layout of topic 1 together. Topic 4 has two texts, and both
 * functions pick between them with OptionsVariant. The texts are built anew at each call, two of
 * them with values from the Book, and no state is kept here. HelpScreen asks for lines and layout
 * separately, so the Book's menuCmd must not change between the two calls.
 */
#include "help/helptext.h"

namespace pw {

namespace {

using Lines = std::vector<std::string>;

// The last two characters of a text, or all of it when it is shorter.
std::string LastTwo(const std::string& s) { return s.size() <= 2 ? s : s.substr(s.size() - 2); }

// The text of topic 1, and so also of a number out of range. The empty string at the end is a line
// of its own and adds one line's height to the text in the window.
Lines General() {
  return {
      "* This is a personal and small business financial program that maintains,",
      "balances, and reconciles a checkbook.  It prepares monthly, year-to-date, and",
      "yearly reports by category.  Financial planning is easily accomplished by the",
      "Budget portion of the program.  It is ideal for private organizations or clubs.",
      "",
      "* The program is powerful yet easy to operate.  Familiar windows procedures",
      "and displays, as well as help messages are used throughout the program.",
      "Suggested category codes are easy to remember. They are the first three letters",
      "of the category they designate (tel = telephone, etc).",
      "",
      "* For your convenience, dollar amounts can be entered with or without a decimal",
      "point. If none is used the program will properly insert the decimal.",
      "",
  };
}

Lines OpenFile(const Book& book) {
  // The examples need the year alone: a curMmyy of "1202" gives "02", and the line then reads 602
  // or 1002.
  const std::string yy = LastTwo(book.curMmyy);
  return {
      " Use numeric Month and Year, for example: 6" + yy + " or 10" + yy + ".",
      "",
      " Enter a previous month to complete prior month transactions, or view or change",
      " prior month transactions or reports.",
      "",
      " To load data files from a Floppy Drive, select Drive \"a\" or \"b\" if you have a second",
      " drive. If the drive is blank, the file will be opened in the hard drive. The files will be",
      " saved to the selected drive unless changed by the SaveAs option of the File menu.",
  };
}

// Topic 3 has no layout of its own; HelpScreen makes the default window larger where these lines
// need more room.
Lines MonthsInSequence() {
  return {
      "If you have no entries for a month, enter that month in above prompt and enter",
      "a transaction with no dollar amount (enter a Code and press Esc or Exit).",
      "",
      "If you want to redo the entries for the year, or start with a",
      "new beginning month, you must delete the files for the year.",
      "You can do this be selecting \"Delete Files\" in the options menu.",
  };
}

// The shorter text of topic 4, shown from the Options menu. The blank at the start of a line is
// part of the text: HelpScreen draws all lines from one left edge, so the blank shows as a small
// indent.
Lines CodesDuringYear() {
  return {
      " Category Codes are separated from the Category Names by a space.",
      "",
      " Any Subsidiary Codes are indented one space and end with an (S).",
      "",
      " If codes with an * are changed, amounts will be transferred to the new code.",
      " Therefore, these codes should only be changed to better define the Category.",
      "",
      " Codes can be added, deleted, or subsidiary codes changed at the beginning of",
      " each year.",
  };
}

// The longer text of topic 4, 13 lines against 9, which is why HelpLayoutFor gives it a taller
// window. The limits of 40 and 8 codes are plain text, so a change of the limits has to be made
// here by hand.
Lines CodesStartOfYear() {
  return {
      " Category Codes are separated from the Category Names by a space.",
      "",
      " Use the Add button for additional Categories.  New Categories are inserted above",
      " the selected (highlighted) Code.",
      "",
      " Establish Subsidiary Codes by typing a space and then the Category Code.  An (S)",
      " will print after the Category name.  Retype without the space to change to a",
      " regular Code.  These codes are susidiary to the preceding regular code.",
      "",
      " During program operation, unused codes can be replaced with new codes, or",
      " new codes can be added (up to 40 Payment and 8 Deposit codes). The Income",
      " Deposit codes should be replaced with more descriptive codes, i.e. sal Salary,",
      " ret Retirement, soc Social Security, etc.",
  };
}

// Keys, buttons and menu items are named in plain text here, so a changed caption has to be
// followed by hand.
Lines TransactionEntry() {
  return {
      "Enter checkbook transactions in numeric and chronological order.",
      "",
      "To change months, select Exit and then New Month in the main menu.",
      "",
      "You can add a new Code by entering the new Code and then following",
      "the on-screen prompts.",
      "",
      "To enter an optional Class Code, type a  /  immediately after the Cat",
      "Code: cat/class.",
      "",
      "You can quickly select transactions by using the Page Up, Page Down, Home or",
      "End Keys. You can also use the corresponding Prev, Next, First or Last buttons.",
  };
}

Lines RecurringPayments() {
  return {
      " In the Insert mode, Recurring Payments are inserted below the highlighted item.",
      " This facilitates adding items to the end of the listing.",
      "",
      " Recurring Payments can be placed in the desired sequence by using Insert and",
      " Delete. Suggest the most frequently used payee be placed as the first item, and",
      " those paid at bill payintg time be placed in consecutive order.  This will facilitate",
      " the selection of Recurring Payments.  Each time a Recurring Payment is selected",
      " the next item will be highlighted.",
      "",
      " Select a Recurring Payment by using the Cursor keys, the mouse, or typing the first",
      " letter of the item.",
  };
}

Lines SaveLocation() {
  return {
      " To save data files to a Floppy Disk, select drive a:, or drive b: if you have a",
      " second floppy drive.",
      "",
      " Select the Temporary Change box if you want this to be a one-time change, such",
      " as a backup of the files.  Leave this box blank for a permanent change.",
  };
}

// The one topic that HelpLayoutFor prints in "courier".
Lines Search() {
  return {
      "Searches are made regardless of upper or lower case.",
      "You can use an * or an ! at the end of a partial description.",
      "Use the * for a wild card search (match anything after the *).",
      "Use the ! to search anywhere in the Payee/Description.",
      "Example: Wash* or Power! for Washington Power Co.",
  };
}

Lines ReconciliationEntry(const Book& book) {
  // The first two literals are joined into one line of the message. With a curMonthName of "March"
  // and a curYy of "02" it reads "is not in March 02, return to the Main"; a longer month name
  // makes the line wider, and HelpScreen widens the window if it must.
  return {
      "If the closing date on the bank statement is not in " + book.curMonthName + " " + book.curYy +
          ", return to the Main",
      "Menu (use Cancel) and select the proper month.",
      "You can also return to the Main Menu to add or correct entries and then return to",
      "continue the Bank Reconciliation.",
      "",
      "The bank balance should be the ending balance on the bank statement.",
      "",
      "Bank charges not in checkbook could be service or other bank charges.",
      "Be sure these charges are entered in your checkbook.",
  };
}

Lines OutstandingChecks() {
  return {
      "Use your bank statement, or sort checks in numeric order, to identify outstanding",
      "checks. Then select the outstanding checks on the listing and press O or space bar.",
      "The O is toggled on or off each time the O key or space bar is pressed.",
      "All checks are assumed cleared unless you identify a status of O for outstanding.",
      "",
      "When a difference is shown in the final reconciliation, this listing can be used to",
      "verify that each check has been entered and in the proper amount.",
  };
}

// These lines are broken shorter than those of other topics because topic 11 has a narrow window,
// 4620 twips wide instead of 7380.
Lines MoreOutstandingChecks() {
  return {
      " If bank reconciliation was not performed last",
      " month, enter those prior month's checks that",
      " are still outstanding.  They will be added to",
      " the first part of the Outstanding Check listing.",
  };
}

// Lines 6 to 11 of both out-of-balance topics.
Lines OutOfBalanceTail() {
  // The empty first line sets these lines apart from the head that WithTail puts before them.
  return {
      "",
      " To identify any checks entered in the wrong amount, re-run the reconciliation",
      " and verify the amount of each check listed on the screen to the returned check",
      " or bank statement.  If you are still out of balance, verify each transaction on",
      " the bank statement to your check register.  This should identify any missing",
      " or erroneous entries.  Be sure to enter any adjustments to your checkbook.",
  };
}

// Appends the shared lines to a topic's own five, which makes 11. The strings can be moved because
// the tail is a temporary that the loop keeps alive until it ends.
Lines WithTail(Lines head) {
  for (auto& line : OutOfBalanceTail()) head.push_back(std::move(line));
  return head;
}

// Topic 12. It differs from topic 13 in its first five lines, and having the same number of lines
// lets the two share one layout.
Lines CheckbookMoreThanBank() {
  return WithTail({
      " Your checkbook balance is more than the bank balance.  To find the difference,",
      " first make sure the bank balance and other amounts you entered during the",
      " reconciliation are correct.  Then review the bank statement for bank charges",
      " not entered in your checkbook.  Next, review your outstanding checks - you may",
      " have included a cleared check, causing the out of balance.",
  });
}

Lines CheckbookLessThanBank() {
  return WithTail({
      " Your checkbook balance is less than the bank balance.  To find the difference.",
      " first make sure the bank balance and other amounts you entered during the",
      " reconciliation are correct.  Then review your bank statement for any credits,",
      " such as interest, not entered in your checkbook.  Next, review your outstanding",
      " checks - you may have left one out, causing the out of balance.",
  });
}

Lines DeleteYear() {
  return {
      " This option will free up disk space by deleting all records for the selected year.",
      " First you may want to copy the files to a floppy disk for archive purposes.",
  };
}

// The limit of 6 classes is plain text and does not follow a constant.
Lines ClassReportChoice() {
  return {
      "You can select or de-select the Class Codes by clicking the mouse on the class,",
      "or by selecting the Class with the cursor keys and pressing the space bar.",
      "You can also use the mouse or the cursor keys to select between the \"type reports\".",
      "",
      "Due to limited printing space, not over 6 class codes can be selected for each",
      "report by Class within Category.",
  };
}

// Text and layout of topic 4 must both ask this; if they chose differently, the long text would
// get the short window.
bool OptionsVariant(const Book& book) { return book.menuCmd == kMenuOptions; }

}  // namespace

// 15 stays 15, while 0, -3 and 16 all become 1.
int ShownHelpTopic(int topic) { return topic >= 1 && topic <= kHelpTopicCount ? topic : 1; }

// A new topic needs a case here, a larger kHelpTopicCount and, unless the default window suits it,
// a case in HelpLayoutFor.
std::vector<std::string> HelpLines(int topic, const Book& book) {
  switch (ShownHelpTopic(topic)) {
    case 2: return OpenFile(book);
    case 3: return MonthsInSequence();
    case 4: return OptionsVariant(book) ? CodesDuringYear() : CodesStartOfYear();
    case 5: return TransactionEntry();
    case 6: return RecurringPayments();
    case 7: return SaveLocation();
    case 8: return Search();
    case 9: return ReconciliationEntry(book);
    case 10: return OutstandingChecks();
    case 11: return MoreOutstandingChecks();
    case 12: return CheckbookMoreThanBank();
    case 13: return CheckbookLessThanBank();
    case 14: return DeleteYear();
    case 15: return ClassReportChoice();
    // Only topic 1 gets here, as ShownHelpTopic has already turned other numbers into 1.
    default: return General();
  }
}

std::string HelpText(int topic, const Book& book) {
  std::string text;
  const Lines lines = HelpLines(topic, book);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The line end goes before each line but the first, so two lines get one "\n". Topic 1 still
    // ends in "\n", because its last line is empty.
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// Starts from the defaults in HelpLayout and changes what the topic needs. Each call of set keeps
// height - continueTop at 825 twips: less the 360 of the button and the 405 that HelpScreen takes
// off for frame and caption, 60 twips stay free below the button. Keep that difference when a
// height changes.
HelpLayout HelpLayoutFor(int topic, const Book& book) {
  HelpLayout g;
  // Sets top, height and the Continue button's top; the rest keeps its value.
  const auto set = [&g](int top, int height, int continueTop) {
    g.top = top;
    g.height = height;
    g.continueTop = continueTop;
  };
  switch (ShownHelpTopic(topic)) {
    case 1: set(1080, 5025, 4200); break;
    // The window's bottom edge is at 3845 + 2785 = 6630. Topics 4, 5 and 6 end there too, so a
    // taller text moves the top up.
    case 2: set(3845, 2785, 1960); break;
    case 3: break;
    case 4:
      if (OptionsVariant(book))
        set(3845, 2785, 1960);
      else
        set(2855, 3775, 2950);
      break;
    case 5: set(2765, 3865, 3040); break;
    case 6: set(3235, 3395, 2570); break;
    case 7: set(4545, 2265, 1440); break;
    case 8: g.courier = true; break;
    case 9: set(3465, 3345, 2520); break;
    case 10:
      // Left is set apart because the lambda does not touch it; this window stands 240 twips
      // further left than the default.
      g.left = 855;
      set(4185, 2625, 1800);
      break;
    case 11:
      g.left = 4635;
      // The narrower window needs its button moved as well: 2880 + 1455 = 4335 lies within 4620,
      // while the default left of 5760 would be outside.
      g.width = 4620;
      g.continueLeft = 2880;
      break;
    case 12:
    case 13: set(3645, 3525, 2700); break;
    case 14:
      // Two lines of text leave room for a higher button, so the default height is kept and only
      // the places change.
      g.top = 5265;
      g.continueTop = 720;
      break;
    case 15: set(4545, 2265, 1440); break;
  }
  return g;
}

}  // namespace pw
