// The report views: what they show, their geometry by screen width, their
// Printer and Exit buttons, and the report commands around them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "output/printtoscreen.h"
#include "platform/qt/accesscheck.h"
#include "platform/qt/qtsupport.h"
#include "reportbooks.h"
#include "reports/barchartview.h"
#include "reports/checkregister.h"
#include "reports/checkregisterview.h"
#include "reports/pmtanal.h"
#include "reports/pmtanalview.h"
#include "reports/reportcommands.h"
#include "support/widgets.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::AddRow;
using test::Child;
using test::Money;

// The list stands at its design place, except that its top moves down (its
// bottom staying) as far as the heading's lines need in the view's font.
void ExpectListPlace(const ReportView& view, int left, int top, int width, int height, int headingLines) {
  const QRect r = view.list()->geometry();
  // Two pixels are added below the heading's lines. With a small font this stays under the design
  // top and the list does not move; with a large one it wins in the max() below.
  const int room = headingLines * QFontMetrics(view.font()).lineSpacing() + 2;
  EXPECT_EQ(r.x(), Twips(left));
  EXPECT_EQ(r.width(), Twips(width));
  EXPECT_EQ(r.top(), std::max(Twips(top), room));
  // The bottom is worked out from the design top, not from r.top(), so a list pushed down by its
  // heading must get shorter by the same amount. The -1 is there because QRect::bottom() is the
  // last row inside the rectangle.
  EXPECT_EQ(r.bottom(), Twips(top) + Twips(height) - 1);
}

// Each test gets its own copy of this book, so a test may change menuCmd, outputDest or totals
// freely. The register reads the transaction rows and the analysis reads catTotal, and nothing
// here derives one from the other: whoever changes a March row has to change the March total too.
class ReportViewTest : public ::testing::Test {
 protected:
  ReportViewTest() {
    book = test::EmptyBook();
    // Slot 2 is a control code, and slots 3 and 4 are its subsidiaries. Every other code stands on
    // its own.
    test::SetCodes(book, {{1, "rent", "Rent"}, {2, "car", "Car expenses", "C"}, {3, "gas", "Gasoline", " 2"},
                          {4, "repr", "Repairs", " 2"}, {5, "food", "Groceries"}, {6, "phon", "Telephone"},
                          {42, "sal", "Salary"}, {43, "int", "Interest"}});
    book.monthBegBal[3] = Money("1520.40");
    // Eight rows, two of them with a memo. The payments add up to 1088.81, the base for the March
    // shares the tests expect.
    AddRow(book, 1, 1, "Landlord Ltd", "301", "650", "0", "March rent");
    AddRow(book, 2, 42, "Salary", "", "0", "2140.25");
    AddRow(book, 4, 5, "Corner Shop", "302", "48.17", "0");
    AddRow(book, 9, 3, "Fuel Station", "303", "41.50", "0", "full tank");
    AddRow(book, 15, 4, "Garage Brothers and Sons Motors", "30412345", "212.80", "0");
    AddRow(book, 20, 6, "Telephone company", "305", "39.99", "0");
    AddRow(book, 28, 43, "Interest", "", "0", "1.12");
    AddRow(book, 30, 5, "Supermarket", "306", "96.35", "0");
    // The totals match the rows only for month 3: groceries, for example, are 48.17 + 96.35 =
    // 144.52. January and February have no rows and exist only to give the year-to-date columns
    // something to add.
    for (int m = 1; m <= 3; ++m) {
      auto& t = book.catTotal[static_cast<std::size_t>(m)];
      t[1] = Money("650");
      t[3] = Money(m == 3 ? "41.50" : "60");
      t[4] = Money(m == 3 ? "212.80" : "0");
      // The control code's total is the sum of its subsidiaries, 41.50 + 212.80 = 254.30 in March,
      // so it has to be set after t[3] and t[4].
      t[2] = t[3] + t[4];
      t[5] = Money(m == 3 ? "144.52" : "180");
      t[6] = Money("39.99");
      t[42] = Money("2140.25");
      t[43] = Money(m == 3 ? "1.12" : "1.05");
    }
  }

