// The shipped sample book (data/test.dat): it reads cleanly, and every total
// and balance in it agrees with its transactions, so the reports built on it
// show a consistent account.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// data/ beside tests/ in the source tree.
std::filesystem::path SampleFolder() {
  // Two steps up and one down: from /src/tests/data, say, to /src and then /src/data. A trailing
  // slash on the macro's path would use up one of the steps.
  return std::filesystem::path(PW_TEST_DATA_DIR).parent_path().parent_path() / "data";
}

class SampleData : public ::testing::Test {
 protected:
  // The file is read anew for each test. A failed read is fatal here, so the test body is skipped
  // instead of checking a half-filled book.
  void SetUp() override {
    DiskFileStore store(DriveLocations{}, SampleFolder());
    m_result = ReadSampleFile(m_book, store);
    ASSERT_TRUE(m_result.ok()) << m_result.Message();
  }

  // Rows count from 1 to trCount; element 0 of `tr` is not a transaction.
  const Transaction& Row(int r) const { return m_book.tr[static_cast<std::size_t>(r)]; }
  int EndSlot() const { return m_book.codeTab.EndSlot(); }
  int End2Slot() const { return m_book.codeTab.End2Slot(); }
  // The category slots of the standard walk: payments up to "end", deposits up to "end2".
  std::vector<int> CategorySlots() const {
    // Both end slots are left out, as they mark where the codes of a side stop. The slots come in
    // ascending order within each side.
    std::vector<int> slots;
    for (int s = 1; s < EndSlot(); ++s) slots.push_back(s);
    for (int s = kFirstDepositSlot; s < End2Slot(); ++s) slots.push_back(s);
    return slots;
  }
  // Deposits minus payments of month m from its category totals (control
  // codes, which repeat their subsidiaries, left out).
  Currency NetOfMonth(int m) const {
    Currency net;
    for (int s : CategorySlots()) {
      // A control code with subsidiaries of 10.00 and 20.00 holds 30.00 itself; counting all three
      // would give 60.00.
      if (m_book.codeTab.IsControl(s)) continue;
      if (IsPaymentSlot(s))
        net -= m_book.catTotal[m][s];
      else
        net += m_book.catTotal[m][s];
    }
    return net;
  }

  Book m_book;
  ReadResult m_result;
};

TEST_F(SampleData, ReadsAsAFebruaryOf29Rows) {
  EXPECT_EQ(m_book.trCount, kSampleRows);
  EXPECT_EQ(m_book.trCap, kNewBookCapacity);
  EXPECT_EQ(m_book.monthSeq, 2);
  EXPECT_EQ(m_book.lastMonth, 2);
  EXPECT_FALSE(m_book.acctName.empty());
  EXPECT_FALSE(m_book.bankName.empty());
  EXPECT_FALSE(m_book.acctNumber.empty());
}

TEST_F(SampleData, EveryRowHasACodeOfItsSide) {
  for (int r = 1; r <= m_book.trCount; ++r) {
    const Transaction& t = Row(r);
    const int s = t.trCat;
    SCOPED_TRACE("row " + std::to_string(r) + " " + t.trPayto);
    // A slot at or past the end mark of its side is neither payment nor deposit and fails the
    // check below.
    const bool payment = IsPaymentSlot(s) && s < EndSlot();
    const bool deposit = IsDepositSlot(s) && s < End2Slot();
    // Fatal, because the slot is used as an index right after.
    ASSERT_TRUE(payment || deposit) << "slot " << s;
    EXPECT_FALSE(m_book.codeTab.code[s].empty());
    EXPECT_FALSE(m_book.codeTab.IsControl(s)) << "a control code takes no transactions";
    EXPECT_GE(t.trDay, 1);
    EXPECT_LE(t.trDay, 28) << "every February has the day";
    EXPECT_LE(t.trPayto.size(), 23u);
    EXPECT_LE(t.trMemo.size(), 25u);
    // A row has an amount on one side only and zero on the other. The totals tests rely on this
    // when they add payment and deposit to get the row's amount.
    if (payment) {
      EXPECT_GT(t.trPayment, Currency{});
      EXPECT_EQ(t.trDeposit, Currency{});
      // An empty number would pass the digits check below, since nothing in it is a non-digit, so
      // it is ruled out first.
      ASSERT_FALSE(t.trCheckNo.empty());
      EXPECT_EQ(t.trCheckNo.find_first_not_of("0123456789"), std::string::npos) << t.trCheckNo;
    } else {
      EXPECT_GT(t.trDeposit, Currency{});
      EXPECT_EQ(t.trPayment, Currency{});
      EXPECT_EQ(t.trCheckNo, "");
    }
  }
}

