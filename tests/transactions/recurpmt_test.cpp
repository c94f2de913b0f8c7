// Recurring payments on the screens: F5 and its list on the entry screen,
// F6 on the Ok button, and the Recurpmt editor driven with keys and clicks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "platform/diskstore.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"
#include "testing/fixedclock.h"
#include "testing/recordingprintservice.h"
#include "transactions/checkview.h"
#include "transactions/entryscreen.h"
#include "transactions/fixture.h"
#include "transactions/recurpmtscreen.h"
#include "transactions/recurring.h"

namespace pw {
namespace {

using test::AddRecurring;
using test::GTestPrompter;
using test::SlotOf;

Currency Money(const char* text) { return AmountValue(text); }

// Check number 100 and five recurring payments.
void AddFiveRecurring(Book& b) {
  b.lastCheckNo = 100;
  AddRecurring(b, "hou", "Landlord", "450");
  AddRecurring(b, "tel", "Phone Co", "0");
  AddRecurring(b, "ele", "Power Co", "45");
  AddRecurring(b, "uti", "Utility Co", "20");
  AddRecurring(b, "gro", "Grocer", "60");
}

// The entries are added in the constructor, so they are in the book before a test calls Open.
class F5Test : public test::EntryScreenTest {
 protected:
  F5Test() { AddFiveRecurring(b); }
  QListWidget* List() const { return view->findChild<QListWidget*>("lstRecurpmt"); }
  // To the code field of the new row.
  void ToCode() {
    Type("5");
    Key(Qt::Key_Return);
    // A failure here ends only this helper, and the calling test goes on.
    ASSERT_EQ(view->currentField(), EntryField::Code);
  }
  bool ListShown() const { return List()->isVisible(); }
};

TEST_F(F5Test, ChoosingTheThirdPostsItAtOnceAndTheNextF5OffersTheFourth) {
  Open();
  ToCode();
  // F5 is named in the prompt because the list has entries. With an empty list the prompt stops
  // after F1.
  EXPECT_EQ(view->promptLines(), QStringList{"Press F1 for codes, F5 for recurring Payments"});
  Key(Qt::Key_F5);
  ASSERT_TRUE(ListShown());
  EXPECT_TRUE(view->findChild<QLabel*>("lblRecurpmt")->isVisible());
  EXPECT_TRUE(view->findChild<QPushButton*>("cmdOK2")->isVisible());
  EXPECT_EQ(List()->count(), 5);
  // Nothing has been chosen yet, so the highlight starts on the first entry.
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_EQ(view->promptLines(), (QStringList{kRecurListPrompt1, kRecurListPrompt2}));
  EXPECT_FALSE(view->findChild<QPushButton*>("cmdHelp")->isEnabled());
  // Two steps down from row 0 reach row 2, the third entry, Power Co with code ele.
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);

  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(view->promptLines().isEmpty());
  EXPECT_TRUE(view->findChild<QPushButton*>("cmdHelp")->isEnabled());
  EXPECT_TRUE(view->findChild<QPushButton*>("cmdOk")->isEnabled());
  EXPECT_EQ(F("txtCode")->text(), "ele");
  EXPECT_EQ(F("txtPayto")->text(), "Power Co");
  EXPECT_EQ(F("txtAmount")->text(), "45.00");
  // The amount of 45 is already posted, so the focus skips the amount field and lands on the memo.
  EXPECT_EQ(view->currentField(), EntryField::Memo);
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "ele")], Money("45"));
  // The book starts at 1000, and 1000 - 45 = 955.
  EXPECT_EQ(b.checkbookBal, Money("955"));
  EXPECT_TRUE(b.transDirty);

  // The memo, Ok, and the next row: F5 offers the fourth.
  Type("March");
  // The first Return leaves the memo for Ok, and the second presses Ok, which stores the row and
  // starts row 2.
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  ASSERT_EQ(b.trCount, 2);
  EXPECT_EQ(b.tr[1].trMemo, "March");
  // The last check number was set to 100, so the first check written takes 101.
  EXPECT_EQ(b.tr[1].trCheckNo, "101");
  ToCode();
  Key(Qt::Key_F5);
  // The third entry was chosen last, so the highlight is on row 3 counted from 0, which is the
  // fourth entry.
  EXPECT_EQ(List()->currentRow(), 3);
  // Esc goes back to the code field and changes nothing.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->currentField(), EntryField::Code);
  EXPECT_EQ(b.tr[2].trCat, 0);
}

