// Search: the search listing on the screen, the criteria and the column
// heading above List1. Its Printer button prints the listing at once (the
// month files are read again) and closes the view; every way out gives the
// open month back.
#pragma once

#include "reports/reportview.h"
#include "reports/search.h"

namespace pw {

class SearchView : public ReportView {
  Q_OBJECT

 public:
  // `open` is the open month as it was before the search started.
  SearchView(AppContext& ctx, const OpenMonthCopy& open, QWidget* parent = nullptr);

  // Narrower than 12000 twips List1 is 5715 high and the buttons at 6405.
  void Arrange(int screenWidthTwips);

 protected:
  void PrintReport() override;
  // Every way out gives the open month back.
  int Closing(int result) override;

 private:
  void PrinterClicked();

  const OpenMonthCopy& m_open;
};

// Prints the search held in the Book on the printer last chosen: the listing
// is built again, a month file that could not be read is reported, the open
// month is given back. Reports a printer that failed.
void PrintSearchListing(AppContext& ctx, const OpenMonthCopy& open);

}  // namespace pw
