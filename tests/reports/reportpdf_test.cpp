// The reports printed to real PDF files through the desktop print service,
// read back with pdftotext -layout: the columns line up and the pages break
// where the reports say.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <sstream>

#include "platform/qt/qtprintservice.h"
#include "reportbooks.h"
#include "reports/checkregister.h"
#include "reports/checkregisterview.h"
#include "reports/pmtanal.h"
#include "reports/pmtanalview.h"
#include "support/widgets.h"
#include "testing/recordingprinter.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::AddRow;
using test::Child;
using test::Money;
using test::SetCode;

using test::HavePdfToText;
using Pages = test::PdfPages;

Pages PdfPages(const std::filesystem::path& pdf) { return test::ReadPdfPages(pdf); }

// The recorded pages in the same form.
Pages RecordedPages(const RecordingPrinter& p) { return test::RecordedPdfPages(p); }

// Takes the page margin off every line: `margin` blanks that pdftotext puts
// in front of print column 1.
void RemoveMargin(Pages& pages, std::size_t margin) {
  for (auto& page : pages)
    for (std::string& line : page) line.erase(0, std::min(margin, line.find_first_not_of(' ')));
}

// The margin, found from a line that is printed at a known print column.
std::size_t MarginBefore(const Pages& pages, const std::string& text, std::size_t column) {
  for (const auto& page : pages)
    for (const std::string& line : page)
      if (auto at = line.find(text); at != std::string::npos) return at - (column - 1);
  ADD_FAILURE() << "no line with " << text;
  return 0;
}

class ReportPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    service.SetPdfOutput(QString::fromStdString(pdf.string()));
    service.printer().setPageSize(QPageSize(QPageSize::Letter));
    book = test::EmptyBook();
    test::SetCodes(book, {{1, "groc", "Groceries"}, {2, "car", "Car", "C"}, {3, "gas", "Gasoline", " 2"},
                          {42, "sal", "Salary"}});
    book.monthBegBal[3] = Money("2500");
  }

  test::TempDir dir;
  std::filesystem::path pdf = dir / "report.pdf";
  QtPrintService service;
  Book book;
  test::GTestPrompter prompter;
  test::NoFiles files;
  FixedClock clock{Today{3, 2002}};
  AppContext ctx{book, prompter, files, clock, service};
};

TEST_F(ReportPdfTest, CheckRegisterPagesAndColumns) {
  book.printMemo = true;
  for (int r = 1; r <= 120; ++r)
    AddRow(book, 1 + r % 28, r % 7 == 0 ? 42 : 1, "Payee " + std::to_string(r), r % 7 == 0 ? "" : std::to_string(100 + r),
           r % 7 == 0 ? "0" : "12.34", r % 7 == 0 ? "250" : "0", r == 60 ? "a memo on page two" : "");
  CheckregisterView view(ctx);
  Child<QPushButton>(view, "cmdPrinter")->click();
  ASSERT_EQ(book.outputDest, 2);

  Pages printed = PdfPages(pdf);
  RemoveMargin(printed, MarginBefore(printed, "#   DATE", 2));
  RecordingPrinter expected;
  PrintCheckRegister(book, BuildCheckRegister(book), expected);
  ASSERT_EQ(expected.pages().size(), 3u);
  EXPECT_EQ(printed, RecordedPages(expected));
  ASSERT_EQ(printed.size(), 3u);
  // 50 transactions on the first page; the second holds 51 lines' worth,
  // and its memo line takes the room of the 51st transaction.
  EXPECT_EQ(printed[0].back().substr(0, 4), " 50 ");
  EXPECT_EQ(printed[1].back().substr(0, 4), " 100");
  EXPECT_EQ(printed[2].back().substr(0, 4), " 120");
}

TEST_F(ReportPdfTest, AnalysisPagesAndColumns) {
  for (int s = 4; s <= 40; ++s) SetCode(book, s, "p" + std::to_string(s), "Payment " + std::to_string(s));
  for (int s = 43; s <= 49; ++s) SetCode(book, s, "d" + std::to_string(s), "Deposit " + std::to_string(s));
  for (int s = 1; s <= 49; ++s)
    if (s != 41) book.catTotal[3][static_cast<std::size_t>(s)] = Money("12.5") + Currency::FromUnits(s);
  PmtanalView view(ctx);
  Child<QPushButton>(view, "cmdPrinter")->click();

  Pages printed = PdfPages(pdf);
  RemoveMargin(printed, MarginBefore(printed, "PAYMENT/DEPOSIT ANALYSIS", 6));
  RecordingPrinter expected;
  PrintPmtanal(BuildPmtanal(book), expected);
  ASSERT_EQ(expected.pages().size(), 2u);
  EXPECT_EQ(printed, RecordedPages(expected));
}

}  // namespace
}  // namespace pw
