// The check register: the open month's transactions in table order, one line
// of 75 characters each, with the running balance that starts at the month's
// beginning balance and moves by deposit minus payment. The register has no
// totals; its last balance is the month's closing checkbook balance.
#pragma once

#include <string>

#include "core/book.h"
#include "platform/printservice.h"
#include "platform/textprinter.h"
#include "reports/reportlines.h"

namespace pw {

inline constexpr int kRegisterLineWidth = 75;
// A printed page holds this many body lines; a transaction needs 5 more
// lines left to start on the page, 6 when its memo is printed.
inline constexpr int kRegisterPageLines = 55;

inline constexpr const char* kRegisterScreenHeading =
    " DATE       CAT  DESCRIPTION              CK#   CK AMOUNT  DEPOSIT  BALANCE";
inline constexpr const char* kRegisterPrintHeading =
    "#   DATE       CAT  DESCRIPTION              CK#     PAYMENT  DEPOSIT  BALANCE";

// The 10-character date column: " Mar 5  02" month first, "  5 Mar 02" day
// first (Book::dayFirst).
std::string RegisterDate(const Book& book, int day);
// One transaction's line, with the balance after it.
std::string RegisterLine(const Book& book, const Transaction& t, Currency balanceAfter);
std::string BalanceForwardLine(Currency begBal);
// 19 blanks and the whole memo.
std::string MemoLine(const std::string& memo);
// The print column (1-based) at which the account line "(bank, Acct #n)"
// starts so that it is centred on column 40; never below 1.
int AccountLineColumn(const std::string& bankName, const std::string& acctNumber);

// The caption, the heading above the list, and the body: the balance-forward
// line, then each transaction's line and, when printMemo is set and the memo
// is not empty, its memo line.
ReportLines BuildCheckRegister(const Book& book);

// Prints the register in pages with their headers and ends the job. Returns
// what the printer's EndDoc returned.
bool PrintCheckRegister(const Book& book, const ReportLines& lines, TextPrinter& printer);

// Builds the register and prints it as one job of the printer last chosen.
// False when the job could not start or the printer failed.
bool PrintCheckRegisterJob(const Book& book, PrintService& printing);

}  // namespace pw
