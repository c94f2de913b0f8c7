// Every window of the program fits the screen it opens on, and nothing in
// it is cut or covered, at the scale this test program runs with: CTest runs
// it on a 1920x1080 screen at QT_SCALE_FACTOR 1, 1.5 and 2 (screenfit_*).
// The screens are those of the screen walk (support/screenwalk.h), opened on
// the sample month as the main window opens them; every window that comes up
// is checked: its frame within the screen's free area, every visible control
// within the window, and no two visible controls that show text lying over
// each other. The entry screen's code list (F1) and its recurring payments'
// prompt (F5) are checked too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/qt/qttestapp.h"
#include "support/screenwalk.h"
#include "transactions/checkview.h"

namespace pw {
namespace {

QString Name(const QWidget* w) {
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

bool ShowsText(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty() || l->buddy();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The design lets the year (and in day-first countries the month) stand
// over the unused right part of the two-character day box, the payee
// field under the right end of the "Pay to the / Order of" box (whose
// second line ends before it), and puts the search's month boxes into the
// blanks of the label around them.
bool SharedOnPurpose(const QWidget* a, const QWidget* b) {
  const std::set<QString> names{a->objectName(), b->objectName()};
  for (const std::set<QString>& shared : {std::set<QString>{"txtDate", "picYear"}, std::set<QString>{"txtDate", "picMonth"},
                                          std::set<QString>{"txtPaydesc", "txtPayto"},
                                          std::set<QString>{"Label5", "txtFrom"}, std::set<QString>{"Label5", "txtTo"}})
    if (names == shared) return true;
  return false;
}

// Two controls lie over each other when more than their edges meet.
bool Overlap(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.width() > 1 && both.height() > 1;
}

QString Place(const QRect& r) { return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// What is wrong with the window as it is shown now.
QStringList FitFaults(QWidget* window) {
  QStringList faults;
  const QScreen* screen = window->screen();
  if (!screen) return {QStringLiteral("no screen")};
  const QRect free = screen->availableGeometry();
  if (!free.contains(window->frameGeometry()))
    faults << QStringLiteral("%1: window %2,%3 %4x%5 outside the screen %6x%7")
                  .arg(Name(window))
                  .arg(window->frameGeometry().x())
                  .arg(window->frameGeometry().y())
                  .arg(window->frameGeometry().width())
                  .arg(window->frameGeometry().height())
                  .arg(free.width())
                  .arg(free.height());
  std::vector<std::pair<QWidget*, QRect>> texts;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    bool nested = false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      nested = nested || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
               p->objectName().startsWith(QLatin1String("qt_"));
    if (nested) continue;
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    // A list may reach past the window's edge by its frame, which the
    // design hides that way (45 twips).
    const int frame = qobject_cast<QAbstractItemView*>(w) ? std::max(3, qobject_cast<QFrame*>(w)->frameWidth()) : 0;
    const QRect inner = r.adjusted(frame, frame, -frame, -frame);
    // Within its window, and within its parent (a control beyond its
    // frame's edge is cut).
    if (!window->rect().contains(inner))
      faults << QStringLiteral("%1 in %2: %3,%4 %5x%6 outside the window %7x%8")
                    .arg(Name(w), Name(window))
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(window->width())
                    .arg(window->height());
    else if (w->parentWidget() != window && !w->parentWidget()->rect().contains(w->geometry()))
      faults << QStringLiteral("%1 in %2: cut by its frame %3").arg(Name(w), Name(window), Name(w->parentWidget()));
    if (ShowsText(w)) texts.emplace_back(w, r);
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      auto [a, ra] = texts[i];
      auto [b, rb] = texts[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a) || SharedOnPurpose(a, b) || !Overlap(ra, rb)) continue;
      faults << QStringLiteral("%1 %2 and %3 %4 overlap in %5").arg(Name(a), Place(ra), Name(b), Place(rb), Name(window));
    }
  return faults;
}

// The scale this run has, for the screenshots' names.
std::string Scale() {
  const char* s = std::getenv("QT_SCALE_FACTOR");
  return s ? s : "1";
}

class ScreenFit : public test::ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    // The test's screen: 1920x1080 device pixels at the scale it runs with.
    EXPECT_EQ(qRound(screen->geometry().width() * screen->devicePixelRatio()), 1920);
  }

  // Checks the window as it is shown and keeps a picture of it on request.
  static void Check(QWidget* window) {
    if (test::QtStandardDialog(window)) return;
    for (const QString& fault : FitFaults(window)) ADD_FAILURE() << fault.toStdString();
    test::SaveScreenshot(*window, window->objectName().toStdString() + "_at_" + Scale());
  }
};

TEST_F(ScreenFit, EveryScreenOfTheMenusFitsAndShowsAllItsText) {
  const std::set<std::string> seen = WalkMenus(Check);
  for (const char* view : {"Check", "Checkregister", "Pmtanal"}) EXPECT_TRUE(seen.count(view)) << view;
}

// The entry screen with the code list up (F1) and with the recurring
// payments' list up (F5): the list's lines lie clear of every control and
// inside the window, and the prompt line shows both lines of its text.
TEST_F(ScreenFit, EntryCodeListAndRecurringPromptAreNeitherCoveredNorCut) {
  // Every class code the year can hold, so both class columns are printed.
  for (int k = 1; k <= 18; ++k) book.codeTab.code[kClassBaseSlot + k] = "CLASS" + std::to_string(k);
  book.codeTab.code[kClassBaseSlot + 19] = "end3";
  book.classCount = 18;
  book.recurCount = 1;
  book.recurPayee[1] = "Landlord";
  CheckView view(ctx);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  for (const QString& fault : FitFaults(&view)) ADD_FAILURE() << fault.toStdString();

  auto* code = view.findChild<QLineEdit*>("txtCode");
  QTest::keyClick(view.focusWidget(), Qt::Key_Return);
  ASSERT_EQ(view.focusWidget(), code);
  QTest::keyClick(code, Qt::Key_F1);
  ASSERT_FALSE(view.surfaceText().empty());
  const QFontMetrics fm(view.font());
  for (const CheckView::SurfaceText& t : view.surfaceText()) {
    const QRect r(t.at, QSize(fm.horizontalAdvance(t.text), fm.height()));
    EXPECT_TRUE(view.rect().contains(r)) << t.text.toStdString() << " outside the window";
    for (QWidget* w : view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!w->isVisible() || w->objectName() == "checkLines") continue;  // the layer of the underlines
      EXPECT_FALSE(r.intersects(w->geometry())) << t.text.toStdString() << " under " << Name(w).toStdString();
    }
  }

  test::SaveScreenshot(view, "entry_code_list_at_" + Scale());
  QTest::keyClick(code, Qt::Key_F5);
  auto* prompt = view.findChild<QLabel*>("picPrompt");
  ASSERT_TRUE(prompt);
  ASSERT_EQ(view.promptLines().size(), 2);
  const QFontMetrics pfm(prompt->font());
  EXPECT_GE(prompt->contentsRect().height(), pfm.boundingRect(prompt->contentsRect(), prompt->alignment(),
                                                               prompt->text()).height());
  for (const QString& line : view.promptLines()) EXPECT_LE(pfm.horizontalAdvance(line), prompt->contentsRect().width());
  // (The list itself stands over the left of the check while it is up.)
  test::SaveScreenshot(view, "entry_recurring_list_at_" + Scale());
}

}  // namespace
}  // namespace pw
