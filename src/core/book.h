// The Book: the one in-memory state of the open account, year and month.
//
// Every screen reads and changes it directly; the data files are its only
// persistent form. Arrays keep the program's 1-based numbering: element 0 of
// a month or slot array is unused, so catTotal[m][s] is month m, slot s.
//
// Posting keeps these invariants, which the reports and the save rely on:
//  - a row has at most one of trPayment and trDeposit non-zero, chosen by its
//    slot (1..40 payment, 42..49 deposit);
//  - catTotal[curMonth][s] is the sum of the open month's amounts in slot s,
//    classTotal[k][curMonth][s] the part of it in class k;
//  - every posting moves checkbookBal by its deposit minus its payment.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/currency.h"

namespace pw {

using Integer = std::int16_t;  // the data files' Integer fields
using Long = std::int32_t;     // the data files' Long fields

inline constexpr int kFirstPaymentSlot = 1;
inline constexpr int kLastPaymentSlot = 40;
inline constexpr int kFirstDepositSlot = 42;
inline constexpr int kLastDepositSlot = 49;
inline constexpr int kClassBaseSlot = 50;  // class k lives at slot 50 + k
inline constexpr int kMaxClasses = 18;
inline constexpr int kLastSlot = 69;
inline constexpr int kMaxRecurring = 40;
inline constexpr int kNewBookCapacity = 150;
inline constexpr int kCapacityStep = 50;
// The largest transaction table the program keeps for a month; files that
// claim more are damaged.
inline constexpr int kMaxCapacity = 20000;

inline bool IsPaymentSlot(int s) { return s >= kFirstPaymentSlot && s <= kLastPaymentSlot; }
inline bool IsDepositSlot(int s) { return s >= kFirstDepositSlot && s <= kLastDepositSlot; }

struct Transaction {
  Integer trDay = 0;    // 1..31
  Integer trCat = 0;    // category slot; 0 while the row has no code yet
  Integer trClass = 0;  // 0 or the class slot 51..68
  std::string trPayto;
  std::string trCheckNo;  // "" for a deposit
  Currency trPayment;     // the amount when trCat is a payment slot
  Currency trDeposit;     // the amount when trCat is a deposit slot
  std::string trMemo;

  bool operator==(const Transaction&) const = default;
};

// The year's category and class codes, slots 1..69.
//  payment codes: 1..40 in list order, then the marker "end";
//  deposit codes: 42..49 in list order, then "end2" (slot 41 never a code);
//  class codes:   51..50 + classCount, then "end3".
// The parent mark is "" for an ordinary code, "C" for a control code, and the
// control code's slot with one leading blank (" 5") for a subsidiary.
struct CodeTable {
  std::array<std::string, kLastSlot + 1> code;    // codeTab(1, s)
  std::array<std::string, kLastSlot + 1> parent;  // codeTab(2, s)
  std::array<std::string, kLastDepositSlot + 1> name;  // catName(s)

  // The live slots of each area: from its first slot up to its end marker,
  // never past the area's last slot. What stands behind a marker is no
  // code. Empty slots inside are kept (a code created on the entry screen
  // may leave one); walks over codes skip them.
  struct SlotRange {
    int first = 0;
    int to = 0;  // one past the last live slot
    // Slots gapFrom..gapTo-1 are passed over (none when gapFrom is 0).
    int gapFrom = 0;
    int gapTo = 0;
    struct Iterator {
      int s;
      int gapFrom = 0;
      int gapTo = 0;
      int operator*() const { return s; }
      Iterator& operator++() {
        if (++s == gapFrom) s = gapTo;
        return *this;
      }
      bool operator==(const Iterator& other) const { return s == other.s; }
    };
    Iterator begin() const { return {first != 0 && first == gapFrom ? gapTo : first, gapFrom, gapTo}; }
    Iterator end() const { return {to}; }
  };
  SlotRange PaymentSlots() const { return LiveSlots(kFirstPaymentSlot, kLastPaymentSlot, "end"); }
  SlotRange DepositSlots() const { return LiveSlots(kFirstDepositSlot, kLastDepositSlot, "end2"); }
  SlotRange ClassSlots() const { return LiveSlots(kClassBaseSlot + 1, kLastSlot, "end3"); }
  // The slots whose category totals the year file keeps: the live payment
  // slots, then every deposit slot, live or not.
  SlotRange KeptSlots() const {
    return {kFirstPaymentSlot, kLastDepositSlot + 1, PaymentSlots().to, kFirstDepositSlot};
  }
  // Payment slots, then deposit slots.
  template <class Visit>
  void ForEachCategorySlot(Visit&& visit) const {
    for (int s : PaymentSlots()) visit(s);
    for (int s : DepositSlots()) visit(s);
  }
  SlotRange LiveSlots(int first, int last, const char* marker) const;

  // Slot of a marker within its area (0 when it is missing).
  int EndSlot() const { return Find("end", 1, kLastPaymentSlot + 1); }
  int End2Slot() const { return Find("end2", kFirstDepositSlot, kClassBaseSlot); }
  int End3Slot() const { return Find("end3", kClassBaseSlot + 1, kLastSlot); }
  int Find(const std::string& text, int from, int to) const;
  // The control slot of a subsidiary code (its mark read as a number); 0 else.
  int ControlSlot(int s) const;
  bool IsControl(int s) const { return parent[s] == "C"; }

