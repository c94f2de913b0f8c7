/*
 * Moves the budget table between memory and its yearly file. Reading goes from ReadBudgetFile,
 * which empties the table and fetches the bytes, to ParseBudget, which checks the layout and fills
 * the cells by position. Saving runs the other way: SaveBudget rolls up the control codes, checks
 * the code table's markers, has BudgetFileBytes build the text and writes it until it succeeds or
 * the user gives up. Both directions depend on the code table of the moment, since the file holds
 * no codes, just cells in slot order.
 */
#include "budget/budgetfile.h"

#include <vector>

#include "core/amounts.h"
#include "core/saveprompts.h"

namespace pw {

namespace {

using BudgetTable = decltype(Book::budget);

std::string& Cell(BudgetTable& t, int month, int slot) {
  return t[static_cast<std::size_t>(month)][static_cast<std::size_t>(slot)];
}

// The budget keeps the live payment and deposit slots; a table without its
// marker has none.
CodeTable::SlotRange PaymentBudgetSlots(const CodeTable& t) {
  return t.EndSlot() != 0 ? t.PaymentSlots() : CodeTable::SlotRange{};
}
CodeTable::SlotRange DepositBudgetSlots(const CodeTable& t) {
  return t.End2Slot() != 0 ? t.DepositSlots() : CodeTable::SlotRange{};
}

struct FileLine {
  std::string text;
  int line = 0;
};

ReadResult Damaged(const std::string& file, int line, const std::string& detail) {
  return {ReadStatus::Damaged, file, line, detail};
}

}  // namespace

std::string BudgetFileName(const std::string& yy) { return "BU" + yy + ".dat"; }

void ClearBudget(Book& book) {
  for (auto& month : book.budget) month.fill(std::string());
}

// The inner loop runs over the same section as the outer one, so a payment control code never
// collects deposit cells. The sum starts afresh and replaces the cell, so repeated calls don't add
// up: subsidiaries of 100 and 50 give " 150" each time.
void RollUpControlCodes(Book& book, int month) {
  if (month < 1 || month > 12) return;
  const CodeTable& t = book.codeTab;
  auto rollUp = [&](CodeTable::SlotRange live) {
    for (int c : live) {
      if (!t.IsControl(c)) continue;
      Currency sum;
      for (int s : live)
        if (t.ControlSlot(s) == c) sum += AmountValue(Cell(book.budget, month, s));
      Cell(book.budget, month, c) = StrForm(sum);
    }
  };
  rollUp(PaymentBudgetSlots(t));
  rollUp(DepositBudgetSlots(t));
}

ReadResult ReadBudgetFile(Book& book, FileStore& store) {
  // Test mode returns before the table is emptied, so the budget already in memory stays usable.
  if (book.testMode) return {};
  ClearBudget(book);
  std::string bytes;
  ReadResult r =
      LoadDataFile(store, book.dataPath, BudgetFileName(book.curYy), bytes, kMaxBudgetFileBytes, "budget file");
  if (!r.ok()) return r;
  return ParseBudget(book, bytes, r.file);
}

// Lines are gathered first with their line numbers, because the block length is known only once
// the total is, and a later error must still name its place. Cells go into a local table that
// replaces the book's at the very end, so an early return changes nothing.
ReadResult ParseBudget(Book& book, std::string_view bytes, const std::string& file) {
  ReadResult r{ReadStatus::Ok, file, 0, {}};
  std::vector<FileLine> lines;
  FieldReader in(bytes);
  while (!in.AtEnd()) {
    FileLine l;
    l.line = in.line();
    if (!in.ReadText(l.text)) return Damaged(r.file, in.errorLine(), in.error());
    lines.push_back(std::move(l));
  }
  if (lines.empty()) return Damaged(r.file, 1, "it is empty");
  // With 3 payment codes and 2 deposit codes a block has 3 + 1 + 2 = 6 lines and the file 72; if
  // one line is lost, 71 leaves a remainder of 11 and is refused.
  if (lines.size() % 12 != 0)
    return Damaged(r.file, lines.back().line,
                   "its " + std::to_string(lines.size()) + " lines are not twelve months of equal length");
  const std::size_t blockLength = lines.size() / 12;
  constexpr std::size_t kDepositLines{kLastDepositSlot - kFirstDepositSlot + 1};

  BudgetTable table;
  const CodeTable& t = book.codeTab;
  const int paymentEnd = PaymentBudgetSlots(t).to;
  const int depositEnd = DepositBudgetSlots(t).to;
  for (int m = 1; m <= 12; ++m) {
    const std::size_t first = static_cast<std::size_t>(m - 1) * blockLength;
    // The search stays inside the month's own block, so a missing "end" can't borrow the next
    // month's. With blocks of 6 lines, February starts at index 6; an "end" at index 9 gives 9 - 6
    // = 3 payments and 6 + 6 - 9 - 1 = 2 deposits.
    std::size_t endAt = first;
    while (endAt < first + blockLength && lines[endAt].text != "end") ++endAt;
    if (endAt == first + blockLength)
      return Damaged(r.file, lines[first].line, "the month " + std::to_string(m) + " has no \"end\" line");
    const std::size_t payments = endAt - first;
    const std::size_t deposits = first + blockLength - endAt - 1;
    if (payments > static_cast<std::size_t>(kLastPaymentSlot))
      return Damaged(r.file, lines[endAt].line, "the month " + std::to_string(m) + " has more than 40 payment lines");
    if (deposits > kDepositLines)
      return Damaged(r.file, lines[endAt].line, "the month " + std::to_string(m) + " has more than 8 deposit lines");
    // Slots the file has no line for stay empty; lines beyond the codes of
    // the moment are dropped with the codes they belonged to.
    for (std::size_t i = 0; i < payments; ++i) {
      // Position alone picks the slot: the first line of a block belongs to the first payment
      // slot, and so on. paymentEnd is exclusive, which keeps file text out of the marker's cell.
      const int s = kFirstPaymentSlot + static_cast<int>(i);
      if (s < paymentEnd) Cell(table, m, s) = lines[first + i].text;
    }
    for (std::size_t i = 0; i < deposits; ++i) {
      const int s = kFirstDepositSlot + static_cast<int>(i);
      if (s < depositEnd) Cell(table, m, s) = lines[endAt + 1 + i].text;
    }
  }
  book.budget = std::move(table);
  return r;
}

// Takes the slot ranges without testing for the markers, so SaveBudget makes that test before
// calling. `payments.to` is the slot just past the last payment, the one where the marker stands.
LineWriter BudgetFileBytes(Book& book) {
  LineWriter w;
  const CodeTable& t = book.codeTab;
  // Each month: its payment cells, the "end" line (kept in the marker's
  // cell too), its deposit cells.
  const CodeTable::SlotRange payments = t.PaymentSlots();
  for (int m = 1; m <= 12; ++m) {
    for (int s : payments) w.Text(Cell(book.budget, m, s)).EndLine();
    Cell(book.budget, m, payments.to) = "end";
    w.Text("end").EndLine();
    for (int s : t.DepositSlots()) w.Text(Cell(book.budget, m, s)).EndLine();
  }
  return w;
}

bool SaveBudget(Book& book, FileStore& store, Prompter& prompter) {
  // The roll-up comes before the test mode exit, so control codes get their sums in memory even
  // when nothing is written. It must also precede BudgetFileBytes, which copies the cells as they
  // stand.
  for (int m = 1; m <= 12; ++m) RollUpControlCodes(book, m);
  if (book.testMode) return true;

  const std::string name = BudgetFileName(book.curYy);
  const std::string shown = DisplayName(book.dataPath, name);
  if (book.codeTab.EndSlot() == 0 || book.codeTab.End2Slot() == 0) {
    prompter.Ask(shown + " cannot be written: the code table has no end marker.", Buttons::Ok, Icon::Exclamation);
    return false;
  }
  const LineWriter bytes = BudgetFileBytes(book);
  if (!bytes.ok()) {
    prompter.Ask(shown + " cannot be written: the text \"" + bytes.refused() + "\" holds a double quote.", Buttons::Ok,
                 Icon::Exclamation);
    return false;
  }
  // Each retry writes the same finished bytes from the start; any answer but Again ends the loop
  // with false.
  for (;;) {
    const FileResult r = WriteWhole(store, book.dataPath, name, bytes.bytes());
    if (r.ok()) return true;
    if (AskWriteRetry(prompter, r, shown) != WriteRetry::Again) return false;
  }
}

}  // namespace pw
