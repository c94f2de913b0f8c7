// The reconciliation's lines: the report screen's figures, the printed page
// with remarks and the listing, and the outstanding checks screen's lines.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "reconcile/reconreport.h"
#include "testing/recordingprintservice.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

// Reads amounts from text, so that cents such as 100000.01 need no floating-point literal.
Currency M(const char* text) { return AmountValue(text); }

// The tests change single fields of this book and compare the lines it gives. As it stands,
// 1000.00 + 200.00 + 5.00 - 205.00 makes an adjusted balance of 1000.00, which is 10.00 short of
// the checkbook's 1010.00.
class ReconReportTest : public ::testing::Test {
 protected:
  ReconReportTest() {
    book.SetCurMmyy("0197");
    book.bankName = "First Bank";
    book.acctNumber = "12-345";
    book.closingDay = 15;
    book.bankBalText = "1000.00";
    book.notCreditedText = "200.00";
    book.chargesText = "5.00";
    book.bookBalAtClose = M("1010");
    // The checks are kept from index 1. Only those marked O are outstanding, so 150 + 55 = 205.00
    // is deducted and the 99 of check 102 stays out of the sum.
    AppendCheck(book, "101", M("150"), "O");
    AppendCheck(book, "102", M("99"));
    AppendCheck(book, "1234567", M("55"), "O");
  }
  Book book;
};

// The figures of the book below its bank balance, the same on the screen
// and on the printed page.
const Lines kFigures = {
    "      Deposits not credited by bank    200.00",
    "      Bank charges not in checkbook      5.00",
    "      Less outstanding checks       -  205.00",
    "     Adjusted bank balance            1000.00",
    "      Less checkbook balance        - 1010.00",
    "                                      -------",
    "     Difference (identify & adjust)    -10.00",
};

