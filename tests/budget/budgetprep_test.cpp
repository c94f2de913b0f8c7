// The budget screen's rules: its lines, the month's totals, the copy to
// the rest of the year and the printed month budget.
#include <gtest/gtest.h>

#include "budget/budgetprep.h"
#include "budgetbooks.h"
#include "testing/recordingprinter.h"

namespace pw {
namespace {

using test::BudgetBook;
using test::Cell;
using test::Money;

TEST(BudgetPrep, ListsTheCodesOfEachSectionInOrder) {
  Book b = BudgetBook();
  b.codeTab.code[4].clear();  // an empty slot is skipped
  // Slot 5 keeps its number although slot 4 is empty, so a place in the list is not the same as a
  // slot. The control code in slot 2 is listed as well.
  EXPECT_EQ(BudgetPaymentSlots(b), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(BudgetDepositSlots(b), (std::vector<int>{42, 43}));
}

struct LineCase {
  // The slot whose cell in April is set to the text in cell; line is the whole line expected.
  int slot;
  const char* cell;
  const char* line;
};

class BudgetLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(BudgetLines, CodeThenTheAmountRightAlignedIn11) {
  Book b = BudgetBook();
  // Seven characters, longer than the four that a line has room for.
  test::SetCode(b, 44, "bonuses", "Bonus");
  Cell(b, 4, GetParam().slot) = GetParam().cell;
  EXPECT_EQ(BudgetLine(b, 4, GetParam().slot), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, BudgetLines,
                         ::testing::Values(LineCase{1, "125.00", "rent     125.00"},
                                           LineCase{3, "12.50", "gas       12.50"},   // 3 characters and a blank
                                           LineCase{2, "", "car:           "},        // control code
                                           LineCase{44, "5.00", "bonu       5.00"},   // the first 4 characters
                                           LineCase{5, "123456789.12", "food 123456789.12"}));  // never cut

TEST(BudgetPrep, OpeningAMonthEmptiesOnlyItsControlCells) {
  Book b = BudgetBook();
  Cell(b, 4, 2) = " 150";
  Cell(b, 5, 2) = " 90";
  Cell(b, 4, 3) = "100.00";
  // The sum in a control cell is made again by the save, so it can be dropped while the month is
  // edited. The subsidiary's own amount and the other months stay.
  OpenBudgetMonth(b, 4);
  EXPECT_EQ(Cell(b, 4, 2), "");
  EXPECT_EQ(Cell(b, 5, 2), " 90");
  EXPECT_EQ(Cell(b, 4, 3), "100.00");
}

TEST(BudgetPrep, TotalsLeaveControlCodesOut) {
  Book b = BudgetBook();
  Cell(b, 4, 1) = "800.00";
  Cell(b, 4, 2) = " 150";  // a saved roll-up must not count twice
  Cell(b, 4, 3) = "100.00";
  Cell(b, 4, 4) = "50.00";
  Cell(b, 4, 42) = "900.00";
  Cell(b, 4, 43) = "2.5";
  const BudgetTotals t = MonthBudgetTotals(b, 4);
  // 800 + 100 + 50 = 950; with the stored 150 it would be 1100. The balance is income less
  // payments, 902.5 - 950 = -47.5.
  EXPECT_EQ(t.payments, Money("950"));
  EXPECT_EQ(t.income, Money("902.5"));
  EXPECT_EQ(t.balance, Money("-47.5"));
}

TEST(BudgetPrep, CopyGoesToTheLaterMonthsOnly) {
  Book b = BudgetBook();
  Cell(b, 10, 1) = "125.00";
  Cell(b, 9, 1) = "1.00";
  // The result is the message for the screen, made from the cell's text. From December there is no
  // later month, so the message is empty and nothing changes.
  EXPECT_EQ(CopyToLaterMonths(b, 10, 1), "$125.00 copied to rest of months");
  EXPECT_EQ(Cell(b, 11, 1), "125.00");
  EXPECT_EQ(Cell(b, 12, 1), "125.00");
  EXPECT_EQ(Cell(b, 9, 1), "1.00");
  Cell(b, 12, 1) = "7.00";
  EXPECT_EQ(CopyToLaterMonths(b, 12, 1), "");
  EXPECT_EQ(Cell(b, 12, 1), "7.00");
}

TEST(BudgetPrep, PrintedMonthBudget) {
  Book b = BudgetBook();
  Cell(b, 4, 1) = "800.00";
  Cell(b, 4, 3) = "100.00";
  Cell(b, 4, 4) = "50.00";
  Cell(b, 4, 42) = "900.00";
  // Codes without an amount are printed without trailing blanks, and subsidiaries stand one column
  // further in than the other codes. The balance is 900 - 950 = -50.00.
  EXPECT_EQ(MonthBudgetLines(b, 4), (std::vector<std::string>{
                                        "",
                                        "  BUDGET - Apr 02",
                                        "    rent      800.00",
                                        "    car:",
                                        "     gas      100.00",
                                        "     ins       50.00",
                                        "    food",
                                        "  Income:",
                                        "    sal       900.00",
                                        "    int",
                                        "            --------",
                                        "  Income      900.00",
                                        "  Payments    950.00",
                                        "            --------",
                                        "  Balance     -50.00",
                                    }));
  RecordingPrinter p;
  // The printer gets the very lines that MonthBudgetLines returns, and the job is ended by the
  // function, not by its caller.
  EXPECT_TRUE(PrintMonthBudget(b, 4, p));
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(p.Texts(0), MonthBudgetLines(b, 4));
}

}  // namespace
}  // namespace pw
