// Every line of the reports' golden files fits across the default page it
// is printed on (A4 and Letter, upright, the program's margins) in the font
// the report prints in, so none of them needs turning or shrinking.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/qtsupport.h"
#include "platform/qt/qttextprinter.h"

namespace pw {
namespace {

// getline drops the line end, so only the visible columns are measured. A file that cannot be
// opened is reported here by name, and the caller stops on the empty list.
std::vector<std::string> GoldenLines(const std::string& name) {
  std::ifstream in(std::string(PW_REPORTS_TEST_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct PageCase {
  const char* name;
  QPageSize::PageSizeId size;
};

class GoldenPageWidthTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(GoldenPageWidthTest, NoGoldenLineIsWiderThanThePage) {
  QPrinter printer(QPrinter::HighResolution);
  // PDF output gives a page layout without needing an installed printer.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(GetParam().size));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(QtTextPrinter::kLeftMargin, QtTextPrinter::kTopMargin, QtTextPrinter::kRightMargin,
                                   QtTextPrinter::kBottomMargin),
                         QPageLayout::Point);
  // Width between the margins in device pixels at the printer's resolution. The font metrics below
  // are made for the same printer, so both sides of the comparison are in the same unit.
  const double width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
  const QFontMetricsF courier(PwFont("Courier New", 12), &printer);
  for (const char* golden : {"checkregister_golden.txt", "pmtanal_golden.txt"}) {
    const std::vector<std::string> lines = GoldenLines(golden);
    ASSERT_FALSE(lines.empty()) << golden;
    for (const std::string& line : lines) {
      // Latin-1 turns each byte into one character, so the text measured has as many columns as
      // the message reports.
      const double used = courier.horizontalAdvance(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
      EXPECT_LE(used, width) << golden << ": " << line.size() << " columns do not fit across " << GetParam().name
                             << ":\n" << line;
    }
  }
}

// The paper name becomes part of the test name, so a failure shows which size is too narrow.
INSTANTIATE_TEST_SUITE_P(Papers, GoldenPageWidthTest,
                         ::testing::Values(PageCase{"A4", QPageSize::A4}, PageCase{"Letter", QPageSize::Letter}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw
