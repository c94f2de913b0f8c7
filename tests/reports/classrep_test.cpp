// The classification reports: the choice of classes with its six-class
// limit, the report by class within category in its month and year-to-date
// forms, the report by class, and their printed jobs.
#include "reports/classrep.h"

#include <gtest/gtest.h>

#include "reportbooks.h"
#include "support/testsupport.h"
#include "testing/recordingprinter.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

using test::GTestPrompter;
using test::Money;
using test::SetCode;

// Classes are numbered from 1 and named after their number: class 1 is joba, class 2 jobb, class 3
// jobc. Slots 1 to 3 hold expense codes, and slots 42 and 43 deposit codes.
Book ClassBook(int classes = 3) {
  Book b = test::EmptyBook();  // March 2002
  test::SetCodes(b, {{1, "rent", "Rent"}, {2, "food", "Food"}, {3, "tool", "Tools"}, {42, "sal", "Salary"},
                     {43, "fees", "Fees"}});
  std::vector<std::string> jobs;
  for (int k = 1; k <= classes; ++k) jobs.push_back("job" + std::string(1, static_cast<char>('a' + k - 1)));
  test::SetClassCodes(b, jobs);
  return b;
}

// The indexes are class, month and code slot, in that order; a second call for the same three
// replaces the amount.
void Put(Book& b, int k, int m, int slot, const char* amount) { b.classTotal[k][m][slot] = Money(amount); }

std::vector<std::string> Texts(const ReportLines& r) {
  std::vector<std::string> out;
  for (const ReportLine& l : r.body) out.push_back(l.text);
  return out;
}

