// The code editor's screen and the class code review screen: what they show
// in each mode, the keys and buttons, Exit with its printout, review and
// save prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "codes/catcodescreen.h"
#include "codes/classcodescreen.h"
#include "codes/codecombo.h"
#include "codes/codelisting.h"
#include "codes/screenkeys.h"
#include "core/amounts.h"
#include "core/datafiles.h"
#include "output/printtoscreen.h"
#include "support/closeways.h"
#include "support/testsupport.h"
#include "support/widgets.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::Child;

using test::GTestPrompter;

class CatcodeScreenTest : public test::ScreenTest {
 protected:
  // No code table is built here, so a test that shows the screen right away sees it fill in the
  // default codes itself. Tests that need codes beforehand call RebuildCodeTable.
  CatcodeScreenTest() {
    book.SetCurMmyy("0302");
    book.ResetTransactions(150);
    book.monthSeq = 1;
    book.yearReserved = 3;
    book.ResetClassTotals();
  }

  // Reads the visible list widget and not the book, so a comparison with it proves what the user
  // sees. Index 0 here is slot 1 of the code table.
  static std::vector<std::string> Entries(CodeCombo* combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo->list()->count(); ++i) out.push_back(combo->list()->item(i)->text().toLatin1().toStdString());
    return out;
  }
  void ExpectEstablishMessage() {
    prompter.ExpectMessage(EstablishCodesMessage(), Answer::Ok, Buttons::Ok, Icon::None,
                           "Establish/Change Category Codes");
  }
  // Shows the screen as it establishes the codes (of a new book or a new
  // year), its message answered, and finds one of its lists.
  CodeCombo* ShowEstablishing(CatcodeScreen& screen, const char* list = "cboPayments") {
    // The expectation has to be queued before Activate, which raises the message. The list may
    // come back null if it is not found, so callers assert it before use.
    ExpectEstablishMessage();
    screen.show();
    screen.Activate();
    return Child<CodeCombo>(screen, list);
  }
  void ExpectPrintQuestion(Answer a) {
    prompter.ExpectMessage("Print codes on printer?", a, Buttons::YesNoCancel, Icon::Question, "");
  }
  // During the year, with the default codes and hou used in January.
  void DuringTheYear() {
    // A filled code table does not by itself end the establishing state: the new year test below
    // fills it too and still gets the message. The amount in slot 1 is what makes hou count as
    // used.
    RebuildCodeTable(book, DefaultCodeLists());
    book.catTotal[1][1] = AmountValue("450");
    book.lastMonth = 3;
    book.monthSeq = 3;
    book.menuCmd = 17;
  }
  int printerActions = 0;
  // With 2 the listing goes on to print; 3 acts as a cancelled dialog, after which nothing prints
  // and the screen stays open.
  Integer printerAnswer = 2;
  // The answer is read when the action is called, not when the screen is built, and it is reported
  // twice: in book.outputDest and as the return value.
  CatcodeScreen::PrinterAction printerAction = [this] {
    ++printerActions;
    book.outputDest = printerAnswer;
    return printerAnswer;
  };
};

// The other tests take their expected text from EstablishCodesMessage itself, so the wording and
// the line breaks are pinned down here alone.
TEST_F(CatcodeScreenTest, EstablishingMessageHasItsSixLines) {
  EXPECT_EQ(EstablishCodesMessage(),
            "Category Codes for the next year must now be established. Suggested codes\n"
            "are the first 3 letters (unshifted) of each category (hou=Housing, cas=Cash),\n"
            "and will be listed for your review. Any code up to 4 characters can be\n"
            "established. You can add more codes to the list or wait until later as new\n"
            "codes are needed. The category name i.e. Housing, will print on reports.\n"
            "Select help for further guidance.");
}

