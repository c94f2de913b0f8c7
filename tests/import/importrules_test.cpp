// The review's rules: payee-to-code memory, duplicates, the account check,
// and posting that leaves the Book exactly as typing the rows would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "import/importrules.h"
#include "support/testsupport.h"
#include "transactions/entrysession.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"

namespace pw {
namespace {

using test::AddRow;
using test::DefaultBook;
using test::SlotOf;

StatementRow Row(int day, const std::string& payee, const std::string& amount, const std::string& check = "",
                 const std::string& memo = "") {
  // Rows fall in March 2002, the month DefaultBook has open, so a test about another month has to
  // change the date afterwards.
  StatementRow r;
  r.year = 2002, r.month = 3, r.day = day;
  r.payee = payee, r.checkNo = check, r.memo = memo;
  bool over = false;
  // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
  // The amount keeps its sign: negative is a payment, positive a deposit.
  EXPECT_TRUE(ParseStatementAmount(amount, false, r.amount, over)) << amount;
  r.line = day + 1;
  return r;
}

// --- payee-to-code memory -------------------------------------------------

struct MemoryCase {
  std::string name;
  std::string payee;
  std::string amount;
  std::string code;   // proposed, "" for none
  std::string klass;  // proposed class
};

class PayeeMemoryCases : public testing::TestWithParam<MemoryCase> {};

TEST_P(PayeeMemoryCases, ProposeTheLastCodeOfThePayee) {
  Book b = DefaultBook();
  test::AddClass(b, "home");
  // Rows count from 1. Starting from zero makes the six rows added below rows 1 to 6, the indexes
  // their payees are written to.
  b.trCount = 0;
  AddRow(b, "gro", "40.00");
  b.tr[1].trPayto = "Corner Shop";
  AddRow(b, "res", "12.00", "", "home");
  b.tr[2].trPayto = "corner  shop ";  // the later use wins, blanks and case aside
  AddRow(b, "inc1", "900.00");
  b.tr[3].trPayto = "ACME Payroll";
  AddRow(b, "ele", "50.00");
  b.tr[4].trPayto = "City Power";
  AddRow(b, "mis", "5.00");
  b.tr[5].trPayto = "Gone Code";
  AddRow(b, "inc1", "8.00");
  b.tr[6].trPayto = "Corner Shop";  // a refund: the shop's deposit code
  PayeeMemory memory;
  // The payees are learned before the two codes change, because the memory keeps slots.
  // ProposedSlot then has to see from the code table as it now stands that a remembered slot can
  // no longer be proposed.
  LearnPayees(memory, b.tr, b.trCount);
  b.codeTab.code[static_cast<std::size_t>(SlotOf(b, "mis"))] = "";  // the code was removed since
  b.codeTab.parent[static_cast<std::size_t>(SlotOf(b, "ele"))] = "C";  // and this one became a control code

  const MemoryCase& c = GetParam();
  // ProposedSlot returns the category slot and hands the class slot back through this argument.
  // Both are compared as texts, so the cases need no slot numbers, and no slot reads as an empty
  // text.
  int classSlot = -1;
  const int slot = ProposedSlot(b, memory, Row(5, c.payee, c.amount), classSlot);
  EXPECT_EQ(SlotText(b, slot), c.code);
  EXPECT_EQ(SlotText(b, classSlot), c.klass);
}

// Payments and deposits are remembered apart. Corner Shop was used with gro, then res, then inc1
// for a refund: -8.00 gets res with its class home, and 8.00 gets inc1. ACME Payroll has only a
// deposit code, so -900 gets nothing rather than a code of the wrong side.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayeeMemoryCases,
    testing::Values(MemoryCase{"LaterUseWins", "CORNER SHOP", "-8.00", "res", "home"},
                    MemoryCase{"DepositCode", "Acme payroll", "900", "inc1", ""},
                    MemoryCase{"RefundGetsTheDepositCode", "Corner Shop", "8.00", "inc1", ""},
                    MemoryCase{"OtherSideGivesNone", "Acme Payroll", "-900", "", ""},
                    MemoryCase{"UnknownPayee", "Someone New", "-1", "", ""},
                    MemoryCase{"ControlCodeGivesNone", "City Power", "-50", "", ""},
                    MemoryCase{"RemovedCodeGivesNone", "Gone Code", "-5", "", ""},
                    MemoryCase{"EmptyPayee", "", "-5", "", ""}),
    [](const testing::TestParamInfo<MemoryCase>& i) { return i.param.name; });

// A payee's key: blanks and tabs trimmed, each run of them one blank,
// Latin-1 letters folded.
TEST(PayeeMemory, APayeesKeyIsItsWordsFolded) {
  // Folding covers Latin-1 capitals too: byte C4 becomes E4 and C9 becomes E9. A payee of blanks
  // alone gives the same empty key as no payee.
  const std::pair<std::string, std::string> cases[] = {
      {"Corner Shop", "corner shop"},
      {"  CORNER \t  SHOP\t ", "corner shop"},
      {"\tShop", "shop"},
      {"\xC4RGER Caf\xC9", "\xE4rger caf\xE9"},
      {"One", "one"},
      {" \t ", ""},
      {"", ""},
  };
  for (const auto& [payee, key] : cases) EXPECT_EQ(PayeeKey(payee), key) << payee;
}

TEST(PayeeMemory, ReadsTheYearsMonthFilesInOrder) {
  test::TempDir dir;
  DiskFileStore store{DriveLocations{}, dir.path()};
  Book jan = DefaultBook();
  jan.SetCurMmyy("0102");
  AddRow(jan, "gro", "10.00");
  jan.tr[1].trPayto = "Shop";
  AddRow(jan, "tel", "30.00");
  jan.tr[2].trPayto = "Phone Co";
  test::WriteBytes(dir / "0102.dat", MonthFileBytes(jan).bytes());
  Book feb = DefaultBook();
  feb.SetCurMmyy("0202");
  AddRow(feb, "res", "10.00");
  feb.tr[1].trPayto = "Shop";
  test::WriteBytes(dir / "0202.dat", MonthFileBytes(feb).bytes());
  // A month that cannot be read must not stop the others from being learned.
  test::WriteBytes(dir / "0402.dat", "damaged");  // teaches nothing

  Book mar = DefaultBook();
  AddRow(mar, "cas", "20.00");
  mar.tr[1].trPayto = "Phone Co";
  const PayeeMemory memory = BuildPayeeMemory(mar, store);
  // Shop is in two files, and Phone Co in one file and the open month, yet each has one entry.
  // February's res replaces January's gro because the months are read in order.
  ASSERT_EQ(memory.size(), 2u);
  EXPECT_EQ(SlotText(mar, memory.at("shop").payment.slot), "res");
  EXPECT_EQ(SlotText(mar, memory.at("phone co").payment.slot), "cas");  // the open month, as it stands
}

// --- duplicates ---------------------------------------------------------

struct DupCase {
  std::string name;
  // The month fields describe the row already in the Book, whose amount has no sign because its
  // code gives the side. In the bank's row the sign does that.
  int monthDay;
  std::string monthCode;
  std::string monthAmount;
  std::string monthCheck;
  StatementRow row;
  bool same;
};

class DuplicateCases : public testing::TestWithParam<DupCase> {};

TEST_P(DuplicateCases, SameDayWithinThreeSameAmountSameCheck) {
  const DupCase& c = GetParam();
  Book b = DefaultBook();
  const int r = AddRow(b, c.monthCode, c.monthAmount, c.monthCheck);
  b.tr[static_cast<std::size_t>(r)].trDay = static_cast<Integer>(c.monthDay);
  // A payment's check number is written straight into the row, so the case's number counts, an
  // empty one included.
  if (c.monthCode == "gro") b.tr[static_cast<std::size_t>(r)].trCheckNo = c.monthCheck;
  EXPECT_EQ(SameTransaction(b.tr[static_cast<std::size_t>(r)], c.row), c.same);
}

// The limit is three days either way: from day 10, days 7 and 13 match and day 14 does not. A
// check number tells rows apart only when both have one, and leading zeros do not count, so 001043
// equals 1043. The 25.00 under inc1 is a deposit and does not match -25.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateCases,
    testing::Values(DupCase{"SameDay", 10, "gro", "25.00", "", Row(10, "x", "-25.00"), true},
                    DupCase{"ThreeDaysLater", 10, "gro", "25.00", "", Row(13, "x", "-25.00"), true},
                    DupCase{"ThreeDaysEarlier", 10, "gro", "25.00", "", Row(7, "x", "-25.00"), true},
                    DupCase{"FourDays", 10, "gro", "25.00", "", Row(14, "x", "-25.00"), false},
                    DupCase{"OtherAmount", 10, "gro", "25.00", "", Row(10, "x", "-25.01"), false},
                    DupCase{"OtherSide", 10, "inc1", "25.00", "", Row(10, "x", "-25.00"), false},
                    DupCase{"Deposit", 10, "inc1", "25.00", "", Row(11, "x", "25.00"), true},
                    DupCase{"SameCheck", 10, "gro", "25.00", "1043", Row(10, "x", "-25.00", "1043"), true},
                    DupCase{"CheckWithZeros", 10, "gro", "25.00", "1043", Row(10, "x", "-25.00", "001043"), true},
                    DupCase{"OtherCheck", 10, "gro", "25.00", "1043", Row(10, "x", "-25.00", "1044"), false},
                    DupCase{"OnlyMonthHasCheck", 10, "gro", "25.00", "1043", Row(10, "x", "-25.00"), true},
                    DupCase{"OnlyBankHasCheck", 10, "gro", "25.00", "", Row(10, "x", "-25.00", "1043"), true}),
    [](const testing::TestParamInfo<DupCase>& i) { return i.param.name; });

