/*
 * Edits one month of the budget held in the Book. A Side pairs a list with an amount box, and
 * lineSlots ties a list row to the slot of its budget cell. Load fills the lists and totals,
 * LineClicked copies a stored amount into the box, and EnterAmount writes the box back. Box keys
 * arrive through m_flow, while eventFilter keeps m_selRow, one row number shared by both sides, in
 * step with the focus. Amounts go straight into the book; Exit and Cancel settle what happens to
 * the file and to budgetDirty, then call CloseScreen.
 */
#include "budget/budgetprepscreen.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "budget/budgetboxes.h"
#include "budget/budgetcommands.h"
#include "budget/budgetfile.h"
#include "budget/budgetprep.h"
#include "core/amounts.h"
#include "output/printtoscreen.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/colours.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"
#include "reports/reportview.h"

namespace pw {

namespace {

// The controls sit on a panel of this size (twips), centred in the
// maximised window.
constexpr int kPanelWidth = 9000;
constexpr int kPanelHeight = 7200;


}  // namespace

BudgetprepScreen::BudgetprepScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_flow(new BoxFlowFilter(kBudgetprepFlow, ctx.book.keysTyped, ctx.prompter, *this, this)) {
  setObjectName(QStringLiteral("Budgetprep"));
  setFont(PwFont("Courier", 9.75));
  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);

  QFont captionFont = PwFont("MS Sans Serif", 9.75);
  auto label = [&](const char* name, const char* caption, int left, int top, int width, bool underlined) {
    auto* l = new QLabel(QString::fromLatin1(caption), m_panel);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = captionFont;
    f.setUnderline(underlined);
    l->setFont(f);
    PlaceTwips(l, left, top, width, 300);
    return l;
  };
  // The row passed here is the box's number, which SideOf tells the sides apart by, not a list
  // row. s must be a member of the screen, because the connections below keep a reference to it.
  auto side = [&](Side& s, int row, const char* box, const char* list, int left, int listHeight) {
    s.box = new QLineEdit(m_panel);
    s.box->setObjectName(QString::fromLatin1(box));
    s.box->setContextMenuPolicy(Qt::NoContextMenu);
    // What the key filter lets through is all that can be pasted, too.
    s.box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-.0-9]*")), s.box));
    SetColours(s.box, Qt::black, Qt::white);
    PlaceTwips(s.box, left, 600, 2520, 360);
    s.box->installEventFilter(this);
    m_flow->Watch(row, s.box);
    GuardFileText(s.box, m_ctx.prompter);
    s.list = new QListWidget(m_panel);
    s.list->setObjectName(QString::fromLatin1(list));
    s.list->setUniformItemSizes(true);
    SetColours(s.list, Qt::black, Qt::white);
    PlaceTwips(s.list, left, 1020, 2520, listHeight);
    // Both signals are needed: clicking the line that is already current sends no
    // currentRowChanged, and moving with the arrow keys sends no itemClicked. When both come, the
    // second LineClicked sets the same values again.
    connect(s.list, &QListWidget::itemClicked, this, [this, &s] { LineClicked(s); });
    connect(s.list, &QListWidget::currentRowChanged, this, [this, &s](int row) {
      if (row >= 0) LineClicked(s);
    });
  };
  QLabel* label1 = label("Label1", "Payments", 480, 240, 2520, true);
  side(m_payments, kBudgetPaymentsBox, "txtPayments", "lstPayments", 480, 5880);
  QLabel* label2 = label("Label2", "Deposits", 3600, 240, 2520, true);
  side(m_deposits, kBudgetDepositsBox, "txtDeposits", "lstDeposits", 3600, 2160);
  // Each side's caption names its box and its list for a screen reader.
  label1->setBuddy(m_payments.box);
  label2->setBuddy(m_deposits.box);
  m_payments.list->setAccessibleName(label1->text());
  m_deposits.list->setAccessibleName(label2->text());

  auto totalBox = [&](const char* name, int top) {
    auto* b = new QLabel(m_panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setFrameShape(QFrame::Panel);
    b->setFrameShadow(QFrame::Sunken);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setMargin(Twips(45));
    SetColours(b, Qt::black, Qt::white);
    PlaceTwips(b, 5400, top, 1680, 360);
    return b;
  };
  QLabel* label3 = label("Label3", "Total Income", 3600, 3420, 1740, false);
  m_picIncome = totalBox("picIncome", 3390);
  QLabel* label4 = label("Label4", "Total Payments", 3600, 3900, 1740, false);
  m_picPayments = totalBox("picPayments", 3870);
  QLabel* label5 = label("Label5", "Balance", 3600, 4380, 1740, false);
  m_picBalance = totalBox("picBalance", 4350);
  ReadWithCaption(label3, m_picIncome);
  ReadWithCaption(label4, m_picPayments);
  ReadWithCaption(label5, m_picBalance);

  auto* hint = new QLineEdit(QStringLiteral("Alt + C copies to rest of months"), m_panel);
  hint->setObjectName(QStringLiteral("Text1"));
  hint->setAccessibleName(hint->text());
  hint->setReadOnly(true);
  hint->setFocusPolicy(Qt::NoFocus);
  hint->setFont(captionFont);
  SetColours(hint, Qt::black, kLightGrey);
  PlaceTwips(hint, 3600, 5040, 3480, 360);

  m_copyLabel = new QLabel(m_panel);
  m_copyLabel->setObjectName(QStringLiteral("copyMessage"));
  m_copyLabel->move(Twips(3720), Twips(6240));
  m_copyLabel->resize(Twips(5160), Twips(300));

  m_cmdExit = PlaceButton(m_panel, "cmdExit", "&Exit", 7560, 600, 1215, 375);
  m_cmdExit->setFont(captionFont);
  m_cmdCancel = PlaceButton(m_panel, "cmdCancel", "C&ancel", 7560, 1140, 1215, 375);
  m_cmdCancel->setFont(captionFont);
  connect(m_cmdExit, &QPushButton::clicked, this, &BudgetprepScreen::ExitClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &BudgetprepScreen::CancelClicked);

  setTabOrder(m_payments.box, m_payments.list);
  setTabOrder(m_payments.list, m_deposits.box);
  setTabOrder(m_deposits.box, m_deposits.list);
  setTabOrder(m_deposits.list, m_cmdExit);
  setTabOrder(m_cmdExit, m_cmdCancel);

  // Load writes the total boxes and selecting a line clears the copy label, so the controls must
  // exist by now.
  Load();
  // Activation: the first payments line, the second when the first is a
  // control code.
  const int first = IsControlLine(m_payments, 0) ? 1 : 0;
  if (first < m_payments.list->count()) SelectLine(m_payments, first);
}