  // Builds the expected print from the book as it is at the time of the call, so printMemo must
  // still have the value that the print under test used.
  std::vector<std::string> RegisterOnPaper() {
    RecordingPrinter p;
    PrintCheckRegister(book, BuildCheckRegister(book), p);
    std::vector<std::string> all;
    for (std::size_t i = 0; i < p.pages().size(); ++i)
      for (const auto& t : p.Texts(i)) all.push_back(t);
    return all;
  }

  // Joins the texts of all pages in page order. Page boundaries are lost, so comparing two results
  // checks the texts and their order but not where the pages break.
  static std::vector<std::string> Printed(const RecordingPrinter& p) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < p.pages().size(); ++i)
      for (const auto& t : p.Texts(i)) all.push_back(t);
    return all;
  }

  Book book;
  test::GTestPrompter prompter;
  test::NoFiles files;
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  // Members are initialized in the order they are declared, so ctx has to stay behind the five it
  // is built from.
  AppContext ctx{book, prompter, files, clock, printing};
};

TEST_F(ReportViewTest, CheckRegisterShowsCaptionHeadingAndList) {
  book.printMemo = true;
  CheckregisterView view(ctx);
  view.show();
  EXPECT_EQ(view.objectName(), QStringLiteral("Checkregister"));
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Check Register (First Bank,  Acct #12345)"));
  EXPECT_EQ(view.heading(), (std::vector<std::string>{"", kRegisterScreenHeading}));
  EXPECT_EQ(view.ListLines(), ScreenList(BuildCheckRegister(book)));
  EXPECT_EQ(view.ListLines()[2], "                   March rent");
  auto* cmdPrinter = Child<QPushButton>(view, "cmdPrinter");
  auto* cmdExit = Child<QPushButton>(view, "cmdExit");
  ASSERT_TRUE(cmdPrinter && cmdExit);
  EXPECT_EQ(cmdPrinter->text(), QStringLiteral("&Printer"));
  EXPECT_EQ(cmdExit->text(), QStringLiteral("&Exit"));
  EXPECT_TRUE(cmdExit->isDefault());
  EXPECT_TRUE(QFontInfo(view.list()->font()).fixedPitch());
  EXPECT_EQ(view.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_TRUE(view.isMaximized());
  test::SaveScreenshot(view, "checkregister");
}

TEST_F(ReportViewTest, CheckRegisterGeometryByScreenWidth) {
  CheckregisterView view(ctx);
  auto* cmdPrinter = Child<QPushButton>(view, "cmdPrinter");
  auto* cmdExit = Child<QPushButton>(view, "cmdExit");
  struct Case {
    int width, listHeight, buttonTop;
  };
  // The widths lie just below, at and just above 12000. Each gives its own list height and button
  // row, so equality is a case of its own and must not be merged into either side.
  for (const Case& c : {Case{11999, 5910, 6405}, Case{12000, 7275, 7845}, Case{12001, 10000, 10485}}) {
    view.Arrange(c.width);
    SCOPED_TRACE(c.width);
    ExpectListPlace(view, -45, 420, 9645, c.listHeight, 2);
    EXPECT_EQ(cmdPrinter->geometry(), QRect(Twips(6360), Twips(c.buttonTop), Twips(1095), Twips(375)));
    EXPECT_EQ(cmdExit->geometry(), QRect(Twips(8040), Twips(c.buttonTop), Twips(1095), Twips(375)));
  }
}

TEST_F(ReportViewTest, PrinterButtonGoesToThePrinterDialogAndKeepsPrintMemo) {
  book.printMemo = true;
  CheckregisterView view(ctx);
  view.show();
  // Taken before the click, so that the comparison further down shows that printing left the list
  // alone.
  const auto shown = view.ListLines();
  Child<QPushButton>(view, "cmdPrinter")->click();
  EXPECT_EQ(printing.dialogs(), 1);
  // Accepting the printer dialog leaves 2 in outputDest; the cancelled dialog in the next test
  // leaves 3.
  EXPECT_EQ(book.outputDest, 2);
  EXPECT_TRUE(book.printMemo);
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_EQ(Printed(*printing.jobs()[0]), RegisterOnPaper());
  EXPECT_TRUE(printing.jobs()[0]->ended());
  EXPECT_EQ(view.ListLines(), shown);
  EXPECT_TRUE(view.isVisible());
  // No output destination screen was ever shown.
  EXPECT_TRUE(view.findChildren<PrinttoScreen*>().isEmpty());
}

TEST_F(ReportViewTest, PrinterDialogCancelledPrintsNothing) {
  // The choice has to be queued before the click, because the dialog is answered during it.
  printing.QueueChoice({PrinterDialogResult::Cancelled, 1});
  CheckregisterView view(ctx);
  Child<QPushButton>(view, "cmdPrinter")->click();
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_TRUE(printing.jobs().empty());
}

TEST_F(ReportViewTest, AJobThatCannotStartIsSaid) {
  // Here the dialog itself succeeds and the job fails afterwards. That is why outputDest ends as 2
  // although nothing was printed, and why the message offers only OK.
  printing.FailJobs();
  prompter.ExpectMessage(kPrinterProblem, Answer::Ok, Buttons::Ok, Icon::Exclamation);
  CheckregisterView view(ctx);
  Child<QPushButton>(view, "cmdPrinter")->click();
  EXPECT_EQ(book.outputDest, 2);
  EXPECT_TRUE(printing.jobs().empty());
}

TEST_F(ReportViewTest, PrinterProblemGivenUpPrintsNothing) {
  // Here the dialog fails, before any job. The same text is then asked as a question with OK and
  // Cancel, and Cancel ends like a cancelled dialog, with outputDest 3.
  printing.QueueChoice({PrinterDialogResult::Failed, 1});
  prompter.ExpectMessage(kPrinterProblem, Answer::Cancel, Buttons::OkCancel, Icon::Question);
  PmtanalView view(ctx);
  Child<QPushButton>(view, "cmdPrinter")->click();
  EXPECT_EQ(book.outputDest, 3);
  EXPECT_TRUE(printing.jobs().empty());
}

TEST_F(ReportViewTest, EscAndEnterPressExit) {
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    CheckregisterView view(ctx);
    // The handler must be set up before exec(), which does not return until the dialog closes. The
    // key goes to the list rather than to the dialog, so the test also covers a key pressed while
    // the list has the focus.
    test::WhenModal<CheckregisterView>([key](CheckregisterView* v) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(v->list(), &press);
    });
    // QDialog by itself answers Esc with Rejected. Accepted shows that the key went through the
    // Exit button instead.
    EXPECT_EQ(view.exec(), QDialog::Accepted) << key;
  }
}

