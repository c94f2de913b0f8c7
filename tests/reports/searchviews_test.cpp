// The search and classification screens driven as a user does: the Search
// command from its save question to the listing and back by every way out
// (the open month given back each time), the criteria screen's refusals,
// the class choice with its six-class limit, the year-to-date question, and
// both reports printed to PDF and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/datafiles.h"
#include "output/printtoscreen.h"
#include "platform/diskstore.h"
#include "platform/qt/qtprintservice.h"
#include "reportbooks.h"
#include "reports/classrep.h"
#include "reports/classrepcodes.h"
#include "reports/classrepview.h"
#include "reports/search.h"
#include "reports/searchbyscreen.h"
#include "reports/searchview.h"
#include "support/closeways.h"
#include "support/widgets.h"
#include "testing/fixedclock.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

using test::AddRow;
using test::Child;
using test::Money;

// Builds the code table the months share: payments in slots 1 to 3, a deposit in slot 42 and eight
// classes. Slot 2, elec, carries " 1", the slot of util, and a search for util is expected to list
// elec rows. Eight classes are two over the limit of six, so a seventh choice can be tried.
Book YearBook() {
  Book b = test::EmptyBook();
  test::SetCodes(b, {{1, "util", "Utilities", "C"}, {2, "elec", "Electricity", " 1"}, {3, "rent", "Rent"},
                     {42, "sal", "Salary"}});
  std::vector<std::string> jobs;
  for (int k = 1; k <= 8; ++k) jobs.push_back("job" + std::to_string(k));
  test::SetClassCodes(b, jobs);
  return b;
}

// Puts January and February on disk and leaves March open in memory. The fixture is built anew for
// each test, so a test may change the book or write over a month file without touching the next
// one.
class SearchScreensTest : public ::testing::Test {
 protected:
  SearchScreensTest() {
    // For m = 1 the month is "0102" with checks 101 and 201, for m = 2 it is "0202" with 102 and
    // 202, so a check number in a listing tells which month the row came from.
    for (int m = 1; m <= 2; ++m) {
      Book month = YearBook();
      AddRow(month, 3, 3, "Landlord", std::to_string(100 + m), "650", "0", "rent");
      AddRow(month, 9, 2, "Washington Power", std::to_string(200 + m), "41.5", "0");
      month.trCap = 150;
      month.monthSeq = static_cast<Integer>(m);
      test::WriteBytes(dir / MonthFileName("0" + std::to_string(m) + "02"), MonthFileBytes(month).bytes());
    }
    // March is open with a row not saved yet (and no file).
    book = YearBook();
    book.trCap = 150;
    book.lastCheckNo = 7;
    test::TypeUnsavedPayment(book, 4, 3, "Landlord", "300", "700");
    // Copied after the payment is typed, so the snapshot holds the unsaved row that has to survive
    // a search.
    before = book;
  }
  void ExpectOpenMonthBack() {
    using F = test::BookField;
    test::ExpectSameFields(book, before, {F::tr, F::trCount, F::trCap, F::lastCheckNo});
    EXPECT_EQ(book.curMonth, 3);
    EXPECT_EQ(book.curMonthName, "Mar");
    // March has one row, a rent payment, so its total for slot 3 must equal that payment. Totals
    // left over from another month, or the row added twice, would show here.
    EXPECT_EQ(book.catTotal[3][3], book.tr[1].trPayment);
  }
  // The output destination screen answers Screen (or Printer).
  void AnswerPrintto(bool screen) {
    // Set up before the command runs, because the command does not return while a modal screen is
    // open; the clicks have to come from inside it.
    test::WhenModal<PrinttoScreen>([screen](PrinttoScreen* s) {
      Child<QRadioButton>(*s, screen ? "optScreen" : "optPrinter")->click();
      Child<QPushButton>(*s, "cmdOk")->click();
    });
  }
  // Picks the kind of search first, since that decides which box is visible. The texts are typed
  // key by key and are added to whatever a box already holds.
  static void Criteria(SearchbyScreen* s, int item, const char* text, const char* from, const char* to) {
    Child<QListWidget>(*s, "List1")->setCurrentRow(item);
    const char* box = item == 0 ? "txtCatCode" : item == 1 ? "txtDescription" : "txtClassCode";
    QTest::keyClicks(Child<QLineEdit>(*s, box), text);
    QTest::keyClicks(Child<QLineEdit>(*s, "txtFrom"), from);
    QTest::keyClicks(Child<QLineEdit>(*s, "txtTo"), to);
  }