TEST_F(F5Test, AnEntryWithAmountZeroLeavesTheAmountEmptyAndFocused) {
  Open();
  ToCode();
  Key(Qt::Key_F5);
  Key(Qt::Key_Down);
  // The list's own button has the same effect as Return on the highlighted entry.
  QTest::mouseClick(view->findChild<QPushButton*>("cmdOK2"), Qt::LeftButton);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(F("txtCode")->text(), "tel");
  // An amount of zero is shown as an empty field and nothing is posted, so the user goes straight
  // to typing this time's amount.
  EXPECT_EQ(F("txtAmount")->text(), "");
  EXPECT_EQ(view->currentField(), EntryField::Amount);
  EXPECT_EQ(b.checkbookBal, Money("1000"));
  // Digits typed without a point count as cents once Return is pressed: 1999 becomes 19.99, and
  // 1000 - 19.99 = 980.01.
  Type("1999");
  Key(Qt::Key_Return);
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "tel")], Money("19.99"));
  EXPECT_EQ(b.checkbookBal, Money("980.01"));
}

TEST_F(F5Test, ADoubleClickChoosesAndOnTheBackgroundCancels) {
  Open();
  ToCode();
  Key(Qt::Key_F5);
  // A double click on the screen's background goes back to the code field.
  QTest::mouseDClick(view.get(), Qt::LeftButton, {}, QPoint(5, view->height() - 5));
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(view->currentField(), EntryField::Code);
  // Cancel acts on mouse down.
  Key(Qt::Key_F5);
  QTest::mousePress(view->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  // Checked while the button is still held down, so a list that closed only on the full click
  // would fail here.
  EXPECT_FALSE(ListShown());
  QTest::mouseRelease(view->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  // A double click on an entry chooses it.
  Key(Qt::Key_F5);
  QListWidget* list = List();
  // visualItemRect gives viewport coordinates, so the mouse events below must go to the viewport
  // and not to the list widget.
  const QPoint at = list->visualItemRect(list->item(4)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(F("txtPayto")->text(), "Grocer");
  EXPECT_EQ(b.catTotal[3][SlotOf(b, "gro")], Money("60"));
}

TEST_F(F5Test, AControlCodeIsRefusedAndTheFocusGoesBackToTheCodeField) {
  Open();
  ToCode();
  Key(Qt::Key_F5);
  List()->setCurrentRow(3);
  // The message has to be announced before the key is sent, because the box is answered while the
  // key is being handled.
  p.ExpectMessage("Code uti in Utility Co is invalid", Answer::Ok, Buttons::Ok, Icon::Exclamation, "");
  Key(Qt::Key_Return);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(view->currentField(), EntryField::Code);
  EXPECT_EQ(b.tr[1].trCat, 0);
  EXPECT_EQ(b.checkbookBal, Money("1000"));
  // The row still has no code after the refusal, so it cannot be confirmed.
  EXPECT_FALSE(view->findChild<QPushButton*>("cmdOk")->isEnabled());
}

TEST_F(F5Test, DoesNothingWithACodeTypedOrAnEmptyList) {
  Open();
  ToCode();
  // F5 works only from an empty code field. Two letters are enough to block it, and the focus
  // stays where it was.
  Type("ho");
  Key(Qt::Key_F5);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(view->currentField(), EntryField::Code);
  view->hide();
  b.recurCount = 0;
  b.recurPayee[1].clear();
  Open();
  ToCode();
  EXPECT_EQ(view->promptLines(), QStringList{"Press F1 for codes"});
  Key(Qt::Key_F5);
  EXPECT_FALSE(ListShown());
}

TEST_F(F5Test, F6OnOkSavesTheRowAnsweredNoWithAmountZero) {
  Open();
  ToCode();
  Type("hou");
  Key(Qt::Key_Return);
  Type("New Landlord");
  Key(Qt::Key_Return);
  // Read as cents, this is 25.50. The question below shows it as 25.5, without the second decimal.
  Type("2550");
  Key(Qt::Key_Return);
  // Leaves the memo empty and moves on to Ok, the field from which F6 saves the row.
  Key(Qt::Key_Return);
  ASSERT_EQ(view->currentField(), EntryField::Ok);
  p.ExpectMessage("Include amount paid ($ 25.5) in recurring payment?", Answer::No, Buttons::YesNoCancel,
                  Icon::Question, "");
  Key(Qt::Key_F6);
  EXPECT_EQ(b.recurCount, 6);
  EXPECT_EQ(b.recurPayee[6], "New Landlord");
  // No still saves the entry, only with amount zero, so a later F5 on it will ask for the amount.
  EXPECT_TRUE(b.recurAmount[6].IsZero());
  EXPECT_EQ(view->promptLines(), QStringList{kSavedAsRecurring});
  // The same payee again: already there.
  p.ExpectMessage(
      "A Recurring Payment for New Landlord already exists.\n\nYou can change Recurring Payments in the Options "
      "Menu.",
      Answer::Ok);
  // The row has not changed, but its payee is now entry 6, so the second F6 adds nothing.
  Key(Qt::Key_F6);
  EXPECT_EQ(b.recurCount, 6);
}

class RecurpmtScreenTest : public test::EntryContextTest {
 protected:
  RecurpmtScreenTest() {
    AddFiveRecurring(b);
    b.menuCmd = 17;
  }
  // The screen is built here and not in the constructor, so a test can change the book first and
  // have the screen load the result.
  void Open() {
    screen = std::make_unique<RecurpmtScreen>(ctx);
    screen->show();
  }
  // Finds a widget by its object name. The result is null when the name or type does not match, so
  // renaming a widget on the screen breaks these tests.
  template <class W>
  W* C(const char* name) const {
    return screen->findChild<W*>(name);
  }
  QLineEdit* F(const char* name) const { return C<QLineEdit>(name); }
  QListWidget* List() const { return C<QListWidget>("lstRecurpmt"); }
  QStringList Fields() const { return {F("txtCode")->text(), F("txtPayee")->text(), F("txtAmount")->text()}; }
  // Sends each key straight to the given widget, whichever one has the focus.
  void Type(QWidget* w, const std::string& text) {
    for (char c : text) QTest::keyClick(w, c);
  }

  std::unique_ptr<RecurpmtScreen> screen;
};

TEST_F(RecurpmtScreenTest, LoadShowsTheFirstAndAClickShowsTheEntry) {
  Open();
  EXPECT_EQ(screen->windowTitle(), "Change Recurring Payments");
  ASSERT_EQ(List()->count(), 5);
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_EQ(Fields(), (QStringList{"hou", "Landlord", "450.00"}));
  EXPECT_TRUE(C<QRadioButton>("optChange")->isChecked());
  List()->setCurrentRow(1);
  EXPECT_EQ(Fields(), (QStringList{"tel", "Phone Co", ""}));
  // List rows count from 0 and the editor's entries from 1, so row 1 is entry 2.
  EXPECT_EQ(screen->editor().selIndex(), 2);
}

TEST_F(RecurpmtScreenTest, InsertWithTheSecondSelectedTypedWithKeys) {
  Open();
  List()->setCurrentRow(1);
  QTest::mouseClick(C<QRadioButton>("optInsert"), Qt::LeftButton);
  EXPECT_EQ(Fields(), (QStringList{"", "", ""}));
  // Typed in capitals but stored in small letters, as the check on recurCode below shows.
  Type(F("txtCode"), "CAS");
  QTest::keyClick(F("txtCode"), Qt::Key_Return);
  Type(F("txtPayee"), "Cash machine");
  QTest::keyClick(F("txtPayee"), Qt::Key_Return);
  Type(F("txtAmount"), "2500");
  // Return turns the typed 2500 into 25.00 before OK reads the field. Without Return the editor
  // would take the same text as 2500.
  QTest::keyClick(F("txtAmount"), Qt::Key_Return);
  EXPECT_EQ(F("txtAmount")->text(), "25.00");
  QTest::mouseClick(C<QPushButton>("cmdOk"), Qt::LeftButton);
  ASSERT_EQ(b.recurCount, 6);
  // The new entry goes right after the selected one: entry 2 was selected, so it becomes entry 3
  // and the later ones move down. On the list that is row 2.
  EXPECT_EQ(b.recurCode[3], "cas");
  EXPECT_EQ(b.recurPayee[3], "Cash machine");
  EXPECT_EQ(b.recurAmount[3], Money("25"));
  EXPECT_EQ(List()->count(), 6);
  EXPECT_EQ(List()->item(2)->text(), "Cash machine");
  EXPECT_EQ(List()->currentRow(), 2);
  EXPECT_EQ(Fields(), (QStringList{"cas", "Cash machine", "25.00"}));
}

// The count of keys typed into a field stops at its largest value: one
// whole round of a 16-bit count must not bring back the first key's
// type-over, which would empty the field.
TEST_F(RecurpmtScreenTest, KeysPastTheCountsLimitDoNotEmptyTheField) {
  Open();
  QTest::mouseClick(C<QRadioButton>("optInsert"), Qt::LeftButton);
  F("txtPayee")->setFocus();
  // 65536 keys are one full round of a 16-bit count, so the y after them is the key that would
  // start over at the first.
  for (int i = 0; i < 65536; ++i) QTest::keyClick(F("txtPayee"), 'x');
  QTest::keyClick(F("txtPayee"), 'y');
  // Only the beginning is compared, so the test does not depend on how much text the field keeps.
  EXPECT_TRUE(F("txtPayee")->text().startsWith("xxxx")) << F("txtPayee")->text().toStdString();
}

TEST_F(RecurpmtScreenTest, DeletingTheLastOfFiveHighlightsTheFourthAndExitSavesTheFile) {
  Open();
  List()->setCurrentRow(4);
  QTest::mouseClick(C<QRadioButton>("optDelete"), Qt::LeftButton);
  QTest::mouseClick(C<QPushButton>("cmdOk"), Qt::LeftButton);
  EXPECT_EQ(List()->count(), 4);
  // The deleted place no longer exists, so the highlight falls back to the new last entry.
  EXPECT_EQ(List()->currentRow(), 3);
  EXPECT_EQ(Fields(), (QStringList{"uti", "Utility Co", "20.00"}));
  p.ExpectMessage("Save changes to Options now?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
  QTest::keyClick(screen.get(), Qt::Key_Escape);
  EXPECT_FALSE(screen->isVisible());
  // Saving the file is what clears the flag that the deletion had set.
  EXPECT_FALSE(b.transDirty);
  // Code and payee are quoted and the amount is written bare without forced decimals: 450, and 0
  // for an empty amount. Lines end in CR LF.
  EXPECT_EQ(test::ReadBytes(dir / "recurpmt.dat"),
            test::Crlf({"\"hou\",\"Landlord\",450", "\"tel\",\"Phone Co\",0", "\"ele\",\"Power Co\",45",
                        "\"uti\",\"Utility Co\",20"}));
}

TEST_F(RecurpmtScreenTest, AControlCodeIsRefusedUnderChange) {
  Open();
  p.ExpectMessage("Invalid Code!", Answer::Ok, Buttons::Ok, Icon::None, "");
  QTest::mouseClick(C<QRadioButton>("optChange"), Qt::LeftButton);
  Type(F("txtCode"), "uti");
  QTest::mouseClick(C<QPushButton>("cmdOk"), Qt::LeftButton);
  // The refused code is replaced by the stored one, so the field and the list agree again.
  EXPECT_EQ(F("txtCode")->text(), "hou");
  EXPECT_EQ(b.recurCode[1], "hou");
  // Nothing changed: leaving asks nothing.
  QTest::mouseClick(C<QPushButton>("cmdExit"), Qt::LeftButton);
  EXPECT_FALSE(screen->isVisible());
}

TEST_F(RecurpmtScreenTest, ChangeWithAnEmptyListIsRefused) {
  b.recurCount = 0;
  for (auto& s : b.recurPayee) s.clear();
  Open();
  EXPECT_EQ(List()->count(), 0);
  Type(F("txtCode"), "hou");
  Type(F("txtPayee"), "Landlord");
  // Change needs an entry to overwrite. With an empty list even a valid code and payee are
  // refused, and nothing is added.
  p.ExpectMessage("Enter payment data", Answer::Ok, Buttons::Ok, Icon::Question, "");
  QTest::mouseClick(C<QPushButton>("cmdOk"), Qt::LeftButton);
  EXPECT_EQ(b.recurCount, 0);
  EXPECT_EQ(List()->count(), 0);
  screen->close();
  EXPECT_FALSE(screen->isVisible());
}

TEST_F(RecurpmtScreenTest, CancelShowsThePlainAmountAndSampleModeAsksNothing) {
  b.testMode = true;
  Open();
  // Set after Open, so the fields still show the loaded 450.00. Only Cancel reads the entry again,
  // and it shows 25.5 where loading would show 25.50.
  b.recurAmount[1] = Money("25.50");
  QTest::mouseClick(C<QPushButton>("cmdCancel"), Qt::LeftButton);
  EXPECT_EQ(Fields(), (QStringList{"hou", "Landlord", "25.5"}));
  List()->setCurrentRow(2);
  QTest::mouseClick(C<QRadioButton>("optDelete"), Qt::LeftButton);
  QTest::mouseClick(C<QPushButton>("cmdOk"), Qt::LeftButton);
  EXPECT_EQ(b.recurCount, 4);
  // Closing after a deletion would normally ask about saving. With testMode set it neither asks
  // nor writes the file.
  screen->close();
  EXPECT_FALSE(b.transDirty);
  EXPECT_FALSE(std::filesystem::exists(dir / "recurpmt.dat"));
}

}  // namespace
}  // namespace pw
