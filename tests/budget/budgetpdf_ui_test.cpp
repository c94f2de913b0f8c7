// The yearly budget printed to a real PDF file through the desktop print
// service and read back with pdftotext: the columns stand where the
// printout puts them, and the page fits the paper.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <regex>
#include <sstream>

#include "budget/budgetcommands.h"
#include "budget/budgetprint.h"
#include "budgetbooks.h"
#include "platform/qt/qtprintservice.h"
#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::Cell;
using test::SetCode;

// The words of a line with the columns (from 1) they start in.
std::vector<std::pair<int, std::string>> Words(const std::string& line) {
  std::vector<std::pair<int, std::string>> out;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', i), line.size());
    out.push_back({static_cast<int>(i) + 1, line.substr(i, end - i)});
    i = end;
  }
  return out;
}

// The words of the first page with their boxes, in points, and the page's
// size, as pdftotext -bbox gives them.
struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};
struct PdfPage {
  double width = 0, height = 0;
  int pages = 0;
  std::vector<Word> words;
};

PdfPage ReadWords(const std::filesystem::path& pdf) {
  const std::string html = test::CommandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  PdfPage page;
  const std::regex pageRe(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  const std::regex wordRe(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pageRe); it != std::sregex_iterator(); ++it) {
    if (page.pages++ == 0) {
      page.width = std::stod((*it)[1]);
      page.height = std::stod((*it)[2]);
    }
  }
  for (auto it = std::sregex_iterator(html.begin(), html.end(), wordRe); it != std::sregex_iterator(); ++it)
    page.words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  return page;
}

// A year with every payment and deposit slot used and a budget in every
// month: the widest and longest page the printout can have.
Book FullYear() {
  Book b = test::EmptyBook();
  b.acctName = "Household";
  for (int s = 1; s <= 40; ++s) SetCode(b, s, "p" + std::to_string(s), "Payment");
  for (int s = 42; s <= 49; ++s) SetCode(b, s, "d" + std::to_string(s), "Deposit");
  for (int m = 1; m <= 12; ++m)
    for (int s = 1; s <= 49; ++s)
      if (s != 41) Cell(b, m, s) = s < 41 ? "1234.56" : "98765.43";
  b.budgetDirty = true;  // the amounts in memory are printed
  return b;
}

struct PaperCase {
  const char* name;
  QPageSize::PageSizeId size;
};

class BudgetPdfTest : public ::testing::TestWithParam<PaperCase> {
 protected:
  void SetUp() override {
    if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    service.SetPdfOutput(QString::fromStdString(pdf.string()));
    service.printer().setPageSize(QPageSize(GetParam().size));
    service.printer().setPageOrientation(QPageLayout::Landscape);
  }
  test::TempDir dir;
  std::filesystem::path pdf = dir / "budget.pdf";
  QtPrintService service;
  Book book = FullYear();
  test::GTestPrompter prompter;
  test::NoFiles files;
  FixedClock clock{Today{3, 2002}};
  AppContext ctx{book, prompter, files, clock, service};
};

TEST_P(BudgetPdfTest, TheYearPrintsOnOnePageTurnedSideways) {
  PrintBudget(ctx);
  const PdfPage page = ReadWords(pdf);
  ASSERT_GT(page.words.size(), 100u);
  EXPECT_EQ(page.pages, 1);
  double right = 0, bottom = 0;
  for (const Word& w : page.words) {
    right = std::max(right, w.xMax);
    bottom = std::max(bottom, w.yMax);
  }
  std::printf("%s landscape: page %.1f x %.1f pt, the text reaches x %.1f, y %.1f\n", GetParam().name, page.width,
              page.height, right, bottom);
  EXPECT_LE(right, page.width);
  EXPECT_LE(bottom, page.height);
  // Upright the page is narrower than the printout: its last columns would
  // be cut off.
  EXPECT_GT(right, page.height);
}

// Left upright, as a printer's default page is, the job turns itself
// sideways: December, Total and % are on the page.
TEST_P(BudgetPdfTest, OnTheUprightDefaultPageTheYearTurnsSidewaysByItself) {
  service.printer().setPageOrientation(QPageLayout::Portrait);
  PrintBudget(ctx);
  const PdfPage page = ReadWords(pdf);
  ASSERT_GT(page.words.size(), 100u);
  EXPECT_EQ(page.pages, 1);
  EXPECT_GT(page.width, page.height);
  double right = 0;
  bool total = false, percent = false, december = false;
  for (const Word& w : page.words) {
    right = std::max(right, w.xMax);
    total = total || w.text == "Total";
    percent = percent || w.text == "%";
    december = december || w.text == "Dec";
  }
  EXPECT_LE(right, page.width);
  EXPECT_TRUE(total && percent && december);
}

TEST_P(BudgetPdfTest, ColumnsStandWhereThePrintoutPutsThem) {
  PrintBudget(ctx);
  // pdftotext lays the words out on a grid of the printer's column width;
  // the page margin comes first.
  const QFontMetricsF metrics(PwFont("Times New Roman", 8), &service.printer());
  const double column = metrics.horizontalAdvance(QLatin1Char('0')) * 72.0 / service.printer().resolution();
  char pitch[32];
  std::snprintf(pitch, sizeof pitch, "%.4f", column);
  std::istringstream text(test::CommandOutput("pdftotext -layout -fixed " + std::string(pitch) + " '" + pdf.string() + "' -"));
  std::vector<std::string> printed;
  for (std::string line; std::getline(text, line) && line.find('\f') == std::string::npos;) {
    line.erase(line.find_last_not_of(' ') + 1);
    printed.push_back(line);
  }
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  std::vector<std::string> expected = YearBudgetTexts(YearBudgetRows(book));
  for (std::string& line : expected) line.erase(line.find_last_not_of(' ') + 1);
  expected.erase(expected.begin(), expected.begin() + 2);  // the two empty lines above the title
  ASSERT_EQ(printed.size(), expected.size());
  // The margin: where "BUDGET" stands against its column 3.
  const std::size_t margin = printed[0].find("BUDGET") - 2;
  // Each word where the printout puts it. A leading blank inside a piece
  // (" Payments", " 13 ") is narrower than a column in a proportional font,
  // so a word may stand one column early.
  for (std::size_t i = 0; i < printed.size(); ++i) {
    std::string line = printed[i];
    line.erase(0, std::min(margin, line.size()));
    const auto got = Words(line);
    const auto want = Words(expected[i]);
    ASSERT_EQ(got.size(), want.size()) << "line " << i << ": " << line;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].second, want[k].second) << "line " << i;
      EXPECT_LE(std::abs(got[k].first - want[k].first), 1) << "line " << i << ": " << want[k].second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, BudgetPdfTest,
                         ::testing::Values(PaperCase{"Letter", QPageSize::Letter}, PaperCase{"A4", QPageSize::A4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw
