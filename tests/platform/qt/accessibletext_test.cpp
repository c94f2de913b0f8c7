// The pieces that let a screen reader read what a screen paints or shows
// beside a caption, and the checks of the accessibility walk
// (accesscheck.h) on small windows made to fail them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/qt/accesscheck.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"

namespace pw {
namespace {

// A window that paints two lines and may tell a screen reader of them.
class PaintedWindow : public QWidget {
 public:
  // The button is a child of the window, which deletes it. It is the one control here that can
  // carry a description of the painted lines.
  PaintedWindow() {
    setObjectName("Painted");
    setWindowTitle("Painted");
    resize(300, 120);
    m_ok = new QPushButton("&Ok", this);
    m_ok->setGeometry(200, 80, 80, 30);
  }
  QPushButton* m_ok;

 protected:
  // PaintTextLines also notes the lines for PaintedText, so a paint must come before the notes are
  // read. The empty line in the middle shows that blanks are not noted.
  void paintEvent(QPaintEvent*) override { PaintTextLines(this, {"  Check#     Amount", "", "Press O"}, 4, 4); }
};

QString Description(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); }
QString Name(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// Goes from painted but undescribed lines to described ones and back to an empty description.
// UnreadPaintedText grabs the window, so the lines are noted by the time PaintedText is asked.
TEST(PaintedText, EveryPaintedLineIsNotedAndUnreadOnesAreFaults) {
  PaintedWindow window;
  window.show();
  EXPECT_EQ(test::UnreadPaintedText(&window),
            QStringList({"Painted/Painted paints \"Check# Amount\", which no screen reader reads",
                         "Painted/Painted paints \"Press O\", which no screen reader reads"}));
  EXPECT_EQ(PaintedText(&window), QStringList({"  Check#     Amount", "Press O"}));
  // Blanks at the ends of the text and the blank line are dropped, while the run of blanks inside
  // a line stays.
  DescribeText(window.m_ok, {"  Check#     Amount  ", "   ", "Press O"});
  EXPECT_EQ(Description(window.m_ok), "Check#     Amount\nPress O");
  // The check simplifies blanks on both sides: the description becomes "Check# Amount Press O",
  // which contains "Check# Amount" as well as "Press O".
  EXPECT_EQ(test::UnreadPaintedText(&window), QStringList());
  DescribeText(window.m_ok, {});
  EXPECT_EQ(Description(window.m_ok), QString());
}

// The walk through the tree skips invisible parts, so a description on a hidden button does not
// count and both painted lines are faults again.
TEST(PaintedText, AHiddenControlReadsNothing) {
  PaintedWindow window;
  window.show();
  DescribeText(window.m_ok, {"Check# Amount", "Press O"});
  window.m_ok->hide();
  EXPECT_EQ(test::UnreadPaintedText(&window).size(), 2);
}

// Both rows have the same layout, but only the first is joined by ReadWithCaption, so the second
// shows what the check reports without it. The caption covers x 10 to 49 and the value starts at
// 52, a gap of 2 pixels, within the 8 that UnpairedCaptions allows.
TEST(ReadWithCaption, TheValueReadsWithItsCaptionWhateverItShowsLater) {
  QWidget window;
  window.setObjectName("Pairs");
  window.setWindowTitle("Pairs");
  auto* caption = new QLabel("Bal:", &window);
  caption->setGeometry(10, 10, 40, 20);
  auto* value = new QLabel("$ 12.50", &window);
  value->setObjectName("picBal");
  value->setGeometry(52, 10, 100, 20);
  auto* other = new QLabel("File:", &window);
  other->setGeometry(10, 40, 40, 20);
  auto* file = new QLabel("0302", &window);
  file->setObjectName("picFile");
  file->setGeometry(52, 40, 100, 20);
  ReadWithCaption(caption, value);
  window.show();
  EXPECT_EQ(Name(value), "Bal: $ 12.50");
  // The name has to follow the text as it changes, not keep what the value showed when the two
  // were joined.
  value->setText("$ -3.00");
  EXPECT_EQ(Name(value), "Bal: $ -3.00");
  EXPECT_EQ(caption->buddy(), value);
  EXPECT_EQ(test::UnpairedCaptions(&window), QStringList({"Pairs/picFile reads as \"0302\", without \"File:\" beside it"}));
  value->clear();
  // An empty value leaves the caption alone, without a trailing blank.
  EXPECT_EQ(Name(value), "Bal:");
}

// Each part starts 2 pixels after the one before it, so three neighbouring pairs are looked at.
// The caption and the month are skipped because the caption's buddy is the day field; the month
// and the year have no buddy, so the field between them must read both.
TEST(UnpairedCaptions, AFieldIsReadWithTheLabelsOnItsLineAndALabelNamingAnotherIsLeftOut) {
  QWidget window;
  window.setObjectName("Date");
  window.setWindowTitle("Date");
  auto* caption = new QLabel("Closing date:", &window);
  caption->setGeometry(10, 10, 100, 20);
  auto* month = new QLabel("February", &window);
  month->setGeometry(112, 10, 60, 20);
  auto* day = new QLineEdit(&window);
  day->setObjectName("txtDate");
  day->setGeometry(174, 10, 30, 20);
  auto* year = new QLabel("02", &window);
  year->setGeometry(206, 10, 30, 20);
  caption->setBuddy(day);
  window.show();
  EXPECT_EQ(test::UnpairedCaptions(&window),
            QStringList({"Date/txtDate reads as \"Closing date:\", without \"February\" beside it",
                         "Date/txtDate reads as \"Closing date:\", without \"02\" beside it"}));
  // The check joins name and description, so the field now reads "Closing date: February 02" and
  // both labels are found in it.
  day->setAccessibleDescription("February 02");
  EXPECT_EQ(test::UnpairedCaptions(&window), QStringList());
}

// Faults come in the order of the keys, C before H, and the captions of a key in the order the
// widgets were made. In "Fish && &Chips" the doubled ampersand is a literal one and is skipped, so
// the key is C.
TEST(SharedAccessKeys, TwoCaptionsOfOneWindowWithOneKeyAreAFault) {
  QWidget window;
  window.setObjectName("Codes");
  new QPushButton("C&hange", &window);
  new QPushButton("&Help", &window);
  new QPushButton("&Ok", &window);
  new QPushButton("Fish && &Chips", &window);
  // Would share O with the Ok button if it were visible; hidden widgets take no key.
  auto* hidden = new QPushButton("&Other", &window);
  hidden->hide();
  auto* label = new QLabel("&Code:", &window);
  label->setBuddy(new QLineEdit(&window));
  new QLabel("&Loose label", &window);  // names nothing: no key
  EXPECT_EQ(test::SharedAccessKeys(&window),
            QStringList({"Codes: Fish && &Chips, &Code: share the access key C",
                         "Codes: C&hange, &Help share the access key H"}));
}

// The object name is used to word the fault but does not count as a name a screen reader can read.
TEST(UnnamedWindow, AWindowWithoutTitleOrNameIsAFault) {
  QWidget window;
  window.setObjectName("Chart");
  EXPECT_EQ(test::UnnamedWindow(&window), QStringList({"window Chart has no name"}));
  window.setAccessibleName("Bar chart");
  EXPECT_EQ(test::UnnamedWindow(&window), QStringList());
}

TEST(SetMarked, AMarkedLineIsCheckedAndNoCheckBoxIsDrawnOrToggled) {
  QListWidget list;
  list.setAccessibleName("Checks");
  list.addItem("101        150.00     O");
  list.addItem("102         55.00     ");
  // Set up before the marks, which SetMarked then puts on the lines one by one.
  MarksShownAsText(&list);
  SetMarked(list.item(0), true);
  SetMarked(list.item(1), false);
  list.show();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&list);
  ASSERT_NE(a->tableInterface(), nullptr);
  // The cells of the list's table interface carry the state a screen reader gets, so the marks are
  // checked there and not on the list items.
  QAccessibleInterface* first = a->tableInterface()->cellAt(0, 0);
  QAccessibleInterface* second = a->tableInterface()->cellAt(1, 0);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->state().checkable);
  EXPECT_TRUE(first->state().checked);
  EXPECT_FALSE(second->state().checked);
  // Drawn exactly as a list without marks.
  QListWidget plain;
  plain.setAccessibleName("Checks");
  plain.addItem("101        150.00     O");
  plain.addItem("102         55.00     ");
  // The images below are compared pixel by pixel, so both lists need the same size, texts and
  // font.
  plain.resize(list.size());
  plain.show();
  EXPECT_EQ(list.viewport()->grab().toImage(), plain.viewport()->grab().toImage());
  // A click on the line leaves its mark to the screen.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).topLeft() + QPoint(4, 4));
  EXPECT_EQ(list.item(0)->checkState(), Qt::Checked);
}

}  // namespace
}  // namespace pw
