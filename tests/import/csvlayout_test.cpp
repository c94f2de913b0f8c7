// The CSV assistant's form: the guess it opens with, the preview split as
// the layout says, the column choosers named by the header, and what the
// layout reads shown live as the user changes it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include "import/csvlayoutscreen.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "transactions/fixture.h"

namespace pw {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class CsvLayoutTest : public test::ScreenTest {};

// Only 15.03 settles the date order, since 03.03 reads the same either way. With month/day/year,
// row 1 therefore still reads and row 2 is the one that fails.
const char* const kGerman =
    "Buchungstag;Empfaenger;Betrag\n"
    "03.03.2026;Stadtwerke;-12,50\n"
    "15.03.2026;Gehalt;2150,00\n";

TEST_F(CsvLayoutTest, OpensWithTheGuessAndPreviewsTheRows) {
  // The order passed in is month first, so a day-first result can only come from the rows
  // themselves.
  const CsvMapping guess = GuessCsvMapping(kGerman, DateOrder::MonthDayYear);
  EXPECT_EQ(guess.dateOrder, DateOrder::DayMonthYear);  // a first part above 12
  EXPECT_TRUE(guess.decimalComma);
  CsvLayoutScreen screen(ctx, "giro.csv", kGerman, guess, false);
  EXPECT_EQ(screen.windowTitle(), "CSV Layout");
  // The header line is the first preview row, and the cells stay as the file has them, with no
  // date or amount converted.
  EXPECT_EQ(screen.PreviewTexts(), (Rows{{"Buchungstag", "Empfaenger", "Betrag"},
                                         {"03.03.2026", "Stadtwerke", "-12,50"},
                                         {"15.03.2026", "Gehalt", "2150,00"}}));
  auto* date = screen.findChild<QComboBox*>("cboDate");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->currentText(), "1: Buchungstag");
  EXPECT_EQ(screen.findChild<QComboBox*>("cboAmount")->currentText(), "3: Betrag");
  EXPECT_EQ(screen.StatusText(), "The layout reads 2 rows.");
  auto* preview = screen.findChild<QTableWidget*>("grdPreview");
  EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), "1 Date");
}

TEST_F(CsvLayoutTest, EachChangeIsReadAtOnceAndErrorsNameTheLayout) {
  CsvMapping guess = GuessCsvMapping(kGerman, DateOrder::MonthDayYear);
  CsvLayoutScreen screen(ctx, "giro.csv", kGerman, guess, false);
  screen.findChild<QComboBox*>("cboDecimal")->setCurrentIndex(0);  // point
  EXPECT_EQ(screen.StatusText(),
            "giro.csv, row 1 (line 2): the amount -12,50 does not match the decimal mark point of the layout.");
  screen.findChild<QComboBox*>("cboDecimal")->setCurrentIndex(1);
  screen.findChild<QComboBox*>("cboOrder")->setCurrentIndex(0);  // month/day/year
  EXPECT_EQ(screen.StatusText(),
            "giro.csv, row 2 (line 3): the date 15.03.2026 does not match the date order month/day/year of the layout.");
  screen.findChild<QComboBox*>("cboOrder")->setCurrentIndex(1);
  // With no header line, the header itself becomes row 1 and its Buchungstag is read as a date.
  screen.findChild<QSpinBox*>("spnHeader")->setValue(0);
  EXPECT_EQ(screen.StatusText(), "giro.csv is not a bank statement (row 1, line 1: the date Buchungstag is not a date).");
  screen.findChild<QSpinBox*>("spnHeader")->setValue(1);
  // Another delimiter splits the preview anew.
  screen.findChild<QComboBox*>("cboDelimiter")->setCurrentText(",");
  // The comma now cuts at the decimal mark, so the row has two cells and the semicolons stay
  // inside the first.
  EXPECT_EQ(screen.PreviewTexts()[1], (std::vector<std::string>{"03.03.2026;Stadtwerke;-12", "50"}));
  screen.findChild<QComboBox*>("cboDelimiter")->setCurrentText("ab");
  EXPECT_EQ(screen.StatusText(), "The delimiter is one character, or Tab.");
  screen.findChild<QComboBox*>("cboDelimiter")->setCurrentText(";");
  // Both choosers are set again after the delimiter changes. Index 1 is column 1 and index 3 is
  // column 3, so index 0 is an entry ahead of the columns.
  screen.findChild<QComboBox*>("cboDate")->setCurrentIndex(1);
  screen.findChild<QComboBox*>("cboAmount")->setCurrentIndex(3);
  EXPECT_EQ(screen.StatusText(), "The layout reads 2 rows.");
  screen.ReadClicked();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  ASSERT_TRUE(screen.read().ok);
  // The raw value counts ten-thousandths: -12.50 times 10,000 is -125000.
  EXPECT_EQ(screen.read().OneAccount().rows[0].amount.raw(), -125000);
}

TEST_F(CsvLayoutTest, ATabDelimitedLatin1File) {
  const std::string bytes = test::ReadBytes(test::TestData("import/latin1-tabs.csv"));
  const CsvMapping guess = GuessCsvMapping(bytes, DateOrder::MonthDayYear);
  CsvLayoutScreen screen(ctx, "latin1-tabs.csv", bytes, guess, false);
  EXPECT_EQ(screen.findChild<QComboBox*>("cboDelimiter")->currentText(), "Tab");
  EXPECT_EQ(screen.findChild<QComboBox*>("cboEncoding")->currentIndex(), 1);
  // An untouched form has to give back the very mapping it was opened with, so nothing may be lost
  // between the guess and the choosers.
  EXPECT_EQ(screen.Layout(), guess);
}

}  // namespace
}  // namespace pw
