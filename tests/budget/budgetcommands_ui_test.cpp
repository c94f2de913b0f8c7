// The budget analysis view and the Budget menu's commands, driven as the
// user would: where to, the view's Exit and Printer, the yearly printout's
// notice, and Prepare Budget from the start screen to the budget screen.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "budget/budgetanalview.h"
#include "budget/budgetcommands.h"
#include "budget/budgetprepscreen.h"
#include "budget/budgetstartscreen.h"
#include "budgetbooks.h"
#include "output/printtoscreen.h"
#include "platform/qt/qttestapp.h"
#include "support/closeways.h"
#include "support/testsupport.h"
#include "support/widgets.h"

namespace pw {
namespace {

using test::Child;

using test::Cell;
using test::CloseWay;
using test::Crlf;
using test::WhenModal;

// A budget file for the book's codes: rent 800.00 in every month.
std::string RentFile() {
  // One month is eight lines: payment slots 1 to 5, the end marker, then deposit slots 42 and 43.
  // Twelve such blocks make 96 lines. The reader divides the file into twelve equal parts, so
  // every month must have the same number of lines.
  std::string bytes;
  for (int m = 1; m <= 12; ++m)
    bytes += Crlf({"\"800.00\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"end\"", "\"2000.00\"", "\"\""});
  return bytes;
}

// A command that shows modal screens returns only when they are closed, so each test sets up its
// answers and clicks first and runs the command last. The book, the files and the printer belong
// to the fixture, so the results can be looked at afterwards.
class BudgetCommandTest : public ::testing::Test {
 protected:
  // Rent's actual total for March is 810.00, not the 800.00 budgeted, so the two columns of the
  // analysis cannot be swapped unnoticed.
  BudgetCommandTest() { book.catTotal[3][1] = test::Money("810"); }
  void ChooseOutput(bool printer) {
    // Only arranges the clicks for when the dialog comes up. It has to be called before the
    // command, which blocks inside that dialog.
    WhenModal<PrinttoScreen>([printer](PrinttoScreen* s) {
      Child<QRadioButton>(*s, printer ? "optPrinter" : "optScreen")->click();
      Child<QPushButton>(*s, "cmdOk")->click();
    });
  }

