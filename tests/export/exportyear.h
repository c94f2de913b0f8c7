// A year of books for the export tests, written as the program writes it:
// the sample's codes (a control code with subsidiaries, deposit codes,
// classes), twelve months of rows posted by the entry screen's rules and
// saved month by month with SaveAll, split checks, classes, Latin-1 texts
// and texts the journal must not take as syntax, and November's
// reconciliation with one check still outstanding.
#pragma once

#include <filesystem>
#include <string>

#include "core/book.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "support/testsupport.h"
#include "transactions/posting.h"

namespace pw::test {

// The slot of a code of the sample's table.
inline int SlotOf(const Book& b, const std::string& code) {
  for (int s = 1; s <= kLastSlot; ++s)
    if (b.codeTab.code[static_cast<std::size_t>(s)] == code) return s;
  ADD_FAILURE() << "no code " << code;
  return 0;
}

// Appends and posts a row of the open month.
inline void AddRow(Book& b, int day, const std::string& code, const std::string& cls, const std::string& payee,
                   const std::string& checkNo, std::int64_t cents, const std::string& memo) {
  EnsureCapacity(b, b.trCount + 1);
  ++b.trCount;
  Transaction& t = b.tr[static_cast<std::size_t>(b.trCount)];
  t = Transaction{};
  t.trDay = static_cast<Integer>(day);
  t.trCat = static_cast<Integer>(SlotOf(b, code));
  t.trClass = static_cast<Integer>(cls.empty() ? 0 : SlotOf(b, cls));
  t.trPayto = payee;
  t.trCheckNo = IsDepositSlot(t.trCat) ? "" : checkNo;
  (IsDepositSlot(t.trCat) ? t.trDeposit : t.trPayment) = Currency::FromRaw(cents * 100);
  t.trMemo = memo;
  PostRow(b, b.trCount);
}

// Writes the year 2002 into `dir` and leaves December open in `b`, as
// opening it from its files would.
inline void WriteExportYear(const std::filesystem::path& dir, Book& b) {
  DiskFileStore store{DriveLocations{}, dir};
  DiskFileStore sampleStore{DriveLocations{}, TestData("test.dat").parent_path()};
  Book s;
  ASSERT_TRUE(ReadSampleFile(s, sampleStore).ok());
  GTestPrompter prompter;
  b = Book{};
  b.codeTab = s.codeTab;
  // A name with a colon, and two deposit codes of one name.
  b.codeTab.name[static_cast<std::size_t>(SlotOf(b, "res"))] = "Food: Out";
  b.codeTab.name[static_cast<std::size_t>(SlotOf(b, "oth"))] = "Interest";
  b.classCount = s.classCount;
  b.ResetClassTotals();
  b.acctName = "Tom & Ellen Parker";
  b.bankName = "Riverside: Savings\tBank";  // a colon and a tab an account name cannot keep
  b.acctNumber = "0417-228531";
  b.countryCode = "U";
  b.SetCurrencySign();
  b.checkbookBal = Currency::FromRaw(9676765);  // 967.6765: four decimals
  b.loadedBal = b.checkbookBal;
  b.yearReserved = 1;
  int check = 1000;
  for (int m = 1; m <= 12; ++m) {
    char mmyy[8];
    std::snprintf(mmyy, sizeof mmyy, "%02d02", m);
    b.SetCurMmyy(mmyy);
    b.ResetTransactions(kNewBookCapacity);
    b.monthSeq = static_cast<Integer>(m);
    b.monthBegBal[static_cast<std::size_t>(m)] = b.checkbookBal;
    const std::int64_t k = m;
    AddRow(b, 1, "sal", "", "Acme Tool & Die", "", 215000 + k, "Pay period ending " + std::to_string(m) + "/1");
    AddRow(b, 1, "hou", "", "Valley Mortgage Co.", std::to_string(++check), 118540, "");
    AddRow(b, 2, "rent", "rental", "Rent - Apt B", "", 65000, "J. Moreno; paid: in full");
    AddRow(b, 3, "ele", "", "Puget Sound Energy", std::to_string(++check), 11258 + k * 7, "Acct 4410-2291");
    AddRow(b, 4, "ngas", "", "Caf\xE9  Gaz; (Co)", std::to_string(++check), 7435, "d\xE9j\xE0 vu, twice");
    // A split check: groceries, prizes for a class, and water for another.
    const std::string split = std::to_string(++check);
    AddRow(b, 7, "gro", "", "Fred Meyer", split, 11209, "");
    AddRow(b, 7, "don", "scouts", "Fred Meyer", split, 2500 + k, "Troop prizes");
    AddRow(b, 7, "wat", "rental", "Fred Meyer", split, 990, "");
    AddRow(b, 12, "oth", "scouts", "Troop 214 camp fees", "", 12000, "Six scouts @ 20.00");
    AddRow(b, 15, "res", "office", "Olive Garden", std::to_string(++check), 4783, "Ellen's birthday");
    AddRow(b, 20, "cas", "", "Cash", std::to_string(++check), 6000, "");
    AddRow(b, 25, "oth", "", "*(Refund) !", "", 500 + k, "a payee the journal could take for a mark and a code");
    AddRow(b, 28, "int", "", "Interest", "", 317 + k, "");
    if (m == 2) AddRow(b, 30, "cas", "", "Cash", std::to_string(++check), 1234, "day 30 of February");
    RollUpControlCodes(b);
    b.transDirty = true;
    ASSERT_TRUE(SaveAll(b, store, prompter)) << mmyy;
    b.transDirty = false;
    if (m == 11) {
      // November's reconciliation at the 20th kept its cash check and an
      // older check added by hand outstanding.
      const Transaction& cash = b.tr[static_cast<std::size_t>(b.trCount - 2)];
      ASSERT_EQ(cash.trPayto, "Cash");
      WriteBytes(dir / "outc1102.dat", Crlf({"20", "\"" + cash.trCheckNo + "\",60", "\"999\",5"}));
    }
  }
}

}  // namespace pw::test