TEST_F(ReportViewTest, PmtanalShowsHeadingAndList) {
  PmtanalView view(ctx);
  view.show();
  EXPECT_EQ(view.objectName(), QStringLiteral("Pmtanal"));
  EXPECT_EQ(view.heading().size(), 5u);
  EXPECT_EQ(view.heading()[0], "     PAYMENT/DEPOSIT ANALYSIS - Mar 02");
  EXPECT_EQ(view.heading()[4], kAnalysisColumnHeading);
  EXPECT_EQ(view.ListLines(), ScreenList(BuildPmtanal(book)));
  // Gasoline in March is 41.50 of 1088.81, or 4 percent. For the year it is 60 + 60 + 41.50 =
  // 161.50 of 2948.79, or 5 percent, and 161.50 over three months averages 53.83.
  EXPECT_EQ(view.ListLines()[1], "       Gasoline          41.50   4    161.50   5     53.83");
  auto* cmdExit = Child<QPushButton>(view, "cmdExit");
  auto* cmdPrinter = Child<QPushButton>(view, "cmdPrinter");
  ASSERT_TRUE(cmdExit && cmdPrinter);
  EXPECT_EQ(cmdExit->geometry(), QRect(Twips(7800), Twips(990), Twips(1095), Twips(375)));
  EXPECT_EQ(cmdPrinter->geometry(), QRect(Twips(7800), Twips(1560), Twips(1095), Twips(375)));
  EXPECT_TRUE(cmdExit->isDefault());
  test::SaveScreenshot(view, "pmtanal");

  // The same three width cases as for the register, but with five heading lines to make room for,
  // and only the list's height changes.
  for (auto [width, height] : {std::pair{11999, 5325}, std::pair{12000, 7275}, std::pair{12001, 9810}}) {
    view.Arrange(width);
    SCOPED_TRACE(width);
    ExpectListPlace(view, -45, 960, 7485, height, 5);
  }
}

