// The Export screen on a year of files: the months offered, the format and
// its file name, the progress window, the questions before a file is
// replaced, and what each way of leaving writes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

#include "export/exportscreen.h"
#include "export/exportyear.h"
#include "platform/qt/qttestapp.h"

namespace pw {
namespace {

// Drives the Export screen against real files in a temporary directory. SetUp writes the year 2002
// there and fills the book, so each test starts with twelve months on disk and December open. A
// test then sets the controls by object name, queues the messages it expects with the prompter,
// and calls ExportClicked. Afterwards it checks the dialog's state and the bytes on disk.
class ExportScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    test::WriteExportYear(dir.path(), book);
    // Set after WriteExportYear, which assigns a fresh Book and would discard an earlier value.
    book.menuCmd = kMenuNone;
  }
  template <class W>
  W* Child(QWidget& w, const char* name) {
    // findChild gives null unless a child matches both the name and the type W, so the failure
    // prints the name looked for.
    W* c = w.findChild<W*>(name);
    EXPECT_TRUE(c) << name;
    return c;
  }
};

TEST_F(ExportScreenTest, ExportsEveryMonthOnDiskAsAJournalByDefault) {
  ExportScreen screen(ctx);
  screen.show();
  EXPECT_TRUE(test::UnnamedControls(&screen).isEmpty());
  auto* from = Child<QComboBox>(screen, "cboFrom");
  auto* to = Child<QComboBox>(screen, "cboTo");
  ASSERT_EQ(from->count(), 12);
  EXPECT_EQ(from->currentText(), "Jan");
  EXPECT_EQ(to->currentText(), "Dec");
  EXPECT_TRUE(Child<QRadioButton>(screen, "optJournal")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(screen, "txtFile")->text(), "pursewell-2002.journal");
  test::SaveScreenshot(screen, "export");
  // Queued before the click, because the message comes up inside ExportClicked.
  prompter.ExpectMessage("Jan to Dec 2002 exported to pursewell-2002.journal.", Answer::Ok, Buttons::Ok,
                         Icon::Information);
  screen.ExportClicked();
  EXPECT_TRUE(screen.showedProgress()) << "twelve months are read with a progress window";
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_EQ(book.uiState, kUiIdle);
  const std::string journal = test::ReadBytes(dir / "pursewell-2002.journal");
  // rfind from position 0 can match only at the start, so this tests how the file begins.
  EXPECT_EQ(journal.rfind("; Pursewell export: Tom & Ellen Parker", 0), 0u);
  // The year's last row, so the export ran through to December.
  EXPECT_NE(journal.find("2002-12-28 Interest"), std::string::npos);
}

TEST_F(ExportScreenTest, OneMonthAsCsvWithoutProgress) {
  ExportScreen screen(ctx);
  screen.show();
  Child<QRadioButton>(screen, "optCsv")->setChecked(true);
  EXPECT_EQ(Child<QLineEdit>(screen, "txtFile")->text(), "pursewell-2002.csv") << "the name follows the format";
  // The list starts with Jan at index 0, so index 2 is Mar.
  Child<QComboBox>(screen, "cboFrom")->setCurrentIndex(2);
  Child<QComboBox>(screen, "cboTo")->setCurrentIndex(2);
  prompter.ExpectMessage("Mar 2002 exported to pursewell-2002.csv.", Answer::Ok);
  screen.ExportClicked();
  EXPECT_FALSE(screen.showedProgress());
  const std::string csv = test::ReadBytes(dir / "pursewell-2002.csv");
  EXPECT_EQ(csv.rfind("Date,Check Number,", 0), 0u);
  // The leading line break ties the date to the start of a record, not to text inside a memo.
  EXPECT_NE(csv.find("\r\n2002-03-01,"), std::string::npos);
  EXPECT_EQ(csv.find("2002-02-"), std::string::npos);
  EXPECT_EQ(csv.find("2002-04-"), std::string::npos);
  // A name beyond ASCII is written in UTF-8 and shown in Latin-1.
  ExportScreen utf(ctx);
  utf.show();
  // The literal is split because b and e are hex digits and would otherwise be read as part of the
  // \x9C escape.
  Child<QLineEdit>(utf, "txtFile")->setText(QString::fromUtf8("\xC3\x9C" "bersicht.csv"));
  prompter.ExpectMessage("Jan to Dec 2002 exported to \xDC" "bersicht.csv.", Answer::Ok);
  utf.ExportClicked();
  EXPECT_TRUE(std::filesystem::exists(dir / "\xC3\x9C" "bersicht.csv"));
  // A name typed by the user stays when the format changes.
  ExportScreen again(ctx);
  Child<QLineEdit>(again, "txtFile")->setText("mine.txt");
  Child<QRadioButton>(again, "optCsv")->setChecked(true);
  EXPECT_EQ(Child<QLineEdit>(again, "txtFile")->text(), "mine.txt");
}

