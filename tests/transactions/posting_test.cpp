/*
 * Checks that a row's amount, the category and class totals and the checkbook balance stay in step
 * while rows are typed, recoded, inserted and deleted. Most tests take the default book with its
 * balance of 1000, add rows that are posted at once, make one change and compare the totals of
 * March with sums worked out by hand. Other groups cover reading and proposing check numbers, the
 * growth of the row table and the sums of control codes. The flags transDirty and rowsMoved are
 * checked where a change must, or must not, be reported.
 */
#include "transactions/posting.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/amounts.h"
#include "transactions/fixture.h"

namespace pw {
namespace {

using test::AddRow;
using test::DefaultBook;
using test::SlotOf;

// Expects the amount as shown, not as typed: "20" is 20.00 here, while the digits "2000" handed to
// PostAmount mean 20.00.
Currency Money(const char* text) { return AmountValue(text); }

// Gives each test its own default book. b has to be declared before hou, because members are set
// up in order and the slot is looked up in b.
class PostingTest : public ::testing::Test {
 protected:
  Book b = DefaultBook();
  int hou = SlotOf(b, "hou");
  // Month 3 is the open month of the default book, so rows added by AddRow are counted here.
  Currency& Cat(int slot) { return b.catTotal[3][slot]; }
};

// Follows one row through four entries. Each new amount replaces the old one in the totals, so
// after 12.50 and then 20.00 the category holds 20.00 and not 32.50. PostAmount also rewrites the
// text to its normal form and returns whether anything was posted.
TEST_F(PostingTest, AmountOnHouThenRetypedAs2000MovesTotalTo20) {
  const int r = AddRow(b, "hou", "");
  std::string text = "1250";
  EXPECT_TRUE(PostAmount(b, r, text));
  EXPECT_EQ(text, "12.50");
  EXPECT_EQ(Cat(hou), Money("12.50"));
  EXPECT_EQ(b.checkbookBal, Money("987.50"));
  EXPECT_TRUE(b.transDirty);

  text = "2000";
  EXPECT_TRUE(PostAmount(b, r, text));
  EXPECT_EQ(text, "20.00");
  EXPECT_EQ(Cat(hou), Money("20"));
  EXPECT_EQ(b.checkbookBal, Money("980"));
  EXPECT_EQ(b.tr[r].trPayment, Money("20"));
  EXPECT_TRUE(b.tr[r].trDeposit.IsZero());

  text = "20.00";  // the same value typed with a point changes nothing
  EXPECT_FALSE(PostAmount(b, r, text));
  EXPECT_EQ(b.checkbookBal, Money("980"));

  // Zero is a real change, unlike an empty field: it takes the 20.00 off again and brings the
  // balance back to 1000.
  text = "0";
  EXPECT_TRUE(PostAmount(b, r, text));
  EXPECT_TRUE(Cat(hou).IsZero());
  EXPECT_EQ(b.checkbookBal, Money("1000"));
}

TEST_F(PostingTest, LeavingTheShownAmountUnchangedChangesNothing) {
  const int r = AddRow(b, "hou", "12.50");
  // Cleared after the setup, so that the check at the end speaks of PostAmount alone.
  b.transDirty = false;
  std::string text = "12.50";
  EXPECT_FALSE(PostAmount(b, r, text));
  EXPECT_EQ(Cat(hou), Money("12.50"));
  EXPECT_EQ(b.checkbookBal, Money("987.50"));
  EXPECT_FALSE(b.transDirty);
}

// The comparison with the row's amount is made on the normalised text: 1250
// typed over 1250.00 means 12.50.
TEST_F(PostingTest, RetypingDigitsOfTheSameNumberPostsTheNormalisedValue) {
  // The balance starts at 1000 - 1250 = -250. Had the two numbers been taken as equal, the row
  // would keep 1250.00; instead that amount comes off and 12.50 goes on, which gives 987.50.
  const int r = AddRow(b, "hou", "1250.00");
  std::string text = "1250";
  EXPECT_TRUE(PostAmount(b, r, text));
  EXPECT_EQ(text, "12.50");
  EXPECT_EQ(Cat(hou), Money("12.50"));
  EXPECT_EQ(b.checkbookBal, Money("987.50"));
}

// An empty text must not be turned into "0.00", or just passing through the field would fill it.
TEST_F(PostingTest, EmptyAmountFieldStaysEmptyAndPostsNothing) {
  const int r = AddRow(b, "hou", "");
  std::string text;
  EXPECT_FALSE(PostAmount(b, r, text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(b.checkbookBal, Money("1000"));
}

// The row's category decides which side the amount goes to: the digits 263 become 2.63 in
// trDeposit and raise the balance.
TEST_F(PostingTest, AmountOfADepositCodeIsADeposit) {
  const int r = AddRow(b, "inc1", "");
  std::string text = "263";
  PostAmount(b, r, text);
  EXPECT_EQ(b.tr[r].trDeposit, Money("2.63"));
  EXPECT_TRUE(b.tr[r].trPayment.IsZero());
  EXPECT_EQ(b.checkbookBal, Money("1002.63"));
  EXPECT_EQ(Cat(SlotOf(b, "inc1")), Money("2.63"));
}

// The sign is carried through without a special case, so a payment of -2.50 lowers the category
// total and raises the balance to 1002.50.
TEST_F(PostingTest, NegativeAmountIsPostedLikeAnyOther) {
  const int r = AddRow(b, "hou", "");
  std::string text = "-250";
  PostAmount(b, r, text);
  EXPECT_EQ(Cat(hou), Money("-2.50"));
  EXPECT_EQ(b.checkbookBal, Money("1002.50"));
}

// The payment had lowered the balance to 987.50. Taking it back gives 1000 and adding it as a
// deposit gives 1012.50, a rise of 25.00. The check number goes too, and the false result means
// that the check field does not need the focus.
TEST_F(PostingTest, PaymentChangedToDepositCodeRaisesBalanceByTwiceTheAmount) {
  const int r = AddRow(b, "hou", "12.50", "101");
  EXPECT_FALSE(RepostCategory(b, r, SlotOf(b, "inc1")));
  EXPECT_EQ(b.checkbookBal, Money("1012.50"));
  EXPECT_EQ(b.tr[r].trDeposit, Money("12.50"));
  EXPECT_TRUE(b.tr[r].trPayment.IsZero());
  EXPECT_EQ(b.tr[r].trCheckNo, "");
  EXPECT_TRUE(Cat(hou).IsZero());
  EXPECT_EQ(Cat(SlotOf(b, "inc1")), Money("12.50"));
  EXPECT_EQ(b.tr[r].trCat, SlotOf(b, "inc1"));
}

// Here the balance goes from 1100 to 900: the deposit of 100 is taken back and the same amount is
// then paid out.
TEST_F(PostingTest, DepositChangedToPaymentCodeLowersBalanceByTwiceTheAmount) {
  const int r = AddRow(b, "inc1", "100");
  const Currency before = b.checkbookBal;
  EXPECT_TRUE(RepostCategory(b, r, hou));  // the check field is emptied and focused
  EXPECT_EQ(b.checkbookBal, before - Money("200"));
  EXPECT_EQ(b.tr[r].trPayment, Money("100"));
  EXPECT_TRUE(b.tr[r].trDeposit.IsZero());
  EXPECT_EQ(Cat(hou), Money("100"));
  EXPECT_TRUE(Cat(SlotOf(b, "inc1")).IsZero());
}

// Class totals are kept by class, month and category slot, so a new category has to move the
// amount inside the class as well. The balance stays, since both codes are payments.
TEST_F(PostingTest, PaymentWithClassChangedToAnotherPaymentCodeMovesCategoryAndClassTotals) {
  test::AddClass(b, "abc");
  const int r = AddRow(b, "hou", "30", "", "abc");
  const int tel = SlotOf(b, "tel");
  EXPECT_EQ(b.classTotal[1][3][hou], Money("30"));
  const Currency before = b.checkbookBal;
  EXPECT_FALSE(RepostCategory(b, r, tel));
  EXPECT_EQ(b.checkbookBal, before);
  EXPECT_TRUE(Cat(hou).IsZero());
  EXPECT_EQ(Cat(tel), Money("30"));
  EXPECT_TRUE(b.classTotal[1][3][hou].IsZero());
  EXPECT_EQ(b.classTotal[1][3][tel], Money("30"));
}

// Moves the 30.00 from class 1 to class 2 under the same category, then to no class at all, which
// is slot 0. The category total counts the row with or without a class.
TEST_F(PostingTest, MoveClassTakesTheAmountOffTheOldClassAndOntoTheNew) {
  test::AddClass(b, "abc");
  test::AddClass(b, "def");
  const int r = AddRow(b, "hou", "30", "", "abc");
  MoveClass(b, r, SlotOf(b, "def"));
  EXPECT_TRUE(b.classTotal[1][3][hou].IsZero());
  EXPECT_EQ(b.classTotal[2][3][hou], Money("30"));
  EXPECT_EQ(b.tr[r].trClass, SlotOf(b, "def"));
  MoveClass(b, r, 0);
  EXPECT_TRUE(b.classTotal[2][3][hou].IsZero());
  EXPECT_EQ(b.tr[r].trClass, 0);
  EXPECT_EQ(Cat(hou), Money("30"));  // the category total stays
}

struct CheckCase {
  const char* text;
  Long value;
};
class CheckNumberValueTest : public ::testing::TestWithParam<CheckCase> {};
TEST_P(CheckNumberValueTest, ReadsAndRounds) { EXPECT_EQ(CheckNumberValue(GetParam().text), GetParam().value); }
// Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14. Reading stops at the first
// character that does not fit, so "101a" is 101 and "abc" is 0. Values outside 32 bits end at the
// nearest limit; the lowest is written as a subtraction because 2147483648 itself does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(Table, CheckNumberValueTest,
                         ::testing::Values(CheckCase{"101", 101}, CheckCase{"", 0}, CheckCase{"  7", 7},
                                           CheckCase{"12.5", 12}, CheckCase{"13.5", 14}, CheckCase{"abc", 0},
                                           CheckCase{"-5", -5}, CheckCase{"101a", 101},
                                           CheckCase{"99999999999999999999999999", 2147483647},
                                           CheckCase{"-99999999999999999999999999", -2147483647 - 1},
                                           CheckCase{"2147483648", 2147483647}));

// The month's rows, the last check number the file had, and what the
// refresh makes of it and proposes for the next row.
struct RefreshCase {
  const char* name;
  std::vector<std::array<const char*, 3>> rows;  // code, amount, check number
  Long fileLastCheckNo;
  Long lastCheckNo;
  const char* proposed;
};

// Joins the book of PostingTest with the parameter interface, so the cases can use b and the
// helpers above.
class CheckNumberRefreshTest : public PostingTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(CheckNumberRefreshTest, TakesTheLastNumericCheckOrKeepsTheFiles) {
  const RefreshCase& c = GetParam();
  for (const auto& [code, amount, checkNo] : c.rows) AddRow(b, code, amount, checkNo);
  // Set after the rows are added, so the refresh starts from the file's number whatever the setup
  // did.
  b.lastCheckNo = c.fileLastCheckNo;
  RefreshLastCheckNo(b);
  EXPECT_EQ(b.lastCheckNo, c.lastCheckNo);
  // Asks for the row after the last one, as an ordinary row and not as part of a split.
  EXPECT_EQ(ProposedCheckNo(b, static_cast<int>(c.rows.size()) + 1, false), c.proposed);
}

// In the first month the deposit without a number is passed over and 102 from the row before wins
// over the file's 7. In the second, "ATM" is not a number, so the file's 250 stays and 251 is
// proposed.
INSTANTIATE_TEST_SUITE_P(
    Months, CheckNumberRefreshTest,
    ::testing::Values(RefreshCase{"FindsTheLastNumericCheck", {{"hou", "1", "101"}, {"tel", "1", "102"}, {"inc1", "5", ""}}, 7,
                                  102, "103"},
                      RefreshCase{"WithoutNumericCheckNumbersProposesLastCheckNoFromTheFile",
                                  {{"inc1", "5", ""}, {"hou", "5", "ATM"}},
                                  250,
                                  250,
                                  "251"}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// One more than the largest 32-bit number, so the sum has to be made in a wider type before it
// becomes text.
TEST_F(PostingTest, ProposalAfterTheLargestCheckNumberDoesNotOverflow) {
  b.lastCheckNo = 2147483647;
  EXPECT_EQ(ProposedCheckNo(b, 1, false), "2147483648");
}

// With the split flag set, row 2 gets the number of row 1 as it stands, not the next one, because
// the parts of a split share one check.
TEST_F(PostingTest, SplitPartRepeatsTheCheckNumberOfTheRowBefore) {
  AddRow(b, "hou", "1", "103");
  AddRow(b, "tel", "", "");
  EXPECT_EQ(ProposedCheckNo(b, 2, true), "103");
}

// The first row has no row before it and gets day 1. The second copies day 17 but not the
// category, and becomes the current row.
TEST_F(PostingTest, NewRowTakesTheDayOfTheRowBeforeOr1) {
  EXPECT_TRUE(AppendRow(b, false));
  EXPECT_EQ(b.tr[1].trDay, 1);
  b.tr[1].trDay = 17;
  b.tr[1].trCat = static_cast<Integer>(hou);
  EXPECT_TRUE(AppendRow(b, false));
  EXPECT_EQ(b.trCount, 2);
  EXPECT_EQ(b.trCur, 2);
  EXPECT_EQ(b.tr[2].trDay, 17);
  EXPECT_EQ(b.tr[2].trCat, 0);
}

// Capacity counts usable rows: row 150 still fits and row 151 brings the step to 200. The vector
// holds 201 entries because index 0 is not used. The last two checks make sure that old rows
// survive the growth.
TEST_F(PostingTest, TableGrowsBy50OnlyWhenRow151IsAppended) {
  for (int i = 0; i < 149; ++i) AddRow(b, "hou", "1");
  ASSERT_EQ(b.trCap, 150);
  EXPECT_TRUE(AppendRow(b, false));
  EXPECT_EQ(b.trCount, 150);
  EXPECT_EQ(b.trCap, 150);
  b.tr[150].trCat = static_cast<Integer>(hou);
  EXPECT_TRUE(AppendRow(b, false));
  EXPECT_EQ(b.trCount, 151);
  EXPECT_EQ(b.trCap, 200);
  EXPECT_EQ(b.tr.size(), 201u);
  EXPECT_EQ(b.tr[149].trPayment, Money("1"));
  EXPECT_EQ(b.tr[150].trCat, hou);
}

// Inserting grows the table as soon as the count equals the capacity, one row sooner than
// appending, which fills row 150 without growing.
TEST_F(PostingTest, InsertThatMakesTheCountReachCapacityGrowsAtOnce) {
  for (int i = 0; i < 149; ++i) AddRow(b, "hou", "1");  // 148 and the new-entry row
  EXPECT_TRUE(InsertRow(b, 5));
  EXPECT_EQ(b.trCount, 150);
  EXPECT_EQ(b.trCap, 200);
}

// A full table used to take one row more than it holds.
TEST_F(PostingTest, InsertIntoAFullTableGrowsIt) {
  for (int i = 0; i < 150; ++i) AddRow(b, "hou", "1");
  ASSERT_EQ(b.trCap, 150);
  // The old row 150 has to move to 151, so the room must be there before the rows are shifted.
  EXPECT_TRUE(InsertRow(b, 150));
  EXPECT_EQ(b.trCount, 151);
  EXPECT_EQ(b.trCap, 200);
  EXPECT_EQ(b.tr[151].trPayment, Money("1"));
  EXPECT_EQ(b.tr[150].trCat, 0);
}

// At the largest capacity a new row is refused with false, and count, capacity and rowsMoved must
// stay as they were, so a caller can tell that nothing happened.
TEST_F(PostingTest, TableNeverGrowsBeyondTheLargestCapacity) {
  b.ResetTransactions(kMaxCapacity);
  b.trCount = kMaxCapacity;
  for (int r = 1; r <= kMaxCapacity; ++r) b.tr[r].trDay = 1;
  EXPECT_FALSE(AppendRow(b, false));
  EXPECT_FALSE(InsertRow(b, 3));
  EXPECT_EQ(b.trCount, kMaxCapacity);
  EXPECT_EQ(b.trCap, kMaxCapacity);
  EXPECT_FALSE(b.rowsMoved);
  EXPECT_FALSE(EnsureCapacity(b, kMaxCapacity + 1));
}

// Rows 1 to 4 carry the amounts 1 to 4 and the days 11 to 14. The new row 2 takes day 12 from the
// row it pushes down, but no code or amount, so the category total stays at 1 + 2 + 3 + 4 = 10.
TEST_F(PostingTest, InsertKeepsTheDayAndMovesTheRowsDown) {
  for (int i = 1; i <= 4; ++i) {
    const int r = AddRow(b, "hou", std::to_string(i));
    b.tr[r].trDay = static_cast<Integer>(10 + i);
  }
  EXPECT_TRUE(InsertRow(b, 2));
  EXPECT_EQ(b.trCount, 5);
  EXPECT_EQ(b.tr[2].trDay, 12);
  EXPECT_EQ(b.tr[2].trCat, 0);
  EXPECT_TRUE(RowAmount(b.tr[2]).IsZero());
  EXPECT_EQ(b.tr[3].trPayment, Money("2"));
  EXPECT_EQ(b.tr[5].trPayment, Money("4"));
  EXPECT_TRUE(b.transDirty);
  EXPECT_TRUE(b.rowsMoved);
  EXPECT_EQ(Cat(hou), Money("10"));
}

// The amounts 1 to 10 add up to 55. Deleting row 5 takes its 5.00 off, which leaves 50 in the
// category and 950 in the balance. The slot left free at the end is reset to an empty Transaction,
// so no copy of row 10 remains.
TEST_F(PostingTest, DeleteUnpostsAndMovesTheRowsUp) {
  for (int i = 1; i <= 10; ++i) AddRow(b, "hou", std::to_string(i));
  DeleteRow(b, 5);
  EXPECT_EQ(b.trCount, 9);
  EXPECT_EQ(b.tr[5].trPayment, Money("6"));
  EXPECT_EQ(b.tr[9].trPayment, Money("10"));
  EXPECT_EQ(b.tr[10], Transaction{});
  EXPECT_EQ(Cat(hou), Money("50"));
  EXPECT_EQ(b.checkbookBal, Money("950"));
  EXPECT_TRUE(b.rowsMoved);
}

TEST_F(PostingTest, ControlCodeTotalBecomesTheSumOfItsSubsidiaries) {
  AddRow(b, "ele", "40");
  AddRow(b, "ngas", "30");
  AddRow(b, "wat", "20");
  const int uti = SlotOf(b, "uti");
  // A wrong total is planted to show that the sum 40 + 30 + 20 = 90 replaces the old value and is
  // not added to it.
  Cat(uti) = Money("999");
  b.catTotal[2][uti] = Money("5");
  RollUpControlCodes(b);
  EXPECT_EQ(Cat(uti), Money("90"));
  EXPECT_EQ(b.catTotal[2][uti], Money("5"));  // other months stay
  EXPECT_TRUE(Cat(SlotOf(b, "aut")).IsZero());
  EXPECT_EQ(Cat(SlotOf(b, "ele")), Money("40"));
}

// Slots beyond the end marker are leftovers, not codes: their marks and
// totals do not count.
TEST_F(PostingTest, RollUpIgnoresLeftoversBeyondTheEndMarker) {
  AddRow(b, "ele", "40");
  const int uti = SlotOf(b, "uti");
  b.codeTab.code[30] = "old";
  // The mark names slot 2, which is uti. If the roll-up read past the marker at slot 24, the total
  // would be 540 and not 40.
  b.codeTab.parent[30] = " 2";
  Cat(30) = Money("500");
  RollUpControlCodes(b);
  EXPECT_EQ(Cat(uti), Money("40"));
}

// The code decides, not the amount: the appended row has no code and is dropped, while the row for
// tel stays although its amount is empty.
TEST_F(PostingTest, EmptyLastRowIsDroppedAndARowWithACodeStays) {
  AddRow(b, "hou", "5");
  ASSERT_TRUE(AppendRow(b, false));
  EXPECT_TRUE(DropEmptyLastRow(b));
  EXPECT_EQ(b.trCount, 1);
  AddRow(b, "tel", "");
  EXPECT_FALSE(DropEmptyLastRow(b));
  EXPECT_EQ(b.trCount, 2);
}

}  // namespace
}  // namespace pw