TEST(ClassChoiceTest, ASeventhClassIsRefusedForTheFirstKindOnly) {
  GTestPrompter p;
  ClassChoice c(8);
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(c.Click(k, true, 1, p));
  // The message has to be announced before the click that brings it up. The refused click leaves
  // the choice as it was, so the count stays at 6.
  p.ExpectMessage(kSixClassesMessage, Answer::Ok, Buttons::Ok, Icon::None, "");
  EXPECT_FALSE(c.Click(7, true, 1, p));
  EXPECT_EQ(c.count(), 6);
  // The second kind has no limit of six, so the same click that was just refused now passes.
  EXPECT_TRUE(c.Click(7, true, 2, p));
  EXPECT_TRUE(c.Click(8, true, 2, p));
  EXPECT_EQ(c.Chosen(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(c.CheckOk(2, p));
  // Back to the first kind: refused at OK.
  p.ExpectMessage(kSixClassesMessage, Answer::Ok);
  EXPECT_FALSE(c.CheckOk(1, p));
  // Taking a class away is allowed even while the choice is still over the limit: seven are left
  // after this click. OK passes once the next click brings the choice down to six.
  EXPECT_TRUE(c.Click(8, false, 1, p));
  EXPECT_TRUE(c.Click(7, false, 1, p));
  EXPECT_TRUE(c.CheckOk(1, p));
}

TEST(ClassChoiceTest, NoClassIsRefusedAtOk) {
  GTestPrompter p;
  ClassChoice c(3);
  // The second kind has no upper limit but still needs at least one class.
  p.ExpectMessage("No Class codes were selected.", Answer::Ok, Buttons::Ok, Icon::None, "");
  EXPECT_FALSE(c.CheckOk(2, p));
}

class ClassByCategoryTest : public ::testing::Test {
 protected:
  ClassByCategoryTest() {
    Put(b, 1, 3, 1, "500");      // joba rent, March
    Put(b, 1, 1, 1, "450");      // joba rent, January
    Put(b, 2, 3, 1, "120.25");   // jobb rent, March
    Put(b, 2, 3, 2, "0.50");     // jobb food, March: rounds to 0
    Put(b, 1, 3, 2, "30");       // joba food, March
    Put(b, 1, 2, 3, "75");       // joba tools, February only
    Put(b, 1, 3, 42, "1000");    // joba salary, March
    Put(b, 2, 2, 43, "-0.40");   // jobb fees, February
  }
  // This initializer runs before the constructor body although it stands below it, so the codes
  // and classes are in place when Put fills in the amounts.
  Book b = ClassBook();
};

// The month form of joba and jobb.
const std::vector<std::string> kMonthHeadingOfTwo = {" JOB/CLASSIFICATION REPORT by Category - Mar 02", " Household", "",
                                                     " Code        joba      jobb     Total"};
// A row without an amount this month is left out, here tools and fees. The 0.50 of jobb rounds to
// 0, so its cell stays blank and the column total is 120.25 without it, yet the Total column keeps
// the cents: 30.00 + 0.50 = 30.50 and 620.25 + 30.50 = 650.75.
const std::vector<std::string> kMonthFormOfTwo = {
    " rent      500.00    120.25    620.25",
    " food       30.00               30.50",
    "        --------- --------- --------- ",
    " Totals    530.00    120.25    650.75",
    "",
    " Deposits:",
    " sal      1000.00             1000.00",
    "        --------- --------- --------- ",
    " Totals   1000.00             1000.00",
};

// Lines as the printout has them: two columns further right, empty lines
// empty.
std::vector<std::string> Indented(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(l.empty() ? l : "  " + l);
  return out;
}

TEST_F(ClassByCategoryTest, MonthFormOfTwoClasses) {
  const ReportLines r = BuildClassByCategory(b, {1, 2}, false);
  EXPECT_EQ(r.heading, kMonthHeadingOfTwo);
  EXPECT_EQ(Texts(r), kMonthFormOfTwo);
}

TEST_F(ClassByCategoryTest, YearToDateFormOfTwoClasses) {
  // Now the months up to March are added up: rent of joba is 500 + 450 = 950, and tools and fees
  // appear because of February. The -0.40 of jobb shows in the Total column alone, which brings
  // the deposits to 1000.00 - 0.40 = 999.60.
  const ReportLines r = BuildClassByCategory(b, {1, 2}, true);
  EXPECT_EQ(r.heading[0], " JOB/CLASSIFICATION REPORT by Category - Mar 02 Year to Date ");
  EXPECT_EQ(Texts(r), (std::vector<std::string>{
                          " rent      950.00    120.25   1070.25",
                          " food       30.00               30.50",
                          " tool       75.00               75.00",
                          "        --------- --------- --------- ",
                          " Totals   1055.00    120.25   1175.75",
                          "",
                          " Deposits:",
                          " sal      1000.00             1000.00",
                          " fees                            -.40",
                          "        --------- --------- --------- ",
                          " Totals   1000.00              999.60",
                      }));
}

TEST_F(ClassByCategoryTest, OneClassGivesTheYearToDateLastColumn) {
  // With a single class a Total column would only repeat the first, so the last column gives the
  // year to date instead: 950 + 30 + 75 = 1055 for the payments. Fees are missing because only
  // jobb has an amount there.
  const ReportLines r = BuildClassByCategory(b, {1}, false);
  EXPECT_EQ(r.heading[3], " Code        joba       YTD");
  EXPECT_EQ(Texts(r), (std::vector<std::string>{
                          " rent      500.00    950.00",
                          " food       30.00     30.00",
                          " tool                 75.00",  // this year, not this month
                          "        --------- --------- ",
                          " Totals    530.00   1055.00",
                          "",
                          " Deposits:",
                          " sal      1000.00   1000.00",
                          "        --------- --------- ",
                          " Totals   1000.00   1000.00",
                      }));
}

TEST_F(ClassByCategoryTest, PrintedMonthFormAsksForTheYearToDateAsASecondJob) {
  RecordingPrintService printing;
  GTestPrompter p;
  b.classReportType = 1;
  // The Yes given here is what starts the second job; the question belongs to the month form of
  // more than one class.
  p.ExpectMessage("Print Year-to-Date report on printer?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  EXPECT_TRUE(PrintClassrepJobs(b, p, printing, {1, 2}, false));
  ASSERT_EQ(printing.jobs().size(), 2u);
  // two blank lines, the heading with a rule under it, the body
  std::vector<std::string> printed = {"", ""};
  for (const std::string& l : Indented(kMonthHeadingOfTwo)) printed.push_back(l);
  printed.push_back("   ----   --------- --------- --------- ");
  for (const std::string& l : Indented(kMonthFormOfTwo)) printed.push_back(l);
  EXPECT_EQ(printed[2], "   JOB/CLASSIFICATION REPORT by Category - Mar 02");
  EXPECT_EQ(printed[7], "   rent      500.00    120.25    620.25");
  EXPECT_EQ(printing.jobs()[0]->Texts(0), printed);
  EXPECT_TRUE(printing.jobs()[0]->ended());
  EXPECT_EQ(printing.jobs()[1]->Texts(0)[2], "   JOB/CLASSIFICATION REPORT by Category - Mar 02 Year to Date ");
  // Two blank lines, four heading lines and the rule come first, so the body starts at index 7 and
  // index 9 is its third row. Tools have no March amount, so finding them here shows that the
  // second job has the year-to-date body.
  EXPECT_EQ(printing.jobs()[1]->Texts(0)[9], "   tool       75.00               75.00");
  EXPECT_TRUE(printing.jobs()[1]->ended());
  EXPECT_EQ(printing.jobs()[0]->pages()[0][0].font, "courier");
}

TEST_F(ClassByCategoryTest, OneClassOrTheYearToDateFormPrintsOneJobWithoutQuestion) {
  RecordingPrintService printing;
  // No answer is prepared, because neither call should ask anything. The recorder keeps the jobs
  // of both calls, hence two in all.
  GTestPrompter p;
  b.classReportType = 1;
  EXPECT_TRUE(PrintClassrepJobs(b, p, printing, {1}, false));
  EXPECT_TRUE(PrintClassrepJobs(b, p, printing, {1, 2}, true));
  EXPECT_EQ(printing.jobs().size(), 2u);
}

TEST(ClassReportTest, IncomeIsDepositSlotsAndExpensePaymentSlotsWhereverTheMarkersStand) {
  // The slot number alone decides: up to 40 is expense, from 42 on is income. For joba this gives
  // a month expense of 500 + 7.25 = 507.25, with 100 more for the year, and an income of 2000,
  // with 50 more for the year. The 999 in slot 41 must not turn up in either.
  Book b = ClassBook(2);
  Put(b, 1, 3, 1, "500");
  Put(b, 1, 1, 2, "100");
  Put(b, 1, 3, 40, "7.25");    // behind "end": still an expense
  Put(b, 1, 3, 42, "2000");
  Put(b, 1, 2, 49, "50");      // behind "end2": still income
  Put(b, 1, 3, 41, "999");     // slot 41 is neither
  const ReportLines r = BuildClassReport(b, {1, 2});
  EXPECT_EQ(r.heading, (std::vector<std::string>{
                           "   JOB/CLASSIFICATION REPORT - Mar 02",
                           "   Household",
                           "",
                           "                    Income             Expense               Net",
                           "              ------------------  ------------------  ------------------  ",
                           "   Class       Monthly     YTD     Monthly     YTD     Monthly     YTD  ",
                           "   ---------  --------  --------  --------  --------  --------  --------",
                       }));
  // A class without amounts still gets its row, with .00 in each column, where the report by
  // category leaves such cells blank.
  EXPECT_EQ(Texts(r), (std::vector<std::string>{
                          "   joba        2000.00   2050.00    507.25    607.25   1492.75   1442.75",
                          "   jobb            .00       .00       .00       .00       .00       .00",
                          "              --------  --------  --------  --------  --------  --------",
                          "   Total       2000.00   2050.00    507.25    607.25   1492.75   1442.75",
                      }));
  EXPECT_EQ(Texts(r)[0].size(), 72u);

  RecordingPrintService printing;
  GTestPrompter p;
  b.classReportType = 2;
  EXPECT_TRUE(PrintClassrepJobs(b, p, printing, {1, 2}, false));
  ASSERT_EQ(printing.jobs().size(), 1u);
  // This report already carries its left margin on screen, so the printout is the heading and the
  // body unchanged, without the blank lines, extra indent and rule that the report by category
  // gets.
  std::vector<std::string> all = r.heading;
  for (const auto& t : Texts(r)) all.push_back(t);
  EXPECT_EQ(printing.jobs()[0]->Texts(0), all);
}

}  // namespace
}  // namespace pw
