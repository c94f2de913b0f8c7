// The printed reconciliation through the desktop print service into a real
// PDF, read back with pdftotext -layout: the figures end in one column, the
// listing's amounts in another, and the remarks start where the figures do.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>

#include "core/amounts.h"
#include "platform/qt/qtprintservice.h"
#include "platform/qt/qttestapp.h"
#include "reconcile/reconreport.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

TEST(ReconPdfTest, ThePrintedPageKeepsItsColumns) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  test::TempDir dir;
  const auto pdf = dir / "recon.pdf";
  QtPrintService service;
  service.SetPdfOutput(QString::fromStdString(pdf.string()));
  service.printer().setPageSize(QPageSize(QPageSize::Letter));

  Book book;
  book.SetCurMmyy("0302");
  book.bankName = "First Bank";
  book.acctNumber = "12-345";
  book.closingDay = 15;
  book.bankBalText = "101000.00";
  book.chargesText = "5.00";
  book.bookBalAtClose = AmountValue("100800.01");
  AppendCheck(book, "101", AmountValue("150"), "O");
  AppendCheck(book, "102", AmountValue("54.99"), "O");
  ASSERT_TRUE(PrintReconciliationJob(book, "Charges of March\nnot yet entered", service));

  test::PdfPages pages = test::ReadPdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // pdftotext puts the page margin in front of print column 1; the title
  // line's text starts in column 6.
  Lines& page = pages[0];
  ASSERT_FALSE(page.empty());
  const std::size_t margin = page[0].find("BANK") - 5;
  for (std::string& line : page) line.erase(0, std::min(margin, line.find_first_not_of(' ')));
  // The page reads back as the lines built for it.
  Lines built;
  for (std::string l : ReconPrintLines(book, "Charges of March\nnot yet entered")) {
    l.erase(l.find_last_not_of(' ') + 1);
    built.push_back(l);
  }
  while (!built.empty() && built.front().empty()) built.erase(built.begin());
  EXPECT_EQ(page, built);
  // The figures end in column 45, the listing's amounts in column 32.
  ASSERT_EQ(page.size(), 22u);
  for (std::size_t i : {3u, 4u, 5u, 6u, 7u, 8u, 9u}) EXPECT_EQ(page[i].size(), 45u) << page[i];
  for (std::size_t i : {18u, 19u, 20u, 21u}) EXPECT_EQ(page[i].size(), 32u) << page[i];
  EXPECT_EQ(page[3], "     Bank balance                   101000.00");
  EXPECT_EQ(page[12], "     Charges of March");
  EXPECT_EQ(page[18], "              101         150.00");
}

}  // namespace
}  // namespace pw