// Chains blocks of lines in the order given, so that kFigures can stand between the lines in which
// the screen and the page differ.
Lines Joined(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(ReconReportTest, TheScreenShowsTheFiguresEndingInColumn45) {
  EXPECT_EQ(ReconScreenLines(book), Joined({{"", "     Bank Balance                     1000.00"}, kFigures}));
  // The comparison above fixes the text; this loop pins the column itself and names the line that
  // misses it. The blank first line has no figure and is passed over.
  for (const std::string& l : ReconScreenLines(book)) {
    if (l.empty()) continue;
    EXPECT_EQ(l.size(), 45u) << l;
  }
}

// An empty text and a typed .00 are treated alike: the line is left out. The outstanding checks
// line stays even with a sum of .00.
TEST_F(ReconReportTest, AmountsNotEnteredHaveNoLine) {
  book.notCreditedText = "";
  book.chargesText = ".00";
  // Check entries run from 1 to outCount. Clearing the mark takes a check out of the sum but
  // leaves it in the book.
  for (int k = 1; k <= book.outCount; ++k) book.outStatus[k].clear();
  EXPECT_EQ(ReconScreenLines(book), (Lines{
                                        "",
                                        "     Bank Balance                     1000.00",
                                        "      Less outstanding checks       -     .00",
                                        "     Adjusted bank balance            1000.00",
                                        "      Less checkbook balance        - 1010.00",
                                        "                                      -------",
                                        "     Difference (identify & adjust)    -10.00",
                                    }));
}

TEST_F(ReconReportTest, AnAmountTooLongForItsFieldIsNotCut) {
  book.bankBalText = "12345678.90";
  book.notCreditedText = "";
  book.chargesText = "";
  book.bookBalAtClose = M("12345678.90");
  // The fixture's two marked checks are unmarked, so that check 103 alone makes up the 100000.01.
  book.outStatus[1].clear();
  book.outStatus[3].clear();
  AppendCheck(book, "103", M("100000.01"), "O");
  const Lines lines = ReconScreenLines(book);
  // With deposits and charges left out, the indexes are 1 bank, 2 checks, 3 adjusted, 4 checkbook,
  // 5 rule and 6 difference. A long amount spreads to the left and pushes its minus sign along, so
  // the first three lines checked still end in column 45.
  EXPECT_EQ(lines[1], "     Bank Balance                 12345678.90");
  EXPECT_EQ(lines[2], "      Less outstanding checks      -100000.01");
  EXPECT_EQ(lines[4], "      Less checkbook balance     -12345678.90");
  // 12345678.90 - 100000.01 - 12345678.90 = -100000.01. The caption reaches column 35 and keeps
  // one blank after it, so the ten characters of the amount run on to column 46.
  EXPECT_EQ(lines[6], "     Difference (identify & adjust) -100000.01");
}

TEST_F(ReconReportTest, CaptionFollowsTheDateOrder) {
  EXPECT_EQ(ReconCaption(book), "Bank Reconciliation - Jan 15, 97");
  // B puts the day before the month and drops the comma.
  book.countryCode = "B";
  EXPECT_EQ(ReconCaption(book), "Bank Reconciliation - 15 Jan 97");
}

TEST_F(ReconReportTest, ThePrintedPageHasTheRemarksAndTheListing) {
  // C gives the same day-first date as B, here under the heading in capitals.
  book.countryCode = "C";
  // Each line of the remarks becomes a line of the page, indented by five blanks. The listing
  // takes only marked checks, so 102 is missing, and its total repeats the 205.00 deducted among
  // the figures.
  EXPECT_EQ(ReconPrintLines(book, "Check 102 cleared twice.\nAsk the bank."),
            Joined({{
                        "",
                        "",
                        "     BANK RECONCILIATION - 15 Jan 97",
                        "     First Bank, Acct #12-345",
                        "",
                        "     Bank balance                     1000.00",
                    },
                    kFigures,
                    {
                        "",
                        "     Remarks:",
                        "     Check 102 cleared twice.",
                        "     Ask the bank.",
                        "",
                        "     Outstanding checks:",
                        "              Check#      Amount",
                        "              ------      ------",
                        "              101         150.00",
                        "              1234567      55.00",
                        "                         -------",
                        "     Total                205.00",
                    }}));
}

TEST_F(ReconReportTest, ThePrintedPageWithoutRemarksOrMarkedChecks) {
  for (int k = 1; k <= book.outCount; ++k) book.outStatus[k].clear();
  book.notCreditedText = "";
  book.chargesText = "";
  // Equals the bank balance, so with nothing marked the difference is 1000.00 - 1000.00 = .00.
  book.bookBalAtClose = M("1000");
  const Lines lines = ReconPrintLines(book, "");
  EXPECT_EQ(lines[2], "     BANK RECONCILIATION - Jan 15, 97");
  // The five lines skipped are two blanks, the heading, the bank's name and a blank. Empty remarks
  // leave out their whole block, while the listing keeps its headings, its rule and a zero total
  // even without a check.
  EXPECT_EQ(Lines(lines.begin() + 5, lines.end()), (Lines{
                                                        "     Bank balance                     1000.00",
                                                        "      Less outstanding checks       -     .00",
                                                        "     Adjusted bank balance            1000.00",
                                                        "      Less checkbook balance        - 1000.00",
                                                        "                                      -------",
                                                        "     Difference (identify & adjust)       .00",
                                                        "",
                                                        "     Outstanding checks:",
                                                        "              Check#      Amount",
                                                        "              ------      ------",
                                                        "                         -------",
                                                        "     Total                   .00",
                                                    }));
}

TEST_F(ReconReportTest, ThePrinterGetsThePageInCourierNew12) {
  RecordingPrintService printing;
  ASSERT_TRUE(PrintReconciliationJob(book, "", printing));
  // Asserted, not just expected, because the next line reads the first job and must not run
  // without one.
  ASSERT_EQ(printing.jobs().size(), 1u);
  const RecordingPrinter& job = *printing.jobs()[0];
  EXPECT_TRUE(job.ended());
  ASSERT_EQ(job.pages().size(), 1u);
  EXPECT_EQ(job.Texts(0), ReconPrintLines(book, ""));
  // Index 2 is the heading, after the two blank lines that open the page.
  EXPECT_EQ(job.pages()[0][2].font, "Courier New");
  EXPECT_EQ(job.pages()[0][2].size, 12);
  EXPECT_EQ(printing.titles()[0], "Bank Reconciliation");
}

// The mark has a fixed place at the end; an unmarked line keeps the blanks before it and stops
// there. A check number of eight digits is cut to its first seven.
TEST(OutcheckLineTest, NumberAmountAndMark) {
  EXPECT_EQ(OutcheckLine("101", "150.00", false), "101        150.00     ");
  EXPECT_EQ(OutcheckLine("101", "150.00", true), "101        150.00     O");
  // A figure that fills its field keeps a blank after a check number that
  // fills its own; one too long takes a blank from before it and still ends
  // in its column.
  EXPECT_EQ(OutcheckLine("12345678", "1234567.89", true), "1234567 1234567.89     O");
  EXPECT_EQ(OutcheckLine("1", "12345678.90", false), "1     12345678.90     ");
}

}  // namespace
}  // namespace pw