TEST_F(ReportViewTest, PmtanalPrinterButtonPrintsTheAnalysis) {
  PmtanalView view(ctx);
  Child<QPushButton>(view, "cmdPrinter")->click();
  ASSERT_EQ(printing.jobs().size(), 1u);
  RecordingPrinter expected;
  PrintPmtanal(BuildPmtanal(book), expected);
  EXPECT_EQ(Printed(*printing.jobs()[0]), Printed(expected));
}

TEST_F(ReportViewTest, PmtanalInChartModeShowsNothing) {
  book.menuCmd = 4;
  // With the screen as destination, an empty view can only come from the chart mode set above.
  book.outputDest = 1;
  PmtanalView view(ctx);
  EXPECT_TRUE(view.heading().empty());
  EXPECT_EQ(view.list()->count(), 0);
  // Creating the view still runs the analysis and fills the chart shares in the book: rent is 650
  // of 1088.81, 59.7 percent, rounded to 60.
  EXPECT_EQ(book.chartPct[1], 60);
}

// The list grows with the window and shrinks with it, the buttons keeping
// to the bottom (register) or to the list's right (analysis), all inside.
TEST_F(ReportViewTest, ListsGrowAndShrinkWithTheirWindow) {
  CheckregisterView reg(ctx);
  PmtanalView anal(ctx);
  // The casts give both pointers one type, without which the braced list has no common element
  // type to loop over.
  for (ReportView* view : {static_cast<ReportView*>(&reg), static_cast<ReportView*>(&anal)}) {
    SCOPED_TRACE(view->objectName().toStdString());
    view->show();
    auto* exit = Child<QPushButton>(*view, "cmdExit");
    auto* printer = Child<QPushButton>(*view, "cmdPrinter");
    // The large size comes first, so that the second resize tests shrinking from a grown layout
    // and not just a small first layout.
    view->resize(1600, 1000);
    const QRect big = view->list()->geometry();
    EXPECT_GT(big.bottom(), 900);
    for (QPushButton* b : {exit, printer}) EXPECT_TRUE(view->rect().contains(b->geometry())) << b->objectName().toStdString();
    view->resize(640, 360);
    const QRect small = view->list()->geometry();
    EXPECT_LT(small.height(), big.height());
    EXPECT_LE(small.right(), view->width());
    EXPECT_LE(small.bottom(), view->height());
    for (QPushButton* b : {exit, printer}) {
      EXPECT_TRUE(view->rect().contains(b->geometry())) << b->objectName().toStdString();
      // At the small size the buttons could stay inside the window and still cover the list, so
      // overlap is checked separately.
      EXPECT_FALSE(b->geometry().intersects(small)) << b->objectName().toStdString();
    }
  }
}

TEST_F(ReportViewTest, BarChartGrowsWithItsWindow) {
  book.menuCmd = 4;
  // Called for what it leaves in the book, not for its result: the chart view draws from the
  // shares stored there. menuCmd has to be set first, as it selects the monthly or the yearly
  // chart.
  BuildPmtanal(book);
  BarchartView view(ctx);
  view.show();
  view.resize(640, 400);
  const double small = view.cellWidth();
  view.resize(1800, 1000);
  // The window grows 2.8 times in width and 2.5 times in height, so the cells must more than
  // double whichever of the two limits them.
  EXPECT_GT(view.cellWidth(), 2 * small);
  auto* cmdExit = Child<QPushButton>(view, "cmdExit");
  // exitX is counted in character cells, and the product is cut down to whole pixels, not rounded.
  // The test has to convert the same way or it can be off by one.
  EXPECT_EQ(cmdExit->x(), static_cast<int>(*view.chart().exitX * view.cellWidth()));
  EXPECT_TRUE(view.rect().contains(cmdExit->geometry()));
}

TEST_F(ReportViewTest, BarChartDrawsTheChartAndPlacesExit) {
  book.menuCmd = 4;
  BuildPmtanal(book);
  BarchartView view(ctx);
  view.show();
  EXPECT_EQ(view.objectName(), QStringLiteral("Barchart"));
  EXPECT_EQ(view.chart().largest, 60);
  auto* cmdExit = Child<QPushButton>(view, "cmdExit");
  ASSERT_TRUE(cmdExit);
  EXPECT_EQ(cmdExit->text(), QStringLiteral("&Exit"));
  EXPECT_EQ(cmdExit->x(), static_cast<int>(*view.chart().exitX * view.cellWidth()));
  EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(QFontInfo(view.font()).fixedPitch());
  test::SaveScreenshot(view, "barchart_month");

  // The new mode takes effect only after the analysis is built again, since the book still holds
  // the monthly shares.
  book.menuCmd = 5;
  BuildPmtanal(book);
  BarchartView year(ctx);
  year.show();
  EXPECT_EQ(year.chart().texts[0].text, "    Yearly Payments - Mar 02");
  test::SaveScreenshot(year, "barchart_year");
}

