/*
 * Lets the user mark listed checks as outstanding and then leads to the report. The list is filled
 * once, in the constructor, from the book's check list, and two vectors parallel to its rows tie
 * each row to a book entry and to the amount text it shows. Marks are written straight into
 * book.outStatus, so the report opened afterwards works from them. A check typed in the frame goes
 * to the front of both the book and the list, so the stored entry positions must be shifted at the
 * same moment. Before a typed amount is read, it is normalised through the box flow filter.
 */
#include "reconcile/outchecksscreen.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "core/amounts.h"
#include "help/helpscreen.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/colours.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"
#include "reconcile/bankrecrepscreen.h"
#include "reconcile/reconboxes.h"
#include "reconcile/reconcile.h"
#include "reconcile/reconreport.h"
#include "reconcile/reconui.h"

namespace pw {

namespace {

constexpr int kHintTop = 6480;  // twips from the top
constexpr int kHelpTopic = 10;
constexpr int kFrameHelpTopic = 11;
}  // namespace

OutchecksScreen::OutchecksScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_flow(new BoxFlowFilter(kOutchecksFlow, ctx.book.keysTyped, ctx.prompter, *this, this)) {
  Book& book = ctx.book;
  setObjectName(QStringLiteral("Outchecks"));
  setWindowTitle(QStringLiteral("Outsanding Checks"));
  setModal(true);
  setFont(PwFont("Courier", 9.75));
  SetLightGreyBackground(this);
  MaximiseToScreen(this);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("List1"));
  m_list->setAccessibleName(QStringLiteral("Outstanding checks"));
  m_list->setFont(font());
  SetColours(m_list, Qt::black, kLightGrey);
  // eventFilter sees the list's keys first, so O, the space bar and Enter never reach the list's
  // own key handling.
  m_list->installEventFilter(this);
  // The painted heading and instructions are read as the list's
  // description, and a line's "O" as its checked state.
  DescribeText(m_list, {QString::fromLatin1(kOutchecksHeading), QString::fromLatin1(kOutchecksHint1),
                        QString::fromLatin1(kOutchecksHint2)});
  MarksShownAsText(m_list);