TEST(Duplicates, EachMonthRowMatchesOnce) {
  Book b = DefaultBook();
  AddRow(b, "res", "3.50");
  b.tr[1].trDay = 5;
  AddRow(b, "res", "3.50");
  b.tr[2].trDay = 9;
  // Month row 1 is on day 5 and row 2 on day 9. The bank's day 8 is in reach of both and takes row
  // 2, one day off, not row 1, three days off. The first day 5 then takes row 1. The second finds
  // row 1 used and row 2 four days away, so it gets 0, no match.
  const std::vector<int> match =
      FindDuplicates(b, {Row(8, "Cafe", "-3.50"), Row(5, "Cafe", "-3.50"), Row(5, "Cafe", "-3.50")});
  EXPECT_EQ(match, (std::vector<int>{2, 1, 0}));
}

struct AcctCase {
  std::string statement, book;
  bool same;
};
class AccountCases : public testing::TestWithParam<AcctCase> {};
TEST_P(AccountCases, Compare) {
  EXPECT_EQ(SameAccount(GetParam().statement, GetParam().book), GetParam().same)
      << GetParam().statement << " / " << GetParam().book;
}
// Blanks and hyphens are ignored, and X or * stands for a hidden digit, so XXXX5678 is compared by
// its 5678. A number missing on either side passes, but one that is hidden as a whole does not
// match.
INSTANTIATE_TEST_SUITE_P(Cases, AccountCases,
                         testing::Values(AcctCase{"12345678", "12345678", true}, AcctCase{"1234-5678", "1234 5678", true},
                                         AcctCase{"12345678", "12345679", false}, AcctCase{"XXXX5678", "12345678", true},
                                         AcctCase{"****5678", "1234-5678", true}, AcctCase{"XXXX5679", "12345678", false},
                                         AcctCase{"", "12345678", true}, AcctCase{"12345678", "", true},
                                         AcctCase{"XXXX", "12345678", false}));