  // Members are built in the order they stand: the folder before the store that takes its path,
  // and the context last, because it is made from the five objects above it.
  test::TempDir dir;
  DiskFileStore files{DriveLocations{}, dir.path()};
  Book book;
  Book before;
  test::GTestPrompter prompter;
  FixedClock clock{Today{3, 2002}};
  RecordingPrintService printing;
  AppContext ctx{book, prompter, files, clock, printing};
};

TEST_F(SearchScreensTest, SearchCommandListsTheYearAndExitGivesTheOpenMonthBack) {
  // The unsaved payment brings up this question; No leaves it unsaved and lets the search go on.
  prompter.ExpectMessage(kSearchSaveQuestion, Answer::No, Buttons::YesNoCancel, Icon::Question, "");
  AnswerPrintto(true);
  std::vector<std::string> shown, heading;
  QString caption;
  bool boxesEmptied = false, categoryAgain = false;
  test::WhenModal<SearchbyScreen>([&](SearchbyScreen* s) {
    EXPECT_EQ(s->windowTitle(), "Search Transactions");
    EXPECT_TRUE(Child<QLineEdit>(*s, "txtCatCode")->isVisible());
    EXPECT_EQ(Child<QListWidget>(*s, "List1")->count(), 3);
    // The star stands for the rest of the payee, so Wash* finds Washington Power.
    Criteria(s, 1, "Wash*", "1", "12");
    EXPECT_FALSE(Child<QLineEdit>(*s, "txtCatCode")->isVisible());
    // Set while the criteria screen is up and before its OK, because that click does not return
    // until the view has closed.
    test::WhenModal<SearchView>([&](SearchView* v) {
      shown = v->ListLines();
      heading = v->heading();
      caption = v->windowTitle();
      // While the view is up the open month is already back.
      EXPECT_EQ(book.tr, before.tr);
      Child<QPushButton>(*v, "cmdExit")->click();
    });
    Child<QPushButton>(*s, "cmdOk")->click();
    // Read between the view's closing and Cancel: the criteria screen is back, emptied and on its
    // first kind, ready for another search.
    boxesEmptied = Child<QLineEdit>(*s, "txtDescription")->text().isEmpty() &&
                   Child<QLineEdit>(*s, "txtFrom")->text().isEmpty();
    categoryAgain = Child<QListWidget>(*s, "List1")->currentRow() == 0;
    Child<QPushButton>(*s, "cmdCancel")->click();
  });
  SearchCommand(ctx, nullptr);
  EXPECT_EQ(caption, "Search Transactions (Household)");
  EXPECT_EQ(heading[0], " Wash* from 1 to 12/02");
  // Two checks of 41.50 make 83.00. March is open in memory but has no file, and its "not on disk"
  // line shows that the search reads the disk. April to December add no lines.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       " Jan 9  02  elec Washington Power         201        41.50         ",
                       " Feb 9  02  elec Washington Power         202        41.50         ",
                       "   File for 0302 not on disk",
                       "                                                  -------- --------",
                       "                                         Total       83.00",
                   }));
  EXPECT_TRUE(boxesEmptied);
  EXPECT_TRUE(categoryAgain);
  ExpectOpenMonthBack();
  // Declined, but kept: the changes are still there and still unsaved.
  EXPECT_TRUE(book.transDirty);
}

