// The text printer writes real PDF pages; pdftotext -layout reads them back
// as text, so the tests see the columns and pages a reader would see.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/qtprintservice.h"
#include "platform/qt/qttestapp.h"
#include "platform/qt/qttextprinter.h"
#include "support/testsupport.h"

namespace pw {
namespace {

using test::HavePdfToText;

// The pages of a PDF file as pdftotext reads them, without the left margin's
// blanks (the indentation of the first line, which the tests print at
// column 1).
std::vector<std::vector<std::string>> PdfPages(const std::filesystem::path& pdf) {
  test::PdfPages pages = test::ReadPdfPages(pdf);
  std::size_t margin = std::string::npos;
  for (const auto& page : pages)
    if (!page.empty()) {
      // The margin is measured once, on the first line of the first page that has any, and then
      // applies to every page. A job that starts with an indented line would have that indent
      // counted as margin.
      margin = page.front().find_first_not_of(' ');
      break;
    }
  // No line loses more than the blanks it has. With a margin of 9, a line with 11 leading blanks
  // keeps 2, and a line with 4 loses just those 4. An empty line stays empty.
  for (auto& page : pages)
    for (std::string& line : page) line.erase(0, std::min(margin, line.find_first_not_of(' ')));
  return pages;
}

class QtTextPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  }

  // Prints through the print service's PDF output, as the program does.
  std::vector<std::vector<std::string>> Print(const std::function<void(TextPrinter&)>& body,
                                              QPageSize paper = QPageSize(QPageSize::A4)) {
    // Each call writes to the same name with a new service, so a second call in one test replaces
    // the first file. That does no harm, as the pages are read before the call returns.
    const std::filesystem::path pdf = m_dir / "job.pdf";
    QtPrintService service;
    service.SetPdfOutput(QString::fromStdString(pdf.string()));
    // The paper is set before the job starts, so the first page already has it.
    service.printer().setPageSize(paper);
    const PrinterChoice choice = service.ChoosePrinter();
    EXPECT_EQ(choice.result, PrinterDialogResult::Ready);
    EXPECT_EQ(choice.copies, 1);
    std::unique_ptr<TextPrinter> job = service.StartJob("Test job");
    if (!job) {
      // The ASSERT macros return without a value and cannot be used in a function that returns
      // pages, hence a recorded failure and an empty result.
      ADD_FAILURE() << "the job did not start";
      return {};
    }
    // Every body starts in Courier 12 unless it sets another font itself.
    job->SetFont("Courier New", 12);
    body(*job);
    EXPECT_TRUE(job->EndDoc());
    return PdfPages(pdf);
  }

  test::TempDir m_dir;
};

TEST_F(QtTextPrinterTest, ColumnsLineUpWithBlankPrefixedLines) {
  const auto pages = Print([](TextPrinter& p) {
    p.PrintLine("#   DATE       CAT  DESCRIPTION");
    // Columns count from 1, so Column(33) leaves 32 blanks, the same as the string of 32 blanks
    // printed below it.
    p.Column(33);
    p.Print("CHECK REGISTER");
    p.EndLine();
    p.PrintLine(std::string(32, ' ') + "CHECK REGISTER");
    p.Column(2);
    p.Print("1   Mar 12 99");
    // The text before it starts at column 2 and is 13 characters long, so it ends at column 14.
    // Columns 15 to 49 stay blank, which gives the 35 blanks of the next line.
    p.Column(50);
    p.Print("125.00");
    p.EndLine();
    p.PrintLine(" 1   Mar 12 99" + std::string(35, ' ') + "125.00");
  });
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 5u);
  EXPECT_EQ(pages[0][0], "#   DATE       CAT  DESCRIPTION");
  EXPECT_EQ(pages[0][1], std::string(32, ' ') + "CHECK REGISTER");
  // Moving to a column and printing blanks must end at the same place, so reports may mix the two.
  EXPECT_EQ(pages[0][2], pages[0][1]);
  EXPECT_EQ(pages[0][3], " 1   Mar 12 99" + std::string(35, ' ') + "125.00");
  EXPECT_EQ(pages[0][4], pages[0][3]);
}

TEST_F(QtTextPrinterTest, ColumnBehindThePositionStartsANewLine) {
  const auto pages = Print([](TextPrinter& p) {
    p.Print("Balance");
    // "Balance" fills columns 1 to 7, so column 3 is already behind. The text goes to the next
    // line with two blanks before it.
    p.Column(3);
    p.Print("x");
    p.EndLine();
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Balance", "  x"}));
}

TEST_F(QtTextPrinterTest, NewPageGivesSeparatePagesAndNoEmptyLastPage) {
  const auto pages = Print([](TextPrinter& p) {
    p.PrintLine("page one");
    p.NewPage();
    // This blank line does not show in what is read back, so the second page is expected to hold
    // its text alone.
    p.PrintLine();
    p.PrintLine("page two");
    // Nothing is printed after this call, so it must not add a third page.
    p.NewPage();
  });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"page one"}));
  EXPECT_EQ(pages[1], (std::vector<std::string>{"page two"}));
}