TEST_F(CatcodeScreenTest, ANewBookShowsTheDefaultCodes) {
  CatcodeScreen screen(ctx, printerAction);
  auto* payments = ShowEstablishing(screen);
  // The month comes from the current period: "0302" gives 3 here, and "0103" gives 1 in the new
  // year test, though yearReserved is 3 in both.
  EXPECT_EQ(book.lastMonth, 3);
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Establish/Change Category Codes"));
  EXPECT_EQ(screen.objectName(), QStringLiteral("catcode"));
  auto* deposits = Child<CodeCombo>(screen, "cboDeposits");
  ASSERT_TRUE(payments && deposits);
  const CodeLists defaults = DefaultCodeLists();
  EXPECT_EQ(Entries(payments), defaults.payments);
  EXPECT_EQ(Entries(deposits), defaults.deposits);
  EXPECT_EQ(payments->highlighted(), 0);
  EXPECT_EQ(payments->text(), "hou Housing");
  // The end markers are stored as codes in the table itself. Class codes follow directly behind
  // "end2", from slot 51 on, and have their own marker "end3".
  EXPECT_EQ(book.codeTab.code[24], "end");
  EXPECT_EQ(book.codeTab.code[50], "end2");
  EXPECT_EQ(Child<QLabel>(screen, "Label1")->text(), QStringLiteral("Payment Codes"));
  EXPECT_EQ(Child<QLabel>(screen, "Label2")->text(), QStringLiteral("Deposit Codes"));
  EXPECT_EQ(Child<QLabel>(screen, "Label3")->text(), QStringLiteral("Do not duplicate codes.  Press Exit when finished."));
  EXPECT_TRUE(Child<QPushButton>(screen, "cmdAdd")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(screen, "cmdDelete")->isEnabled());
  EXPECT_EQ(Child<QPushButton>(screen, "cmdChange")->text(), QStringLiteral("&Change"));
  EXPECT_EQ(Child<QPushButton>(screen, "cmdExit")->text(), QStringLiteral("&Exit"));
  EXPECT_EQ(Child<QPushButton>(screen, "cmdHelp")->text(), QStringLiteral("&Help"));
  test::SaveScreenshots(screen, "catcode-newbook");
  // Activate shows its message once
  screen.Activate();
  // Hiding ends the test quietly; Exit, Esc or closing the window would raise the print question,
  // for which no answer is queued.
  screen.hide();
}

TEST_F(CatcodeScreenTest, DuringTheYearOnlyChangeAndUsedCodesMarked) {
  DuringTheYear();
  CatcodeScreen screen(ctx, printerAction);
  screen.show();
  screen.Activate();  // no message during the year
  auto* payments = Child<CodeCombo>(screen, "cboPayments");
  ASSERT_TRUE(payments);
  // The star comes from the 450 that DuringTheYear put in slot 1. It is part of the entry's text,
  // so it is typed back in below, yet the name stored in the table is "Home" without it.
  EXPECT_EQ(Entries(payments)[0], "hou Housing*");
  EXPECT_EQ(Entries(payments)[1], "uti Utilities:");
  EXPECT_FALSE(Child<QPushButton>(screen, "cmdAdd")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(screen, "cmdDelete")->isEnabled());
  EXPECT_EQ(Child<QLabel>(screen, "Label3")->text(), QStringLiteral("Do not duplicate codes.  * = Code used this year."));
  EXPECT_EQ(book.lastMonth, 3);
  test::SaveScreenshots(screen, "catcode-duringyear");

  // hou clicked, its name typed over, Change: slot 1 keeps its totals
  payments->list()->setCurrentRow(0);
  payments->edit()->setFocus();
  payments->edit()->selectAll();
  payments->edit()->del();
  test::TypeText(&screen, "hou Home*");
  emit payments->edit()->textEdited(payments->edit()->text());
  // Editing the text drops the highlight, so Change cannot rely on it to find its entry. It still
  // replaces the first one, and the highlight then moves on to the next, index 1.
  EXPECT_EQ(payments->highlighted(), -1);
  Child<QPushButton>(screen, "cmdChange")->click();
  EXPECT_EQ(Entries(payments)[0], "hou Home*");
  EXPECT_EQ(book.codeTab.name[1], "Home");
  EXPECT_EQ(book.catTotal[1][1], AmountValue("450"));
  EXPECT_EQ(payments->highlighted(), 1);
  screen.hide();
}