TEST_F(SearchScreensTest, ThePrinterButtonPrintsAtOnceAndClosesTheView) {
  // With nothing unsaved the command goes on without the save question, so none is expected.
  book.transDirty = false;
  AnswerPrintto(true);
  bool viewClosed = false;
  test::WhenModal<SearchbyScreen>([&](SearchbyScreen* s) {
    // Typed in capitals, the code is printed as util below, and the rows found are those of elec,
    // the code under it.
    Criteria(s, 0, "UTIL", "1", "2");
    // Nothing clicks Exit here: the Printer button has to close the view itself, or the OK click
    // below would not return.
    test::WhenModal<SearchView>([&](SearchView* v) { Child<QPushButton>(*v, "cmdPrinter")->click(); });
    Child<QPushButton>(*s, "cmdOk")->click();
    // A closed view may be deleted already or just hidden, and either counts.
    viewClosed = s->findChildren<SearchView*>().isEmpty() || !s->findChild<SearchView*>()->isVisible();
    Child<QPushButton>(*s, "cmdCancel")->click();
  });
  SearchCommand(ctx, nullptr);
  EXPECT_TRUE(viewClosed);
  EXPECT_EQ(printing.dialogs(), 0);
  ASSERT_EQ(printing.jobs().size(), 1u);
  const auto page = printing.jobs()[0]->Texts(0);
  EXPECT_EQ(page[2], " Search Transactions (Household)");
  EXPECT_EQ(page[3], " util from 1 to 2/02");
  // Seven header lines stand above the matches, so the first match is at index 7.
  EXPECT_EQ(page[7], " Jan 9  02  elec Washington Power         201        41.50         ");
  EXPECT_EQ(page.back(), "                                         Total       83.00");
  // The Printto screen was answered with Screen, but the Printer button changes the book's
  // destination to 1.
  EXPECT_EQ(book.outputDest, 1);
  ExpectOpenMonthBack();
}

TEST_F(SearchScreensTest, PrintingFromTheCriteriaScreenClosesItAndGivesTheMonthBack) {
  book.transDirty = false;
  AnswerPrintto(false);
  test::WhenModal<SearchbyScreen>([&](SearchbyScreen* s) {
    Criteria(s, 2, "JOB1", "1", "3");
    // No Cancel follows, since the screen has to close itself after printing for SearchCommand to
    // return.
    Child<QPushButton>(*s, "cmdOk")->click();
  });
  SearchCommand(ctx, nullptr);
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[5],
            " DATE       CAT  Class     DESCRIPTION              CHECK#   PAYMENT  DEPOSIT");
  ExpectOpenMonthBack();
}

TEST_F(SearchScreensTest, ClosingTheViewAndADamagedMonthGiveTheMonthBack) {
  // Replaces February with a header and one short row. The assert below makes sure that it reads
  // as Damaged before the screens are tried on it.
  test::WriteBytes(dir / "0202.dat", "150,2,0,\"Household\",\"First Bank\",\"12345\"\r\n1,77,0\r\n");
  book.transDirty = false;
  AnswerPrintto(true);
  // Reading into a scratch book gives the exact message to expect and leaves the open month alone.
  Book scratch;
  const ReadResult damaged = ReadMonthFile(scratch, files, "0202", false);
  ASSERT_EQ(damaged.status, ReadStatus::Damaged);
  prompter.ExpectMessage(damaged.Message(), Answer::Ok, Buttons::Ok, Icon::Exclamation);
  std::vector<std::string> shown;
  test::WhenModal<SearchbyScreen>([&](SearchbyScreen* s) {
    // The range runs past the damaged February. The four lines expected leave no room for March's
    // "not on disk" line, so the search ends at the damaged month and still lists what January
    // gave.
    Criteria(s, 1, "*", "1", "3");
    test::WhenModal<SearchView>([&](SearchView* v) {
      shown = v->ListLines();
      v->close();
    });
    Child<QPushButton>(*s, "cmdOk")->click();
    s->close();
  });
  SearchCommand(ctx, nullptr);
  EXPECT_EQ(shown.size(), 4u);  // January's two rows, dash and total
  ExpectOpenMonthBack();
}

TEST_F(SearchScreensTest, CancelAtTheQuestionOrThePrinttoScreenSearchesNothing) {
  prompter.ExpectMessage(kSearchSaveQuestion, Answer::Cancel);
  SearchCommand(ctx, nullptr);
  // Set after the first command has returned, so it serves the second one: Cancel at the question
  // must not get as far as this screen.
  test::WhenModal<PrinttoScreen>([](PrinttoScreen* s) { Child<QPushButton>(*s, "cmdCancel")->click(); });
  prompter.ExpectMessage(kSearchSaveQuestion, Answer::No);
  SearchCommand(ctx, nullptr);
  EXPECT_EQ(book.outputDest, 3);
  ExpectOpenMonthBack();
}

