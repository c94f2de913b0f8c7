/*
 * Checks the help window's text, font, layout and ways of closing. A test sets the topic, and
 * where it matters the menu command, on the fixture's book, takes an AppContext that refers to
 * that book and builds a HelpScreen from it. What the screen shows is then compared with the help
 * text functions and the layout for that topic. Tests that go through ShowHelp queue a zero timer
 * first: the call blocks until the window closes, so the clicks have to come from inside its event
 * loop.
 */
#include "help/helpscreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "help/helptext.h"
#include "platform/qt/qtsupport.h"
#include "platform/qt/qttestapp.h"
#include "support/closeways.h"
#include "support/testsupport.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

class HelpScreenTest : public ::testing::Test {
 protected:
  // Runs before the suite's first test, since widgets cannot be made without a QApplication. One
  // that another suite in the process has already made is kept.
  static void SetUpTestSuite() {
    // One application for the whole run, left to the end of the process:
    // destroying it among the static destructors would crash.
    if (QApplication::instance() == nullptr) {
      // QApplication keeps references to argc and argv, so they must live as long as it does;
      // plain locals would be gone when this function returns.
      static int argc = 1;
      static char arg0[] = "test_help_ui";
      static char* argv[] = {arg0, nullptr};
      new QApplication(argc, argv);
    }
  }

  // The clock's March 2002 agrees with the open month 0302. m_files takes the path of m_dir, so
  // m_dir must stay declared above it: members are built in declaration order.
  HelpScreenTest() : m_files(DriveLocations{}, m_dir.path()), m_clock(Today{3, 2002}) {
    m_book.SetCurMmyy("0302");
  }

  // The context refers to the fixture's book. Tests change m_book after taking a context and
  // expect the next HelpScreen to see the change.
  AppContext Context() { return AppContext{m_book, m_prompter, m_files, m_clock, m_printing}; }

  // Takes the lines from HelpLines, so a match proves that the window shows the right topic for
  // this book, not that the wording is right.
  static QStringList Expected(int topic, const Book& book) {
    QStringList lines;
    for (const auto& line : HelpLines(topic, book)) lines << QString::fromLatin1(line);
    return lines;
  }

  Book m_book;
  test::GTestPrompter m_prompter;
  test::TempDir m_dir;
  DiskFileStore m_files;
  FixedClock m_clock;
  RecordingPrintService m_printing;
};

TEST_F(HelpScreenTest, ShowsTheTopicOfTheBook) {
  m_book.SetCurMmyy("1107");
  m_book.helpTopic = 9;
  AppContext ctx = Context();
  HelpScreen screen(ctx);
  EXPECT_EQ(screen.objectName(), "help");
  EXPECT_EQ(screen.windowTitle(), "Help message");
  EXPECT_EQ(screen.topic(), 9);
  ASSERT_FALSE(screen.lines().isEmpty());
  // Spelled out because Expected() uses the same text function as the window; this shows that 1107
  // really becomes "Nov 07".
  EXPECT_EQ(screen.lines().front(),
            "If the closing date on the bank statement is not in Nov 07, return to the Main");
  EXPECT_EQ(screen.lines(), Expected(9, m_book));
  auto* cont = screen.findChild<QPushButton*>("cmdContinue");
  ASSERT_NE(cont, nullptr);
  EXPECT_EQ(cont->text(), "&Continue");
  // The button is the window's only control.
  EXPECT_EQ(screen.findChildren<QWidget*>().size(), 1);
}

TEST_F(HelpScreenTest, UnknownTopicShowsTheGeneralTopic) {
  // 0 and 16 lie just outside the topics 1 to 15, and -3 is a negative number.
  for (Integer topic : {Integer{0}, Integer{16}, Integer{-3}}) {
    m_book.helpTopic = topic;
    AppContext ctx = Context();
    HelpScreen screen(ctx);
    EXPECT_EQ(screen.topic(), 1) << topic;
    EXPECT_EQ(screen.lines(), Expected(1, m_book)) << topic;
    EXPECT_EQ(m_book.helpTopic, topic) << "the window leaves helpTopic alone";
  }
}

TEST_F(HelpScreenTest, CodesTopicFollowsTheMenuCommand) {
  m_book.helpTopic = 4;
  m_book.menuCmd = 17;
  AppContext ctx = Context();
  HelpScreen during(ctx);
  // Index 2 is the first line that tells the two texts of topic 4 apart by content. value() gives
  // an empty string if the line is missing, so the test fails instead of crashing.
  EXPECT_EQ(during.lines().value(2), " Any Subsidiary Codes are indented one space and end with an (S).");
  m_book.menuCmd = 0;
  HelpScreen setUp(ctx);
  EXPECT_EQ(setUp.lines().value(2),
            " Use the Add button for additional Categories.  New Categories are inserted above");
}

