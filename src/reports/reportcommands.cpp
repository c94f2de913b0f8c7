/*
 * Each command sets the Book fields its report reads before anything is built. The register and
 * the analysis then ask for a destination and go through RunReport, while the charts go straight
 * to their view.
 */
#include "reports/reportcommands.h"

#include "output/printtoscreen.h"
#include "platform/qt/qtsupport.h"
#include "reports/barchartview.h"
#include "reports/checkregister.h"
#include "reports/checkregisterview.h"
#include "reports/pmtanal.h"
#include "reports/pmtanalview.h"
#include "reports/reportview.h"

namespace pw {

void RunCheckRegister(AppContext& ctx, QWidget* parent) {
  RunReport(
      ctx, [&] { ShowModal<CheckregisterView>(ctx, parent); },
      [&] { return PrintCheckRegisterJob(ctx.book, ctx.printing); });
}

void RunPmtanal(AppContext& ctx, QWidget* parent) {
  RunReport(
      ctx, [&] { ShowModal<PmtanalView>(ctx, parent); }, [&] { return PrintPmtanalJob(ctx.book, ctx.printing); });
}

void RunBarChart(AppContext& ctx, Integer menuCmd, QWidget* parent) {
  ctx.book.menuCmd = menuCmd;
  // Run for its effect on chartPct; the returned lines are empty in chart mode.
  BuildPmtanal(ctx.book);
  ShowModal<BarchartView>(ctx, parent);
}

void CheckregCommand(AppContext& ctx, QWidget* parent) {
  ctx.book.printMemo = false;
  PrinttoScreen::Ask(ctx, true, parent);
  RunCheckRegister(ctx, parent);
}

void RepmonytdCommand(AppContext& ctx, QWidget* parent) {
  // A chart command leaves its menuCmd in the Book; without this reset the analysis would run in
  // chart mode and list nothing.
  ctx.book.menuCmd = kMenuNone;
  PrinttoScreen::Ask(ctx, false, parent);
  RunPmtanal(ctx, parent);
}

void RepmongraphCommand(AppContext& ctx, QWidget* parent) { RunBarChart(ctx, kMenuMonthGraphics, parent); }

void RepytdgraphCommand(AppContext& ctx, QWidget* parent) { RunBarChart(ctx, kMenuYearGraphics, parent); }

}  // namespace pw