TEST_F(SearchScreensTest, TheCriteriaScreenRefusesAnUnknownCodeAndABadMonth) {
  OpenMonthCopy open(book);
  // Shown without exec, so the test can press keys and look at the result step by step with no
  // handler.
  SearchbyScreen s(ctx, open);
  s.show();
  Criteria(&s, 0, "Xyz", "1", "3");
  EXPECT_EQ(Child<QLineEdit>(s, "txtCatCode")->text(), "xyz");  // typed in lower case
  prompter.ExpectMessage("xyz is an invalid Category Code", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  // The refused code empties its own box; the months stay as typed and the screen stays up.
  Child<QPushButton>(s, "cmdOk")->click();
  EXPECT_EQ(Child<QLineEdit>(s, "txtCatCode")->text(), "");
  // Enter in the month box: a month outside 1 to 12 empties it.
  QTest::keyClicks(Child<QLineEdit>(s, "txtTo"), "3");  // after the 3 already there: 33
  // 33 is turned down before it is stored, which is why searchTo keeps its earlier 3 below.
  QTest::keyClick(Child<QLineEdit>(s, "txtTo"), Qt::Key_Return);
  EXPECT_EQ(Child<QLineEdit>(s, "txtTo")->text(), "");
  EXPECT_EQ(book.searchTo, 3);  // as the OK before left it
  Child<QLineEdit>(s, "txtTo")->setText("12");
  QTest::keyClick(Child<QLineEdit>(s, "txtTo"), Qt::Key_Return);
  EXPECT_EQ(book.searchTo, 12);
  QTest::keyClick(&s, Qt::Key_Escape);
  EXPECT_FALSE(s.isVisible());
}

TEST_F(SearchScreensTest, WithoutClassCodesThereIsNoClassSearch) {
  // Cleared before the screen is built, as the list of search kinds is counted without any further
  // step.
  book.classCount = 0;
  OpenMonthCopy open(book);
  SearchbyScreen s(ctx, open);
  EXPECT_EQ(Child<QListWidget>(s, "List1")->count(), 2);
  // isHidden is asked because the screen is never shown, and isVisible would then be false for a
  // label that is not hidden too.
  EXPECT_TRUE(Child<QLabel>(s, "Label4")->isHidden());
}

// ---- Classification ------------------------------------------------------------

class ClassScreensTest : public SearchScreensTest {
 protected:
  // The indexes are class, month and category slot. job1 has rent of 500 in March and 450 in
  // January, so its month and year differ, 500 against 950. job2 has figures in March alone, so
  // its month and year are the same.
  ClassScreensTest() {
    book.classTotal[1][3][3] = Money("500");
    book.classTotal[1][1][3] = Money("450");
    book.classTotal[2][3][3] = Money("120.25");
    book.classTotal[2][3][42] = Money("1000");
  }
  // Clicks the middle of the row, which chooses the class or releases it. The click goes to the
  // viewport because a list gets its mouse events there and visualItemRect is in the viewport's
  // coordinates.
  void Select(ClassrepcodesScreen& s, int row) {
    auto* list = Child<QListWidget>(s, "lstClasscodes");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
};

TEST_F(ClassScreensTest, ASeventhClassIsReleasedForTheFirstKindAndAllowedForTheSecond) {
  ClassrepcodesScreen s(ctx);
  s.show();
  EXPECT_EQ(s.windowTitle(), "Classification Reports");
  EXPECT_EQ(book.classReportType, 1);
  auto* list = Child<QListWidget>(s, "lstClasscodes");
  ASSERT_EQ(list->count(), 8);
  for (int row = 0; row < 6; ++row) Select(s, row);
  prompter.ExpectMessage(kSixClassesMessage, Answer::Ok, Buttons::Ok, Icon::None, "");
  Select(s, 6);
  EXPECT_FALSE(list->item(6)->isSelected());
  EXPECT_EQ(s.choice().count(), 6);
  // The second kind has no limit of six: the six stay chosen, and rows 6 and 7 join them to make
  // eight.
  Child<QRadioButton>(s, "optClass")->click();
  EXPECT_EQ(book.classReportType, 2);
  Select(s, 6);
  Select(s, 7);
  EXPECT_EQ(s.choice().count(), 8);
  // Going back to the first kind with eight chosen brings no message by itself. The limit is
  // checked again at OK, so the message is expected from there.
  Child<QRadioButton>(s, "optClasscat")->click();
  prompter.ExpectMessage(kSixClassesMessage, Answer::Ok);
  Child<QPushButton>(s, "cmdOK")->click();
  // A second click releases a class.
  Select(s, 7);
  EXPECT_EQ(s.choice().count(), 7);
  QTest::keyClick(&s, Qt::Key_Escape);
  EXPECT_FALSE(s.isVisible());
}

// The class choice's Cancel, Esc and close box close it; the report view's
// Esc is its Exit, with the year-to-date question, while its close box
// closes it without asking.
TEST_F(ClassScreensTest, EachWayOutOfTheClassChoiceAndTheReport) {
  using test::CloseWay;
  struct Case {
    bool view;  // else the class choice
    test::CloseCase close;
    // True where leaving brings up the question; it is answered No so that the view closes.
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
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view ? "Classrep " : "Classrepcodes ") + test::CloseCaseName(c.close));
    // Set again for each case, since the screens can change the type and the year-to-date question
    // belongs to type 1.
    book.classReportType = 1;
    std::unique_ptr<QDialog> screen;
    // Two classes are needed here, because a view with one class closes without the question.
    if (c.view) screen = std::make_unique<ClassrepView>(ctx, std::vector<int>{1, 2});
    else screen = std::make_unique<ClassrepcodesScreen>(ctx);
    if (c.asksYearToDate) prompter.ExpectMessage(kYtdQuestion, Answer::No, Buttons::YesNo, Icon::Question, "");
    test::ExpectCloses(*screen, c.close);
    EXPECT_EQ(book.uiState, kUiIdle);
    // Checked inside the loop, so a question that did not come is charged to its own case and not
    // to the next.
    EXPECT_TRUE(prompter.Finished());
    EXPECT_TRUE(printing.jobs().empty());
  }
}