TEST_F(SampleData, LastCheckNumberIsTheHighestCheck) {
  // Stays 0 if no row has a check number. std::stol throws on text that does not start with a
  // number; EveryRowHasACodeOfItsSide checks that the numbers are digits only.
  Long highest = 0;
  for (int r = 1; r <= m_book.trCount; ++r)
    if (!Row(r).trCheckNo.empty()) highest = std::max<Long>(highest, std::stol(Row(r).trCheckNo));
  EXPECT_EQ(m_book.lastCheckNo, highest);
}

TEST_F(SampleData, EveryClassUsedExists) {
  ASSERT_GE(m_book.classCount, 2);
  EXPECT_LE(m_book.classCount, 8) << "the sample's class list stops at eight codes";
  // Classes fill the slots right after the base, and the end mark follows the last one: with 3
  // classes they sit at base + 1 to base + 3 and the mark at base + 4.
  EXPECT_EQ(m_book.codeTab.End3Slot(), kClassBaseSlot + 1 + m_book.classCount);
  std::set<int> used;
  for (int r = 1; r <= m_book.trCount; ++r) {
    const int k = Row(r).trClass;
    // Zero means the row has no class.
    if (k == 0) continue;
    EXPECT_GT(k, kClassBaseSlot) << "row " << r;
    EXPECT_LE(k, kClassBaseSlot + m_book.classCount) << "row " << r;
    EXPECT_FALSE(m_book.codeTab.code[k].empty()) << "row " << r;
    used.insert(k);
  }
  EXPECT_GE(used.size(), 2u);
  // The range skips element 0 and stops after row trCount, so spare capacity in `tr` is not
  // counted.
  EXPECT_LT(std::count_if(m_book.tr.begin() + 1, m_book.tr.begin() + 1 + m_book.trCount,
                          [](const Transaction& t) { return t.trClass != 0; }),
            m_book.trCount)
      << "some rows have no class";
}

TEST_F(SampleData, FebruaryTotalsAreTheSumsOfTheRows) {
  std::map<int, Currency> bySlot;
  // A slot without rows is created as zero when it is looked up below, so its category total has
  // to be zero as well.
  for (int r = 1; r <= m_book.trCount; ++r) bySlot[Row(r).trCat] += Row(r).trPayment + Row(r).trDeposit;
  for (int s : CategorySlots()) {
    if (m_book.codeTab.IsControl(s)) continue;
    EXPECT_EQ(m_book.catTotal[2][s], bySlot[s]) << "slot " << s << " " << m_book.codeTab.code[s];
  }
}

TEST_F(SampleData, ClassTotalsAreTheSumsOfTheRows) {
  for (int k = 1; k <= m_book.classCount; ++k) {
    std::map<int, Currency> bySlot;
    for (int r = 1; r <= m_book.trCount; ++r)
      if (Row(r).trClass == kClassBaseSlot + k) bySlot[Row(r).trCat] += Row(r).trPayment + Row(r).trDeposit;
    // Goes through every slot and does not skip control codes: no row may carry one, so their
    // class totals must be zero.
    for (int s = 1; s <= kLastDepositSlot; ++s)
      EXPECT_EQ(m_book.classTotal[static_cast<std::size_t>(k)][2][s], bySlot[s])
          << "class " << m_book.codeTab.code[kClassBaseSlot + k] << " slot " << s;
  }
}

