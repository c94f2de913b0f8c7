#include "reports/reportcommands.h"

#include "output/printtoscreen.h"
#include "reports/barchartview.h"
#include "reports/checkregister.h"
#include "reports/checkregisterview.h"
#include "reports/pmtanal.h"
#include "reports/pmtanalview.h"
#include "reports/reportview.h"

namespace pw {

void RunCheckRegister(AppContext& ctx, QWidget* parent) {
  RunReport(
      ctx,
      [&] {
        CheckregisterView view(ctx, parent);
        view.exec();
      },
      [&] { return PrintCheckRegisterJob(ctx.book, ctx.printing); });
}

void RunPmtanal(AppContext& ctx, QWidget* parent) {
  RunReport(
      ctx,
      [&] {
        PmtanalView view(ctx, parent);
        view.exec();
      },
      [&] { return PrintPmtanalJob(ctx.book, ctx.printing); });
}

void RunBarChart(AppContext& ctx, Integer menuCmd, QWidget* parent) {
  ctx.book.menuCmd = menuCmd;
  BuildPmtanal(ctx.book);
  BarchartView view(ctx, parent);
  view.exec();
}

void CheckregCommand(AppContext& ctx, QWidget* parent) {
  ctx.book.printMemo = false;
  PrinttoScreen::Ask(ctx, true, parent);
  RunCheckRegister(ctx, parent);
}

void RepmonytdCommand(AppContext& ctx, QWidget* parent) {
  ctx.book.menuCmd = kMenuNone;
  PrinttoScreen::Ask(ctx, false, parent);
  RunPmtanal(ctx, parent);
}

void RepmongraphCommand(AppContext& ctx, QWidget* parent) { RunBarChart(ctx, kMenuMonthGraphics, parent); }

void RepytdgraphCommand(AppContext& ctx, QWidget* parent) { RunBarChart(ctx, kMenuYearGraphics, parent); }

}  // namespace pw