void BudgetprepScreen::Load() {
  Book& book = m_ctx.book;
  setWindowTitle(FromLatin1("Budget - " + book.curMonthName + " " + book.curYy));
  OpenBudgetMonth(book, book.curMonth);
  for (Side* s : {&m_payments, &m_deposits}) {
    s->lineSlots = s == &m_payments ? BudgetPaymentSlots(book) : BudgetDepositSlots(book);
    // Row changes while the list is emptied and refilled must not reach LineClicked, which would
    // load a box and take the focus.
    const QSignalBlocker block(s->list);
    s->list->clear();
    for (int slot : s->lineSlots) s->list->addItem(FromLatin1(BudgetLine(book, book.curMonth, slot)));
    s->box->clear();
  }
  ShowBudgetTotals();
}

void BudgetprepScreen::ShowBudgetTotals() {
  const BudgetTotals t = MonthBudgetTotals(m_ctx.book, m_ctx.book.curMonth);
  m_picPayments->setText(FromLatin1(MoneyText(t.payments)));
  m_picIncome->setText(FromLatin1(MoneyText(t.income)));
  m_picBalance->setText(FromLatin1(MoneyText(t.balance)));
  // The label keeps its last colours, so a balance that is no longer negative has to be set back
  // to plain.
  if (t.balance.IsNegative())
    SetColours(m_picBalance, Qt::white, kCheckRed);
  else
    SetColours(m_picBalance, Qt::black, Qt::white);
}

// A row outside the list gives false, so callers may pass -1 from a list with no current line.
// Code that goes on to index lineSlots needs its own range check.
bool BudgetprepScreen::IsControlLine(const Side& side, int row) const {
  if (row < 0 || row >= static_cast<int>(side.lineSlots.size())) return false;
  return m_ctx.book.codeTab.IsControl(side.lineSlots[static_cast<std::size_t>(row)]);
}

// Signals are blocked so that LineClicked runs once, by the direct call, which also covers a row
// that is already current and would send no signal. A row out of range, such as -1 for an empty
// list, changes nothing.
void BudgetprepScreen::SelectLine(Side& side, int row) {
  if (row < 0 || row >= side.list->count()) return;
  {
    const QSignalBlocker block(side.list);
    side.list->setCurrentRow(row);
  }
  LineClicked(side);
}

