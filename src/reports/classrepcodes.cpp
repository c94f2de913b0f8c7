/*
 * Lets the user choose a kind of report and its classes and runs it on the screen or the printer.
 * The kind is kept in the book's classReportType, the classes in m_choice. SelectionChanged
 * carries each change of the list into m_choice and undoes one that is refused, so the two agree
 * when OkClicked reads the choice.
 */
#include "reports/classrepcodes.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "help/helpscreen.h"
#include "output/printtoscreen.h"
#include "platform/qt/qtsupport.h"
#include "reports/classrepview.h"
#include "reports/reportview.h"

namespace pw {

namespace {

constexpr int kHelpTopic = 15;

}  // namespace

// exec() returns when the screen is closed, so the temporary lives just long enough.
void RepclassCommand(AppContext& ctx, QWidget* parent) { ClassrepcodesScreen(ctx, parent).exec(); }

ClassrepcodesScreen::ClassrepcodesScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_choice(ctx.book.classCount) {
  setObjectName(QStringLiteral("Classrepcodes"));
  setWindowTitle(QStringLiteral("Classification Reports"));
  setFont(PwFont("MS Sans Serif", 9.75));
  // Set here to agree with the option button checked below: setChecked does not raise clicked, so
  // the handlers would not set it.
  ctx.book.classReportType = 1;

  m_panel = MakeScreenPanel(this, 8400, 5400);
  auto* frame = new QGroupBox(QStringLiteral("Type Report:"), m_panel);
  frame->setObjectName(QStringLiteral("Frame1"));
  PlaceTwips(frame, 240, 240, 3960, 1320);
  m_optClasscat =
      PlaceCaptioned<QRadioButton>(frame, "optClasscat", "Report by Class within Category", 120, 360, 3720, 375);
  m_optClass = PlaceCaptioned<QRadioButton>(frame, "optClass", "Report by Class", 120, 780, 3720, 375);
  m_optClasscat->setChecked(true);

  QLabel* label1 = PlaceLabel(m_panel, "Label1", "Select Class Code(s) for report:", 4560, 240, 3600, 285);
  m_lstClasscodes = new QListWidget(m_panel);
  m_lstClasscodes->setObjectName(QStringLiteral("lstClasscodes"));
  label1->setBuddy(m_lstClasscodes);
  m_lstClasscodes->setAccessibleName(label1->text());
  m_lstClasscodes->setSelectionMode(QAbstractItemView::MultiSelection);
  PlaceTwips(m_lstClasscodes, 4560, 600, 2400, 4560);
  const Book& b = ctx.book;
  // Class k goes to row k - 1, and SelectionChanged counts on that to get from a row to its class.
  // The second test stops at the end of the code table when classCount is larger.
  for (int k = 1; k <= b.classCount && kClassBaseSlot + k <= kLastSlot; ++k)
    m_lstClasscodes->addItem(QString::fromLatin1(b.codeTab.code[kClassBaseSlot + k].c_str()));

  auto button = [&](const char* name, const char* text, int t) {
    return PlaceButton(m_panel, name, text, 7200, t, 1095, 375);
  };
  m_cmdOK = button("cmdOK", "&OK", 600);
  m_cmdCancel = button("cmdCancel", "&Cancel", 1080);
  m_cmdHelp = button("cmdHelp", "&Help", 1560);
  m_cmdOK->setDefault(true);

  // Switching the kind leaves the chosen classes alone, even if they are too many for the new
  // kind; OK tests that.
  connect(m_optClasscat, &QRadioButton::clicked, this, [this] { m_ctx.book.classReportType = 1; });
  connect(m_optClass, &QRadioButton::clicked, this, [this] { m_ctx.book.classReportType = 2; });
  connect(m_lstClasscodes, &QListWidget::itemSelectionChanged, this, &ClassrepcodesScreen::SelectionChanged);
  connect(m_cmdOK, &QPushButton::clicked, this, &ClassrepcodesScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &ClassrepcodesScreen::CancelClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, [this] {
    m_ctx.book.helpTopic = kHelpTopic;
    ShowHelp(m_ctx, kHelpTopic, this);
    m_lstClasscodes->setFocus();
  });
  // The cursor on the first class, none chosen: the space bar chooses it.
  if (m_lstClasscodes->count() > 0) m_lstClasscodes->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  m_lstClasscodes->setFocus();
}

void ClassrepcodesScreen::SelectionChanged() {
  // Releasing an item below raises the same signal again. The flag stops that nested call from
  // handling rows the outer loop has not reached.
  if (m_adjusting) return;
  // The signal does not name the item, so the changed rows are found by comparing the list with
  // the choice as it was. If five classes are chosen and two more arrive in one signal, the upper
  // one is taken and the lower one refused.
  const std::vector<int> before = m_choice.Chosen();
  for (int row = 0; row < m_lstClasscodes->count(); ++row) {
    QListWidgetItem* item = m_lstClasscodes->item(row);
    const int k = row + 1;
    const bool was = std::find(before.begin(), before.end(), k) != before.end();
    if (item->isSelected() == was) continue;
    if (!m_choice.Click(k, item->isSelected(), m_ctx.book.classReportType, m_ctx.prompter)) {
      m_adjusting = true;
      item->setSelected(false);  // released again
      m_adjusting = false;
    }
  }
}

void ClassrepcodesScreen::OkClicked() {
  Book& b = m_ctx.book;
  if (!m_choice.CheckOk(b.classReportType, m_ctx.prompter)) return;
  PrinttoScreen::Ask(m_ctx, false, this);
  // Both routes take their classes from m_choice at the time they run. They capture locals by
  // reference, so they must run before this method returns. The false asks for the month form,
  // after which PrintClassrepJobs itself offers the year to date.
  RunReport(
      m_ctx, [&] { ShowModal<ClassrepView>(m_ctx, m_choice.Chosen(), this); },
      [&] { return PrintClassrepJobs(b, m_ctx.prompter, m_ctx.printing, m_choice.Chosen(), false); });
}

void ClassrepcodesScreen::CancelClicked() { Close(Rejected, false); }

void ClassrepcodesScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter presses the button that has the focus, and else the default
    // OK (an option button with the focus is not clicked: its choice is
    // made by the arrows and the space bar).
    auto* focus = qobject_cast<QPushButton*>(focusWidget());
    (focus ? focus : m_cmdOK)->click();
    // The key ends here; passed on, QDialog would press the default button as well.
    return;
  }
  QDialog::keyPressEvent(event);
}

void ClassrepcodesScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Qt also sends a resize event when the window is first shown, so the constructor does no
  // centring.
  CentreInParent(m_panel);
}

}  // namespace pw