TEST_F(HelpScreenTest, SearchTopicIsPrintedInCourier) {
  m_book.helpTopic = 8;
  AppContext ctx = Context();
  HelpScreen search(ctx);
  // The expected family goes through PwFont as well, so any font mapping made there counts on both
  // sides.
  EXPECT_EQ(search.textFont().family(), PwFont("courier", 10).family());
  EXPECT_DOUBLE_EQ(search.textFont().pointSizeF(), 10);
  m_book.helpTopic = 7;
  HelpScreen other(ctx);
  EXPECT_EQ(other.textFont().family(), PwFont("MS Sans Serif", 9.75).family());
  EXPECT_DOUBLE_EQ(other.textFont().pointSizeF(), 9.75);
}

// Every topic: all lines fit in the text area, which lies inside the
// window; the button stands below the text, inside the window, at least
// where the topic puts it, and has its design size.
TEST_F(HelpScreenTest, EveryTopicFitsItsText) {
  // Topic 4 has a second text and layout for menu command 17, so both commands are tried.
  for (Integer menuCmd : {Integer{0}, Integer{17}}) {
    for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
      m_book.helpTopic = static_cast<Integer>(topic);
      m_book.menuCmd = menuCmd;
      AppContext ctx = Context();
      HelpScreen screen(ctx);
      const QFontMetrics fm(screen.textFont());
      const auto* cont = screen.findChild<QPushButton*>("cmdContinue");
      ASSERT_NE(cont, nullptr);
      const QRect button = cont->geometry();
      const QRect text = screen.textRect();
      for (const QString& line : screen.lines())
        EXPECT_LE(fm.horizontalAdvance(line), text.width()) << topic << ": " << line.toStdString();
      EXPECT_EQ(text.height(), static_cast<int>(screen.lines().size()) * fm.height()) << topic;
      EXPECT_TRUE(screen.rect().contains(text)) << topic;
      // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below the
      // text and + 4 is the smallest gap before the button.
      EXPECT_LE(text.bottom() + 1 + 4, button.top()) << topic;
      EXPECT_TRUE(screen.rect().contains(button)) << topic;
      EXPECT_EQ(button.size(), QSize(Twips(kHelpContinueWidth), Twips(kHelpContinueHeight))) << topic;
      const HelpLayout g = HelpLayoutFor(topic, m_book);
      // The topic's place is a lower bound: long or wide text may push the button down or right,
      // but not up or left.
      EXPECT_GE(button.top(), Twips(g.continueTop)) << topic;
      EXPECT_GE(button.left(), Twips(g.continueLeft)) << topic;
      // 6 pixels are the 90 twips taken off the design width in WidthFollowsTheText, at 15 twips
      // to the pixel.
      EXPECT_GE(screen.width(), Twips(g.width) - 6) << topic;
      EXPECT_EQ(screen.pos(), QPoint(Twips(g.left), Twips(g.top))) << topic;
    }
  }
}

// Where the text leaves room, the window keeps the topic's width and the
// button's place; a wider text widens the window and moves the button with
// the right edge.
TEST_F(HelpScreenTest, WidthFollowsTheText) {
  m_book.helpTopic = 11;  // four short lines in a narrow window
  AppContext ctx = Context();
  HelpScreen screen(ctx);
  const int designWidth = Twips(4620 - 90);
  // The right margin equals the left one. With text from x = 10 and 200 wide, right() is 209 and
  // the window needs 209 + 1 + 10 = 220.
  const int needed = screen.textRect().right() + 1 + screen.textRect().left();
  const QRect button = screen.findChild<QPushButton*>("cmdContinue")->geometry();
  // Which branch runs depends on the width of the fonts on the machine, so both outcomes are
  // described.
  if (needed <= designWidth) {
    EXPECT_EQ(screen.width(), designWidth);
    EXPECT_EQ(button.left(), Twips(2880));
  } else {
    EXPECT_EQ(screen.width(), needed);
    EXPECT_EQ(button.left(), Twips(2880) + needed - designWidth);
  }
}

