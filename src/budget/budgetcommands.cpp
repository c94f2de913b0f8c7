/*
 * Connects the Budget menu's commands with the budget file, the budget screens and the printer. A
 * command that needs the stored budget goes through LoadBudget, which reports a bad file itself,
 * so its caller just stops on false. Because a read empties the table first, the analysis and the
 * yearly printout skip it while budgetDirty is set; otherwise unsaved amounts would be lost.
 */
#include "budget/budgetcommands.h"

#include "budget/budgetanal.h"
#include "budget/budgetanalview.h"
#include "budget/budgetfile.h"
#include "budget/budgetprepscreen.h"
#include "budget/budgetprint.h"
#include "budget/budgetstartscreen.h"
#include "output/printtoscreen.h"
#include "platform/qt/qtsupport.h"
#include "reports/reportview.h"

namespace pw {

bool LoadBudget(AppContext& ctx, bool* missing) {
  const ReadResult r = ReadBudgetFile(ctx.book, ctx.files);
  if (missing) *missing = r.status == ReadStatus::NotFound;
  // A missing file passes as success with the table already emptied, so a caller that must tell
  // the two apart has to pass `missing`.
  if (r.ok() || r.status == ReadStatus::NotFound) return true;
  ctx.prompter.Ask(r.Message(), Buttons::Ok, Icon::Exclamation);
  return false;
}

bool SaveBudgetFile(AppContext& ctx) { return SaveBudget(ctx.book, ctx.files, ctx.prompter); }

void PrintBudget(AppContext& ctx) {
  Book& book = ctx.book;
  if (!book.budgetDirty) {
    bool missing = false;
    if (!LoadBudget(ctx, &missing)) return;
    if (missing) {
      ctx.prompter.Ask("No Budget in file.", Buttons::Ok, Icon::Information, "Print Budget");
      return;
    }
  }
  if (PrinterOkAction(ctx) == kOutputCancelled) return;
  auto job = ctx.printing.StartJob("Budget " + book.curYy);
  if (!job) {
    ReportPrinted(ctx, false);
    return;
  }
  ReportPrinted(ctx, PrintYearBudget(YearBudgetRows(book), *job));
}

void PreparebudCommand(AppContext& ctx, QWidget* parent) {
  BudgetstartScreen start(ctx, parent);
  if (start.exec() != QDialog::Accepted) return;
  BudgetprepScreen prep(ctx, parent);
  prep.exec();
}

void BudanalCommand(AppContext& ctx, QWidget* parent) {
  if (PrinttoScreen::Ask(ctx, false, parent) == 3) return;
  // Passing no `missing` flag lets a year without a file through: the analysis then runs over an
  // empty budget, where PrintBudget stops with a message.
  if (!ctx.book.budgetDirty && !LoadBudget(ctx, nullptr)) return;
  RunReport(
      ctx, [&] { ShowModal<BudgetanalView>(ctx, BudgetanalKind::Monthly, parent); },
      [&] { return PrintBudgetanalJobs(ctx.book, BudgetanalKind::Monthly, ctx.printing, ctx.prompter); });
}

void PrintbudCommand(AppContext& ctx, QWidget*) {
  if (ctx.prompter.Ask(kPrintBudgetNotice, Buttons::OkCancel, Icon::None, "Print Budget") == Answer::Cancel) return;
  PrintBudget(ctx);
}

}  // namespace pw
