#include "budget/budgetanalview.h"

#include <QListWidget>
#include <QPushButton>

#include "output/printtoscreen.h"
#include "platform/qt/qtsupport.h"

namespace pw {

BudgetanalView::BudgetanalView(AppContext& ctx, BudgetanalKind kind, QWidget* parent)
    : ReportView(ctx, "Budgetanal", 4, parent), m_kind(kind) {
  PlaceTwips(m_cmdExit, 7800, 990, 1095, 375);
  PlaceTwips(m_cmdPrinter, 7800, 1560, 1095, 375);
  setTabOrder(m_list, m_cmdExit);
  setTabOrder(m_cmdExit, m_cmdPrinter);
  // This view's own Exit and Printer replace the shared view's.
  disconnect(m_cmdExit, &QPushButton::clicked, this, nullptr);
  disconnect(m_cmdPrinter, &QPushButton::clicked, this, nullptr);
  connect(m_cmdExit, &QPushButton::clicked, this, &BudgetanalView::ExitClicked);
  connect(m_cmdPrinter, &QPushButton::clicked, this, &BudgetanalView::PrinterClicked);
  Arrange(ScreenWidthTwips());
  const ReportLines lines = BuildBudgetanal(ctx.book, kind);
  SetHeading(lines.heading);
  SetListLines(ScreenList(lines));
}

void BudgetanalView::Arrange(int screenWidthTwips) {
  PlaceList(-45, 960, 7485, ByScreenWidth(screenWidthTwips, 5520, 7470, 10000));
}

void BudgetanalView::ExitClicked() {
  if (m_kind == BudgetanalKind::Monthly && m_offerYearToDate &&
      m_ctx.prompter.Ask("Print year-to-date budget report?", Buttons::YesNo, Icon::Question) == Answer::Yes) {
    BudgetanalView ytd(m_ctx, BudgetanalKind::YearToDate, this);
    ytd.exec();
  }
  Close(Accepted, false);
}

void BudgetanalView::PrinterClicked() {
  // The output destination screen's OK action, unseen, is the printer
  // dialog. Cancelled, the view stays and Exit no longer offers the year
  // to date; the report printed later is still the one on the screen.
  if (PrinterOkAction(m_ctx) == kOutputCancelled) {
    m_offerYearToDate = false;
    return;
  }
  PrintReport();
  Close(Accepted, false);
}

void BudgetanalView::PrintReport() {
  ReportPrinted(m_ctx, PrintBudgetanalJobs(m_ctx.book, m_kind, m_ctx.printing, m_ctx.prompter));
}

}  // namespace pw