// Common end of mouse clicks, arrow keys in the list and SelectLine. It copies the list's current
// row to the shared m_selRow and sets keysTyped to 0, so that typing starts afresh.
void BudgetprepScreen::LineClicked(Side& side) {
  Book& book = m_ctx.book;
  const int row = side.list->currentRow();
  if (row < 0) return;
  book.keysTyped = 0;
  m_selRow = row;
  SetCopyMessage("");
  if (IsControlLine(side, row)) {
    side.box->clear();
    side.box->setAccessibleName(QString());  // its caption names it again
    side.list->setFocus();
    return;
  }
  // The box is read as the budget of the line's code ("Payments for RENT").
  side.box->setAccessibleName(side.list->accessibleName() + QStringLiteral(" for ") +
                              side.list->item(row)->text().left(4).trimmed());
  // The box gets the stored amount itself, however long, so that Enter on
  // an untouched line stores what was there.
  const int slot = side.lineSlots[static_cast<std::size_t>(row)];
  std::string text = book.budget[static_cast<std::size_t>(book.curMonth)][static_cast<std::size_t>(slot)];
  // Drops leading blanks. In "  12.50" the first other character is at 2, so two characters go and
  // "12.50" is left; a text of blanks alone is erased whole.
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  side.box->setText(FromLatin1(text));
  // setFocus can deliver FocusIn before it returns. The flag tells eventFilter that the line is
  // already chosen, or the deposits box would select it again from inside this call.
  m_inClick = true;
  side.box->setFocus();
  m_inClick = false;
}

// Stores the box's text, as Normalise returns it, in the cell of m_selRow. The cell is written
// first, because the totals and the list line are then rebuilt from the book. Rows out of range,
// control lines and months outside 1 to 12 are refused without a message.
void BudgetprepScreen::EnterAmount(Side& side) {
  Book& book = m_ctx.book;
  book.keysTyped = 0;
  const int row = m_selRow;
  if (row < 0 || row >= static_cast<int>(side.lineSlots.size()) || IsControlLine(side, row)) return;
  if (book.curMonth < 1 || book.curMonth > 12) return;
  const int slot = side.lineSlots[static_cast<std::size_t>(row)];
  const std::string text = m_flow->Normalise(m_flow->BoxOf(side.box), book.keysTyped);
  book.budget[static_cast<std::size_t>(book.curMonth)][static_cast<std::size_t>(slot)] = text;
  ShowBudgetTotals();
  if (QListWidgetItem* item = side.list->item(row)) item->setText(FromLatin1(BudgetLine(book, book.curMonth, slot)));
}

BudgetprepScreen::Side& BudgetprepScreen::SideOf(int box) {
  return box == kBudgetPaymentsBox ? m_payments : m_deposits;
}

// Returns true for Alt+C even when nothing is copied, as in month 12, which has no later months.
// The copy works from the slot, so an amount still being typed must be stored with Enter first.
bool BudgetprepScreen::BoxKeyFirst(int box, const QKeyEvent& key) {
  Book& book = m_ctx.book;
  book.uiState = kUiIdle;
  if (key.key() != Qt::Key_C || !(key.modifiers() & Qt::AltModifier)) return false;
  const Side& side = SideOf(box);
  if (book.curMonth < 12 && m_selRow >= 0 && m_selRow < static_cast<int>(side.lineSlots.size()))
    SetCopyMessage(CopyToLaterMonths(book, book.curMonth, side.lineSlots[static_cast<std::size_t>(m_selRow)]));
  return true;
}

// Storing comes before selecting, because LineClicked reloads the box from the book and would lose
// what was typed. Selecting the same row again shows the amount in its stored form.
void BudgetprepScreen::BoxScreenStep(int box, BoxKey key) {
  Side& side = SideOf(box);
  const int count = side.list->count();
  switch (key) {
    case BoxKey::Down: {
      EnterAmount(side);
      int next = m_selRow;
      if (m_selRow + 1 < count) {
        next = m_selRow + 1;
        // Steps over a control line. With m_selRow 1 and a control code in row 2, a list of 5
        // lines goes on to row 3; a list of 3 lines has no row 3, so row 1 stays.
        if (IsControlLine(side, next)) next = next + 1 < count ? next + 1 : m_selRow;
      }
      SelectLine(side, next);
      return;
    }
    case BoxKey::Up: {
      if (m_selRow <= 0) return;
      EnterAmount(side);
      int previous = m_selRow - 1;
      // From row 4 with a control code in row 3 this goes to row 2. From row 1 with a control code
      // in row 0, row 1 stays selected.
      if (IsControlLine(side, previous)) previous = m_selRow >= 2 ? m_selRow - 2 : m_selRow;
      SelectLine(side, previous);
      return;
    }
    case BoxKey::Enter:
      EnterAmount(side);
      SelectLine(side, m_selRow);
      return;
    default:
      return;
  }
}

