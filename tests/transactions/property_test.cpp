// Random sequences of what a user does on the entry screen: amounts typed,
// codes changed between payment and deposit codes, classes changed, rows
// inserted and deleted, checks split. After every step the year's figures
// must equal what the rows give when summed afresh.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/amounts.h"
#include "transactions/entrysession.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"

namespace pw {
namespace {

// Answers Yes to every question and names every new code.
class YesPrompter : public Prompter {
 public:
  // A box with only an Ok button gets Ok and every other box gets Yes, so no question can cancel a
  // step.
  Answer Message(const MessageSpec& m) override {
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  // Never returns nullopt, so an input box counts as answered and not as cancelled.
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::string("Name");
  }
  void Beep() override {}
};

struct Figures {
  MonthSlotTotals cat{};
  std::vector<MonthSlotTotals> cls;
  Currency balance;
};

// What the open month's rows give, on top of the other months' figures.
Figures Recompute(const Book& b, const Book& start) {
  // Month 3 is the open month. Its totals are cleared and summed again from the rows, while the
  // other months are copied from start and must not move during the run.
  Figures f;
  f.cat = start.catTotal;
  f.cat[3] = {};
  f.cls.assign(static_cast<std::size_t>(b.classCount) + 1, MonthSlotTotals{});
  // Classes count from 1. One added during the run has no entry in start, so it keeps the zero
  // totals it was assigned above.
  for (std::size_t k = 1; k < f.cls.size(); ++k) {
    if (k < start.classTotal.size()) f.cls[k] = start.classTotal[k];
    f.cls[k][3] = {};
  }
  f.balance = start.checkbookBal;
  // Adding payments back and taking deposits off leaves the balance from before any row. The loop
  // covers the whole vector, index 0 and spare rows included, so these must hold zero amounts.
  for (const Transaction& t : start.tr) f.balance += t.trPayment - t.trDeposit;  // undo the start rows
  for (int r = 1; r <= b.trCount; ++r) {
    const Transaction& t = b.tr[r];
    // A row has a payment or a deposit, not both, as ExpectConsistent asserts, so the sum is
    // simply the one that is set.
    const Currency amount = t.trPayment + t.trDeposit;
    f.cat[3][t.trCat] += amount;
    // trClass holds a slot number, with 0 for no class. Taking off kClassBaseSlot gives the
    // 1-based index into the class totals.
    if (t.trClass != 0) f.cls[t.trClass - kClassBaseSlot][3][t.trCat] += amount;
    f.balance += t.trDeposit - t.trPayment;
  }
  return f;
}

std::string Describe(const Book& b) {
  std::ostringstream out;
  for (int r = 1; r <= b.trCount; ++r) {
    const Transaction& t = b.tr[r];
    out << r << ": cat " << t.trCat << " class " << t.trClass << " pay " << MoneyText(t.trPayment) << " dep "
        << MoneyText(t.trDeposit) << "\n";
  }
  return out.str();
}

// A failed ASSERT returns from this helper only, so the caller has to look for a fatal failure
// itself.
void ExpectConsistent(const Book& b, const Book& start, const std::string& step) {
  const Figures f = Recompute(b, start);
  ASSERT_EQ(b.checkbookBal, f.balance) << step << "\n" << Describe(b);
  for (int m = 1; m <= 12; ++m)
    for (int s = 0; s <= kClassBaseSlot; ++s) {
      ASSERT_EQ(b.catTotal[m][s], f.cat[m][s]) << step << ": catTotal " << m << "," << s << "\n" << Describe(b);
      for (int k = 1; k <= b.classCount; ++k)
        ASSERT_EQ(b.classTotal[k][m][s], f.cls[k][m][s]) << step << ": classTotal " << k << "," << m << "," << s;
    }
  for (int r = 1; r <= b.trCount; ++r) {
    const Transaction& t = b.tr[r];
    ASSERT_TRUE(t.trPayment.IsZero() || t.trDeposit.IsZero()) << step << " row " << r;
    if (IsDepositSlot(t.trCat)) {
      ASSERT_TRUE(t.trPayment.IsZero()) << step << " row " << r;
    }
    if (IsPaymentSlot(t.trCat)) {
      ASSERT_TRUE(t.trDeposit.IsZero()) << step << " row " << r;
    }
  }
  // The current row must exist after every step, so even a delete may not leave the book without
  // rows.
  ASSERT_GE(b.trCur, 1);
  ASSERT_LE(b.trCur, b.trCount);
  ASSERT_LE(b.trCount, b.trCap);
  // Rows count from 1, so the vector holds one element more than the capacity.
  ASSERT_EQ(b.tr.size(), static_cast<std::size_t>(b.trCap) + 1);
}

class PostingProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(PostingProperty, FiguresAlwaysEqualTheSumsOverTheRows) {
  // Each seed gives its own sequence. The generator is fixed by the standard but the distribution
  // is not, so another standard library may turn the same seed into other steps.
  std::mt19937 rng(GetParam());
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  Book b = test::DefaultBook();
  test::AddClass(b, "abc");
  test::AddClass(b, "def");
  b.ResetTransactions(40);  // small, so inserts and new rows make it grow
  b.catTotal[2][1] = AmountValue("77");  // another month's totals stay as they are
  b.classTotal[1][2][1] = AmountValue("7");
  // Every third row from i = 0 is a deposit, which makes 7 deposits and 13 payments.
  for (int i = 0; i < 20; ++i) test::AddRow(b, i % 3 ? "hou" : "inc1", std::to_string(pick(0, 99999)));
  b.trCur = b.trCount;
  const Book start = b;

