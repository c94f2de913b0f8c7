// The transaction search: the matching rules as a table, the criteria check,
// the month loop over real month files (missing and damaged files, the open
// month given back whole), the listing's lines and the printed pages.
#include "reports/search.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "reportbooks.h"
#include "support/testsupport.h"
#include "testing/recordingprinter.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

using test::AddRow;
using test::GTestPrompter;
using test::Money;
using test::SetCode;

// One row of the matching table: the key as a user would type it, a payee, and whether the two
// match. Key and payee are plain C strings holding Latin-1 bytes.
struct PayeeCase {
  const char* key;
  const char* payee;
  bool matches;
};

class PayeeMatchTest : public ::testing::TestWithParam<PayeeCase> {};

TEST_P(PayeeMatchTest, Matches) {
  // The streamed key and payee identify the failing row, because this suite has no name generator
  // and its tests are only numbered.
  EXPECT_EQ(PayeeMatches(GetParam().key, GetParam().payee), GetParam().matches)
      << GetParam().key << " / " << GetParam().payee;
}

// In the "!" rows, a character that breaks a partial match is used up and not tried again as a new
// start. "ab!" against "aab": a matches, the second a is not b and is consumed, then b does not
// match a, so the answer is false. "!" needs at least one character while "*" accepts an empty
// payee. The last row pins that \xD7 and \xF7, 0x20 apart like the accented letter pairs, are not
// folded together. In new rows, a hex escape swallows any hex digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Rules, PayeeMatchTest,
    ::testing::Values(
        // the whole payee, in any case
        PayeeCase{"Landlord", "landlord", true}, PayeeCase{"LANDLORD", "Landlord", true},
        PayeeCase{"Landlord", "Landlord Ltd", false}, PayeeCase{"Landlord", "", false},
        // "*": the key without it is a prefix
        PayeeCase{"Wash*", "Washington Gas", true}, PayeeCase{"wash*", "WASHER REPAIR", true},
        PayeeCase{"Wash*", "Wash", true}, PayeeCase{"Wash*", "Was", false}, PayeeCase{"Wash*", "Car wash", false},
        PayeeCase{"*", "anything", true}, PayeeCase{"*", "", true},
        // "!": a part of the payee, found by a scan that never steps back
        PayeeCase{"Power!", "City Power Co", true}, PayeeCase{"power!", "POWERHOUSE", true},
        PayeeCase{"Power!", "Powe", false}, PayeeCase{"Power!", "", false}, PayeeCase{"aab!", "aaab", false},
        PayeeCase{"aab!", "xaab", true}, PayeeCase{"aab!", "aab", true}, PayeeCase{"aab!", "aabx", true},
        PayeeCase{"ab!", "aab", false}, PayeeCase{"!", "x", true}, PayeeCase{"!", "", false},
        // a "*" or "!" inside the key is an ordinary character
        PayeeCase{"a*b", "a*b", true}, PayeeCase{"a*b", "axb", false},
        // accented capitals are the same letters (the files are Latin-1)
        PayeeCase{"\xE9t\xE9", "\xC9T\xC9", true}, PayeeCase{"caf\xC9*", "Caf\xE9 Bleu", true},
        PayeeCase{"\xFC!", "M\xDCller", true}, PayeeCase{"\xD7", "\xF7", false}));

// A year with a control code and two subsidiaries, ordinary codes, a deposit
// code and two classes.
Book SearchBook() {
  Book b = test::EmptyBook();
  // The current month supplies the "Mar" and "02" of the listing lines, since the transactions
  // built here carry only a day.
  b.SetCurMmyy("0302");
  // Each entry gives the slot first, then the code. "C" marks the control code in slot 1, and " 1"
  // ties slots 2 and 3 to it. Slot 42 is the deposit code. Rows refer to a code by its slot
  // number, so changing a slot here changes the expectations further down.
  test::SetCodes(b, {{1, "util", "Utilities", "C"}, {2, "elec", "Electricity", " 1"}, {3, "gas", "Gas", " 1"},
                     {4, "rent", "Rent"}, {42, "sal", "Salary"}});
  // These land in slots 51 and 52, the numbers that trClass and codeIdx hold in the tests. One is
  // in mixed case and one in small letters, so searches for JOBA and JOBB also exercise the case
  // folding.
  test::SetClassCodes(b, {"JobA", "jobb"});
  return b;
}