// --- the review -----------------------------------------------------------

Statement March(const std::vector<StatementRow>& rows, const std::string& acct = "") {
  Statement s;
  // Left empty, the account passes the check, so tests that are not about accounts need not set
  // one.
  s.acctId = acct;
  s.rows = rows;
  return s;
}

TEST(ImportReview, AnotherAccountIsRefused) {
  Book b = DefaultBook();
  b.acctNumber = "555-1";
  test::NoFiles none;
  // The accounts are compared while the review is being built, so ok() can be asked at once,
  // before any row is given a code.
  const ImportReview review(b, none, "march.ofx", March({Row(3, "Shop", "-1")}, "12345678"));
  EXPECT_FALSE(review.ok());
  EXPECT_EQ(review.error(),
            "march.ofx is the statement of account 12345678, not of this account (555-1). Nothing is imported.");
}

TEST(ImportReview, OtherMonthsAreListedApartWithTheirRows) {
  Book b = DefaultBook();
  b.testMode = true;  // the sample: no month files are read
  test::NoFiles none;
  StatementRow feb = Row(28, "Late", "-9.99");
  feb.month = 2, feb.line = 61, feb.number = 2;
  StatementRow lastYear = Row(3, "Old", "-1.00");
  // March again, but of 2001: the month alone must not let a row in.
  lastYear.year = 2001, lastYear.line = 70, lastYear.number = 3;
  const ImportReview review(b, none, "march.ofx", March({Row(3, "Shop", "-1"), feb, lastYear}));
  ASSERT_TRUE(review.ok());
  EXPECT_EQ(review.lines().size(), 1u);
  EXPECT_EQ(review.OtherMonthsMessage(),
            "march.ofx, row 2 (line 61): the date 2/28/2002 is not in March 2002; the row is not imported.\n"
            "march.ofx, row 3 (line 70): the date 3/3/2001 is not in March 2002; the row is not imported.");
  EXPECT_EQ(review.OtherMonthNote(review.otherMonths()[0]), "2/28/2002: not in March 2002, not imported");
  b.countryCode = "B";  // Britain puts the day first
  const ImportReview british(b, none, "march.ofx", March({Row(3, "Shop", "-1"), feb}));
  EXPECT_EQ(british.OtherMonthsMessage(),
            "march.ofx, row 2 (line 61): the date 28/2/2002 is not in March 2002; the row is not imported.");
}

