// The report commands of the main window: the check register (checkreg),
// the payment/deposit analysis (repmonytd) and the two bar charts
// (repmongraph, repytdgraph). Each *Command runs the whole command; the Run*
// functions do what a command does once the output destination screen has
// answered in outputDest: 1 shows the view modally, 2 prints, 3 nothing.
#pragma once

#include "platform/appcontext.h"

class QWidget;

namespace pw {

void RunCheckRegister(AppContext& ctx, QWidget* parent = nullptr);
void RunPmtanal(AppContext& ctx, QWidget* parent = nullptr);
// menuCmd 4 (month) or 5 (year): the analysis in chart mode, then the chart.
void RunBarChart(AppContext& ctx, Integer menuCmd, QWidget* parent = nullptr);

// checkreg: clears printMemo and asks where to, with the memo box.
void CheckregCommand(AppContext& ctx, QWidget* parent);
// repmonytd: menuCmd 0 and asks where to, without the memo box.
void RepmonytdCommand(AppContext& ctx, QWidget* parent);
void RepmongraphCommand(AppContext& ctx, QWidget* parent);
void RepytdgraphCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