class SearchMatchTest : public ::testing::Test {
 protected:
  // Fills only the three fields the matching tests turn on; a class of 0 means the row has no
  // class.
  Transaction Row(int cat, const char* payee, int cls = 0) {
    Transaction t;
    t.trCat = static_cast<Integer>(cat);
    t.trClass = static_cast<Integer>(cls);
    t.trPayto = payee;
    return t;
  }
  Book b = SearchBook();
};

TEST_F(SearchMatchTest, AControlCodeListsItsSubsidiariesRows) {
  // The criteria are set by hand here, without CheckSearchCriteria, so kind, key and slot have to
  // agree: kind 1 is a category search, and codeIdx is the slot of the code named in searchKey.
  b.searchKind = 1;
  b.searchKey = "util";
  b.codeIdx = 1;
  EXPECT_TRUE(SearchMatches(b, Row(1, "Utility board")));
  EXPECT_TRUE(SearchMatches(b, Row(2, "Power Co")));
  EXPECT_TRUE(SearchMatches(b, Row(3, "Gas Co")));
  EXPECT_FALSE(SearchMatches(b, Row(4, "Landlord")));
  // The link works downwards only: a search for a subsidiary finds neither its sibling in slot 3
  // nor the control code in slot 1.
  b.searchKey = "elec";
  b.codeIdx = 2;
  EXPECT_TRUE(SearchMatches(b, Row(2, "Power Co")));
  EXPECT_FALSE(SearchMatches(b, Row(3, "Gas Co")));
  EXPECT_FALSE(SearchMatches(b, Row(1, "Utility board")));
}

TEST_F(SearchMatchTest, AClassSearchMatchesTheClassSlotAndTheWildcardRulesApplyToEveryKind) {
  // Kind 3 compares the row's trClass with codeIdx, so slot 51 matches and slot 52 does not,
  // whatever the payee says.
  b.searchKind = 3;
  b.searchKey = "JOBA";
  b.codeIdx = 51;
  EXPECT_TRUE(SearchMatches(b, Row(4, "Landlord", 51)));
  EXPECT_FALSE(SearchMatches(b, Row(4, "Landlord", 52)));
  EXPECT_FALSE(SearchMatches(b, Row(4, "JobA", 0)));  // the payee is not compared whole
  // A key ending in a wildcard is matched against the payee even in a category search: the row has
  // category 2 and codeIdx is 4, yet "Refund" starts with "re", so it is found.
  b.searchKind = 1;
  b.searchKey = "re*";
  b.codeIdx = 4;
  EXPECT_TRUE(SearchMatches(b, Row(2, "Refund")));
}

// ---- Criteria ---------------------------------------------------------------

struct CriteriaCase {
  // The initialisers in the table follow the order item, category code, description, class code,
  // from, to. Item 0 uses the category box, 1 the description and 2 the class.
  SearchForm form;
  SearchBox focus;
  // True in the rows where the box held something that was refused, false where it was already
  // blank or where no box gets the focus.
  bool empty;
  const char* message;  // "" when none
};

// A listing line's columns: each text padded or cut to its width, amounts
// right-aligned (a figure as wide as its column or wider takes the blanks
// before it, keeping one), zero amounts blank; the class column in a class
// search.
struct LineCase {
  // Becomes the test's name suffix through the lambda at the end of the suite, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  int day, cat, cls;
  const char* payee;
  const char* checkNo;
  // Raw amounts count ten-thousandths: 6500000 is 650.00 and 100 is .01.
  std::int64_t paymentRaw, depositRaw;
  bool classSearch;
  const char* line;
};

class SearchLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SearchLineTest, ColumnsAndAmounts) {
  const LineCase& c = GetParam();
  Book b = SearchBook();
  // Replaces the second class with one longer than the ten-character class column, for the
  // LongClassCut row.
  test::SetClassCodes(b, {"JobA", "averyverylongclass"});
  Transaction t;
  t.trDay = static_cast<Integer>(c.day);
  t.trCat = static_cast<Integer>(c.cat);
  t.trClass = static_cast<Integer>(c.cls);
  t.trPayto = c.payee;
  t.trCheckNo = c.checkNo;
  t.trPayment = Currency::FromRaw(c.paymentRaw);
  t.trDeposit = Currency::FromRaw(c.depositRaw);
  EXPECT_EQ(SearchLine(b, t, c.classSearch), c.line);
}