// A statement given to the review leaves its rows to the review: the lines
// are those of a copied statement, notes of cut texts included, and the
// statement keeps no rows.
TEST(ImportReview, AStatementGivenMakesTheLinesOfOneCopied) {
  Book b = DefaultBook();
  b.testMode = true;
  test::NoFiles none;
  StatementRow changed = Row(4, "Shop with a name longer than the field", "-2.00");
  // A note the row brings along comes first, and the review's own notes about cuts follow it after
  // a semicolon.
  changed.note = "\xE2\x82\xAC as EUR";
  StatementRow feb = Row(28, "An earlier shop whose name is long", "-9.99", "", "An earlier memo longer than its field");
  feb.month = 2;
  const Statement st = March({Row(3, "Shop", "-1", "1043", "memo"), changed,
                              Row(5, "Gas", "-5.00", "123456789", "A memo that runs past the end of its field"),
                              Row(6, "Pay", "100.00", "123456789"), feb});
  const ImportReview copied(b, none, "march.ofx", st);
  Statement given = st;
  const ImportReview moved(b, none, "march.ofx", std::move(given));
  ASSERT_TRUE(copied.ok());
  ASSERT_TRUE(moved.ok());
  // Reading the statement after the move is the point here: its rows must have gone to the review,
  // not been copied.
  EXPECT_TRUE(given.rows.empty());
  ASSERT_EQ(copied.lines().size(), 4u);
  const std::vector<ImportLine>& lines = copied.lines();
  EXPECT_EQ(copied.Row(lines[0]), st.rows[0]);  // nothing cut: the row as the statement has it
  EXPECT_EQ(copied.TextNote(lines[0]), "");
  EXPECT_EQ(copied.Row(lines[1]).payee, "Shop with a name longer");
  EXPECT_EQ(copied.TextNote(lines[1]), "Text changed: \xE2\x82\xAC as EUR; Payee cut to 23 characters");
  EXPECT_EQ(copied.Row(lines[2]).memo, "A memo that runs past the");
  // A check number loses its front, not its end: 123456789 becomes 3456789. Payee and memo keep
  // their first characters instead.
  EXPECT_EQ(copied.TextNote(lines[2]), "Memo cut to 25 characters; Check number cut to its last 7 digits");
  EXPECT_EQ(copied.Row(lines[3]).checkNo, "123456789");  // a deposit's number is not cut
  EXPECT_EQ(copied.TextNote(lines[3]), "");
  // The lambda returns nothing, which ASSERT_EQ needs. A failed size check leaves the lambda
  // before the loop could index past the shorter list. Each line is read through the review that
  // made it.
  auto same = [&](const std::vector<ImportLine>& a, const std::vector<ImportLine>& m) {
    ASSERT_EQ(a.size(), m.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(moved.Row(m[i]), copied.Row(a[i]));
      EXPECT_EQ(moved.TextNote(m[i]), copied.TextNote(a[i]));
      EXPECT_EQ(m[i].take, a[i].take);
      EXPECT_EQ(m[i].slot, a[i].slot);
    }
  };
  same(copied.lines(), moved.lines());
  same(copied.otherMonths(), moved.otherMonths());
  ASSERT_EQ(moved.otherMonths().size(), 1u);
  EXPECT_EQ(moved.Row(moved.otherMonths()[0]).memo, "An earlier memo longer th");
  EXPECT_EQ(moved.TextNote(moved.otherMonths()[0]), "Payee cut to 23 characters; Memo cut to 25 characters");
}