TEST_F(CatcodeScreenTest, TypedEntriesAreAddedAboveTheHighlightedOne) {
  CatcodeScreen screen(ctx, printerAction);
  auto* payments = ShowEstablishing(screen);
  ASSERT_TRUE(payments);
  payments->list()->setCurrentRow(3);  // ngas, chosen with the cursor
  EXPECT_EQ(payments->text(), " ngas Natural Gas (S)");
  EXPECT_EQ(screen.editor().selIndex(), 3);
  payments->edit()->setText(QStringLiteral(" elec Electric"));
  // QLineEdit emits textEdited for a user's typing but not for setText, so the test raises the
  // signal itself to make the screen treat the text as typed.
  emit payments->edit()->textEdited(payments->edit()->text());
  Child<QPushButton>(screen, "cmdAdd")->click();
  // The new entry takes index 3 and pushes ngas down to 4, where the highlight follows it. The
  // leading blank makes elec a subsidiary code, shown with (S).
  EXPECT_EQ(Entries(payments)[3], " elec Electric (S)");
  EXPECT_EQ(payments->highlighted(), 4);
  EXPECT_EQ(payments->text(), " ngas Natural Gas (S)");
  // Index 3 is slot 4. Its parent is uti at index 1, thus slot 2, kept as text two characters wide
  // with a leading blank.
  EXPECT_EQ(book.codeTab.parent[4], " 2");
  EXPECT_TRUE(book.transDirty);
  screen.hide();
}

