/*
 * Shows the register's lines in a list window and prints them on request. The constructor places
 * the controls for the screen's width, then fills the caption, heading and list from one build.
 */
#include "reports/checkregisterview.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qtsupport.h"
#include "reports/checkregister.h"

namespace pw {

CheckregisterView::CheckregisterView(AppContext& ctx, QWidget* parent) : ReportView(ctx, "Checkregister", 2, parent) {
  Arrange(ScreenWidthTwips());
  const ReportLines lines = BuildCheckRegister(ctx.book);
  setWindowTitle(FromLatin1(lines.caption));
  SetHeading(lines.heading);
  SetListLines(ScreenList(lines));
}

void CheckregisterView::Arrange(int screenWidthTwips) {
  PlaceList(-45, 420, 9645, ByScreenWidth(screenWidthTwips, 5910, 7275, 10000));
  const int buttonTop = ByScreenWidth(screenWidthTwips, 6405, 7845, 10485);
  PlaceTwips(m_cmdPrinter, 6360, buttonTop, 1095, 375);
  PlaceTwips(m_cmdExit, 8040, buttonTop, 1095, 375);
}

// The job builds the register anew, so paper follows the book at printing time.
void CheckregisterView::PrintReport() { ReportPrinted(m_ctx, PrintCheckRegisterJob(m_ctx.book, m_ctx.printing)); }

}  // namespace pw