  Book book = test::BudgetBook();
  test::GTestPrompter prompter;
  test::TempDir dir;
  // The store works in dir, so dir must be declared before it; ctx comes last because it is built
  // from five of the members above it.
  DiskFileStore files{{}, dir.path()};
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  AppContext ctx{book, prompter, files, clock, printing};
};

TEST_F(BudgetCommandTest, TheViewShowsTheMonthAndExitOffersTheYearToDate) {
  test::WriteBytes(dir / "BU02.dat", RentFile());
  ChooseOutput(false);
  std::vector<std::string> ytdHeading;
  // The handlers are nested because the year-to-date view opens while the click on the first
  // view's Exit is still running. The inner handler has to be in place before that click.
  WhenModal<BudgetanalView>([&](BudgetanalView* v) {
    EXPECT_EQ(v->objectName(), QStringLiteral("Budgetanal"));
    EXPECT_EQ(v->heading()[0], "     BUDGET ANALYSIS - Mar 02");
    // 800.00 comes from the file and 810.00 from catTotal; the last column is 810.00 - 800.00 =
    // 10.00.
    EXPECT_EQ(v->ListLines()[0], "     Rent               800.00 100    810.00 100     10.00");
    prompter.ExpectMessage("Print year-to-date budget report?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
    WhenModal<BudgetanalView>([&](BudgetanalView* ytd) {
      ytdHeading = ytd->heading();
      Child<QPushButton>(*ytd, "cmdExit")->click();  // no question from the year to date
    });
    Child<QPushButton>(*v, "cmdExit")->click();
  });
  BudanalCommand(ctx, nullptr);
  // If the second view never came up the vector is empty, and taking its first element would be
  // undefined.
  ASSERT_FALSE(ytdHeading.empty());
  EXPECT_EQ(ytdHeading[0], "     BUDGET ANALYSIS - Mar 02 - Year to Date");
  EXPECT_EQ(Cell(book, 3, 1), "800.00") << "the budget file was read";
}

TEST_F(BudgetCommandTest, UnsavedChangesAreShownInsteadOfTheFile) {
  test::WriteBytes(dir / "BU02.dat", RentFile());
  // With the flag set the command leaves BU02.dat alone. The file says 800.00 and the table 5.00,
  // so the printed amount tells which of them was used.
  book.budgetDirty = true;
  Cell(book, 3, 1) = "5.00";
  ChooseOutput(true);
  prompter.ExpectMessage("Print Year-to-Date budget report on printer?", Answer::No);
  BudanalCommand(ctx, nullptr);
  ASSERT_EQ(printing.jobs().size(), 1u);
  // The first 30 columns hold the name and the budgeted amount, which ends in column 30.
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[7].substr(0, 30), "     Rent                 5.00");
}

TEST_F(BudgetCommandTest, PrinterFromTheViewPrintsBothKindsAndCloses) {
  // Built directly, without the command, so the choice of output does not come up; show() does not
  // block, so the test can click from outside.
  BudgetanalView view(ctx, BudgetanalKind::Monthly);
  view.show();
  prompter.ExpectMessage("Print Year-to-Date budget report on printer?", Answer::Yes);
  Child<QPushButton>(view, "cmdPrinter")->click();
  EXPECT_EQ(printing.jobs().size(), 2u);
  EXPECT_FALSE(view.isVisible());
}

TEST_F(BudgetCommandTest, ACancelledPrinterKeepsTheViewAndExitNoLongerOffersTheYearToDate) {
  BudgetanalView view(ctx, BudgetanalKind::Monthly);
  view.show();
  // The queued choice is used up by the first printer dialog, and the second click below prints.
  // No question is queued for the first click: a cancelled dialog ends the printing before the
  // year to date is offered.
  printing.QueueChoice({PrinterDialogResult::Cancelled, 1});
  Child<QPushButton>(view, "cmdPrinter")->click();
  EXPECT_TRUE(view.isVisible());
  EXPECT_FALSE(view.offersYearToDate());
  EXPECT_TRUE(printing.jobs().empty());
  // The next Printer prints the report on the screen, the monthly one.
  prompter.ExpectMessage("Print Year-to-Date budget report on printer?", Answer::No);
  Child<QPushButton>(view, "cmdPrinter")->click();
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[2], "     BUDGET ANALYSIS - Mar 02");
}

TEST_F(BudgetCommandTest, ExitWithNoClosesTheView) {
  BudgetanalView view(ctx, BudgetanalKind::Monthly);
  prompter.ExpectMessage("Print year-to-date budget report?", Answer::No);
  WhenModal<BudgetanalView>([](BudgetanalView* v) {
    // The key goes to the list, not to the dialog, so the test also covers its way from the list
    // to the view's Exit.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(v->list(), &esc);
  });
  EXPECT_EQ(view.exec(), QDialog::Accepted);
}

// Every way out of the budget's screens: the start screen's Cancel, Esc and
// close box leave the budget month as it was; the analysis view's Esc is
// its Exit, with the year-to-date question, while its close box closes it
// without asking.
TEST_F(BudgetCommandTest, EachWayOutOfTheStartScreenAndTheAnalysis) {
  struct Case {
    bool analysis;  // else the start screen
    test::CloseCase close;
    bool asksYearToDate;
  };
  const Case cases[] = {
      {false, {CloseWay::kCommand, "cmdCancel", QDialog::Rejected}, false},
      {false, {CloseWay::kEsc, "", QDialog::Rejected}, false},
      {false, {CloseWay::kCloseBox, "", QDialog::Rejected}, false},
      {true, {CloseWay::kCommand, "cmdExit", QDialog::Accepted}, true},
      {true, {CloseWay::kEsc, "", QDialog::Accepted}, true},
      {true, {CloseWay::kCloseBox, "", QDialog::Rejected}, false},
  };
  // April is neither the open month, March, nor the 7 typed below, so both a month taken over by
  // mistake and a month reset by mistake would show.
  book.curMonth = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.analysis ? "Budgetanal " : "Budgetstart ") + test::CloseCaseName(c.close));
    std::unique_ptr<QDialog> screen;
    if (c.analysis) {
      screen = std::make_unique<BudgetanalView>(ctx, BudgetanalKind::Monthly);
    } else {
      screen = std::make_unique<BudgetstartScreen>(ctx);
      Child<QLineEdit>(*screen, "Text1")->setText(QStringLiteral("7"));  // typed, then left
    }
    // The question is queued only for the ways out that ask it. The Finished() check at the end of
    // each pass catches a question that was not asked in the case it belongs to, before it can
    // answer a later one.
    if (c.asksYearToDate)
      prompter.ExpectMessage("Print year-to-date budget report?", Answer::No, Buttons::YesNo, Icon::Question, "");
    test::ExpectCloses(*screen, c.close);
    EXPECT_EQ(book.uiState, kUiIdle);
    EXPECT_EQ(book.curMonth, 4);
    EXPECT_TRUE(prompter.Finished());
  }
}