// Types the rows on the entry screen's session, the way a user does.
void TypeRows(Book& b, const std::vector<std::pair<std::string, StatementRow>>& rows) {
  test::GTestPrompter p;
  // The save is declined, but the typed rows stay in the Book and transDirty stays set, as the
  // comparison with an import needs.
  p.ExpectMessage("Save changes to transactions now?", Answer::No);
  EntrySession s(b, p);
  s.Open();
  for (const auto& [code, r] : rows) {
    s.DayTyped(std::to_string(r.day));
    s.KeyTyped(EntryField::Code);
    s.LeaveCode(code);
    // The code is entered first, as it decides whether the row is a payment, and only a payment
    // gets a check number typed.
    if (s.PaymentRow()) s.CheckTyped(r.checkNo);
    s.PaytoTyped(r.payee);
    // The amount is typed without its sign, since the code gives the side: -125.50 under ele is
    // typed as 125.50.
    const Currency m = r.amount.IsNegative() ? -r.amount : r.amount;
    s.KeyTyped(EntryField::Amount);
    s.AmountTyped(MoneyText(m));
    std::string text = MoneyText(m);
    s.PostAmount(text);
    s.MemoTyped(r.memo);
    s.OkFocused();
    s.Next();
  }
  test::NoFiles none;
  s.Exit(none);
}

void ExpectSameBooks(const Book& a, const Book& b) {
  // Unequal counts end the comparison here, so the loop does not read rows that only one Book has.
  // Rows run from 1 to trCount, and what lies outside is not compared.
  ASSERT_EQ(a.trCount, b.trCount);
  for (int r = 1; r <= a.trCount; ++r) EXPECT_EQ(a.tr[static_cast<std::size_t>(r)], b.tr[static_cast<std::size_t>(r)]) << r;
  using F = test::BookField;
  // Beyond the rows only the listed fields are compared, so another Book field that posting
  // changes has to be added here to be covered.
  test::ExpectSameFields(a, b,
                         {F::trCap, F::catTotal, F::classTotal, F::checkbookBal, F::lastCheckNo, F::transDirty, F::codeTab});
}

TEST(ImportReview, AcceptPostsAsTypingWould) {
  Book start = DefaultBook();
  // An existing row puts the imported ones at 2 to 5 and gives the Book a balance, totals and a
  // last check number to carry on from.
  AddRow(start, "hou", "700.00", "1040");
  start.tr[1].trPayto = "Landlord";
  start.transDirty = false;
  const std::vector<std::pair<std::string, StatementRow>> rows = {
      {"ele", Row(3, "City Power & Light", "-125.50", "1043", "March bill")},
      {"inc1", Row(15, "ACME PAYROLL", "2,150.00")},
      {"res", Row(20, "Cafe Central", "-42.17")},
      {"gro", Row(21, "A payee longer than the field", "-1.00", "123456789", "a memo longer than the field")},
  };
  Book typed = start;
  // The session is given payee and memo already cut to the import's lengths. The check number
  // stays at nine digits, so the session has to shorten it just as the import does.
  std::vector<std::pair<std::string, StatementRow>> cut = rows;
  cut[3].second.payee = cut[3].second.payee.substr(0, kImportPaytoLength);
  cut[3].second.memo = cut[3].second.memo.substr(0, kImportMemoLength);
  TypeRows(typed, cut);

  Book imported = start;
  test::NoFiles none;
  test::GTestPrompter p;
  // Test mode would keep Accept from setting transDirty, which is checked below.
  imported.testMode = false;
  std::vector<StatementRow> st;
  for (const auto& r : rows) st.push_back(r.second);
  // A memory from the open month only: NoFiles has no month files.
  ImportReview review(imported, none, "march.ofx", March(st));
  ASSERT_TRUE(review.ok());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(review.SetCode(static_cast<int>(i), rows[i].first, p, {}), rows[i].first);
  EXPECT_EQ(review.Accept(imported), 4);
  ExpectSameBooks(imported, typed);
  EXPECT_EQ(imported.tr[5].trCheckNo, "3456789");
  EXPECT_TRUE(imported.transDirty);
}