  bool operator==(const CodeTable&) const = default;
};

using MonthSlotTotals = std::array<std::array<Currency, kClassBaseSlot + 1>, 13>;  // [m][s]

// Book::menuCmd: the command in progress. A value stays until one of these
// commands sets another.
inline constexpr Integer kMenuNone = 0;            // at start, and the Monthly/YTD Report
inline constexpr Integer kMenuMonthGraphics = 4;   // Monthly Report - Graphics
inline constexpr Integer kMenuYearGraphics = 5;    // Yearly Report - Graphics
inline constexpr Integer kMenuNewMonth = 8;        // New Month
inline constexpr Integer kMenuOptions = 17;        // every command of the Options menu

// Book::outputDest: where a report goes.
inline constexpr Integer kOutputScreen = 1;
inline constexpr Integer kOutputPrinter = 2;
inline constexpr Integer kOutputCancelled = 3;

// Book::uiState: the scratch of the screen in front. These values carry a
// meaning across screens:
inline constexpr Integer kUiIdle = 0;
inline constexpr Integer kUiClosedByCommand = 10;  // the screen closing is closed by its own command
inline constexpr Integer kUiDriveGivenUp = 2;      // SaveAll: given up at "Floppy disk is not ready."
inline constexpr Integer kUiEndProgram = 30;       // Delete Files removed the open year: the program ends
// and the screens keep their own values in it:
inline constexpr Integer kUiCodesBackInFront = 1;  // code editor: back in front, no establishing message
inline constexpr Integer kUiCodeRefused = 1;       // code editor: the code typed was refused
inline constexpr Integer kUiRebuildAlone = 2;      // code editor: the code table rebuilt on its own
inline constexpr Integer kUiSameClosingDay = 2;    // reconciliation: the closing day is the one before
inline constexpr Integer kUiClassAfterSlash = 50;  // entry screen: "/" in the code field opened the class

struct Book {
  // Location and run
  std::string dataPath;  // "", "a:" or "b:"
  std::string curMmyy;
  std::string curYy;
  Integer curMonth = 0;
  std::string curMonthName;
  std::string prevMmyy;
  bool testMode = false;
  Integer menuCmd = kMenuNone;
  Integer helpTopic = 0;
  Integer outputDest = 0;
  bool printMemo = false;
  Integer uiState = kUiIdle;
  Integer keysTyped = 0;
  Integer codeIdx = 0;

  // Account (month file header)
  Integer trCap = 0;
  Integer monthSeq = 0;
  Long lastCheckNo = 0;
  std::string acctName;
  std::string bankName;
  std::string acctNumber;

  // Options
  std::string countryCode;
  std::string currencySign;

  // Year
  Currency checkbookBal;
  Currency loadedBal;
  Integer lastMonth = 0;
  Integer classCount = 0;
  Integer yearReserved = 0;
  CodeTable codeTab;
  std::array<Currency, 13> monthBegBal{};
  MonthSlotTotals catTotal{};
  std::vector<MonthSlotTotals> classTotal;  // [k][m][s], k = 1..classCount; [0] unused
  std::array<std::array<std::string, kClassBaseSlot + 1>, 13> budget;

  // Open month: rows 0..trCap, row 0 reserved for the reconciliation
  std::vector<Transaction> tr;
  Integer trCount = 0;
  Integer trCur = 0;

  // Recurring payments, 1..recurCount
  std::array<std::string, kMaxRecurring + 1> recurCode;
  std::array<std::string, kMaxRecurring + 1> recurPayee;
  std::array<Currency, kMaxRecurring + 1> recurAmount{};
  Integer recurCount = 0;

  // Change flags
  bool transDirty = false;
  bool budgetDirty = false;
  bool rowsMoved = false;

  // Transaction search
  Integer searchFrom = 0;
  Integer searchTo = 0;
  std::string searchKey;
  Integer searchKind = 0;
  // Bar charts: whole-number percentage per payment slot 1..50
  std::array<Integer, kClassBaseSlot + 1> chartPct{};
  // Classification reports: 1 by class within category, 2 by class
  Integer classReportType = 0;
  // Reconciliation
  Integer closingDay = 0;
  std::string bankBalText;
  std::string notCreditedText;
  std::string chargesText;
  Currency bookBalAtClose;
  std::string prevOutMmyy;
  std::vector<std::string> outCheckNo;  // 1..outCount
  std::vector<Currency> outAmount;
  std::vector<std::string> outStatus;
  std::vector<char> outByHand;  // the entry was added by hand on the outstanding checks screen
  Integer outCount = 0;
  Integer outCap = 0;
  std::string reconMmyy;  // the open month when the reconciliation screen was last opened

  // Every field alike (what a file read twice must give).
  bool operator==(const Book&) const = default;

  // Sets curMonthName from curMonth; leaves it alone outside 1..12.
  void SetMonthName();
  // Britain and Canada put the day before the month in dates.
  bool dayFirst() const { return countryCode == "B" || countryCode == "C"; }
  // "£" (character 163) for Britain, "$" for every other country.
  void SetCurrencySign() { currencySign = countryCode == "B" ? std::string("\xA3") : std::string("$"); }
  // Sets curMmyy and derives curYy, curMonth and curMonthName from it.
  void SetCurMmyy(const std::string& mmyy);
  // Makes the transaction table rows 0..capacity, all empty, trCount 0.
  void ResetTransactions(int capacity);
  // Makes classTotal hold exactly classCount classes, all zero.
  void ResetClassTotals();
};

// The open month's rows 1..trCount, never past the table: rows[i] is row
// i + 1.
std::span<const Transaction> MonthRows(const Book& book);

// Whether category slot s (1..49) has a total that is not zero in one of
// the months 1..lastMonth (clamped to 1..12). The code editor marks such a
// code as used this year; the entry screen also counts the open month.
bool CategoryTotalsUsed(const Book& book, int s, int lastMonth);

// The month abbreviation "Jan".."Dec" for 1..12, "" otherwise.
std::string MonthName(int month);

}  // namespace pw
