// The budget analysis: its lines, percentages, groups, month ranges and the
// printed pages.
#include <gtest/gtest.h>

#include "budget/budgetanal.h"
#include "reports/pmtanal.h"
#include "budgetbooks.h"
#include "support/testsupport.h"
#include "testing/recordingprinter.h"

namespace pw {
namespace {

using test::BudgetBook;
using test::Cell;
using test::Money;
using test::SetCode;

const std::string kSectionDash = kBudgetSectionDashLine;

// GoogleTest builds a new fixture for each test, so changes to the book do not carry over. The
// book member is initialized before the constructor body sets its month.
class BudgetanalTest : public ::testing::Test {
 protected:
  // Makes April 2002 the current month, which is why the tests fill month 4 in Cell and catTotal.
  BudgetanalTest() { book.SetCurMmyy("0402"); }
  std::vector<std::string> Body(BudgetanalKind kind = BudgetanalKind::Monthly) {
    return ScreenList(BuildBudgetanal(book, kind));
  }
  Book book = BudgetBook();
};

TEST_F(BudgetanalTest, AMonthWithoutBudgetOrActualListsOnlyTotals) {
  const ReportLines r = BuildBudgetanal(book, BudgetanalKind::Monthly);
  EXPECT_EQ(r.heading, (std::vector<std::string>{"     BUDGET ANALYSIS - Apr 02", "     Household", "",
                                                 "     CATEGORY           BUDGET   %    ACTUAL   %      DIFF"}));
  EXPECT_EQ(ScreenList(r), (std::vector<std::string>{
                               kSectionDash,
                               "     Total Payments        .00           .00           .00",
                               "",
                               "     Income:",
                               kSectionDash,
                               "     Total Income          .00           .00           .00",
                               kSectionDash,
                               "     Balance               .00           .00           .00",
                           }));
}

// The difference is actual minus budget, so 0 - 800 gives -800. The balance is income minus
// payments, -800 budgeted against 0 actual, and its difference therefore turns positive.
TEST_F(BudgetanalTest, ABudgetWithoutActualShowsActualZeroAndANegativeDifference) {
  Cell(book, 4, 1) = "800.00";
  const auto body = Body();
  // Nine lines: Rent, dash, total payments, blank, the income title, dash, total income, dash and
  // balance.
  ASSERT_EQ(body.size(), 9u);
  EXPECT_EQ(body[0], "     Rent               800.00 100       .00   0   -800.00");
  EXPECT_EQ(body[2], "     Total Payments     800.00           .00       -800.00");
  EXPECT_EQ(body[8], "     Balance           -800.00           .00        800.00");
}

// Section totals count the subsidiaries and not the control code as well: 800 + 100 + 50 = 950,
// where adding Car's 150 would give 1100. The group's percentages equal the sum of its lines, 11 +
// 5 = 16 and 8 + 7 = 15, although 150 of 960 taken alone is 15.6 and would round to 16.
TEST_F(BudgetanalTest, AGroupListsItsSubsidiariesIndentedAndClosesWithTheControlCodesTotal) {
  Cell(book, 4, 1) = "800.00";
  Cell(book, 4, 2) = " 150";  // the saved roll-up
  Cell(book, 4, 3) = "100.00";
  Cell(book, 4, 4) = "50.00";
  Cell(book, 4, 42) = "2000.00";
  book.catTotal[4][1] = Money("810");
  book.catTotal[4][2] = Money("150");  // the entry screen's roll-up
  book.catTotal[4][3] = Money("80");
  book.catTotal[4][4] = Money("70");
  book.catTotal[4][42] = Money("2100");
  book.catTotal[3][1] = Money("999");  // another month stays out
  EXPECT_EQ(Body(), (std::vector<std::string>{
                        "     Rent               800.00  84    810.00  84     10.00",
                        "       Gasoline         100.00  11     80.00   8    -20.00",
                        "       Insurance         50.00   5     70.00   7     20.00",
                        kBudgetGroupDashLine,
                        "     Total Car          150.00  16    150.00  15       .00",
                        kSectionDash,
                        "     Total Payments     950.00        960.00         10.00",
                        "",
                        "     Income:",
                        "     Salary            2000.00 100   2100.00 100    100.00",
                        kSectionDash,
                        "     Total Income      2000.00       2100.00        100.00",
                        kSectionDash,
                        "     Balance           1050.00       1140.00         90.00",
                    }));
}

// With budget and actual both under .50, Car prints as an ordinary line in its own place, Gasoline
// loses its extra indent, and no group dash or Total Car line follows.
TEST_F(BudgetanalTest, AControlCodeBelowHalfAUnitOpensNoGroup) {
  Cell(book, 4, 2) = " .4";
  Cell(book, 4, 3) = ".40";
  book.catTotal[4][2] = Money(".3");
  book.catTotal[4][3] = Money(".3");
  const auto body = Body();
  ASSERT_GE(body.size(), 2u);
  // Both lines show 100 percent because only one of the two amounts goes into the section total;
  // if both did, each would be 50.
  EXPECT_EQ(body[0], "     Car                   .40 100       .30 100      -.10");
  EXPECT_EQ(body[1], "     Gasoline              .40 100       .30 100      -.10");
  EXPECT_EQ(body[2], kSectionDash);
}

// No later payment code follows the subsidiary, so the end of the section itself has to close the
// group.
TEST_F(BudgetanalTest, AGroupAtTheSectionsEndClosesBeforeTheSectionTotal) {
  // The last argument makes slot 5 a control code and ties slot 6 to it as a subsidiary.
  SetCode(book, 5, "util", "Utilities", "C");
  SetCode(book, 6, "elec", "Electricity", " 5");
  Cell(book, 4, 5) = " 20";
  Cell(book, 4, 6) = "20.00";
  const auto body = Body();
  ASSERT_GE(body.size(), 4u);
  EXPECT_EQ(body[0], "       Electricity       20.00 100       .00   0    -20.00");
  EXPECT_EQ(body[1], kBudgetGroupDashLine);
  // Only the label part is compared, so this line does not check the group's amounts.
  EXPECT_EQ(body[2].substr(0, 21), "     Total Utilities ");
  EXPECT_EQ(body[3], kSectionDash);
}

// One amount and total with two expected results, since budget and actual shares round
// differently.
struct PercentCase {
  const char* amount;
  const char* total;
  std::int64_t budgetPct;
  std::int64_t actualPct;
};

class BudgetPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(BudgetPercent, RoundsAtTheHalfTowardsPositiveInfinity) {
  const PercentCase c = GetParam();
  EXPECT_EQ(SharePercent(Money(c.amount), Money(c.total)), c.budgetPct);
  EXPECT_EQ(ActualSharePercent(Money(c.amount), Money(c.total)), c.actualPct);
}

// A half goes up in value, not away from zero: 12.5 becomes 13 but -12.5 becomes -12. A total of 0
// gives 0 instead of a division. In the last case .124951 is first rounded to .1250, so the actual
// share is 12.5 and becomes 13, while the budget share rounds 12.4951 directly to 12.
INSTANTIATE_TEST_SUITE_P(Cases, BudgetPercent,
                         ::testing::Values(PercentCase{"12.5", "100", 13, 13}, PercentCase{"-12.5", "100", -12, -12},
                                           PercentCase{"1", "3", 33, 33}, PercentCase{"2", "3", 67, 67},
                                           PercentCase{"5", "0", 0, 0},
                                           // the actual share is first rounded to four decimals
                                           PercentCase{"12.4951", "100", 12, 13}));

// Four months ending in June are months 3 to 6, so Rent adds up to 4 x 100 = 400 budgeted and 4 x
// 10 = 40 actual. All twelve months are filled so that a wrong range shows in the sums; January to
// June would give 600.
TEST_F(BudgetanalTest, YearToDateAddsTheMonthsKeptThisYear) {
  book.SetCurMmyy("0602");
  book.monthSeq = 4;
  for (int m = 1; m <= 12; ++m) {
    Cell(book, m, 1) = "100.00";
    book.catTotal[m][1] = Money("10");
  }
  EXPECT_EQ(BudgetanalMonths(book, BudgetanalKind::YearToDate).first, 3);
  EXPECT_EQ(BudgetanalMonths(book, BudgetanalKind::YearToDate).last, 6);
  const ReportLines r = BuildBudgetanal(book, BudgetanalKind::YearToDate);
  EXPECT_EQ(r.heading[0], "     BUDGET ANALYSIS - Jun 02 - Year to Date");
  EXPECT_EQ(ScreenList(r)[0], "     Rent               400.00 100     40.00 100   -360.00");
}

class BudgetanalPrintTest : public BudgetanalTest {
 protected:
  // Replaces the fixture's book with 40 payment and 8 deposit codes, without groups. Slot 41 gets
  // neither a code nor an amount.
  void FullBook() {
    book = test::EmptyBook();
    book.SetCurMmyy("0402");
    for (int s = 1; s <= 40; ++s) SetCode(book, s, "p" + std::to_string(s), "Payment " + std::to_string(s));
    for (int s = 42; s <= 49; ++s) SetCode(book, s, "d" + std::to_string(s), "Deposit " + std::to_string(s));
    for (int s = 1; s <= 49; ++s)
      if (s != 41) Cell(book, 4, s) = std::to_string(s) + ".00";
  }
};

TEST_F(BudgetanalPrintTest, PagesBreakWhenSevenOrFewerLinesAreLeft) {
  FullBook();
  const ReportLines lines = BuildBudgetanal(book, BudgetanalKind::Monthly);
  // 40 payments, 4 lines from the dash to the income title, 8 deposits and 4 closing lines make
  // 56.
  ASSERT_EQ(lines.body.size(), 56u);
  RecordingPrinter p;
  ASSERT_TRUE(PrintBudgetanal(lines, p));
  ASSERT_EQ(p.pages().size(), 2u);
  const std::vector<std::string> header = {"", "", "     BUDGET ANALYSIS - Apr 02", "     Household", "",
                                           kBudgetanalColumnHeading, kBudgetanalPrintRule};
  for (std::size_t page = 0; page < 2; ++page) {
    const auto texts = p.Texts(page);
    // The seven header lines must be repeated on both pages, ahead of the body.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 7), header);
    // The columns are lined up with blanks, which needs a fixed-pitch font.
    EXPECT_EQ(p.pages()[page][0].font, "courier");
    EXPECT_EQ(p.pages()[page][0].size, 12);
  }
  // Page one ends after the fifth deposit: 49 body lines.
  EXPECT_EQ(p.Texts(0).size(), 7u + 49u);
  // Page one holds 40 payments, 4 lines between the sections and deposits 42 to 46, which is 49.
  // The other 3 deposits and the 4 closing lines make the 7 on page two.
  EXPECT_EQ(p.Texts(0).back().substr(0, 21), "     Deposit 46      ");
  EXPECT_EQ(p.Texts(1).size(), 7u + 7u);
  EXPECT_EQ(p.Texts(1).back().substr(0, 21), "     Balance         ");
}

TEST_F(BudgetanalPrintTest, MonthlyThenYesPrintsTheYearToDateAsASecondJob) {
  Cell(book, 4, 1) = "800.00";
  RecordingPrintService printing;
  test::GTestPrompter prompter;
  // The expected question and its Yes answer must be set up before the print call that asks it.
  prompter.ExpectMessage("Print Year-to-Date budget report on printer?", Answer::Yes, Buttons::YesNo, Icon::Question,
                         "");
  EXPECT_TRUE(PrintBudgetanalJobs(book, BudgetanalKind::Monthly, printing, prompter));
  ASSERT_EQ(printing.jobs().size(), 2u);
  // Index 2 is the title, after the two blank lines that open the page header.
  EXPECT_EQ(printing.jobs()[0]->Texts(0)[2], "     BUDGET ANALYSIS - Apr 02");
  EXPECT_EQ(printing.jobs()[1]->Texts(0)[2], "     BUDGET ANALYSIS - Apr 02 - Year to Date");
  EXPECT_TRUE(printing.jobs()[1]->ended());
}

// No message is expected, because the report the question would offer is the one already being
// printed.
TEST_F(BudgetanalPrintTest, TheYearToDatePrintsOneJobWithoutTheQuestion) {
  RecordingPrintService printing;
  test::GTestPrompter prompter;
  EXPECT_TRUE(PrintBudgetanalJobs(book, BudgetanalKind::YearToDate, printing, prompter));
  EXPECT_EQ(printing.jobs().size(), 1u);
}

}  // namespace
}  // namespace pw