// The rows in the book are February's, so January's class totals cannot be added up again, only
// bounded. Rows without a class may leave a rest: parts of 60.00 and 30.00 fit a category of
// 100.00.
TEST_F(SampleData, JanuaryClassPartsStayWithinTheirCategory) {
  for (int s = 1; s <= kLastDepositSlot; ++s) {
    Currency parts;
    for (int k = 1; k <= m_book.classCount; ++k) {
      const Currency part = m_book.classTotal[static_cast<std::size_t>(k)][1][s];
      EXPECT_FALSE(part.IsNegative()) << "slot " << s;
      parts += part;
    }
    EXPECT_LE(parts, m_book.catTotal[1][s]) << "slot " << s;
  }
}

TEST_F(SampleData, ControlCodesHoldTheSumOfTheirSubsidiaries) {
  int controls = 0;
  for (int c : CategorySlots()) {
    if (!m_book.codeTab.IsControl(c)) continue;
    ++controls;
    int subsidiaries = 0;
    for (int m = 1; m <= 2; ++m) {
      Currency sum;
      // Reset for each month, so that the count after the loop is that of one month and not
      // double.
      subsidiaries = 0;
      for (int s : CategorySlots())
        if (m_book.codeTab.ControlSlot(s) == c) {
          sum += m_book.catTotal[m][s];
          ++subsidiaries;
        }
      EXPECT_EQ(m_book.catTotal[m][c], sum) << "month " << m << " " << m_book.codeTab.code[c];
    }
    EXPECT_GE(subsidiaries, 2) << m_book.codeTab.code[c];
    // Subsidiaries follow their control code directly.
    for (int s = c + 1; s <= c + subsidiaries; ++s) EXPECT_EQ(m_book.codeTab.ControlSlot(s), c);
  }
  EXPECT_GE(controls, 1);
}

TEST_F(SampleData, BalancesFollowTheTotals) {
  // Each balance is the one before it plus the month's net: 500.00 with deposits of 200.00 and
  // payments of 150.00 gives 550.00.
  EXPECT_EQ(m_book.monthBegBal[2], m_book.monthBegBal[1] + NetOfMonth(1));
  EXPECT_EQ(m_book.checkbookBal, m_book.monthBegBal[2] + NetOfMonth(2));
  // Reaches the same balance from the rows alone, without the category totals, so an error in
  // either one shows.
  Currency byRows = m_book.monthBegBal[2];
  for (int r = 1; r <= m_book.trCount; ++r) byRows += Row(r).trDeposit - Row(r).trPayment;
  EXPECT_EQ(m_book.checkbookBal, byRows);
  // Months after February have not been started and must hold nothing.
  for (int m = 3; m <= 12; ++m) {
    EXPECT_EQ(m_book.monthBegBal[m], Currency{}) << "month " << m;
    for (int s = 1; s <= kLastDepositSlot; ++s) EXPECT_EQ(m_book.catTotal[m][s], Currency{});
  }
}

TEST_F(SampleData, UsesSeveralDepositCodes) {
  // A set, so several deposits under one code count once.
  std::set<int> deposits;
  for (int r = 1; r <= m_book.trCount; ++r)
    if (IsDepositSlot(Row(r).trCat)) deposits.insert(Row(r).trCat);
  EXPECT_GE(deposits.size(), 3u);
}

// The file is exactly what the save routine writes for the book it holds:
// CR LF lines, fields in their written form, nothing after the last block.
TEST_F(SampleData, FileIsInItsWrittenForm) {
  const std::string bytes = test::ReadBytes(SampleFolder() / kSampleFileName);
  const LineWriter month = MonthFileBytes(m_book);
  const LineWriter year = YearFileBytes(m_book);
  ASSERT_TRUE(month.ok());
  ASSERT_TRUE(year.ok());
  // The sample is one file holding the month's bytes followed directly by the year's, so the order
  // of the two matters.
  EXPECT_EQ(bytes, month.bytes() + year.bytes());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      // The test for i > 0 keeps a line feed in the very first byte from reading before the start.
      // Being fatal, it reports the first bare line feed and stops.
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
    }
  }
}

// Stands outside the fixture, so it compares the two copies even when the sample cannot be read as
// a book. A change to one copy has to be made in the other too.
TEST(SampleDataCopy, FuzzSeedIsTheSameFile) {
  EXPECT_EQ(test::ReadBytes(test::TestData(kSampleFileName)),
            test::ReadBytes(SampleFolder() / kSampleFileName));
}

}  // namespace
}  // namespace pw