TEST_F(ReportViewTest, TheBarChartIsNamedByItsTitleAndReadsItsSharesAsText) {
  book.menuCmd = 4;
  BuildPmtanal(book);
  BarchartView view(ctx);
  view.show();
  EXPECT_EQ(test::ReadingFaults(&view), QStringList());
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&view);
  // simplified() drops the blanks that indent the title on the chart, so the spoken name is
  // expected without them.
  EXPECT_EQ(window->text(QAccessible::Name), QString::fromLatin1(view.chart().texts[0].text.data()).simplified());
  // Every text of the chart is read on Exit, where the focus is, a row to a
  // line.
  const QString onExit = test::ReadAs(Child<QPushButton>(view, "cmdExit"));
  for (const ChartText& t : view.chart().texts)
    EXPECT_TRUE(onExit.contains(QString::fromLatin1(t.text.data()).simplified())) << t.text;
}

TEST_F(ReportViewTest, TheReportViewsReadTheirHeadingsAndAreNamed) {
  CheckregisterView reg(ctx);
  reg.show();
  EXPECT_EQ(test::ReadingFaults(&reg), QStringList());
  EXPECT_TRUE(test::ReadAs(reg.list()).contains("DATE CAT DESCRIPTION")) << test::ReadAs(reg.list()).toStdString();
  book.menuCmd = 1;
  PmtanalView pmt(ctx);
  pmt.show();
  EXPECT_EQ(test::ReadingFaults(&pmt), QStringList());
  // The analysis has no window title, so its accessible name has to come from the first heading
  // line, without that line's leading blanks.
  EXPECT_TRUE(pmt.windowTitle().isEmpty()) << "the title bar stays as it was";
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&pmt)->text(QAccessible::Name).startsWith("PAYMENT/DEPOSIT ANALYSIS"));
}

TEST_F(ReportViewTest, BarChartWithALargeNegativeAmountShowsTheMessage) {
  // Turns the March payment total negative: 1088.81 - 39.99 - 1500 = -451.18. Dividing -1500 by
  // that gives a positive share of about 332 percent, beyond the 100 checked below.
  book.catTotal[3][6] = Money("-1500");
  book.menuCmd = 4;
  BuildPmtanal(book);
  ASSERT_GT(book.chartPct[6], 100);
  // Expected before the view exists. The view is never shown in this test, so the message has to
  // come without show().
  prompter.ExpectMessage("Have large negative amount - can't print chart.", Answer::Ok, Buttons::Ok, Icon::None,
                         "");
  BarchartView view(ctx);
  // One text and no lines are left in place of the chart.
  ASSERT_EQ(view.chart().texts.size(), 1u);
  EXPECT_TRUE(view.chart().lines.empty());
}

// The chart has no close box: Esc, and a close from the window manager,
// press Exit.
TEST_F(ReportViewTest, BarChartEscAndTheWindowManagersClosePressExit) {
  book.menuCmd = 5;
  BuildPmtanal(book);
  BarchartView view(ctx);
  test::WhenModal<BarchartView>([](BarchartView* v) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(v, &press);
  });
  EXPECT_EQ(view.exec(), QDialog::Accepted);
  // close() returns true only if the window accepted the close. The result must still be Accepted,
  // where a plain QDialog would give Rejected.
  test::WhenModal<BarchartView>([](BarchartView* v) { EXPECT_TRUE(v->close()); });
  EXPECT_EQ(view.exec(), QDialog::Accepted);
}