  auto button = [](const char* name, const char* caption, QWidget* owner) {
    auto* b = new QPushButton(QString::fromLatin1(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(PwFont("MS Sans Serif", 8.25));
    // In a dialog, a push button with auto-default on becomes the default while it has the focus,
    // which would take that role from the screen's OK.
    b->setAutoDefault(false);
    return b;
  };
  m_cmdOk = button("cmdOk", "&OK", this);
  m_cmdHelp = button("cmdHelp", "&Help", this);
  m_cmdOk->setDefault(true);

  m_frame = new QGroupBox(QStringLiteral("More Outstanding Checks:"), this);
  m_frame->setObjectName(QStringLiteral("Frame1"));
  m_frame->setFont(PwFont("MS Sans Serif", 8.25));
  m_label1 = new QLabel(QStringLiteral("Check#"), m_frame);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label2 = new QLabel(QStringLiteral("Amount"), m_frame);
  m_label2->setObjectName(QStringLiteral("Label2"));
  const QFont boxFont = PwFont("Courier New", 9.75);
  m_txtCheck = MakeBox("txtCheck", boxFont, m_frame);
  m_txtCheck->setMaxLength(7);
  m_txtAmount = MakeBox("txtAmount", boxFont, m_frame);
  m_cmdOk2 = button("cmdOk2", "&OK", m_frame);
  m_cmdExit = button("cmdExit", "&Exit", m_frame);
  m_cmdHelp2 = button("cmdHelp2", "&Help", m_frame);
  PlaceTwips(m_label1, 240, 360, 960, 300);
  PlaceTwips(m_txtCheck, 1320, 360, 1080, 300);
  PlaceTwips(m_label2, 240, 840, 960, 300);
  PlaceTwips(m_txtAmount, 1320, 840, 1320, 300);
  PlaceTwips(m_cmdOk2, 240, 1380, 855, 375);
  PlaceTwips(m_cmdExit, 1200, 1380, 855, 375);
  PlaceTwips(m_cmdHelp2, 2160, 1380, 855, 375);
  // The placed width is only the minimum: the box grows if the longest amount needs more in this
  // font. Layout later sizes the frame from the box's right edge.
  m_txtAmount->resize(std::max(m_txtAmount->width(), LineEditWidthFor(m_txtAmount, QStringLiteral("-999999999.9999"))),
                      m_txtAmount->height());
  // Stays hidden until OkClicked gets a Yes to adding more checks.
  m_frame->setVisible(false);
  m_label1->setBuddy(m_txtCheck);
  m_label2->setBuddy(m_txtAmount);
  m_txtAmount->installEventFilter(this);
  m_flow->Watch(kOutCheckBox, m_txtCheck);
  m_flow->Watch(kOutAmountBox, m_txtAmount);
  for (QLineEdit* box : {m_txtCheck, m_txtAmount}) GuardFileText(box, m_ctx.prompter);
  // textEdited is sent for the user's typing but not for setText or clear, so rewriting or
  // emptying the box from code does not mark the amount as pending.
  connect(m_txtAmount, &QLineEdit::textEdited, this, [this] { m_amountPending = true; });

  connect(m_cmdOk, &QPushButton::clicked, this, &OutchecksScreen::OkClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &OutchecksScreen::HelpClicked);
  connect(m_cmdOk2, &QPushButton::clicked, this, &OutchecksScreen::Ok2Clicked);
  connect(m_cmdExit, &QPushButton::clicked, this, &OutchecksScreen::ExitClicked);
  connect(m_cmdHelp2, &QPushButton::clicked, this, &OutchecksScreen::Help2Clicked);

  // Load: a line for each entry that stands for a check.
  for (int k = 1; k <= book.outCount; ++k) {
    // Book entries count from 1 and list rows from 0, and skipped entries widen the gap. With
    // check numbers 101, 0 and 102, the list has two rows and m_entry holds 1 and 3.
    const auto i = static_cast<std::size_t>(k);
    if (!IsCheckNumber(book.outCheckNo[i])) continue;
    AddLine(m_list->count(), k, MoneyText(book.outAmount[i]));
  }
  // ToggleSelected works on the current row, so the first line is selected at once. An empty list
  // has no current row, and ToggleSelected then does nothing.
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  m_list->setFocus();
  // Comes last because it needs the list, both buttons, the frame and the final width of the
  // amount box.
  Layout();
}

// Inserts at the same row in the list, m_entry and m_amountText, which must stay in step. The text
// is passed in rather than made from the book's amount, so a check typed by hand keeps showing
// what its box held.
void OutchecksScreen::AddLine(int row, int entry, const std::string& amountText) {
  const Book& book = m_ctx.book;
  const auto i = static_cast<std::size_t>(entry);
  m_list->insertItem(row, FromLatin1(OutcheckLine(book.outCheckNo[i], amountText, book.outStatus[i] == "O")));
  SetMarked(m_list->item(row), book.outStatus[i] == "O");
  m_entry.insert(m_entry.begin() + row, entry);
  m_amountText.insert(m_amountText.begin() + row, amountText);
}

std::vector<std::string> OutchecksScreen::ListLines() const {
  std::vector<std::string> out;
  for (int i = 0; i < m_list->count(); ++i) out.push_back(ToLatin1(m_list->item(i)->text()));
  return out;
}

// Flips the mark in the book first, then rebuilds the line from it and moves down one row, so that
// repeated presses run through the list. On the last row the selection stays, and a second press
// there undoes the first.
void OutchecksScreen::ToggleSelected() {
  const int row = m_list->currentRow();
  if (row < 0 || row >= m_list->count()) return;
  Book& book = m_ctx.book;
  const auto i = static_cast<std::size_t>(m_entry[static_cast<std::size_t>(row)]);
  std::string& status = book.outStatus[i];
  if (status == "O") status.clear();
  else status.assign(1, 'O');
  m_list->item(row)->setText(
      FromLatin1(OutcheckLine(book.outCheckNo[i], m_amountText[static_cast<std::size_t>(row)], book.outStatus[i] == "O")));
  SetMarked(m_list->item(row), book.outStatus[i] == "O");
  if (row + 1 < m_list->count()) m_list->setCurrentRow(row + 1);
}

// The state is other than idle when LeaveClosingDay found the closing day unchanged; only then is
// the question asked. A Yes opens the frame and stops here, and the report then comes from the
// frame's Exit or from a later No.
void OutchecksScreen::OkClicked() {
  if (m_ctx.book.uiState != kUiIdle &&
      m_ctx.prompter.Ask("Add more outstanding checks?", Buttons::YesNo, Icon::Question) == Answer::Yes) {
    m_frame->setVisible(true);
    m_txtCheck->setFocus();
    return;
  }
  ShowReport();
}

// Reached from the focus change, the flow's step and both frame buttons. The flag lets only the
// first of them after an edit do the work.
void OutchecksScreen::LeaveAmount() {
  if (!m_amountPending) return;
  // Cleared before the call, so a focus change during Normalise would not start it a second time.
  m_amountPending = false;
  // The number is not kept; Ok2Clicked reads the amount again from the normalised text.
  Integer scratch = 0;
  m_flow->Normalise(kOutAmountBox, scratch);
}

void OutchecksScreen::Ok2Clicked() {
  // Must come before the boxes are read, so that the check gets the normalised amount and not the
  // raw typing.
  LeaveAmount();
  if (FocusFirstEmpty({m_txtCheck, m_txtAmount})) return;
  const std::string amountText = BoxText(m_txtAmount);
  // The book is changed first. When its list is full the call returns false, and the screen's rows
  // and both boxes stay as they were.
  if (!AddCheckByHand(m_ctx.book, BoxText(m_txtCheck), AmountValue(amountText))) {
    m_ctx.prompter.Beep();
    return;
  }
  // The new check became entry 1 and moved every other entry up by one. Rows pointing at entries 1
  // and 3 must now point at 2 and 4; AddLine then puts 1 in front of them.
  for (int& e : m_entry) ++e;
  AddLine(0, 1, amountText);
  m_txtCheck->clear();
  m_txtAmount->clear();
  m_amountPending = false;
  m_txtCheck->setFocus();
}

// Text still standing in the boxes is not added as a check; only the frame's OK does that.
void OutchecksScreen::ExitClicked() {
  LeaveAmount();
  ShowReport();
}

void OutchecksScreen::ShowReport() {
  BankrecrepScreen report(m_ctx, this);
  const int result = report.exec();
  // These two results are handed on as this screen's own. After any other, such as kReconBack, the
  // list stays open with its marks.
  if (result == kReconAgain || result == kReconClosed) Close(result, false);
}

void OutchecksScreen::HelpClicked() {
  m_ctx.book.helpTopic = kHelpTopic;
  ShowHelp(m_ctx, kHelpTopic, this);
  // Gives the focus back to the list, so that O and the space bar work again at once.
  m_list->setFocus();
}

void OutchecksScreen::Help2Clicked() {
  m_ctx.book.helpTopic = kFrameHelpTopic;
  ShowHelp(m_ctx, kFrameHelpTopic, this);
  m_txtCheck->setFocus();
}

// In kOutchecksFlow only the amount box leads to kBoxScreen, so the arguments need no check. The
// amount is settled before the focus moves, and the focus-out that follows finds nothing pending.
void OutchecksScreen::BoxScreenStep(int /*box*/, BoxKey /*key*/) {
  LeaveAmount();
  m_cmdOk2->setFocus();
}

bool OutchecksScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_list) {
      // Enter in the list presses the default OK.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        m_cmdOk->click();
        return true;
      }
      const int c = TypedChar(*key);
      if (c == 'O' || c == 'o' || c == ' ') {
        ToggleSelected();
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && watched == m_txtAmount) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching windows or opening a popup menu does not count as leaving the box. A half-typed
    // amount is left alone, and the flag stays set for the real exit.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) LeaveAmount();
  }
  return QDialog::eventFilter(watched, event);
}

