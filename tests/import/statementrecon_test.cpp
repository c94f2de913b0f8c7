// The reconciliation's check list marked from a statement: paid checks by
// number and amount, another amount named and left, unpaid ones outstanding.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "import/statementrecon.h"
#include "reconcile/reconcile.h"

namespace pw {
namespace {

struct Entry {
  std::string checkNo;
  std::string amount;
  std::string status;  // before
};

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
  ResetCheckList(b);
  for (const Entry& e : c.list) AppendCheck(b, e.checkNo, AmountValue(e.amount), e.status);
  Statement st;
  for (const auto& [number, amount] : c.paid) {
    StatementRow r;
    r.checkNo = number;
    bool over = false;
    ASSERT_TRUE(ParseStatementAmount(amount, false, r.amount, over));
    st.rows.push_back(r);
  }
  const StatementMarks marks = MarkChecksFromStatement(b, st);
  std::vector<std::string> after;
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

TEST(DifferencesMessage, NamesTheFileAndEachCheck) {
  StatementMarks m;
  EXPECT_EQ(DifferencesMessage("jan.ofx", m), "");
  m.differences = {"Check 101: 12.50 in the checkbook, 12.05 on the statement."};
  EXPECT_EQ(DifferencesMessage("jan.ofx", m),
            "jan.ofx pays these checks with another amount; they are not marked:\n\n"
            "Check 101: 12.50 in the checkbook, 12.05 on the statement.");
}

}  // namespace
}  // namespace pw