TEST_F(ExportScreenTest, RefusalsAndAnExistingFileKeepTheScreenOpen) {
  // Known contents, compared later to prove that neither the refusals nor Cancel touched the file.
  test::WriteBytes(dir / "pursewell-2002.journal", "mine");
  ExportScreen screen(ctx);
  screen.show();
  auto* file = Child<QLineEdit>(screen, "txtFile");
  file->setText("0302.dat");
  prompter.ExpectMessage("A .dat file belongs to the book; choose another name.", Answer::Ok, Buttons::Ok,
                         Icon::Exclamation);
  screen.ExportClicked();
  EXPECT_TRUE(screen.isVisible());
  file->setText("pursewell-2002.journal");
  // Jun to May, a reversed range. The file named already exists too, yet the message about the
  // months is the one expected first.
  Child<QComboBox>(screen, "cboFrom")->setCurrentIndex(5);
  Child<QComboBox>(screen, "cboTo")->setCurrentIndex(4);
  prompter.ExpectMessage("The first month to export comes after the last.", Answer::Ok);
  screen.ExportClicked();
  // Jan to May is a valid range, so this click gets as far as the question about replacing the
  // file.
  Child<QComboBox>(screen, "cboFrom")->setCurrentIndex(0);
  prompter.ExpectMessage("pursewell-2002.journal already exists.  Replace it?", Answer::No, Buttons::YesNo,
                         Icon::Question);
  screen.ExportClicked();
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(test::ReadBytes(dir / "pursewell-2002.journal"), "mine");
  // Esc and the close box are Cancel: nothing is written.
  screen.reject();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Rejected);
  EXPECT_EQ(test::ReadBytes(dir / "pursewell-2002.journal"), "mine");
  EXPECT_EQ(book.uiState, kUiIdle);
}

TEST_F(ExportScreenTest, ADamagedMonthIsNamedAndNothingIsWritten) {
  // Replaces May's file with a row whose last text opens a quote and never closes it. May lies
  // inside the default range of Jan to Dec.
  test::WriteBytes(dir / "0502.dat", "150,5,1,\"x\r\n");
  ExportScreen screen(ctx);
  screen.show();
  prompter.ExpectMessage(
      "The file 0502.dat is damaged and cannot be opened.\n\nLine 1: a text is not closed by a double quote.",
      Answer::Ok);
  screen.ExportClicked();
  EXPECT_TRUE(screen.isVisible());
  // January to April are sound, but no partial journal may be left from them.
  EXPECT_FALSE(std::filesystem::exists(dir / "pursewell-2002.journal"));
}

TEST_F(ExportScreenTest, TheSampleIsNotExported) {
  book.testMode = true;
  prompter.ExpectMessage("Open a month of your own to export: \"test\" is only a sample.", Answer::Ok, Buttons::Ok,
                         Icon::None, "Export");
  QWidget parent;
  // Calls the command instead of building the screen, since the sample is refused there with a
  // message titled Export.
  ExportCommand(ctx, &parent);
}

}  // namespace
}  // namespace pw