TEST_F(CatcodeScreenTest, ARefusedEntryLeavesTheListsAndHighlightsTheEntryAgain) {
  CatcodeScreen screen(ctx, printerAction);
  auto* deposits = ShowEstablishing(screen, "cboDeposits");
  ASSERT_TRUE(deposits);
  deposits->list()->setCurrentRow(2);
  // Choosing an entry in the deposit list also tells the editor which list the buttons act on;
  // here Add must go to the deposits.
  EXPECT_EQ(screen.editor().depositSide(), 1);
  deposits->edit()->setText(QStringLiteral("bon Bonus"));
  emit deposits->edit()->textEdited(deposits->edit()->text());
  // The default deposits already fill the room they have, so one more is refused. The typed text
  // is then dropped and entry 2 is put back in the edit field.
  prompter.ExpectMessage("Maximum codes are established", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  Child<QPushButton>(screen, "cmdAdd")->click();
  EXPECT_EQ(Entries(deposits), DefaultCodeLists().deposits);
  EXPECT_EQ(deposits->highlighted(), 2);
  EXPECT_EQ(deposits->text(), "inc3 Income3");
  screen.hide();
}

TEST_F(CatcodeScreenTest, TheEditFieldsCursorKeysWalkTheList) {
  CatcodeScreen screen(ctx, printerAction);
  auto* payments = ShowEstablishing(screen);
  ASSERT_TRUE(payments);
  // The highlight starts at index 0, so two steps down reach 2 and one step up returns to 1. The
  // editor's selIndex must move along, as the buttons work from the editor.
  test::PressKey(payments->edit(), Qt::Key_Down);
  test::PressKey(payments->edit(), Qt::Key_Down);
  EXPECT_EQ(payments->highlighted(), 2);
  EXPECT_EQ(payments->text(), " ele Electricity (S)");
  EXPECT_EQ(screen.editor().selIndex(), 2);
  test::PressKey(payments->edit(), Qt::Key_Up);
  EXPECT_EQ(screen.editor().selIndex(), 1);
  // a double quote is never typed
  test::PressKey(payments->edit(), Qt::Key_QuoteDbl, QStringLiteral("\""));
  EXPECT_EQ(payments->text(), "uti Utilities:");
  screen.hide();
}

TEST_F(CatcodeScreenTest, ExitCancelStaysOpenNoClosesWithTheSavePrompt) {
  CatcodeScreen screen(ctx, printerAction);
  ShowEstablishing(screen);
  // Without this flag no save question would follow. Cancel at the print question stops Exit
  // before that point, so the first click queues one answer and the second click two.
  book.transDirty = true;
  ExpectPrintQuestion(Answer::Cancel);
  Child<QPushButton>(screen, "cmdExit")->click();
  EXPECT_TRUE(screen.isVisible());
  ExpectPrintQuestion(Answer::No);
  prompter.ExpectMessage("Save account information now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  Child<QPushButton>(screen, "cmdExit")->click();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_FALSE(book.transDirty);
  EXPECT_EQ(book.uiState, 0);
  EXPECT_EQ(test::ReadBytes(dir / "PW02.dat"), YearFileBytes(book).bytes());
  // Answering No skips the printer dialog altogether.
  EXPECT_EQ(printerActions, 0);
}

TEST_F(CatcodeScreenTest, YesPrintsTheListingOnThePrinter) {
  DuringTheYear();
  CatcodeScreen screen(ctx, printerAction);
  screen.show();
  ExpectPrintQuestion(Answer::Yes);
  Child<QPushButton>(screen, "cmdExit")->click();
  EXPECT_EQ(printerActions, 1);
  ASSERT_EQ(printing.jobs().size(), 1u);
  // The expected lines are built from the code table and not from the screen's list: hou is
  // starred on the screen during the year, but the listing prints it without the star.
  CodeLists shown = ListsFromCodeTable(book, false);
  EXPECT_EQ(printing.jobs()[0]->Texts(0), CodeListingLines("02", shown));
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[4], "   hou Housing");
  EXPECT_TRUE(printing.jobs()[0]->ended());
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(CatcodeScreenTest, AListingThatCannotBePrintedIsReported) {
  DuringTheYear();
  printing.FailJobs();
  CatcodeScreen screen(ctx, printerAction);
  screen.show();
  ExpectPrintQuestion(Answer::Yes);
  prompter.ExpectMessage(kPrinterProblem, Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  Child<QPushButton>(screen, "cmdExit")->click();
  // The dialog was answered and the job failed afterwards. The failure is reported once and does
  // not hold the user back: Exit still closes the screen.
  EXPECT_EQ(printerActions, 1);
  EXPECT_TRUE(printing.jobs().empty());
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(CatcodeScreenTest, ACancelledPrinterDialogKeepsTheScreenOpen) {
  DuringTheYear();
  printerAnswer = 3;
  CatcodeScreen screen(ctx, printerAction);
  screen.show();
  ExpectPrintQuestion(Answer::Yes);
  Child<QPushButton>(screen, "cmdExit")->click();
  EXPECT_TRUE(screen.isVisible());
  EXPECT_TRUE(printing.jobs().empty());
  // Esc is Exit too
  ExpectPrintQuestion(Answer::No);
  test::PressKey(&screen, Qt::Key_Escape);
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(CatcodeScreenTest, ClosingTheWindowIsExit) {
  DuringTheYear();
  CatcodeScreen screen(ctx, printerAction);
  screen.show();
  ExpectPrintQuestion(Answer::Cancel);
  // Cancel has to refuse the window's close request itself, or the screen would vanish although
  // the user chose to stay.
  screen.close();
  EXPECT_TRUE(screen.isVisible());
  ExpectPrintQuestion(Answer::No);
  screen.close();
  EXPECT_FALSE(screen.isVisible());
}

TEST_F(CatcodeScreenTest, ExitOfANewYearReviewsTheClassCodes) {
  RebuildCodeTable(book, DefaultCodeLists());
  book.SetCurMmyy("0103");
  book.prevMmyy = "1202";
  // The count and the slots have to agree: two codes in 51 and 52, then the marker in 53.
  book.classCount = 2;
  book.codeTab.code[51] = "job1";
  book.codeTab.code[52] = "job2";
  book.codeTab.code[53] = "end3";
  book.ResetClassTotals();
  CatcodeScreen screen(ctx, printerAction);
  ShowEstablishing(screen);
  EXPECT_EQ(book.lastMonth, 1);
  ExpectPrintQuestion(Answer::No);
  // The review asks as soon as it is up, and closes.
  prompter.ExpectMessage("Delete these Class Codes?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  // The save question comes after the review, so it covers the deletion as well. With No the codes
  // are gone from the book in memory, and transDirty stays set.
  prompter.ExpectMessage("Save account information now?", Answer::No, Buttons::YesNo, Icon::Question, "");
  Child<QPushButton>(screen, "cmdExit")->click();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(book.classCount, 0);
  // Deleting moves the marker up to the first class slot and empties the slots behind it, so a
  // scan that stops at "end3" finds no codes.
  EXPECT_EQ(book.codeTab.code[51], "end3");
  EXPECT_EQ(book.codeTab.code[52], "");
  EXPECT_TRUE(book.transDirty);
}

TEST_F(CatcodeScreenTest, ClasscodeScreenShowsTheCodesAndAsksOnce) {
  book.classCount = 3;
  book.codeTab.code[51] = "abc";
  book.codeTab.code[52] = "def";
  book.codeTab.code[53] = "ghi";
  book.codeTab.code[54] = "end3";
  ClasscodeScreen screen(ctx);
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Class Codes"));
  EXPECT_EQ(screen.objectName(), QStringLiteral("Classcode"));
  EXPECT_EQ(screen.findChild<QLabel*>("Label1")->text(),
            QStringLiteral("The following classification codes were used last year.  These codes can be deleted and "
                           "new codes established as needed during the year.  If not, they can be used during the "
                           "year, or replaced with new codes."));
  // The labels are filled by the constructor, so they can be checked before the screen is shown.
  EXPECT_EQ(screen.findChild<QLabel*>("picClass")->text(), QStringLiteral("abc\ndef\nghi"));
  test::SaveScreenshots(screen, "classcode");
  // This must be queued before exec, which blocks until the review has asked its question and
  // closed itself.
  prompter.ExpectMessage("Delete these Class Codes?", Answer::No, Buttons::YesNo, Icon::Question, "");
  EXPECT_EQ(screen.exec(), QDialog::Accepted);
  EXPECT_FALSE(screen.deleted());
  EXPECT_EQ(book.classCount, 3);
  EXPECT_EQ(book.codeTab.code[54], "end3");
}

// The class code review closes once its question is answered; Esc or the
// close box before it has asked ask it all the same, and it is asked once.
TEST_F(CatcodeScreenTest, EscAndTheCloseBoxOfTheClassCodeReviewAskItsQuestion) {
  using test::CloseWay;
  for (const CloseWay way : {CloseWay::kEsc, CloseWay::kCloseBox}) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(test::CloseWayName(way)) + (yes ? ", Yes" : ", No"));
      // The codes are set up again in each round, because a round answered Yes leaves classCount
      // at 0.
      book.classCount = 2;
      book.codeTab.code[51] = "abc";
      book.codeTab.code[52] = "def";
      book.codeTab.code[53] = "end2";
      ClasscodeScreen screen(ctx);
      // Shown with show and not exec, so that the close request arrives before the event loop has
      // run the review's own start.
      screen.show();
      prompter.ExpectMessage("Delete these Class Codes?", yes ? Answer::Yes : Answer::No, Buttons::YesNo,
                             Icon::Question, "");
      EXPECT_TRUE(test::CloseScreen(screen, way));
      QApplication::processEvents();  // the review's own start finds it asked
      EXPECT_TRUE(prompter.Finished());
      EXPECT_EQ(screen.result(), QDialog::Accepted);
      EXPECT_EQ(screen.deleted(), yes);
      EXPECT_EQ(book.classCount, yes ? 0 : 2);
      EXPECT_EQ(book.uiState, kUiIdle);
    }
  }
}

}  // namespace
}  // namespace pw
