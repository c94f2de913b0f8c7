/*
 * Turns the code table into positioned text lines, with print and atCell sharing one cell and a
 * line counter that restarts at each block.
 */
#include "transactions/codelist.h"

namespace pw {

std::vector<CodeListLine> CodeListLines(const Book& book) {
  const CodeTable& codes = book.codeTab;
  std::vector<CodeListLine> out;
  int cellX = 0, cellY = 0, line = 0;
  auto atCell = [&](int y) {
    cellY = y;
    line = 0;
  };
  auto print = [&](const std::string& text) { out.push_back({cellX, cellY, line++, text}); };

  atCell(0);
  print("PAYMENT CODES:");
  for (int s : codes.PaymentSlots()) {
    // Tested before the empty-slot skip, so the second column starts even when slot 25 holds no
    // code.
    if (s == 25) atCell(1);
    cellX = s < 25 ? 1 : 6;
    if (codes.code[s].empty()) continue;
    print(codes.code[s] + (codes.IsControl(s) ? ":" : ""));
  }
  atCell(0);
  cellX = 66;
  print("DEPOSIT CODES:");
  for (int s : codes.DepositSlots()) {
    if (s == 47) atCell(1);
    cellX = s < 47 ? 71 : 76;
    if (!codes.code[s].empty()) print(codes.code[s]);
  }
  if (book.classCount != 0) {
    atCell(12);
    cellX = 70;
    print("Class Codes:");
    // The second bound stops the index at kLastSlot, however large classCount is.
    for (int k = 1; k <= book.classCount && kClassBaseSlot + k <= kLastSlot; ++k) {
      if (k == 15) atCell(22);
      cellX = k < 15 ? 71 : 59;
      print(codes.code[kClassBaseSlot + k]);
    }
  }
  return out;
}

}  // namespace pw