TEST(ImportReview, CancelChangesNothingEvenANewCode) {
  Book b = DefaultBook();
  const Book before = b;
  test::NoFiles none;
  test::GTestPrompter p;
  p.ExpectMessage("Is this a new Category Code?", Answer::Yes)
      .ExpectMessage("Is this a Payment Category Code?", Answer::Yes)
      .ExpectMessage("Replace unused code hou with pet?", Answer::Yes)
      .ExpectInput("Enter name of Category for: pet\n\nCategory names are printed on reports", "Pets");
  {
    // The review works on its own copy of the Book, so the new code shows in the review while b
    // keeps its old code table.
    ImportReview review(b, none, "march.qif", March({Row(3, "Vet", "-80.00")}));
    EXPECT_EQ(review.SetCode(0, "PET", p, {}), "pet");
    EXPECT_EQ(review.CodeText(0), "pet");
    EXPECT_EQ(review.work().trCount, before.trCount);  // the probe row is gone
    EXPECT_EQ(review.work().trCap, before.trCap);
  }  // dropped: the review is cancelled
  ExpectSameBooks(b, before);
}

TEST(ImportReview, CodesAreCheckedByTheEntryRules) {
  Book b = DefaultBook();
  test::NoFiles none;
  test::GTestPrompter p;
  // There is one message for each of the four SetCode calls below, in the same order. None of the
  // calls leaves a code on the row.
  p.ExpectMessage("end is not a valid code", Answer::Ok)
      .ExpectMessage("Enter Subsidiary Code for uti", Answer::Ok)
      .ExpectMessage("inc1 is a deposit code; the bank's row is a payment.", Answer::Ok)
      .ExpectMessage("Is this a new Category Code?", Answer::No);
  ImportReview review(b, none, "march.qif", March({Row(3, "Vet", "-80.00")}));
  EXPECT_EQ(review.SetCode(0, "end", p, {}), "");
  EXPECT_EQ(review.SetCode(0, "uti", p, {}), "");
  EXPECT_EQ(review.SetCode(0, "inc1", p, {}), "");
  EXPECT_EQ(review.SetCode(0, "zzz", p, {}), "");
  // The row is still marked to be taken, so it is the missing code, not the mark, that keeps
  // Accept from posting it.
  EXPECT_EQ(review.TakenWithoutCode(), 1);
  Book after = b;
  EXPECT_EQ(review.Accept(after), 0);  // a row without a code is not posted
  EXPECT_EQ(after.trCount, b.trCount);
  EXPECT_FALSE(after.transDirty);
}

TEST(ImportReview, FiftyRowsThenTheSameFileAgainGiveNoNewRows) {
  Book b = DefaultBook();
  b.transDirty = false;
  std::vector<StatementRow> rows;
  for (int i = 0; i < 50; ++i) {
    // Payments have amounts of their own, as i = 3 gives -13.25, but the ten deposits are all
    // 1,000.00 and some lie close together: i = 0 is day 1 and i = 30 is day 3. On the second
    // import each of them must still pair with a month row of its own.
    StatementRow r = Row(1 + i % 28, "Payee " + std::to_string(i % 7), i % 5 == 0 ? "1,000.00" : "-" + std::to_string(10 + i) + ".25");
    if (i % 3 == 0 && !r.amount.IsNegative()) r.checkNo.clear();
    if (i % 3 == 0 && r.amount.IsNegative()) r.checkNo = std::to_string(2000 + i);
    rows.push_back(r);
  }
  test::NoFiles none;
  test::GTestPrompter p;
  ImportReview first(b, none, "year.csv", March(rows));
  for (int i = 0; i < 50; ++i) {
    // A code the review already proposed is kept. Otherwise the code follows the sign, since a
    // deposit code on a payment would be refused.
    if (first.CodeText(i).empty()) first.SetCode(i, rows[static_cast<std::size_t>(i)].amount.IsNegative() ? "gro" : "inc2", p, {});
  }
  EXPECT_EQ(first.Accept(b), 50);
  EXPECT_EQ(b.trCount, 50);
  const Book after = b;
  // Built on the Book that now holds the 50 rows. Duplicates are found as the review is made, and
  // a row found is not marked to be taken.
  ImportReview again(b, none, "year.csv", March(rows));
  for (const ImportLine& l : again.lines()) {
    EXPECT_NE(l.duplicateOf, 0);
    EXPECT_FALSE(l.take);
  }
  EXPECT_EQ(again.Accept(b), 0);
  ExpectSameBooks(b, after);
}