TEST_F(ClassScreensTest, EnterOnATypeReportOptionPressesTheDefaultOk) {
  ClassrepcodesScreen s(ctx);
  s.show();
  auto* byClass = Child<QRadioButton>(s, "optClass");
  auto* byCategory = Child<QRadioButton>(s, "optClasscat");
  ASSERT_TRUE(Child<QPushButton>(s, "cmdOK")->isDefault());
  // byClass is the telling one: it is not the option chosen, so a Return that clicked it would
  // move the check mark and set the type to 2.
  for (QRadioButton* option : {byClass, byCategory}) {
    SCOPED_TRACE(option->objectName().toStdString());
    option->setFocus();
    // OK with no class chosen says so; the option is not clicked.
    prompter.ExpectMessage(kNoClassesMessage, Answer::Ok);
    QTest::keyClick(option, Qt::Key_Return);
    EXPECT_TRUE(byCategory->isChecked());
    EXPECT_EQ(book.classReportType, 1);
  }
}

TEST_F(ClassScreensTest, LeavingTheMonthFormAsksForTheYearToDateOnce) {
  book.classReportType = 1;
  ClassrepView v(ctx, {1, 2});
  v.show();
  EXPECT_EQ(v.heading()[0], " JOB/CLASSIFICATION REPORT by Category - Mar 02");
  // March alone: 500.00 for job1 and 120.25 for job2 make 620.25.
  EXPECT_EQ(v.ListLines()[0], " rent      500.00    120.25    620.25");
  prompter.ExpectMessage(kYtdQuestion, Answer::Yes, Buttons::YesNo, Icon::Question, "");
  // Yes does not close the view but turns it to the year-to-date form, after which leaving needs
  // no further answer.
  Child<QPushButton>(v, "cmdExit")->click();
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(v.heading()[0], " JOB/CLASSIFICATION REPORT by Category - Mar 02 Year to Date ");
  // January's 450 brings job1 to 950, and job2's 120.25 makes the total 1070.25.
  EXPECT_EQ(v.ListLines()[0], " rent      950.00    120.25   1070.25");
  QTest::keyClick(&v, Qt::Key_Escape);  // asks nothing now
  EXPECT_FALSE(v.isVisible());
}

