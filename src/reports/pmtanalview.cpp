/*
 * Shows the analysis as it stands when the view is constructed; printing builds it afresh from the
 * Book instead of reusing the listed lines.
 */
#include "reports/pmtanalview.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qtsupport.h"
#include "reports/pmtanal.h"

namespace pw {

PmtanalView::PmtanalView(AppContext& ctx, QWidget* parent) : ReportView(ctx, "Pmtanal", 5, parent) {
  PlaceTwips(m_cmdExit, 7800, 990, 1095, 375);
  PlaceTwips(m_cmdPrinter, 7800, 1560, 1095, 375);
  setTabOrder(m_list, m_cmdExit);
  setTabOrder(m_cmdExit, m_cmdPrinter);
  // The places must be set before the first resize event, when the base class records them as the
  // design's.
  Arrange(ScreenWidthTwips());
  // In chart mode the computation fills chartPct and lists nothing.
  const ReportLines lines = BuildPmtanal(ctx.book);
  SetHeading(lines.heading);
  SetListLines(ScreenList(lines));
}

void PmtanalView::Arrange(int screenWidthTwips) {
  PlaceList(-45, 960, 7485, ByScreenWidth(screenWidthTwips, 5325, 7275, 9810));
}

void PmtanalView::PrintReport() { ReportPrinted(m_ctx, PrintPmtanalJob(m_ctx.book, m_ctx.printing)); }

}  // namespace pw
