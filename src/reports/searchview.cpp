/*
 * Shows a search listing on the screen and prints it. The SearchView constructor runs the search
 * and fills the list before the window appears; its Printer button goes through
 * PrintSearchListing, which Searchby also calls directly. Both paths use the criteria already held
 * in the Book, so these must be set first.
 */
#include "reports/searchview.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

void ReportUnreadMonth(AppContext& ctx, const ReadResult& failure) {
  if (!failure.ok()) ctx.prompter.Ask(failure.Message(), Buttons::Ok, Icon::Exclamation);
}

}  // namespace

void PrintSearchListing(AppContext& ctx, const OpenMonthCopy& open) {
  ReadResult failure;
  const bool printed = PrintSearchJob(ctx.book, ctx.files, ctx.printing, failure);
  // The open month is back in the Book before any message is shown.
  ReloadOpenMonth(ctx.book, open);
  ReportUnreadMonth(ctx, failure);
  ReportPrinted(ctx, printed);
}

SearchView::SearchView(AppContext& ctx, const OpenMonthCopy& open, QWidget* parent)
    : ReportView(ctx, "Search", 3, parent), m_open(open) {
  Arrange(ScreenWidthTwips());
  // The Printer button prints at once, without the output destination screen.
  disconnect(m_cmdPrinter, &QPushButton::clicked, nullptr, nullptr);
  connect(m_cmdPrinter, &QPushButton::clicked, this, &SearchView::PrinterClicked);

  const SearchListing listing = RunSearch(ctx.book, ctx.files);
  const std::string& caption = listing.lines.caption;
  setWindowTitle(FromLatin1(caption));
  SetHeading(listing.lines.heading);
  SetListLines(ScreenList(listing.lines));
  // Reported after the list is filled, so the lines found before a failure are still shown.
  ReportUnreadMonth(ctx, listing.failure);
}

void SearchView::Arrange(int screenWidthTwips) {
  const bool narrow = screenWidthTwips < kWideScreenTwips;
  PlaceList(-45, 600, 9645, narrow ? 5715 : 7080);
  const int buttonTop = narrow ? 6405 : 7845;
  PlaceTwips(m_cmdPrinter, 6360, buttonTop, 1095, 375);
  PlaceTwips(m_cmdExit, 8040, buttonTop, 1095, 375);
}

void SearchView::PrintReport() { PrintSearchListing(m_ctx, m_open); }

void SearchView::PrinterClicked() {
  m_ctx.book.outputDest = kOutputPrinter;
  PrintReport();
  // Searchby reads this on its next OK and must find the screen chosen again.
  m_ctx.book.outputDest = kOutputScreen;
  Close(Accepted, false);
}

int SearchView::Closing(int result) {
  ReloadOpenMonth(m_ctx.book, m_open);
  return result;
}

}  // namespace pw