TEST_F(ClassScreensTest, PrinterButtonPrintsTheFormShownThenTheYearToDateAndCloses) {
  book.classReportType = 1;
  ClassrepView v(ctx, {1, 2});
  v.show();
  // Printing has a question of its own; Yes adds a second job, after the one for the month.
  prompter.ExpectMessage(kYtdPrintQuestion, Answer::Yes, Buttons::YesNo, Icon::Question, "");
  Child<QPushButton>(v, "cmdPrinter")->click();
  EXPECT_FALSE(v.isVisible());
  ASSERT_EQ(printing.jobs().size(), 2u);
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[7], "   rent      500.00    120.25    620.25");
  EXPECT_EQ(printing.jobs()[1]->Texts(0)[7], "   rent      950.00    120.25   1070.25");
}

TEST_F(ClassScreensTest, TheReportByClassIsPaintedOnTheSurfaceAndStaysAfterPrinting) {
  book.classReportType = 2;
  ClassrepView v(ctx, {1, 2});
  v.show();
  EXPECT_FALSE(v.list()->isVisible());
  ASSERT_EQ(v.surfaceLines().size(), 11u);
  // job1 has no deposits, so the first pair is .00. Its payments are 500 for March and 950 for the
  // year, and the last pair is deposits less payments.
  EXPECT_EQ(v.surfaceLines()[7], "   job1            .00       .00    500.00    950.00   -500.00   -950.00");
  // Unlike the report by category, this one asks nothing when printed and stays open; the year's
  // figures are already on the form.
  Child<QPushButton>(v, "cmdPrinter")->click();
  EXPECT_TRUE(v.isVisible());
  ASSERT_EQ(printing.jobs().size(), 1u);
  EXPECT_EQ(printing.jobs()[0]->Texts(0), v.surfaceLines());
  Child<QPushButton>(v, "cmdExit")->click();
  EXPECT_FALSE(v.isVisible());
}

TEST_F(ClassScreensTest, RepclassCommandShowsTheReportChosen) {
  std::vector<std::string> shown;
  test::WhenModal<ClassrepcodesScreen>([&](ClassrepcodesScreen* s) {
    // The first OK has no class to report on, so it gives this message and leaves the screen up
    // for the choice.
    prompter.ExpectMessage(kNoClassesMessage, Answer::Ok);
    Child<QPushButton>(*s, "cmdOK")->click();
    Select(*s, 1);
    AnswerPrintto(true);
    test::WhenModal<ClassrepView>([&](ClassrepView* v) {
      shown = v->ListLines();
      Child<QPushButton>(*v, "cmdExit")->click();  // one class: no question
    });
    Child<QPushButton>(*s, "cmdOK")->click();
    EXPECT_TRUE(s->isVisible());  // stays for another report
    Child<QPushButton>(*s, "cmdCancel")->click();
  });
  RepclassCommand(ctx, nullptr);
  ASSERT_FALSE(shown.empty());
  // Row 1 is job2, the one class chosen, so its column and the total are both 120.25.
  EXPECT_EQ(shown[0], " rent      120.25    120.25");
}

// ---- Printed to PDF and read back --------------------------------------------------