// Blank or not is decided on the raw amount, not on the printed figure: raw 1 is 0.0001 and prints
// as ".00", while raw 0 leaves the column empty. Figures have no zero before the point, so raw 500
// prints as ".05". -12345 is -1.2345 and prints as "-1.23"; -5 rounds to ".00" and loses its sign.
// The payee is cut at 25 characters, the check number at 8 and the class at 10. The 8-character
// "12345.67" fills its column and still has one blank before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, SearchLineTest,
    ::testing::Values(
        LineCase{"Plain", 5, 4, 0, "Landlord", "1043", 6500000, 0, false, " Mar 5  02  rent Landlord                 1043      650.00         "},
        LineCase{"DepositOnly", 28, 42, 0, "Employer", "", 0, 130960130, false, " Mar 28 02  sal  Employer                                  13096.01"},
        LineCase{"PayeeOfExactlyItsWidth", 1, 1, 0, "abcdefghijklmnopqrstuvwxy", "12345678", 1, 0, false, " Mar 1  02  util abcdefghijklmnopqrstuvwxy12345678     .00         "},
        LineCase{"LongPayeeAndCheckNumberCut", 9, 2, 0, "A payee far longer than its column", "1234567890", 500,
                 0, false, " Mar 9  02  elec A payee far longer than i12345678     .05         "},
        LineCase{"AmountsWiderThanTheirColumns", 10, 3, 0, "Gas Co", "77", 123456789012345, 98765432101234, false,
                 " Mar 10 02  gas  Gas Co                   77 12345678901.23 9876543210.12"},
        LineCase{"AmountAsWideAsItsColumn", 11, 3, 0, "Gas Co", "12345678", 123456700, 0, false, " Mar 11 02  gas  Gas Co                   12345678 12345.67         "},
        LineCase{"NegativeAmountsRounded", 12, 4, 0, "Refund", "", -12345, -5, false, " Mar 12 02  rent Refund                              -1.23      .00"},
        LineCase{"NoCodeYet", 13, 0, 0, "", "", 0, 0, false, " Mar 13 02                                                         "},
        LineCase{"ClassColumn", 14, 4, 51, "Landlord", "1", 100, 0, true, " Mar 14 02  rent JobA      Landlord                 1            .01         "},
        LineCase{"LongClassCut", 15, 4, 52, "Landlord", "1", 100, 0, true, " Mar 15 02  rent averyverylLandlord                 1            .01         "},
        LineCase{"NoClass", 16, 4, 0, "Landlord", "1", 100, 0, true, " Mar 16 02  rent           Landlord                 1            .01         "}),
    [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

class CriteriaTest : public ::testing::TestWithParam<CriteriaCase> {};

TEST_P(CriteriaTest, RefusesWithFocusAndMessage) {
  Book b = SearchBook();
  GTestPrompter p;
  // Rows with an empty message register no expectation, which is how the table tells a refusal
  // that only moves the focus from one that also shows a message box.
  if (*GetParam().message) p.ExpectMessage(GetParam().message, Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  const CriteriaCheck c = CheckSearchCriteria(b, p, GetParam().form);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.focus, GetParam().focus);
  EXPECT_EQ(c.empty, GetParam().empty);
  // The slot must stay 0 as well, even in rows where the code is good and only a month is wrong.
  EXPECT_EQ(b.codeIdx, 0);
  EXPECT_EQ(b.searchKind, 0) << "a refused search has no kind";
}

// Months are rounded before the range check: "0.4" becomes 0, which lies outside 1 to 12. In the
// messages the category code appears in small letters ("Xyz" gives "xyz"), while the class code is
// shown as typed ("JobC").
INSTANTIATE_TEST_SUITE_P(
    Boxes, CriteriaTest,
    ::testing::Values(CriteriaCase{{0, "rent", "", "", "", "3"}, SearchBox::From, false, ""},
                      CriteriaCase{{0, "rent", "", "", "1", ""}, SearchBox::To, false, ""},
                      CriteriaCase{{0, "rent", "", "", "13", "3"}, SearchBox::From, true, ""},
                      CriteriaCase{{0, "rent", "", "", "abc", "3"}, SearchBox::From, true, ""},
                      CriteriaCase{{0, "rent", "", "", "1", "0.4"}, SearchBox::To, true, ""},
                      CriteriaCase{{0, "", "", "", "1", "3"}, SearchBox::CatCode, false, ""},
                      CriteriaCase{{0, "Xyz", "", "", "1", "3"}, SearchBox::CatCode, true,
                                   "xyz is an invalid Category Code"},
                      CriteriaCase{{0, "end", "", "", "1", "3"}, SearchBox::CatCode, true,
                                   "end is an invalid Category Code"},
                      CriteriaCase{{0, "end2", "", "", "1", "3"}, SearchBox::CatCode, true,
                                   "end2 is an invalid Category Code"},
                      CriteriaCase{{1, "", "", "", "1", "3"}, SearchBox::Description, false, ""},
                      CriteriaCase{{2, "", "", "", "1", "3"}, SearchBox::ClassCode, false, ""},
                      CriteriaCase{{2, "", "", "JobC", "1", "3"}, SearchBox::ClassCode, true,
                                   "JobC is an invalid Class Code"},
                      CriteriaCase{{2, "", "", "end3", "1", "3"}, SearchBox::ClassCode, true,
                                   "end3 is an invalid Class Code"},
                      // no kind chosen: nothing is searched
                      CriteriaCase{{3, "rent", "x", "JobA", "1", "3"}, SearchBox::None, false, ""},
                      CriteriaCase{{-1, "rent", "x", "JobA", "1", "3"}, SearchBox::None, false, ""}));

TEST(SearchCriteria, GoodCriteriaSetTheSearch) {
  Book b = SearchBook();
  GTestPrompter p;
  // A category key is stored in small letters, unlike the class and description keys below, which
  // keep their case. Months round to the nearest whole number, with halves going to the even one:
  // 2.5 gives 2 and 11.5 gives 12.
  EXPECT_TRUE(CheckSearchCriteria(b, p, {0, "ELEC", "", "", "2.5", "11.5"}).ok);
  EXPECT_EQ(b.searchKey, "elec");
  EXPECT_EQ(b.codeIdx, 2);
  // The kind is the form's item plus one, leaving 0 to mean that no search is set.
  EXPECT_EQ(b.searchKind, 1);
  EXPECT_EQ(b.searchFrom, 2);  // halves to the even month
  EXPECT_EQ(b.searchTo, 12);
  EXPECT_TRUE(CheckSearchCriteria(b, p, {0, "sal", "", "", "1", "3"}).ok);
  EXPECT_EQ(b.codeIdx, 42);
  EXPECT_TRUE(CheckSearchCriteria(b, p, {2, "", "", "JOBB", "1", "3"}).ok);
  EXPECT_EQ(b.searchKey, "JOBB");
  EXPECT_EQ(b.codeIdx, 52);
  EXPECT_EQ(b.searchKind, 3);
  // The same Book is used again, so codeIdx still holds 52 from the class search; a description
  // search has to put it back to 0.
  EXPECT_TRUE(CheckSearchCriteria(b, p, {1, "", "Wash*", "", "1", "3"}).ok);
  EXPECT_EQ(b.searchKey, "Wash*");
  EXPECT_EQ(b.codeIdx, 0);
  EXPECT_EQ(b.searchKind, 2);
}

TEST(SearchCriteria, AClassMadeWithAnAccentedCapitalIsFoundInSmallLetters) {
  Book b = SearchBook();
  // The stored code begins with the capital \xC9 and the form supplies \xE9, so the lookup
  // succeeds only if case is folded over Latin-1 letters and not just ASCII ones.
  b.codeTab.code[kClassBaseSlot + 2] = "\xC9t\xE9";  // made as "Été" at the entry screen
  GTestPrompter p;
  EXPECT_TRUE(CheckSearchCriteria(b, p, {2, "", "", "\xE9t\xE9", "1", "3"}).ok);
  EXPECT_EQ(b.codeIdx, kClassBaseSlot + 2);
  EXPECT_EQ(b.searchKind, 3);
}

TEST(SearchCriteria, SampleModeSearchesFebruaryOnly) {
  Book b = SearchBook();
  b.testMode = true;
  GTestPrompter p;
  // The requested range of 1 to 12 is accepted and narrowed to month 2 at both ends, and the user
  // is told so; the check still returns ok.
  p.ExpectMessage(" While using \"test\", only Feb transactions will be searched.", Answer::Ok, Buttons::Ok,
                  Icon::None, "");
  EXPECT_TRUE(CheckSearchCriteria(b, p, {1, "", "*", "", "1", "12"}).ok);
  EXPECT_EQ(b.searchFrom, 2);
  EXPECT_EQ(b.searchTo, 2);
}

// ---- The month loop on real files ----------------------------------------------

std::vector<std::string> Texts(const ReportLines& r) {
  // The body includes the "not on disk", dash and total lines along with the matches. Caption and
  // heading are held apart from it, so tests look at those separately.
  std::vector<std::string> out;
  for (const ReportLine& l : r.body) out.push_back(l.text);
  return out;
}

class SearchLoopTest : public ::testing::Test {
 protected:
  // Builds the state the loop tests share: January and February exist as files in the temporary
  // directory, while March exists only in b. Rows are added in day order, and the expected
  // listings rely on that order.
  SearchLoopTest() {
    Book jan = SearchBook();
    jan.SetCurMmyy("0102");
    AddRow(jan, 3, 4, "Landlord", "101", "650", "0", "January rent");
    AddRow(jan, 9, 2, "Washington Power", "102", "41.5", "0");
    AddRow(jan, 15, 42, "Salary", "", "0", "2100");
    // Rows are numbered from 1, so this is the Washington Power row; in February, tr[2] is the
    // LANDLORD row.
    jan.tr[2].trClass = 51;
    WriteMonth(jan, "0102");
    Book feb = SearchBook();
    feb.SetCurMmyy("0202");
    AddRow(feb, 2, 3, "Wash & Gas", "103", "38.25", "0");
    AddRow(feb, 28, 4, "LANDLORD", "104", "650", "0");
    feb.tr[2].trClass = 52;
    WriteMonth(feb, "0202");

    // March is open, never saved, with a row typed in and posted.
    b = SearchBook();
    b.SetCurMmyy("0302");
    // These header values are among the fields ExpectOpenMonthKept compares, so a search that left
    // another month's header behind would show up.
    b.trCap = 150;
    b.monthSeq = 3;
    b.lastCheckNo = 105;
    // No 0302 file is written, so this 700 payment cannot be read back from disk; it survives a
    // search only if the month in memory is kept.
    test::TypeUnsavedPayment(b, 4, 4, "Landlord", "105", "700");
  }
  // Changes the Book it is given: capacity is set to 150 and the month number is taken from the
  // first two digits, so "0202" gives 2. Calling it again for the same month replaces the file,
  // which LargeTotalsKeepABlankBetweenThem uses for February.
  void WriteMonth(Book& m, const std::string& mmyy) {
    m.trCap = 150;
    m.monthSeq = static_cast<Integer>(std::stoi(mmyy.substr(0, 2)));
    test::WriteBytes(dir / MonthFileName(mmyy), MonthFileBytes(m).bytes());
  }
  // Sets up a search through CheckSearchCriteria, so that kind, key, slot and range agree as they
  // would from the form. ASSERT_TRUE ends only this helper, not the test that called it; the
  // failure is still recorded.
  void Criteria(int item, const std::string& text, int from, int to) {
    GTestPrompter p;
    SearchForm f;
    f.item = item;
    (item == 0 ? f.catCode : item == 1 ? f.description : f.classCode) = text;
    f.from = std::to_string(from);
    f.to = std::to_string(to);
    ASSERT_TRUE(CheckSearchCriteria(b, p, f).ok);
  }
  // The open month as it was: rows, header values, month, and the totals
  // agreeing with its rows.
  void ExpectOpenMonthKept(const Book& before) {
    using F = test::BookField;
    // Compares only the fields of the open month. The search criteria in b are left out, as they
    // are not part of what must be restored.
    test::ExpectSameFields(b, before, {F::trCount, F::tr, F::trCap, F::monthSeq, F::lastCheckNo, F::acctName});
    EXPECT_EQ(b.curMonth, 3);
    EXPECT_EQ(b.curMonthName, "Mar");
    Currency rent;
    // Adds up category 4 from the restored rows and compares it with catTotal, indexed by month
    // and then category. Rows brought back without their totals, or totals left over from a
    // searched month, would disagree here.
    for (int r = 1; r <= b.trCount; ++r)
      if (b.tr[r].trCat == 4) rent += b.tr[r].trPayment;
    EXPECT_EQ(b.catTotal[3][4], rent);
    // The unsaved mark must come back too, or the typed row could be taken for one already on
    // disk.
    EXPECT_EQ(b.transDirty, before.transDirty);
  }

  // Must stay declared before files, which is initialised from dir.path(): members are built in
  // declaration order. Destruction runs the other way, so the directory outlives the store.
  test::TempDir dir;
  DiskFileStore files{DriveLocations{}, dir.path()};
  Book b;
};

TEST_F(SearchLoopTest, PayeeWithStarListsBothMonthsThenTheUnsavedMonthsMissingFile) {
  Criteria(1, "Wash*", 1, 12);
  // Copied before the run, because RunSearch works on b itself and would otherwise leave nothing
  // to compare with.
  const Book before = b;
  const SearchListing s = RunSearch(b, files);
  EXPECT_TRUE(s.failure.ok());
  EXPECT_EQ(s.lines.caption, "Search Transactions (Household)");
  EXPECT_EQ(s.lines.heading,
            (std::vector<std::string>{" Wash* from 1 to 12/02", "",
                                      " DATE       CAT  DESCRIPTION              CHECK#   PAYMENT  DEPOSIT"}));
  // The range goes to 12 but the missing March file ends the loop, so April to December add no
  // lines. The total still follows: 41.50 + 38.25 = 79.75. A deposit total of zero adds nothing to
  // the end of the line.
  EXPECT_EQ(Texts(s.lines), (std::vector<std::string>{
                                " Jan 9  02  elec Washington Power         102        41.50         ",
                                " Feb 2  02  gas  Wash & Gas               103        38.25         ",
                                "   File for 0302 not on disk",
                                "                                                  -------- --------",
                                "                                         Total       79.75",
                            }));
  ExpectOpenMonthKept(before);
}

TEST_F(SearchLoopTest, AWholePayeeInAnyCaseAndDepositsInTheTotal) {
  Criteria(1, "landlord", 1, 2);
  const SearchListing s = RunSearch(b, files);
  EXPECT_EQ(Texts(s.lines), (std::vector<std::string>{
                                " Jan 3  02  rent Landlord                 101       650.00         ",
                                " Feb 28 02  rent LANDLORD                 104       650.00         ",
                                "                                                  -------- --------",
                                "                                         Total     1300.00",
                            }));
  // This is a description search, so "sal!" is found inside the payee "Salary"; the row's category
  // code, also "sal", plays no part. With no payments, the payment total stays blank but keeps its
  // width, so the deposit total lines up under its column.
  Criteria(1, "sal!", 1, 2);
  EXPECT_EQ(Texts(RunSearch(b, files).lines).back(),
            "                                         Total              2100.00");
}

// Six-digit totals never run together: "4502.07130960.13" was one figure
// to the eye.
TEST_F(SearchLoopTest, LargeTotalsKeepABlankBetweenThem) {
  Book feb = SearchBook();
  feb.SetCurMmyy("0202");
  AddRow(feb, 5, 4, "Big payment", "1234567", "4502.07", "0");
  AddRow(feb, 6, 42, "Big deposit", "", "0", "130960.13");
  WriteMonth(feb, "0202");
  Criteria(1, "big*", 2, 2);
  // 130960.13 has nine characters in an eight-character column, so it takes one of the blanks
  // before it. The total line must keep a blank between the two figures in the same way.
  EXPECT_EQ(Texts(RunSearch(b, files).lines),
            (std::vector<std::string>{
                " Feb 5  02  rent Big payment              1234567  4502.07         ",
                " Feb 6  02  sal  Big deposit                              130960.13",
                "                                                  -------- --------",
                "                                         Total     4502.07 130960.13",
            }));
}

TEST_F(SearchLoopTest, AControlCodeListsItsSubsidiariesAndMemoLinesFollowTheirRows) {
  // Memo printing is on, but the two rows found here have no memo and so get no extra line; the
  // January rent row below has one.
  b.printMemo = true;
  Criteria(0, "util", 1, 2);
  EXPECT_EQ(Texts(RunSearch(b, files).lines),
            (std::vector<std::string>{
                " Jan 9  02  elec Washington Power         102        41.50         ",
                " Feb 2  02  gas  Wash & Gas               103        38.25         ",
                "                                                  -------- --------",
                "                                         Total       79.75",
            }));
  Criteria(0, "rent", 1, 1);
  EXPECT_EQ(Texts(RunSearch(b, files).lines),
            (std::vector<std::string>{
                " Jan 3  02  rent Landlord                 101       650.00         ",
                "                   January rent",
                "                                                  -------- --------",
                "                                         Total      650.00",
            }));
}

TEST_F(SearchLoopTest, AClassSearchIsTenColumnsWider) {
  b.printMemo = true;
  Criteria(2, "joba", 1, 2);
  const SearchListing s = RunSearch(b, files);
  // The class column adds ten characters before the description, and the dash and total lines have
  // to shift by the same amount.
  EXPECT_EQ(s.lines.heading[2],
            " DATE       CAT  Class     DESCRIPTION              CHECK#   PAYMENT  DEPOSIT");
  EXPECT_EQ(Texts(s.lines), (std::vector<std::string>{
                                " Jan 9  02  elec JobA      Washington Power         102        41.50         ",
                                "                                                            -------- --------",
                                "                                                   Total       41.50",
                            }));
  // With this country code the day comes before the month, "28 Feb" instead of "Feb 28"; the
  // columns after the date do not move.
  b.countryCode = "B";
  Criteria(2, "JOBB", 2, 2);
  EXPECT_EQ(Texts(RunSearch(b, files).lines)[0],
            " 28 Feb 02  rent jobb      LANDLORD                 104       650.00         ");
}

TEST_F(SearchLoopTest, AFirstMonthWithoutFileListsOnlyItsLineAndBlankTotals) {
  // February's file is still there, yet none of its rows appear: a missing month ends the loop and
  // is not skipped.
  std::filesystem::remove(dir / "0102.dat");
  Criteria(1, "*", 1, 3);
  const Book before = b;
  EXPECT_EQ(Texts(RunSearch(b, files).lines),
            (std::vector<std::string>{"   File for 0102 not on disk",
                                      "                                                  -------- --------",
                                      "                                         Total            "}));
  ExpectOpenMonthKept(before);
}

TEST_F(SearchLoopTest, FromAboveToListsOnlyTheDashAndTotalLines) {
  // The criteria check accepts a range that runs backwards, since Criteria asserts ok. The loop
  // then visits no month, and both totals are blank because they are zero.
  Criteria(1, "*", 3, 1);
  EXPECT_EQ(Texts(RunSearch(b, files).lines),
            (std::vector<std::string>{"                                                  -------- --------",
                                      "                                         Total            "}));
}

TEST_F(SearchLoopTest, ADamagedMonthEndsTheListingAndTheOpenMonthComesBack) {
  // February's first row is sound, its second is not: none of February is
  // listed or added up.
  test::WriteBytes(dir / "0202.dat",
                   "150,2,0,\"Household\",\"First Bank\",\"12345\"\r\n5,1,0,\"Grocer\",\"\",9,0,\"\"\r\n99,1,0\r\n");
  Criteria(1, "*", 1, 1);
  const std::vector<std::string> january = Texts(RunSearch(b, files).lines);
  Criteria(1, "*", 1, 3);
  const Book before = b;
  const SearchListing s = RunSearch(b, files);
  EXPECT_EQ(s.failure.status, ReadStatus::Damaged);
  EXPECT_EQ(s.failure.file, "0202.dat");
  EXPECT_EQ(s.failure.line, 3);
  EXPECT_EQ(Texts(s.lines), january);  // January's three rows, dash and total
  ExpectOpenMonthKept(before);
}

TEST_F(SearchLoopTest, TheOpenMonthsSavedFileIsNotWhatComesBack) {
  // The open month has a file, but unsaved rows: the rows in memory stay.
  Book saved = SearchBook();
  // This March file has no rows, while b holds the typed payment; reloading the file after the
  // search would lose that row.
  saved.SetCurMmyy("0302");
  WriteMonth(saved, "0302");
  Criteria(1, "*", 1, 3);
  const Book before = b;
  const SearchListing s = RunSearch(b, files);
  // Three January rows, two from February, the dash line and the total make 7. The 700 payment in
  // memory is not listed, because March too is searched from its file.
  EXPECT_EQ(Texts(s.lines).size(), 7u);  // five rows of January and February
  ExpectOpenMonthKept(before);
}

TEST(SearchSample, SearchesTheMonthInMemoryWithoutFiles) {
  Book b = SearchBook();
  b.SetCurMmyy("0202");
  b.testMode = true;
  AddRow(b, 7, 4, "Landlord", "1", "650", "0");
  AddRow(b, 8, 2, "Power", "2", "40", "0");
  // Set directly, without CheckSearchCriteria, which in this mode would show its message about
  // February.
  b.searchKind = 2;
  b.searchKey = "land*";
  b.searchFrom = b.searchTo = 2;
  // No month file is written in this test, so the listed row can only have come from b.
  test::NoFiles none;
  const Book before = b;
  const SearchListing s = RunSearch(b, none);
  EXPECT_EQ(Texts(s.lines)[0], " Feb 7  02  rent Landlord                 1         650.00         ");
  EXPECT_EQ(b.tr, before.tr);
}

// ---- Printing ------------------------------------------------------------------

TEST(SearchPrint, PagesOf54LinesBreakWhenFewerThanSixAreLeftAfterAMatch) {
  Book b = SearchBook();
  b.SetCurMmyy("0202");
  b.testMode = true;
  b.printMemo = true;
  // Each match takes two lines, the row and its memo, so 30 matches need 60 lines and cannot fit
  // on one page of 54.
  for (int i = 1; i <= 30; ++i) AddRow(b, 1, 4, "Landlord " + std::to_string(i), "", "1", "0", "memo");
  b.searchKind = 2;
  b.searchKey = "*";
  b.searchFrom = b.searchTo = 2;
  test::NoFiles none;
  const SearchListing s = RunSearch(b, none);
  RecordingPrinter printer;
  EXPECT_TRUE(PrintSearch(b, s.lines, printer));
  ASSERT_EQ(printer.pages().size(), 2u);
  // The printed header is more than the listing's caption and heading: two blank lines come first
  // and a row of dashes follows the column titles. These seven lines are not counted in the 54.
  const std::vector<std::string> header = {
      "",
      "",
      " Search Transactions (Household)",
      " * from 2 to 2/02",
      "",
      " DATE       CAT  DESCRIPTION              CHECK#   PAYMENT  DEPOSIT",
      " ---------  ---  -----------------------  ------  -------- --------"};
  const auto page1 = printer.Texts(0);
  // 24 matches of two lines leave 6; the 25th leaves 4: the page ends.
  ASSERT_EQ(page1.size(), header.size() + 50);
  EXPECT_EQ(std::vector<std::string>(page1.begin(), page1.begin() + 7), header);
  EXPECT_EQ(page1[7], " Feb 1  02  rent Landlord 1                           1.00         ");
  EXPECT_EQ(page1.back(), "                   memo");
  const auto page2 = printer.Texts(1);
  EXPECT_EQ(std::vector<std::string>(page2.begin(), page2.begin() + 7), header);
  // Matches 26 to 30 take ten lines, and the dash and total lines two more. The total of 30.00
  // covers both pages, not just this one.
  ASSERT_EQ(page2.size(), header.size() + 10 + 2);
  EXPECT_EQ(page2[7], " Feb 1  02  rent Landlord 26                          1.00         ");
  EXPECT_EQ(page2.back(), "                                         Total       30.00");
  EXPECT_EQ(printer.pages()[0][0].font, "courier");
  EXPECT_EQ(printer.pages()[0][0].size, 12);
  // The print job must also be closed, not merely have its pages filled.
  EXPECT_TRUE(printer.ended());
}

}  // namespace
}  // namespace pw