TEST_F(BudgetCommandTest, PrintBudgetCancelledAtTheNoticePrintsNothing) {
  prompter.ExpectMessage(kPrintBudgetNotice, Answer::Cancel, Buttons::OkCancel, Icon::None, "Print Budget");
  PrintbudCommand(ctx, nullptr);
  // Counts the printer dialogs, not the jobs: Cancel at the notice must stop the command before
  // the dialog. There is no budget file either, and its absence is not reported, so the notice
  // comes before the file is looked for.
  EXPECT_EQ(printing.dialogs(), 0);
}

TEST_F(BudgetCommandTest, PrintBudgetWithoutABudgetFileSaysSo) {
  // The file is looked for after the notice is accepted and before the printer dialog, which
  // therefore stays at 0.
  prompter.ExpectMessage(kPrintBudgetNotice, Answer::Ok)
      .ExpectMessage("No Budget in file.", Answer::Ok, Buttons::Ok, Icon::Information, "Print Budget");
  PrintbudCommand(ctx, nullptr);
  EXPECT_EQ(printing.dialogs(), 0);
}

TEST_F(BudgetCommandTest, PrintBudgetPrintsTheFilesBudgetOnOnePage) {
  test::WriteBytes(dir / "BU02.dat", RentFile());
  prompter.ExpectMessage(kPrintBudgetNotice, Answer::Ok);
  PrintbudCommand(ctx, nullptr);
  ASSERT_EQ(printing.jobs().size(), 1u);
  ASSERT_EQ(printing.jobs()[0]->pages().size(), 1u);
  const auto lines = printing.jobs()[0]->Texts(0);
  EXPECT_EQ(lines[2], "  BUDGET - 02");
  EXPECT_EQ(lines[7].substr(0, 22), "     rent       800.00");  // January ends in column 22
  EXPECT_EQ(printing.jobs()[0]->pages()[0][7].font, "Times New Roman");
}

TEST_F(BudgetCommandTest, PrintBudgetWithTheDialogCancelledPrintsNothing) {
  // The file must exist here, or the command would stop at "No Budget in file." and never reach
  // the dialog that is to be cancelled.
  test::WriteBytes(dir / "BU02.dat", RentFile());
  printing.QueueChoice({PrinterDialogResult::Cancelled, 1});
  prompter.ExpectMessage(kPrintBudgetNotice, Answer::Ok);
  PrintbudCommand(ctx, nullptr);
  EXPECT_TRUE(printing.jobs().empty());
}

TEST_F(BudgetCommandTest, PrepareBudgetGoesFromTheStartScreenToTheBudgetOfTheMonthChosen) {
  test::WriteBytes(dir / "BU02.dat", RentFile());
  std::string caption;
  // Both screens come up one after the other inside the single command below, so both handlers are
  // set up before it runs.
  WhenModal<BudgetstartScreen>([](BudgetstartScreen* s) {
    Child<QLineEdit>(*s, "Text1")->setText(QStringLiteral("6"));
    Child<QPushButton>(*s, "cmdOk")->click();
  });
  WhenModal<BudgetprepScreen>([&](BudgetprepScreen* s) {
    // Kept in a variable because the screen can only be examined while it is open.
    caption = s->windowTitle().toStdString();
    prompter.ExpectMessage("Budget changes will be deleted.\n\nIs this what you want?", Answer::Yes);
    Child<QPushButton>(*s, "cmdCancel")->click();
  });
  PreparebudCommand(ctx, nullptr);
  EXPECT_EQ(caption, "Budget - Jun 02");
  // June was only the budget's month; leaving the budget screen gives the book its open month,
  // March, back.
  EXPECT_EQ(book.curMonth, 3);
}

TEST_F(BudgetCommandTest, PrepareBudgetCancelledAtTheStartScreenShowsNoBudget) {
  // No handler is set up for the budget screen, so this test relies on the command ending after
  // Cancel.
  WhenModal<BudgetstartScreen>([](BudgetstartScreen* s) { Child<QPushButton>(*s, "cmdCancel")->click(); });
  PreparebudCommand(ctx, nullptr);
  EXPECT_EQ(book.curMonth, 3);
}

}  // namespace
}  // namespace pw