class SearchPdfTest : public ClassScreensTest {
 protected:
  // GTEST_SKIP leaves SetUp and keeps the test body from running, so a machine without the tool
  // reports these tests as skipped and not failed.
  void SetUp() override {
    if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    service.SetPdfOutput(QString::fromStdString(pdf.string()));
    service.printer().setPageSize(QPageSize(QPageSize::Letter));
  }
  // The printed lines in the form pdftotext gives them back.
  static test::PdfPages Expected(const RecordingPrinter& p) { return test::RecordedPdfPages(p); }
  // The margin in front of column 1 taken off.
  static void RemoveMargin(test::PdfPages& pages, const std::string& text, std::size_t column) {
    // npos stands for "not found yet"; the first line holding the text sets the margin. Found at 9
    // where column 1 is wanted, it gives a margin of 8.
    std::size_t margin = std::string::npos;
    for (const auto& page : pages)
      for (const std::string& line : page)
        if (auto at = line.find(text); at != std::string::npos && margin == std::string::npos) margin = at - column;
    ASSERT_NE(margin, std::string::npos);
    // Takes off the margin but no more than the leading spaces, so a line indented by less keeps
    // its text. An empty line gives npos, min then picks the margin, and erase stops at the end of
    // the line.
    for (auto& page : pages)
      for (std::string& line : page) line.erase(0, std::min(margin, line.find_first_not_of(' ')));
  }

  std::filesystem::path pdf = dir / "report.pdf";
  QtPrintService service;
};

TEST_F(SearchPdfTest, TheSearchListingPagesAndColumns) {
  // Sixty matches in January: the page ends after 49 of them.
  Book jan = YearBook();
  // Every fifth row is a deposit of 250 without a check number, the others are payments of 12.34:
  // 12 deposits make 3000.00 and 48 payments 592.32, the totals tested at the end. 1 + i % 28
  // keeps the day between 1 and 28.
  for (int i = 1; i <= 60; ++i)
    AddRow(jan, 1 + i % 28, i % 5 == 0 ? 42 : 3, "Payee " + std::to_string(i), i % 5 == 0 ? "" : std::to_string(i),
           i % 5 == 0 ? "0" : "12.34", i % 5 == 0 ? "250" : "0");
  jan.trCap = 150;
  test::WriteBytes(dir / "0102.dat", MonthFileBytes(jan).bytes());
  // The criteria are set by hand, with no screen. Kind 2 matches the description, and payee* finds
  // "Payee 1" whatever its capitals.
  book.searchKind = 2;
  book.searchKey = "payee*";
  book.searchFrom = 1;
  book.searchTo = 1;
  ReadResult failure;
  ASSERT_TRUE(PrintSearchJob(book, files, service, failure));
  test::PdfPages printed = test::ReadPdfPages(pdf);
  RemoveMargin(printed, "Search Transactions", 1);
  RecordingPrinter expected;
  // Prints the same search on a recorder, so the PDF is measured against the program's own lines.
  PrintSearch(book, RunSearch(book, files).lines, expected);
  ASSERT_EQ(expected.pages().size(), 2u);
  EXPECT_EQ(printed, Expected(expected));
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].size(), 5u + 49u);  // the header without its two empty lines, 49 matches
  // The 11 matches left over from page one, 60 less 49, come before this line, which totals both
  // pages.
  EXPECT_EQ(printed[1].back(), "                                         Total      592.32  3000.00");
}

TEST_F(SearchPdfTest, BothClassificationReportsPagesAndColumns) {
  book.classReportType = 1;
  ASSERT_TRUE(PrintClassrepJobs(book, prompter, service, {1, 2}, true));
  test::PdfPages printed = test::ReadPdfPages(pdf);
  RemoveMargin(printed, "JOB/CLASSIFICATION", 3);
  RecordingPrinter expected;
  PrintClassByCategory(book, {1, 2}, true, expected);
  expected.EndDoc();
  EXPECT_EQ(printed, Expected(expected));

  book.classReportType = 2;
  // This job goes to the same PDF path, so the first report had to be read back before it.
  ASSERT_TRUE(PrintClassrepJobs(book, prompter, service, {1, 2, 3}, false));
  printed = test::ReadPdfPages(pdf);
  RemoveMargin(printed, "JOB/CLASSIFICATION", 3);
  RecordingPrinter expected2;
  PrintClassReport(book, {1, 2, 3}, expected2);
  expected2.EndDoc();
  EXPECT_EQ(printed, Expected(expected2));
}

}  // namespace
}  // namespace pw