TEST_F(ReportViewTest, RunCheckRegisterByOutputDestination) {
  book.outputDest = 3;
  RunCheckRegister(ctx);
  EXPECT_TRUE(printing.jobs().empty());

  book.outputDest = 2;
  RunCheckRegister(ctx);
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_EQ(Printed(*printing.jobs()[0]), RegisterOnPaper());
  // With destination 2 already chosen the register prints straight away; the printer dialog
  // belongs to the view's Printer button.
  EXPECT_EQ(printing.dialogs(), 0);

  book.outputDest = 1;
  std::vector<std::string> shown;
  // Set up before the call, which blocks while the register is open; the handler copies the lines
  // and then presses Exit to let it return.
  test::WhenModal<CheckregisterView>([&shown](CheckregisterView* v) {
    shown = v->ListLines();
    Child<QPushButton>(*v, "cmdExit")->click();
  });
  RunCheckRegister(ctx);
  EXPECT_EQ(shown, ScreenList(BuildCheckRegister(book)));
  // Still the one job from destination 2, so showing the register on the screen printed nothing.
  EXPECT_EQ(printing.jobs().size(), 1u);
}

TEST_F(ReportViewTest, CheckregCommandAsksWithTheMemoBoxThenShowsTheRegister) {
  book.printMemo = true;
  std::vector<std::string> shown;
  // Both flags start at the opposite of what is expected, so the test also fails if the handler
  // never runs.
  bool memoVisible = false;
  bool memoTicked = true;
  test::WhenModal<PrinttoScreen>([&](PrinttoScreen* screen) {
    auto* chkMemo = Child<QCheckBox>(*screen, "chkMemo");
    memoVisible = chkMemo->isVisible();
    memoTicked = chkMemo->isChecked();
    // The box starts unticked although printMemo was true, so a single click turns the memos on.
    chkMemo->click();  // print the memos
    Child<QRadioButton>(*screen, "optScreen")->click();
    // Must be set up before OK is clicked, because the register opens only after that.
    test::WhenModal<CheckregisterView>([&shown](CheckregisterView* v) {
      shown = v->ListLines();
      Child<QPushButton>(*v, "cmdExit")->click();
    });
    Child<QPushButton>(*screen, "cmdOk")->click();
  });
  CheckregCommand(ctx, nullptr);
  EXPECT_TRUE(memoVisible);
  EXPECT_FALSE(memoTicked);
  EXPECT_TRUE(book.printMemo);
  ASSERT_EQ(shown.size(), 11u);  // balance forward, 8 rows, 2 memos
  EXPECT_EQ(shown[2], "                   March rent");
}

TEST_F(ReportViewTest, RepmonytdCommandPrintsWithoutShowingTheView) {
  // A chart mode left over from an earlier command. The report must print in full all the same,
  // and the command sets menuCmd back to 0.
  book.menuCmd = 5;
  bool memoVisible = true;
  test::WhenModal<PrinttoScreen>([&](PrinttoScreen* screen) {
    memoVisible = Child<QCheckBox>(*screen, "chkMemo")->isVisible();
    Child<QRadioButton>(*screen, "optPrinter")->click();
    Child<QPushButton>(*screen, "cmdOk")->click();
  });
  RepmonytdCommand(ctx, nullptr);
  EXPECT_FALSE(memoVisible);
  EXPECT_EQ(book.menuCmd, 0);
  ASSERT_EQ(printing.jobs().size(), 1u);
  // Built after the command, when menuCmd is 0 again, so this is the ordinary analysis.
  RecordingPrinter expected;
  PrintPmtanal(BuildPmtanal(book), expected);
  EXPECT_EQ(Printed(*printing.jobs()[0]), Printed(expected));
}

TEST_F(ReportViewTest, ChartCommandsFillTheChartAndShowIt) {
  book.outputDest = 2;  // the charts never print, whatever outputDest says
  for (auto [command, title] : {std::pair{&RepmongraphCommand, "    Monthly Payments - Mar 02"},
                                std::pair{&RepytdgraphCommand, "    Yearly Payments - Mar 02"}}) {
    std::string shownTitle;
    test::WhenModal<BarchartView>([&shownTitle](BarchartView* v) {
      shownTitle = v->chart().texts[0].text;
      Child<QPushButton>(*v, "cmdExit")->click();
    });
    command(ctx, nullptr);
    EXPECT_EQ(shownTitle, title);
  }
  // The yearly command ran last, and its mode stays in the book, unlike after RepmonytdCommand,
  // which clears it.
  EXPECT_EQ(book.menuCmd, 5);
  EXPECT_TRUE(printing.jobs().empty());
}

}  // namespace
}  // namespace pw
