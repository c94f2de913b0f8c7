// The reconciliation's check list marked from a statement: paid checks by
// number and amount, another amount named and left, unpaid ones outstanding.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "import/statementrecon.h"
#include "reconcile/reconcile.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// One line of the check list as it stands before marking. A status of "O" means outstanding, and
// the marking may set it or take it away.
struct Entry {
  std::string checkNo;
  std::string amount;
  std::string status;  // before
};

// statusAfter runs parallel to list, one status for each entry. The paid amounts keep the bank's
// sign, so a check that was paid is negative, while the list holds its checks as positive amounts.
struct MarkCase {
  std::string name;
  std::vector<Entry> list;
  std::vector<std::pair<std::string, std::string>> paid;  // check number, amount as the bank writes it
  std::vector<std::string> statusAfter;
  std::vector<std::string> differences;
};

class MarkCases : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkCases, MarkTheList) {
  const MarkCase& c = GetParam();
  Book b;
  // The list is emptied before anything is appended, so the entries are numbered from 1 in the
  // order of the case.
  ResetCheckList(b);
  for (const Entry& e : c.list) AppendCheck(b, e.checkNo, AmountValue(e.amount), e.status);
  Statement st;
  for (const auto& [number, amount] : c.paid) {
    StatementRow r;
    r.checkNo = number;
    bool over = false;
    // A case with a mistyped amount stops here instead of marking the list from a wrong value.
    ASSERT_TRUE(ParseStatementAmount(amount, false, r.amount, over));
    st.rows.push_back(r);
  }
  const StatementMarks marks = MarkChecksFromStatement(b, st);
  std::vector<std::string> after;
  // The list's arrays count from 1: slot 0 is no entry and outCount is the last one in use.
  for (int i = 1; i <= b.outCount; ++i) after.push_back(b.outStatus[static_cast<std::size_t>(i)]);
  EXPECT_EQ(after, c.statusAfter);
  EXPECT_EQ(marks.differences, c.differences);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkCases,
    testing::Values(
        MarkCase{"PaidClearsUnpaidStaysOut",
                 {{"101", "12.50", "O"}, {"102", "40.00", ""}, {"103", "7.25", ""}},
                 {{"101", "-12.50"}, {"103", "-7.25"}},
                 {"", "O", ""},
                 {}},
        MarkCase{"OtherAmountIsNamedAndLeft",
                 {{"101", "12.50", ""}, {"102", "40.00", "O"}},
                 {{"101", "-12.05"}, {"102", "-40.00"}},
                 {"", ""},
                 {"Check 101: 12.50 in the checkbook, 12.05 on the statement."}},
        MarkCase{"DepositsAndRowsWithoutNumberClearNothing",
                 {{"101", "12.50", ""}},
                 {{"101", "12.50"}, {"", "-12.50"}},
                 {"O"},
                 {}},
        MarkCase{"OnePaidCheckClearsOneEntry",
                 {{"101", "12.50", ""}, {"101", "12.50", ""}},
                 {{"00101", "-12.50"}},
                 {"", "O"},
                 {}}),
    [](const testing::TestParamInfo<MarkCase>& i) { return i.param.name; });

// The statement of past-closing.ofx: March 5 check 101 (150.00), March 30
// 40.00, April 1 check 103 (95.00); its balance 810.00 of April 1.
Statement PastClosing() {
  const std::string bytes = test::ReadBytes(test::TestData("import/past-closing.ofx"));
  const StatementResult r = ReadOfx("past-closing.ofx", bytes);
  // EXPECT is used because ASSERT returns without a value, which a function that returns a
  // Statement can't do.
  EXPECT_TRUE(r.ok) << r.error;
  return r.OneAccount();
}

// A balanceDay of -1 keeps the file's own date, 0 removes it, and a positive one moves the balance
// to that day of March. The amount stays 810.00 throughout.
struct ProposalCase {
  std::string name;
  int closingDay;
  int balanceDay;  // of the balance, in the file's April 1 or this day of March (0: no date)
  bool hasBalance;
  bool ok;
  std::string text;  // the balance proposed, or why none is
};