  YesPrompter prompter;
  EntrySession s(b, prompter);
  s.Open();
  ExpectConsistent(b, start, "open");

  const char* codes[] = {"hou", "tel", "gro", "ele", "wat", "gas", "mis", "inc1", "inc2", "int", "oth", "sale"};
  const char* classes[] = {"", "abc", "def", "ABC", "ghi"};
  const char* amounts[] = {"", "0", "5", "1250", "20.00", "-340", "7.125", "99999999", "12.5", "."};
  for (int step = 0; step < 400; ++step) {
    std::string what;
    // Repeated labels are weights out of 15: next has three, amount, code, insert and split have
    // two, the rest one. Inserts therefore outnumber deletes and the table tends to grow.
    switch (pick(0, 14)) {
      case 0:
      case 1: {
        // Leaving here keeps the step's name empty, but the figures are still checked after the
        // switch.
        if (!s.HasCode()) break;
        std::string t = amounts[pick(0, 9)];
        if (pick(0, 1)) t = std::to_string(pick(-5000, 500000));
        what = "amount " + t;
        if (pick(0, 2) == 0) {
          s.AmountTyped(t);  // typed, then left by a key
        } else {
          s.PostAmount(t);
        }
        break;
      }
      case 2:
      case 3: {
        const std::string c = codes[pick(0, 11)];
        what = "code " + c;
        s.LeaveCode(c);
        break;
      }
      case 4: {
        if (!s.HasCode()) break;
        const std::string c = classes[pick(0, 4)];
        what = "class " + c;
        s.LeaveClass(c);
        break;
      }
      case 5: {
        what = "prev";
        s.PageKeys(kKeyPageUp);
        break;
      }
      case 10: {
        what = "last";
        s.Last();
        break;
      }
      case 11:
      case 12:
      case 6: {
        what = "next";
        if (s.browsing()) s.PageKeys(kKeyPageDown);
        else if (s.HasCode()) s.Next();
        break;
      }
      case 7:
      case 8: {
        what = "insert";
        s.Insert();
        break;
      }
      case 13: {
        what = "delete";
        s.Delete();
        break;
      }
      case 9:
      case 14: {
        what = "split";
        if (s.HasCode()) s.Split();
        break;
      }
    }
    ExpectConsistent(b, start, "step " + std::to_string(step) + " " + what);
    // Stops at the first broken step, since later ones would only repeat the same difference.
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_LE(b.classCount, kMaxClasses);
  // Starting from a capacity of 40, this holds only if the run really made the table grow.
  EXPECT_GT(b.trCap, 40) << b.trCount << " rows, browsing " << s.browsing();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PostingProperty, ::testing::Values(1u, 2u, 3u, 17u, 42u, 1234u, 98765u, 31337u));

}  // namespace
}  // namespace pw
