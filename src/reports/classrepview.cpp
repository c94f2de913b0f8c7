/*
 * Shows a classification report in one of two ways: by class within category in the heading and
 * list, by class as text painted on the window itself. Build fills either one from the book. m_ytd
 * is the form wanted next and m_shownYtd the form last built; the two buttons work through them.
 */
#include "reports/classrepview.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

#include "output/printtoscreen.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/qtsupport.h"
#include "reports/classrep.h"

namespace pw {

ClassrepView::ClassrepView(AppContext& ctx, std::vector<int> classes, QWidget* parent)
    : ReportView(ctx, "Classrep", 4, parent), m_classes(std::move(classes)) {
  PlaceList(-45, 780, 9645, 5520);
  PlaceTwips(m_cmdPrinter, 6360, 6405, 1095, 375);
  PlaceTwips(m_cmdExit, 8040, 6405, 1095, 375);
  // Without this the handlers connected earlier would run beside the ones below. It drops all
  // receivers of clicked, so it must come before the new connects.
  disconnect(m_cmdPrinter, &QPushButton::clicked, nullptr, nullptr);
  disconnect(m_cmdExit, &QPushButton::clicked, nullptr, nullptr);
  connect(m_cmdPrinter, &QPushButton::clicked, this, &ClassrepView::PrinterClicked);
  connect(m_cmdExit, &QPushButton::clicked, this, &ClassrepView::ExitClicked);
  Build();
}

void ClassrepView::Build() {
  const Book& book = m_ctx.book;
  m_shownYtd = m_ytd;
  if (book.classReportType == 2) {
    const ReportLines lines = BuildClassReport(book, m_classes);
    m_surfaceLines = lines.heading;
    for (const std::string& l : ScreenList(lines)) m_surfaceLines.push_back(l);
    m_list->hide();
    // The report painted on the window is read as its description.
    DescribeText(this, Latin1Lines(m_surfaceLines));
    SetHeading({});
    SetListLines({});
    update();
    return;
  }
  const ReportLines lines = BuildClassByCategory(book, m_classes, m_ytd);
  DescribeText(this, {});
  SetHeading(lines.heading);
  SetListLines(ScreenList(lines));
}

void ClassrepView::PrintReport() {
  // Uses m_shownYtd because a cancelled print sets m_ytd while the month form may still be on
  // show.
  ReportPrinted(m_ctx, PrintClassrepJobs(m_ctx.book, m_ctx.prompter, m_ctx.printing, m_classes, m_shownYtd));
  m_ytd = false;
}

void ClassrepView::PrinterClicked() {
  if (PrinterOkAction(m_ctx) == kOutputCancelled) {
    // The window stays open, and the next Exit closes it without asking about the year to date.
    m_ytd = true;
    return;
  }
  PrintReport();
  // A report by class within category closes once printed.
  if (m_ctx.book.classReportType != 2) Close(Accepted, false);
}

void ClassrepView::ExitClicked() {
  if (m_ctx.book.classReportType == 1 && !m_ytd && m_classes.size() > 1 &&
      m_ctx.prompter.Ask(kYtdQuestion, Buttons::YesNo, Icon::Question) == Answer::Yes) {
    // Yes turns this window into the year-to-date form; with m_ytd set, the next Exit closes it.
    m_ytd = true;
    Build();
    return;
  }
  m_ytd = false;
  Close(Accepted, false);
}

void ClassrepView::paintEvent(QPaintEvent* event) {
  ReportView::paintEvent(event);
  // Empty for the report by class within category, which the list shows.
  if (m_surfaceLines.empty()) return;
  const QFontMetrics fm(font());
  PaintTextLines(this, m_surfaceLines, fm.horizontalAdvance(' '), fm.lineSpacing());
}

}  // namespace pw