class Proposals : public testing::TestWithParam<ProposalCase> {};

TEST_P(Proposals, TheBankBalanceAtTheClosingDay) {
  const ProposalCase& c = GetParam();
  Book b;
  b.SetCurMmyy("0326");
  b.closingDay = static_cast<Integer>(c.closingDay);
  Statement st = PastClosing();
  st.hasClosingBalance = c.hasBalance;
  if (c.balanceDay == 0) {
    st.balanceYear = st.balanceMonth = st.balanceDay = 0;
  } else if (c.balanceDay > 0) {
    // The year stays the file's 2026; month and day are all that moves.
    st.balanceMonth = 3, st.balanceDay = c.balanceDay;
  }
  const BalanceProposal p = BankBalanceAtClose(b, "past-closing.ofx", st);
  EXPECT_EQ(p.ok, c.ok);
  EXPECT_EQ(p.ok ? MoneyText(p.balance) : p.why, c.text);
}

// At closing day 31 the April check is added back, 810.00 + 95.00 = 905.00, and at 29 the March 30
// payment as well, giving 945.00. A balance dated March 31 is proposed unchanged: the April 1
// check is later than that balance, so it was not yet taken out of it. A balance of the 28th is
// older than the close and is refused, as are a balance without a date and no balance.
INSTANTIATE_TEST_SUITE_P(
    Cases, Proposals,
    testing::Values(
        ProposalCase{"AprilRowsTakenBack", 31, -1, true, true, "905.00"},
        ProposalCase{"EarlierClosingDayTakesBackMore", 29, -1, true, true, "945.00"},
        ProposalCase{"BalanceOfTheClosingDayItself", 31, 31, true, true, "810.00"},
        ProposalCase{"BalanceBeforeTheClosingDay", 31, 28, true, false,
                     "The balance of past-closing.ofx is of 3/28/2026, before the closing day 3/31/2026; no bank "
                     "balance is proposed."},
        ProposalCase{"BalanceWithoutADate", 31, 0, true, false,
                     "past-closing.ofx gives no date of its balance; no bank balance is proposed."},
        ProposalCase{"NoBalance", 31, -1, false, false, "past-closing.ofx gives no balance; no bank balance is proposed."}),
    [](const testing::TestParamInfo<ProposalCase>& i) { return i.param.name; });

TEST(MarkChecks, ACheckPaidAfterTheClosingDayStaysOutstanding) {
  Book b;
  b.SetCurMmyy("0326");
  // The closing day has to be set before the marking, which compares the date of each payment with
  // it.
  b.closingDay = 31;
  ResetCheckList(b);
  AppendCheck(b, "101", AmountValue("150.00"), "");
  AppendCheck(b, "103", AmountValue("95.00"), "");  // written in March, paid April 1
  const StatementMarks marks = MarkChecksFromStatement(b, PastClosing());
  EXPECT_EQ(b.outStatus[1], "");
  // Number and amount both agree, so the payment date of April 1 is the one reason for this O.
  EXPECT_EQ(b.outStatus[2], "O");
  EXPECT_EQ(marks.cleared, 1);
  EXPECT_EQ(marks.outstanding, 1);
}

TEST(DifferencesMessage, NamesTheFileAndEachCheck) {
  StatementMarks m;
  // No differences give an empty text and not a heading with nothing under it, so a caller can
  // tell that there is nothing to show.
  EXPECT_EQ(DifferencesMessage("jan.ofx", m), "");
  m.differences = {"Check 101: 12.50 in the checkbook, 12.05 on the statement."};
  EXPECT_EQ(DifferencesMessage("jan.ofx", m),
            "jan.ofx pays these checks with another amount; they are not marked:\n\n"
            "Check 101: 12.50 in the checkbook, 12.05 on the statement.");
}

}  // namespace
}  // namespace pw