// Topic 3 keeps the design layout, whose button would stand in its text.
TEST_F(HelpScreenTest, ButtonMovesBelowALongText) {
  m_book.helpTopic = 3;
  AppContext ctx = Context();
  HelpScreen screen(ctx);
  const QRect button = screen.findChild<QPushButton*>("cmdContinue")->geometry();
  EXPECT_GT(screen.textRect().bottom(), Twips(1080)) << "six lines reach below the design button";
  EXPECT_EQ(button.top(), screen.textRect().bottom() + 1 + 4);
  // One row stays free under the button: with bottom() at 124 the button ends at row 124 and the
  // height is 126.
  EXPECT_EQ(screen.height(), button.bottom() + 1 + 1);
}

TEST_F(HelpScreenTest, ContinueClosesTheModalWindow) {
  AppContext ctx = Context();
  bool seen = false;
  // Queued before ShowHelp, it fires inside the modal loop. A failed ASSERT leaves just the
  // lambda, so "seen" tells the test that the window was found.
  QTimer::singleShot(0, [&] {
    auto* screen = qobject_cast<HelpScreen*>(QApplication::activeModalWidget());
    ASSERT_NE(screen, nullptr);
    seen = true;
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->topic(), 5);
    EXPECT_EQ(screen->lines(), Expected(5, m_book));
    QTest::mouseClick(screen->findChild<QPushButton*>("cmdContinue"), Qt::LeftButton);
  });
  ShowHelp(ctx, 5);
  EXPECT_TRUE(seen);
  EXPECT_EQ(m_book.helpTopic, 5);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                           [](QWidget* w) { return qobject_cast<HelpScreen*>(w) != nullptr; }));
}

TEST_F(HelpScreenTest, EscapeDoesNotCloseEnterPressesContinue) {
  AppContext ctx = Context();
  bool stayedOpen = false;
  QTimer::singleShot(0, [&] {
    auto* screen = qobject_cast<HelpScreen*>(QApplication::activeModalWidget());
    ASSERT_NE(screen, nullptr);
    // QDialog closes on Esc by default, so this holds only while the window handles the key
    // itself. keyClick is delivered at once, so isVisible() already shows the effect.
    QTest::keyClick(screen, Qt::Key_Escape);
    stayedOpen = screen->isVisible();
    QTest::keyClick(screen->findChild<QPushButton*>("cmdContinue"), Qt::Key_Return);
  });
  ShowHelp(ctx, 2);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Continue and the close box close the help; Esc leaves it open (it has no
// cancel button).
TEST_F(HelpScreenTest, ContinueAndTheCloseBoxCloseItEscDoesNot) {
  using test::CloseWay;
  struct Case {
    CloseWay way;
    bool closes;
  };
  AppContext ctx = Context();
  for (const Case c : {Case{CloseWay::kCommand, true}, Case{CloseWay::kEsc, false}, Case{CloseWay::kCloseBox, true}}) {
    SCOPED_TRACE(test::CloseWayName(c.way));
    m_book.helpTopic = 3;
    HelpScreen screen(ctx);
    screen.show();
    EXPECT_EQ(test::CloseScreen(screen, c.way, "cmdContinue"), c.closes);
    // The close box must give Accepted just as Continue does. After Esc the result is still the
    // initial 0.
    EXPECT_EQ(screen.result(), c.closes ? QDialog::Accepted : 0);
    EXPECT_EQ(m_book.uiState, kUiIdle);
    // Shown again, it closes by Continue again.
    if (c.closes) screen.show();
    // After Esc the window is still open, so here it closes for the first time.
    EXPECT_TRUE(test::CloseScreen(screen, CloseWay::kCommand, "cmdContinue"));
  }
}

TEST_F(HelpScreenTest, EachShowStartsAfresh) {
  AppContext ctx = Context();
  int shown = 0;
  const auto closeWith = [&](int expectedTopic) {
    // expectedTopic is captured by value because the parameter is gone by the time the timer
    // fires; "shown" lives on in the test.
    QTimer::singleShot(0, [&, expectedTopic] {
      auto* screen = qobject_cast<HelpScreen*>(QApplication::activeModalWidget());
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->topic(), expectedTopic);
      EXPECT_EQ(screen->textFont().pointSizeF(), expectedTopic == 8 ? 10 : 9.75);
      ++shown;
      screen->findChild<QPushButton*>("cmdContinue")->click();
    });
  };
  // Topic 8 comes first so that its 10 point font would show up in topic 14 if anything were
  // carried over.
  closeWith(8);
  ShowHelp(ctx, 8);
  closeWith(14);
  ShowHelp(ctx, 14);
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace pw