TEST_F(QtTextPrinterTest, UnderlineLeavesTheTextAlone) {
  const auto pages = Print([](TextPrinter& p) {
    // Starts at column 1 so that PdfPages measures the true margin. With the indented heading
    // first, its blank would be taken for margin and lost.
    p.PrintLine("before");
    p.SetUnderline(true);
    p.Column(2);
    p.Print("#   DATE       CAT  DESCRIPTION              CK#     PAYMENT");
    p.EndLine();
    p.SetUnderline(false);
    // The same heading with its blank typed in and no underline; both lines must read back alike.
    p.PrintLine(" #   DATE       CAT  DESCRIPTION              CK#     PAYMENT");
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"before", " #   DATE       CAT  DESCRIPTION              CK#     PAYMENT",
                                                " #   DATE       CAT  DESCRIPTION              CK#     PAYMENT"}));
}

TEST_F(QtTextPrinterTest, PoundSignPrintsAsPound) {
  // The job takes Latin-1, one byte for each sign, while pdftotext gives UTF-8, so the expected
  // text is written the ordinary way.
  const auto pages = Print([](TextPrinter& p) { p.PrintLine("Total \xA3" "12.50 Caf\xE9"); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Total £12.50 Café"}));
}

TEST_F(QtTextPrinterTest, OtherFontsPrintToo) {
  const auto pages = Print([](TextPrinter& p) {
    p.SetFont("Times New Roman", 14);
    p.PrintLine("Yearly Budget");
    p.SetFont("courier", 10);
    p.PrintLine("Housing");
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Yearly Budget", "Housing"}));
}

TEST_F(QtTextPrinterTest, ALinePastTheBottomGoesToANewPage) {
  const auto pages = Print([](TextPrinter& p) {
    // Even at 12 points a line, 120 lines need 1440 points, and an A4 sheet is about 842 high.
    for (int i = 1; i <= 120; ++i) p.PrintLine("line " + std::to_string(i));
  });
  ASSERT_GE(pages.size(), 2u);
  std::vector<std::string> all;
  for (const auto& page : pages) {
    EXPECT_LT(page.size(), 120u);
    for (const std::string& line : page)
      if (!line.empty()) all.push_back(line);
  }
  // Checked with ASSERT because the loop below indexes up to 119.
  ASSERT_EQ(all.size(), 120u);
  // Comparing each line by its number shows that none is lost, repeated or out of order where the
  // page turns.
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(all[i - 1], "line " + std::to_string(i));
}

TEST_F(QtTextPrinterTest, NewPageBeforeAnythingPrintedGivesNoEmptyPage) {
  const auto pages = Print([](TextPrinter& p) {
    // The first page is still unused, so it is kept and not turned.
    p.NewPage();
    p.PrintLine("first");
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"first"}));
}

// Blank lines that run past the bottom turn no page by themselves: the
// text after them starts the next page at its top, and a page with nothing
// printed on it yet is used from its top.
TEST_F(QtTextPrinterTest, BlankLinesPastTheBottomTurnAPageOnlyForText) {
  const auto blanksFirst = Print([](TextPrinter& p) {
    for (int i = 0; i < 200; ++i) p.EndLine();
    p.PrintLine("first");
  });
  EXPECT_EQ(blanksFirst, (std::vector<std::vector<std::string>>{{"first"}}));
  const auto blanksBetween = Print([](TextPrinter& p) {
    p.PrintLine("one");
    for (int i = 0; i < 200; ++i) p.EndLine();
    p.PrintLine("two");
  });
  // The 200 line ends would fill several sheets, yet only one page is turned, and that happens
  // when "two" is printed.
  EXPECT_EQ(blanksBetween, (std::vector<std::vector<std::string>>{{"one"}, {"two"}}));
}

class FullPageTest : public QtTextPrinterTest, public ::testing::WithParamInterface<QPageSize::PageSizeId> {};

// A report page: six header lines and 51 body lines of 80 columns of
// Courier 12 fit on one sheet of either paper.
TEST_P(FullPageTest, AFullReportPageFitsOnOneSheet) {
  // 1 + 78 + 1 makes 80 columns, with a visible character at either end to show that both edges
  // are on the page.
  const std::string wide = "1" + std::string(78, ' ') + "0";
  const auto pages = Print(
      [&](TextPrinter& p) {
        // Only the first and the 57th line, six header lines and 51 body lines in all, have the
        // full width, which puts text in all four corners of the report.
        for (int i = 1; i <= 57; ++i) p.PrintLine(i == 1 || i == 57 ? wide : "line " + std::to_string(i));
      },
      QPageSize(GetParam()));
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 57u);
  EXPECT_EQ(pages[0][0], wide);
  EXPECT_EQ(pages[0][56], wide);
}

INSTANTIATE_TEST_SUITE_P(Papers, FullPageTest, ::testing::Values(QPageSize::A4, QPageSize::Letter),
                         [](const auto& info) { return info.param == QPageSize::A4 ? "A4" : "Letter"; });

// A job wider than the upright page: turned sideways when its lines fit
// across and its pages fit down that way, otherwise made smaller; a job
// that fits stays as it is. Every column is on the page either way.
struct WideCase {
  const char* name;
  int columns;
  int lines;
  bool turned;
  bool smaller;
};

class WideJobTest : public QtTextPrinterTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideJobTest, EveryColumnIsOnThePage) {
  const WideCase& c = GetParam();
  const std::filesystem::path pdf = m_dir / "wide.pdf";
  QtPrintService service;
  service.SetPdfOutput(QString::fromStdString(pdf.string()));
  service.printer().setPageSize(QPageSize(QPageSize::A4));
  ASSERT_EQ(service.ChoosePrinter().result, PrinterDialogResult::Ready);
  std::unique_ptr<TextPrinter> job = service.StartJob("Wide");
  ASSERT_TRUE(job);
  // The cast reaches QtTextPrinter's own turned(), scale() and pages(), which tell how the job was
  // fitted to the paper.
  auto* qt = dynamic_cast<QtTextPrinter*>(job.get());
  ASSERT_NE(qt, nullptr);
  // "first" and "last" take 9 characters, so 80 columns get 71 blanks. A case needs at least 9
  // columns, since the unsigned subtraction would wrap around below that.
  const std::string line = "first" + std::string(static_cast<std::size_t>(c.columns) - 9, ' ') + "last";
  job->SetFont("Courier New", 12);
  for (int i = 0; i < c.lines; ++i) job->PrintLine(line);
  ASSERT_TRUE(job->EndDoc());
  // Asked after EndDoc, when the whole job is known: the choice depends on its length too, as 110
  // columns turn with 30 lines and shrink with 57.
  EXPECT_EQ(qt->turned(), c.turned);
  EXPECT_EQ(qt->scale() < 1, c.smaller);
  EXPECT_EQ(qt->pages(), 1);
  const std::string info = test::CommandOutput("pdfinfo '" + pdf.string() + "'");
  // pdfinfo gives the width first, so 842 by 595 points is A4 on its side and 595 by 842 is
  // upright. The size is accepted in rounded or exact form.
  const bool wide = info.find("842 x 595") != std::string::npos || info.find("841.89 x 595.28") != std::string::npos;
  EXPECT_EQ(wide, c.turned) << info;
  const auto pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  int whole = 0;
  // Counts the lines that kept both ends; a line cut off or broken in two lacks one of them. rfind
  // at position 0 tests the start, and the length check comes first because size() - 4 would wrap
  // around on a shorter line and make substr throw.
  for (const std::string& l : pages[0]) whole += l.rfind("first", 0) == 0 && l.size() > 4 && l.substr(l.size() - 4) == "last";
  EXPECT_EQ(whole, c.lines);
}

// A Courier 12 character is 7.2 points wide. 80 columns take 576 points and fit the 595 of upright
// A4; 110 take 792 and fit only the 842 of the long side; 200 take 1440 and fit neither. Turned,
// the sheet is 595 high, enough for 30 lines but not for 57.
INSTANTIATE_TEST_SUITE_P(Jobs, WideJobTest,
                         ::testing::Values(WideCase{"FitsUpright", 80, 57, false, false},
                                           WideCase{"WiderTurnsSideways", 110, 30, true, false},
                                           WideCase{"WiderAndLongShrinks", 110, 57, false, true},
                                           WideCase{"WiderThanSidewaysShrinks", 200, 10, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtTextPrinterTest, EndDocTwiceIsAFailure) {
  QtPrintService service;
  service.SetPdfOutput(QString::fromStdString((m_dir / "twice.pdf").string()));
  service.ChoosePrinter();
  auto job = service.StartJob("twice");
  ASSERT_TRUE(job);
  job->PrintLine("x");
  EXPECT_TRUE(job->EndDoc());
  // The first call has already closed the document, so the second has nothing to finish and
  // reports false.
  EXPECT_FALSE(job->EndDoc());
}

TEST(QtTextPrinter, AJobOnAnUnwritablePdfDoesNotStart) {
  QtPrintService service;
  service.SetPdfOutput(QStringLiteral("/nonexistent-dir/of/pursewell/job.pdf"));
  // Ready says only that an output is chosen. A folder that does not exist comes to light in
  // StartJob, which then gives a null pointer, so callers must test the job before they print.
  ASSERT_EQ(service.ChoosePrinter().result, PrinterDialogResult::Ready);
  EXPECT_EQ(service.StartJob("no place"), nullptr);
}

}  // namespace
}  // namespace pw