bool BudgetprepScreen::eventFilter(QObject* watched, QEvent* event) {
  Side* side = watched == m_payments.box ? &m_payments : watched == m_deposits.box ? &m_deposits : nullptr;
  if (side) {
    switch (event->type()) {
      case QEvent::FocusIn:
        if (m_inClick) break;  // the line clicked sent it here
        if (side == &m_payments) {
          // Leaving the box set m_selRow to 0, so the list's current row brings it back, for
          // example after a message box.
          m_selRow = m_payments.list->currentRow();
          // A control code has no amount to type: back to the list.
          if (IsControlLine(m_payments, m_selRow)) m_payments.list->setFocus();
        } else {
          // Coming from the payments box: the deposits line at selRow.
          SelectLine(m_deposits, std::min(m_selRow, m_deposits.list->count() - 1));
        }
        break;
      case QEvent::FocusOut:
        // Qt sends FocusOut to the old box before FocusIn to the new one. With the row back at 0,
        // a deposits box entered next starts on its first line.
        if (side == &m_payments) m_selRow = 0;
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void BudgetprepScreen::SetCopyMessage(const std::string& text) {
  m_copyMessage = text;
  m_copyLabel->setText(FromLatin1(text));
}

// Asks in order about printing, the next month and saving. Printing comes first because its title
// and rows use curMonth, which the second question may change. Moving on keeps the screen open
// without a save; the changes stay in book.budget, which is indexed by month.
void BudgetprepScreen::ExitClicked() {
  Book& book = m_ctx.book;
  if (m_ctx.prompter.Message(MessageSpec{"Print budget on printer?", Buttons::YesNo, Icon::Question, 2, {}}) ==
      Answer::Yes) {
    if (PrinterOkAction(m_ctx) == kOutputCancelled) return;
    auto job = m_ctx.printing.StartJob("Budget - " + book.curMonthName + " " + book.curYy);
    ReportPrinted(m_ctx, job && PrintMonthBudget(book, book.curMonth, *job));
  }
  if (book.curMonth < 12 &&
      m_ctx.prompter.Ask("Prepare/Change budget for next month?", Buttons::YesNo, Icon::Question) == Answer::Yes) {
    // The name has to follow the new month before Load runs, because Load puts curMonthName in the
    // window title.
    book.curMonth = static_cast<Integer>(book.curMonth + 1);
    book.SetMonthName();
    Load();
    const int first = IsControlLine(m_payments, 0) ? 1 : 0;
    if (first < m_payments.list->count()) SelectLine(m_payments, first);
    return;
  }
  // After No the changes stay in memory, and budgetDirty keeps BudgetstartScreen from reading the
  // file over them.
  const Answer save = m_ctx.prompter.Ask("Save changes to Budget now?", Buttons::YesNoCancel, Icon::Question);
  if (save == Answer::Cancel) {
    m_payments.box->setFocus();
    return;
  }
  // A save that failed keeps the changes marked unsaved, so the next budget
  // command keeps them and quitting asks again.
  if (save == Answer::No || !SaveBudgetFile(m_ctx)) book.budgetDirty = true;
  CloseScreen();
}

// Yes does not undo the cells here. It leaves budgetDirty false, so that the next
// BudgetstartScreen::OkClicked reads the budget file again. Another answer tries to save, and if
// that fails budgetDirty stays true and the changes are kept in memory.
void BudgetprepScreen::CancelClicked() {
  Book& book = m_ctx.book;
  const Answer a = m_ctx.prompter.Ask("Budget changes will be deleted.\n\nIs this what you want?", Buttons::YesNo,
                                      Icon::Question, "Cancel changes");
  m_payments.box->setFocus();
  bool unsaved = false;
  if (a != Answer::Yes) {
    if (SaveBudgetFile(m_ctx))
      m_ctx.prompter.Ask("Budget changes have been saved");
    else
      unsaved = true;
  }
  book.budgetDirty = unsaved;
  CloseScreen();
}

void BudgetprepScreen::CloseScreen() {
  Book& book = m_ctx.book;
  // The control codes' cells emptied for the screen get their sums back,
  // so the analysis and the printout of an unsaved budget see them too.
  for (int m = 1; m <= 12; ++m) RollUpControlCodes(book, m);
  // curMmyy still names the open month, so setting it to itself brings back the curMonth and
  // curMonthName that this screen had moved.
  book.SetCurMmyy(book.curMmyy);
  Close(Accepted, true);
}

void BudgetprepScreen::keyPressEvent(QKeyEvent* event) {
  if (!ScreenButtonKey(event, focusWidget(), m_cmdCancel)) QDialog::keyPressEvent(event);
}

void BudgetprepScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

void BudgetprepScreen::showEvent(QShowEvent* event) {
  CommandScreen::showEvent(event);
  CentreInParent(m_panel);
}

}  // namespace pw