TEST(ImportReview, ADuplicateTakenIsPosted) {
  Book b = DefaultBook();
  AddRow(b, "res", "3.50");
  b.tr[1].trPayto = "Cafe";
  b.tr[1].trDay = 5;
  test::NoFiles none;
  ImportReview review(b, none, "m.qif", March({Row(5, "Cafe", "-3.50")}));
  ASSERT_EQ(review.lines()[0].duplicateOf, 1);
  EXPECT_EQ(review.CodeText(0), "res");  // proposed from the open month
  // The mark is only a default that can be turned round. The proposed code is enough for the row
  // to post, with no SetCode call.
  review.SetTake(0, true);
  EXPECT_EQ(review.Accept(b), 1);
  EXPECT_EQ(b.trCount, 2);
}

TEST(ImportReview, SampleModeSavesNothing) {
  Book b = DefaultBook();
  b.testMode = true;
  b.transDirty = false;
  test::NoFiles none;
  test::GTestPrompter p;
  ImportReview review(b, none, "m.qif", March({Row(5, "Cafe", "-3.50")}));
  review.SetCode(0, "res", p, {});
  // The row still goes into the Book in memory; only transDirty stays off.
  EXPECT_EQ(review.Accept(b), 1);
  EXPECT_EQ(b.trCount, 1);
  EXPECT_FALSE(b.transDirty);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST(ImportReviewFull, AFullMonthTakesWhatFits) {
  Book b = test::DefaultBook();
  // Makes room for the largest month; the count set next then leaves just one row free.
  b.ResetTransactions(kMaxCapacity);
  b.trCount = kMaxCapacity - 1;
  test::NoFiles none;
  test::GTestPrompter p;
  StatementRow one;
  one.year = 2002, one.month = 3, one.day = 2, one.payee = "A", one.amount = -Currency::FromUnits(1);
  StatementRow two = one;
  two.day = 3;
  Statement st;
  st.rows = {one, two};
  ImportReview review(b, none, "m.qif", st);
  review.SetCode(0, "gro", p, {});
  review.SetCode(1, "gro", p, {});
  EXPECT_EQ(review.Accept(b), 1);
  EXPECT_EQ(b.trCount, kMaxCapacity);
  // One payment of 1 came off the balance, 1000 to 999; a second one would have left 998.
  EXPECT_EQ(b.checkbookBal, Currency::FromUnits(999));
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// --- the layouts remembered per file shape --------------------------------

struct LayoutFileCase {
  std::string name;
  std::string bytes;
  bool damaged;
  std::string why;
};

class LayoutFiles : public testing::TestWithParam<LayoutFileCase> {};

TEST_P(LayoutFiles, ReadOrRefusedWhole) {
  const LayoutFileCase& c = GetParam();
  test::TempDir dir;
  DiskFileStore store{DriveLocations{}, dir.path()};
  test::WriteBytes(dir.path() / kImportLayoutFile, c.bytes);
  const LayoutMemory memory = ReadLayoutMemory(store);
  EXPECT_EQ(memory.damaged, c.damaged);
  EXPECT_EQ(memory.why, c.why);
  // One bad line spoils the whole file. Nothing is looked up in it and nothing is stored, because
  // storing would replace contents that might still be rescued by hand.
  if (c.damaged) {
    EXPECT_TRUE(memory.lines.empty());
    EXPECT_EQ(RememberedCsvLayout(store, "header A delimiter 44"), "");
    EXPECT_FALSE(RememberCsvLayout(store, "header B delimiter 44", "date=1 amount=2"));
    EXPECT_EQ(test::ReadBytes(dir.path() / kImportLayoutFile), c.bytes);  // never written over
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFiles,
    testing::Values(
        LayoutFileCase{"TwoShapesAndAnOldBankLine",
                       "header A delimiter 44\tdate=1 amount=2\r\nFirst Bank\tdate=1 amount=3\r\n\r\n", false, ""},
        LayoutFileCase{"ALineWithoutATab", "header A delimiter 44\tdate=1 amount=2\r\ngarbage\r\n", true,
                       "pwimport.opt is damaged (line 2): the CSV layouts in it are not used, and it is not written over."},
        LayoutFileCase{"ALayoutThatDoesNotRead", "header A delimiter 44\tdate=x\r\n", true,
                       "pwimport.opt is damaged (line 1): the CSV layouts in it are not used, and it is not written over."},
        LayoutFileCase{"LargerThanTheFormatAllows", std::string(kMaxImportLayoutBytes + 1, 'x'), true,
                       "pwimport.opt is damaged (not a file of layouts, or larger than one can be): the CSV layouts in "
                       "it are not used, and it is not written over."}),
    [](const testing::TestParamInfo<LayoutFileCase>& i) { return i.param.name; });

TEST(LayoutMemory, TheNewestShapeGoesLastAndTheOldestMakesRoom) {
  test::TempDir dir;
  DiskFileStore store{DriveLocations{}, dir.path()};
  ASSERT_TRUE(RememberCsvLayout(store, "header A delimiter 44", "date=1 amount=2"));
  ASSERT_TRUE(RememberCsvLayout(store, "header B delimiter 59", "date=2 amount=3"));
  // The same key again replaces its line and moves it to the end, so the file runs from the oldest
  // stored to the newest.
  ASSERT_TRUE(RememberCsvLayout(store, "header A delimiter 44", "date=1 amount=4"));
  EXPECT_EQ(test::ReadBytes(dir.path() / kImportLayoutFile),
            "header B delimiter 59\tdate=2 amount=3\r\nheader A delimiter 44\tdate=1 amount=4\r\n");
  // A full file: the oldest shape makes room for the new one.
  std::string full;
  // The keys count up from the oldest, columns 0, so that is the one that has to go while columns
  // 1 stays.
  for (std::size_t i = 0; i < kMaxImportLayouts; ++i)
    full += "columns " + std::to_string(i) + " delimiter 44\tdate=1 amount=2\r\n";
  test::WriteBytes(dir.path() / kImportLayoutFile, full);
  ASSERT_TRUE(RememberCsvLayout(store, "header C delimiter 44", "date=1 amount=5"));
  const LayoutMemory memory = ReadLayoutMemory(store);
  ASSERT_FALSE(memory.damaged);
  EXPECT_EQ(memory.lines.size(), kMaxImportLayouts);
  EXPECT_EQ(RememberedCsvLayout(store, "columns 0 delimiter 44"), "");  // the oldest went
  EXPECT_EQ(RememberedCsvLayout(store, "columns 1 delimiter 44"), "date=1 amount=2");
  EXPECT_EQ(RememberedCsvLayout(store, "header C delimiter 44"), "date=1 amount=5");
}

TEST(CsvShapeKey, TheHeaderLineElseTheColumnsAndDelimiter) {
  const std::string withHeader = "Date,Payee,Amount\r\n03/01/2026,Shop,-1.00\r\n";
  // The delimiter is given by its character code, 44 for a comma and 9 for a tab. The data rows
  // are not part of the key, so a later file with the same header finds its layout again.
  EXPECT_EQ(CsvShapeKey(withHeader, GuessCsvMapping(withHeader, DateOrder::MonthDayYear)),
            "header Date,Payee,Amount delimiter 44");
  // The first line is already a transaction, so the key falls back on the count of three columns.
  const std::string bare = "2026-03-01\tShop\t-1.00\n";
  EXPECT_EQ(CsvShapeKey(bare, GuessCsvMapping(bare, DateOrder::MonthDayYear)), "columns 3 delimiter 9");
}

}  // namespace
}  // namespace pw
