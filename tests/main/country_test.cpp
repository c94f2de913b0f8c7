// The country screen: the one letter it takes, what OK stores, and the save
// prompt from the Options menu.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "codes/screenkeys.h"
#include "main/countryscreen.h"
#include "support/testsupport.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::GTestPrompter;

// Drives the country screen with simulated keys and clicks, then compares its text field and the
// shared book with what is expected. A typed letter fills the field and marks the book dirty;
// Enter, Esc or the close box then leaves the field's letter in book.countryCode, with the
// currency sign and date order to match. Setting book.menuCmd to 17 before the screen opens is
// what makes a changed code lead to the save question and the options file.
class CountryTest : public test::ScreenTest {
 protected:
  CountryTest() {
    book = test::MonthBook("0302");
    book.monthSeq = 1;
  }
  // The screen must have a line edit named Text1, since findChild gives null otherwise.
  std::string Field(QWidget& screen) {
    return screen.findChild<QLineEdit*>("Text1")->text().toLatin1().toStdString();
  }
};

TEST_F(CountryTest, ShowsTheCountryCodeAndItsTexts) {
  book.countryCode = "C";
  CountryScreen screen(ctx);
  screen.show();
  EXPECT_EQ(screen.objectName(), QStringLiteral("Country"));
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Country Code"));
  EXPECT_EQ(Field(screen), "C");
  EXPECT_EQ(screen.findChild<QLabel*>("Label1")->text(),
            QStringLiteral("Establish Country Code so type currency and proper date format can be selected."));
  EXPECT_EQ(screen.findChild<QLabel*>("Label2")->text(),
            QStringLiteral("Enter USA, Canada, Britain, or Other (U, C, B, or O):"));
  EXPECT_EQ(screen.findChild<QPushButton*>("cmdOk")->text(), QStringLiteral("Ok"));
  // Other tests send their keys to focusWidget(), so they depend on the field having the focus
  // once the screen is shown.
  EXPECT_EQ(screen.focusWidget()->objectName(), QStringLiteral("Text1"));
  test::SaveScreenshots(screen, "country");
  screen.hide();
}

TEST_F(CountryTest, NoCountryYetShowsAnEmptyField) {
  CountryScreen screen(ctx);
  EXPECT_EQ(Field(screen), "");
}

struct KeyCase {
  char key;
  const char* field;
};

TEST_F(CountryTest, EachKeyLeavesOneLetterOrNothing) {
  const KeyCase cases[] = {{'u', "U"}, {'C', "C"}, {'b', "B"}, {'o', "O"}, {'x', ""}, {'1', ""}, {' ', ""}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(CountryFieldAfterKey(c.key), c.field);
    // Starting from U shows that a refused key clears the old letter: with x the field goes from U
    // to empty instead of staying U.
    book.countryCode = "U";
    CountryScreen screen(ctx);
    screen.show();
    test::TypeText(&screen, std::string(1, c.key));
    EXPECT_EQ(Field(screen), c.field);
    EXPECT_TRUE(book.transDirty);
    // Cleared for the next round, where a flag left over from this key would satisfy the check by
    // itself.
    book.transDirty = false;
    screen.hide();
  }
}

TEST_F(CountryTest, XLeavesTheFieldEmptyAndOkStoresNothingWhichActsAsU) {
  book.countryCode = "B";
  CountryScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "x");
  EXPECT_EQ(Field(screen), "");
  test::PressEnter(&screen);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(book.countryCode, "");
  EXPECT_EQ(book.currencySign, "$");
  EXPECT_FALSE(book.dayFirst());
}

TEST_F(CountryTest, BritainGivesThePoundSign) {
  CountryScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "b");
  test::PressEnter(&screen);
  EXPECT_EQ(book.countryCode, "B");
  // The sign is one Latin-1 byte here, not its two-byte UTF-8 form.
  EXPECT_EQ(book.currencySign, "\xA3");
  EXPECT_TRUE(book.dayFirst());
}

TEST_F(CountryTest, BackspaceEmptiesTheField) {
  book.countryCode = "O";
  CountryScreen screen(ctx);
  screen.show();
  test::PressKey(screen.focusWidget(), Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(Field(screen), "");
}

TEST_F(CountryTest, EscAndTheCloseBoxAreOkToo) {
  CountryScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "c");
  test::PressKey(screen.focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(book.countryCode, "C");
  // The book already holds C, so finding O afterwards proves that close() stored the second
  // letter.
  CountryScreen again(ctx);
  again.show();
  test::TypeText(&again, "o");
  again.close();
  EXPECT_EQ(book.countryCode, "O");
}

TEST_F(CountryTest, FromTheOptionsMenuNothingTypedAsksNothing) {
  book.menuCmd = 17;
  book.countryCode = "U";
  CountryScreen screen(ctx);
  screen.show();
  screen.findChild<QPushButton*>("cmdOk")->click();
  EXPECT_EQ(book.countryCode, "U");
  EXPECT_FALSE(std::filesystem::exists(dir / "pursew.opt"));
}

TEST_F(CountryTest, FromTheOptionsMenuAChangeIsOfferedForSaving) {
  book.menuCmd = 17;
  CountryScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "b");
  // Queued before Enter, because the question comes up while that key is being handled.
  prompter.ExpectMessage("Save changes to Options now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  test::PressEnter(&screen);
  EXPECT_FALSE(book.transDirty);
  // Four comma-separated fields: the country code is the second, and the last two are empty.
  EXPECT_EQ(test::ReadBytes(dir / "pursew.opt"), "\"\",\"B\",,\r\n");
}

// menuCmd is not set to 17 here, so no answer is queued, and the dirty flag stays set because
// nothing was saved.
TEST_F(CountryTest, DuringTheSetUpNoQuestion) {
  CountryScreen screen(ctx);
  screen.show();
  test::TypeText(&screen, "b");
  test::PressEnter(&screen);
  EXPECT_TRUE(book.transDirty);
}

}  // namespace
}  // namespace pw