void OutchecksScreen::keyPressEvent(QKeyEvent* event) {
  // Enter presses the focused button; Esc leaves for the entry screen.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Returning without QDialog's own handling keeps an Enter pressed elsewhere, as in a text box,
    // from pressing the default OK.
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void OutchecksScreen::Layout() {
  const QFontMetrics fm(font());
  const int line = fm.lineSpacing();
  // An empty line, the heading, then the list down to the hint lines.
  const int top = 2 * line + 4;
  const int listWidth = fm.horizontalAdvance(QString(40, QLatin1Char('0'))) + 40;
  // The heading starts 8 blanks before the list's check numbers.
  const int left = fm.horizontalAdvance(QString(8, QLatin1Char(' '))) + Twips(240);
  // The list ends one line above the hints, but keeps at least three lines when a large font
  // leaves too little room.
  m_list->setGeometry(left, top, listWidth, std::max(3 * line, Twips(kHintTop) - top - line));
  const int right = m_list->geometry().right() + Twips(480);
  m_cmdOk->setGeometry(right, top, Twips(1215), Twips(375));
  m_cmdHelp->setGeometry(right, top + Twips(600), Twips(1215), Twips(375));
  m_frame->setGeometry(right, top + Twips(1440), std::max(Twips(3360), m_txtAmount->geometry().right() + Twips(240)),
                       Twips(1980));
}

void OutchecksScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

void OutchecksScreen::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(Qt::black);
  const QFontMetrics fm(font());
  // The heading's columns stand over the list's text.
  const int x = m_list->geometry().x() + m_list->frameWidth() + 2 - fm.horizontalAdvance(QStringLiteral("        "));
  painter.drawText(x, fm.lineSpacing() + fm.ascent(), QString::fromLatin1(kOutchecksHeading));
  // When the list has been held at its minimum height and reaches past the usual hint position,
  // the hints move down below it instead of being hidden behind it.
  const int hintTop = std::max(Twips(kHintTop), m_list->geometry().bottom() + fm.lineSpacing());
  painter.drawText(x, hintTop + fm.ascent(), QString::fromLatin1(kOutchecksHint1));
  painter.drawText(x, hintTop + fm.lineSpacing() + fm.ascent(), QString::fromLatin1(kOutchecksHint2));
  NotePaintedText(this, {QString::fromLatin1(kOutchecksHeading), QString::fromLatin1(kOutchecksHint1),
                         QString::fromLatin1(kOutchecksHint2)});
}

}  // namespace pw
