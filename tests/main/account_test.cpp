// The account and country rules without their screens: what the account OK
// does to the balance and the beginning balance, and what the country field
// and the country OK leave.
#include <gtest/gtest.h>

#include <utility>

#include "core/amounts.h"
#include "main/account.h"

namespace pw {
namespace {

Currency M(const char* text) { return AmountValue(text); }

struct ApplyCase {
  const char* name;
  int menuCmd;
  int monthSeq;
  const char* balanceText;
  const char* balance;
  const char* begBal;
};

TEST(ApplyAccountEntry, BalanceAndBeginningBalance) {
  const ApplyCase cases[] = {
      {"set-up sets the beginning balance", 0, 1, "150.00", "150", "150"},
      {"options correction moves it", 17, 1, "150.00", "150", "130"},
      {"options correction down", 17, 1, "-20", "-20", "-40"},
      {"later month keeps both", 17, 2, "150.00", "100", "80"},
      {"empty field is zero", 0, 1, "", "0", "0"},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Book b;
    b.SetCurMmyy("0102");
    b.menuCmd = static_cast<Integer>(c.menuCmd);
    b.monthSeq = static_cast<Integer>(c.monthSeq);
    b.checkbookBal = M("100");
    b.monthBegBal[1] = M("80");
    ApplyAccountEntry(b, {"A", "B", "C", c.balanceText});
    EXPECT_EQ(b.acctName, "A");
    EXPECT_EQ(b.bankName, "B");
    EXPECT_EQ(b.acctNumber, "C");
    EXPECT_EQ(b.checkbookBal, M(c.balance));
    EXPECT_EQ(b.monthBegBal[1], M(c.begBal));
  }
}

TEST(AccountBalanceShown, OnlyInTheFirstMonthOfABookOrAYear) {
  Book b;
  for (const auto& [seq, shown] : {std::pair{0, true}, {1, true}, {2, false}, {12, false}}) {
    b.monthSeq = static_cast<Integer>(seq);
    EXPECT_EQ(AccountBalanceShown(b), shown) << seq;
  }
}

struct CountryCase {
  char key;
  const char* field;  // what the key leaves in the field
  const char* sign;   // the currency sign after OK with that field
  bool dayFirst;
};

TEST(Country, EachKeyLeavesOneLetterOrNothingAndOkSetsTheSign) {
  const CountryCase cases[] = {{'u', "U", "$", false},   {'C', "C", "$", true},  {'b', "B", "\xA3", true},
                               {'B', "B", "\xA3", true}, {'o', "O", "$", false}, {'x', "", "$", false},
                               {'1', "", "$", false},    {' ', "", "$", false},  {'\xA3', "", "$", false}};
  for (const CountryCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(CountryFieldAfterKey(c.key), c.field);
    Book b;
    b.countryCode = "B";
    b.currencySign = "\xA3";
    ApplyCountry(b, CountryFieldAfterKey(c.key));
    EXPECT_EQ(b.countryCode, c.field);
    EXPECT_EQ(b.currencySign, c.sign);
    EXPECT_EQ(b.dayFirst(), c.dayFirst);
  }
}

}  // namespace
}  // namespace pw
