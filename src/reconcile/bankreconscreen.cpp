/*
 * Collects the four entries of a bank reconciliation, stores them in the Book and hands over to
 * the outstanding checks screen. Control hangs on m_pending, the box whose leaving step is still
 * due: entering a box or typing in it sets the pointer, and LeaveBox clears it and stores the
 * entry. The button handlers run LeaveBox first, so the Book is up to date before they use it. A
 * statement file that matches the account stays in m_statement, from which ProposeBankBalance
 * fills the bank balance and OkClicked marks the check list.
 */
#include "reconcile/bankreconscreen.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/amounts.h"
#include "help/helpscreen.h"
#include "import/importrules.h"
#include "import/importscreen.h"
#include "import/statementrecon.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"
#include "reconcile/outchecksscreen.h"
#include "reconcile/reconboxes.h"
#include "reconcile/reconcile.h"
#include "reconcile/reconui.h"

namespace pw {

namespace {

// The panel is in the same units as the positions below: the buttons end at 7680 + 1335 = 9015 of
// 9600 across, and the lowest row at 2760 + 360 = 3120 of 3600 down.
constexpr int kPanelWidth = 9600;
constexpr int kPanelHeight = 3600;
constexpr int kHelpTopic = 9;

// A focus change that comes from another window opening or closing is not
// the user leaving or entering a box.
bool WindowFocusChange(const QFocusEvent* e) {
  // Without this test a message box opened over the screen would run the leaving step of the box
  // in use, and closing it would mark that box as entered again.
  return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

BankreconScreen::BankreconScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_flow(new BoxFlowFilter(kBankreconFlow, ctx.book.keysTyped, ctx.prompter, *this, this)) {
  Book& book = ctx.book;
  setObjectName(QStringLiteral("Bankrecon"));
  const QFont labelFont = PwFont("MS Sans Serif", 9.75);
  setFont(labelFont);
  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);

  auto label = [this, &labelFont](const char* name, const char* caption, int top) {
    QLabel* l = PlaceLabel(m_panel, name, caption, 240, top, 4080, 360);
    l->setFont(labelFont);
    return l;
  };
  // Month and year are labels that frame the day box. They are disabled, so the disabled text
  // colour is set to black to keep them from being greyed.
  auto picture = [this](const char* name, const QFont& font) {
    auto* p = new QLabel(m_panel);
    p->setObjectName(QString::fromLatin1(name));
    p->setFont(font);
    p->setAlignment(Qt::AlignCenter);
    p->setEnabled(false);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    p->setPalette(pal);
    return p;
  };
  const QFont dateFont = PwFont("Courier New", 11.25);
  const QFont amountFont = PwFont("Courier New", 9.75);
  QLabel* label1 = label("Label1", "Enter closing date of bank statement:", 360);
  m_picMonth = picture("picMonth", dateFont);
  PlaceTwips(m_picMonth, 4440, 360, 540, 360);
  m_txtDate = MakeBox("txtDate", dateFont, m_panel);
  PlaceTwips(m_txtDate, 4980, 360, 420, 360);
  m_picYear = picture("picYear", dateFont);
  PlaceTwips(m_picYear, 5400, 360, 420, 360);
  QLabel* label2 = label("Label2", "Enter bank balance:", 960);
  m_txtBankbal = MakeBox("txtBankbal", amountFont, m_panel);
  PlaceTwips(m_txtBankbal, 4440, 960, 1560, 360);
  QLabel* label3 = label("Label3", "Enter Deposits not credited by bank:", 1560);
  m_txtNobank = MakeBox("txtNobank", amountFont, m_panel);
  PlaceTwips(m_txtNobank, 4440, 1560, 1560, 360);
  QLabel* label4 = label("Label4", "Enter bank charges not in checkbook:", 2160);
  m_txtNocheckbook = MakeBox("txtNocheckbook", amountFont, m_panel);
  PlaceTwips(m_txtNocheckbook, 4440, 2160, 1560, 360);
  // Each label names its box for a screen reader.
  label1->setBuddy(m_txtDate);
  label2->setBuddy(m_txtBankbal);
  label3->setBuddy(m_txtNobank);
  label4->setBuddy(m_txtNocheckbook);
  QLabel* label5 = label("Label5", "Checkbook balance is:", 2760);
  m_picture3 = new QLabel(m_panel);
  m_picture3->setObjectName(QStringLiteral("Picture3"));
  ReadWithCaption(label5, m_picture3);
  m_picture3->setFont(amountFont);
  m_picture3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlaceTwips(m_picture3, 4440, 2760, 1560, 360);

  // The boxes show the widest amount whole: the largest typed amount with its
  // four decimals, and a balance beyond a billion.
  for (QLineEdit* box : {m_txtBankbal, m_txtNobank, m_txtNocheckbook})
    box->resize(std::max(box->width(), LineEditWidthFor(box, QStringLiteral("-999999999.9999"))), box->height());
  // std::max only widens: where the placed width already holds the sample text, the label keeps
  // it.
  m_picture3->resize(std::max(m_picture3->width(), LabelWidthFor(m_picture3, QStringLiteral("-10000000000.00"))),
                     m_picture3->height());

  auto button = [this](const char* name, const char* caption, int top) {
    return PlaceButton(m_panel, name, caption, 7680, top, 1335, 420);
  };
  m_cmdOk = button("cmdOk", "&Ok", 360);
  m_cmdCancel = button("cmdCancel", "&Cancel", 960);
  m_cmdHelp = button("cmdHelp", "&Help", 1560);
  m_cmdStatement = button("cmdStatement", "&Statement...", 2160);
  connect(m_cmdStatement, &QPushButton::clicked, this, &BankreconScreen::StatementClicked);
  connect(m_cmdOk, &QPushButton::clicked, this, &BankreconScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &BankreconScreen::CancelClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &BankreconScreen::HelpClicked);
  // The row is the box number that m_flow uses: 0 day, 1 bank balance, 2 deposits, 3 charges.
  // BoxCleared and LeaveBox translate between number and box through m_flow, so the order here has
  // to agree with kBankreconFlow.
  int row = 0;
  for (QLineEdit* box : {m_txtDate, m_txtBankbal, m_txtNobank, m_txtNocheckbook}) {
    box->installEventFilter(this);
    m_flow->Watch(row++, box);
    GuardFileText(box, m_ctx.prompter);
    // textEdited comes only from the user's own editing, not from setText, so a balance filled in
    // by the program does not make its box pending.
    connect(box, &QLineEdit::textEdited, this, [this, box] { m_pending = box; });
  }

  // Load
  setWindowTitle(QString::fromLatin1("Bank Reconciliation (" + book.bankName + ",  Acct #" + book.acctNumber + ")"));
  m_picMonth->setText(QString::fromLatin1(book.curMonthName));
  m_picYear->setText(QString::fromLatin1(book.curYy));
  // The day is read with the month and year shown beside it.
  m_txtDate->setAccessibleDescription(m_picMonth->text() + QLatin1Char(' ') + m_picYear->text());
  OpenReconciliation(book);
  // Day 0 stands for no day entered yet. The box then stays empty, and OkClicked will not go past
  // it.
  if (book.closingDay != 0) m_txtDate->setText(QString::number(book.closingDay));
  if (!AmountValue(book.bankBalText).IsZero()) m_txtBankbal->setText(QString::fromLatin1(book.bankBalText));
  m_txtDate->setFocus();
  // Set by hand because the first focus may arrive with the window's activation, which eventFilter
  // ignores. Without it a day already in the box could be confirmed without its leaving step.
  m_pending = m_txtDate;
}

// The count is reset after setFocus, because the focus change runs the leaving step of the old box
// at once, before setFocus returns.
void BankreconScreen::MoveTo(QWidget* target) {
  target->setFocus();
  m_ctx.book.keysTyped = 0;
}

// Both the focus change and the button handlers call this, so the same departure can be reported
// twice. The first call clears m_pending and does the work; a second finds no match and returns.
// Clearing comes before the work, so a call made while a message is open does nothing either.
void BankreconScreen::LeaveBox(QLineEdit* box) {
  if (m_pending != box) return;
  m_pending = nullptr;
  Book& book = m_ctx.book;
  if (box == m_txtDate) {
    const ClosingDayResult r = LeaveClosingDay(book, BoxText(m_txtDate));
    if (r.cleared) {
      m_txtDate->clear();
      // The focus is still on its way to another widget here, so the return to the day box waits
      // until that change is over. The FocusIn it causes makes the day pending again.
      QTimer::singleShot(0, m_txtDate, [this] { m_txtDate->setFocus(); });
    }
    m_picture3->setText(QString::fromLatin1(MoneyText(book.bookBalAtClose)));
    // A new day replaces the bank balance only if the box is empty or still holds the last
    // proposal. With 1250.00 proposed, an untouched 1250.00 is replaced, while 1300.00 typed over
    // it stays.
    if (m_statement && !r.unchanged && (m_txtBankbal->text().isEmpty() || BoxText(m_txtBankbal) == m_proposed))
      ProposeBankBalance();
    return;
  }
  // The point the user left out goes in; keysTyped is the next box's.
  Integer scratch = 0;
  const std::string text = m_flow->Normalise(m_flow->BoxOf(box), scratch);
  if (box == m_txtBankbal) book.bankBalText = text;
  else if (box == m_txtNobank) book.notCreditedText = text;
  else book.chargesText = text;
}

void BankreconScreen::BoxScreenStep(int /*box*/, BoxKey /*key*/) { m_cmdOk->click(); }

// The emptied box may have been left already, with m_pending null. Marking it again makes LeaveBox
// store its new content.
void BankreconScreen::BoxCleared(int box) { m_pending = m_flow->Box(box); }

bool BankreconScreen::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box) {
    switch (event->type()) {
      case QEvent::FocusIn:
        if (!WindowFocusChange(static_cast<QFocusEvent*>(event))) m_pending = box;
        break;
      case QEvent::FocusOut:
        if (!WindowFocusChange(static_cast<QFocusEvent*>(event))) LeaveBox(box);
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void BankreconScreen::OkClicked() {
  Book& book = m_ctx.book;
  // A day that LeaveBox rejects is cleared from its box, so the test for empty boxes that follows
  // stops the command there.
  if (m_pending) LeaveBox(m_pending);
  if (FocusFirstEmpty({m_txtDate, m_txtBankbal})) return;
  // All three amounts are read again, since LeaveBox stores only a box that was pending; one that
  // was never entered would otherwise be missed.
  book.bankBalText = BoxText(m_txtBankbal);
  book.notCreditedText = BoxText(m_txtNobank);
  book.chargesText = BoxText(m_txtNocheckbook);
  // The list has to be built before the statement can mark checks in it. It is built anew on every
  // OK, so the marking is repeated each time too.
  BuildCheckList(book, m_ctx.files, m_ctx.prompter);
  if (m_statement) {
    const std::string differ = DifferencesMessage(m_statementName, MarkChecksFromStatement(book, *m_statement));
    if (!differ.empty()) m_ctx.prompter.Ask(differ, Buttons::Ok, Icon::Information);
  }
  OutchecksScreen outchecks(m_ctx, this);
  // kReconClosed closes this screen as well and kReconAgain starts over at the day. Any other
  // result leaves the screen open as it is.
  const int result = outchecks.exec();
  if (result == kReconClosed) {
    Close(Accepted, false);
  } else if (result == kReconAgain) {
    EnterDateBox();
  }
}

void BankreconScreen::EnterDateBox() {
  m_txtDate->setFocus();
  m_ctx.book.keysTyped = 0;
  // If the day box already had the focus, setFocus sends no FocusIn, so m_pending is set here as
  // well.
  m_pending = m_txtDate;
}

void BankreconScreen::CancelClicked() {
  // A button's access key presses it without moving the focus: the box is
  // left all the same, as a click on the button leaves it.
  if (m_pending) LeaveBox(m_pending);
  Close(Rejected, false);
}

void BankreconScreen::HelpClicked() {
  if (m_pending) LeaveBox(m_pending);
  m_ctx.book.helpTopic = kHelpTopic;
  ShowHelp(m_ctx, kHelpTopic, this);
  m_txtDate->setFocus();
}

void BankreconScreen::StatementClicked() {
  Book& book = m_ctx.book;
  // The closing day must be in the Book before ProposeBankBalance looks for the balance at that
  // day.
  if (m_pending) LeaveBox(m_pending);
  std::string name;
  Statement statement;
  if (!ChooseAndReadStatement(m_ctx, this, name, statement)) {
    BackFromStatement();
    return;
  }
  if (!SameAccount(statement.acctId, book.acctNumber)) {
    m_ctx.prompter.Ask(AccountMismatchMessage(name, statement.acctId, book.acctNumber), Buttons::Ok,
                       Icon::Exclamation);
    BackFromStatement();
    return;
  }
  // Stored only after the file was read and its account matched, so a cancelled choice or a wrong
  // file leaves an earlier statement in use.
  m_statement = std::move(statement);
  m_statementName = name;
  // Choosing a statement replaces a typed balance too, when one can be proposed; only the change
  // of day in LeaveBox spares it.
  ProposeBankBalance();
  BackFromStatement();
}

void BankreconScreen::ProposeBankBalance() {
  Book& book = m_ctx.book;
  if (!m_statement || book.closingDay == 0) return;  // proposed once the day is entered
  const BalanceProposal p = BankBalanceAtClose(book, m_statementName, *m_statement);
  if (!p.ok) {
    // A balance proposed for another day is not left standing.
    if (!m_proposed.empty() && BoxText(m_txtBankbal) == m_proposed) {
      // Box, Book and m_proposed are emptied together. The empty box then lets LeaveBox propose
      // again when another day is entered.
      m_txtBankbal->clear();
      book.bankBalText.clear();
      m_proposed.clear();
    }
    m_ctx.prompter.Ask(p.why, Buttons::Ok, Icon::Information);
    return;
  }
  // The same text goes to the Book, m_proposed and the box, because LeaveBox recognises an
  // untouched proposal by comparing texts.
  book.bankBalText = MoneyText(p.balance);
  m_proposed = book.bankBalText;
  m_txtBankbal->setText(QString::fromLatin1(book.bankBalText));
}

void BankreconScreen::BackFromStatement() {
  // A day already left is not left again (that would count as a second
  // pass with the same day): the focus goes on to the bank balance.
  if (m_txtDate->text().isEmpty()) {
    EnterDateBox();
    return;
  }
  // Moving out of the day box here does not run its leaving step, as StatementClicked has already
  // cleared m_pending.
  MoveTo(m_txtBankbal);
  m_pending = m_txtBankbal;
}

void BankreconScreen::keyPressEvent(QKeyEvent* event) {
  if (!ScreenButtonKey(event, focusWidget(), m_cmdCancel)) QDialog::keyPressEvent(event);
}

void BankreconScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The panel keeps its size, so after a resize it only has to be centred again.
  CentreInParent(m_panel);
}

void BankrecCommand(AppContext& ctx, QWidget* parent) {
  // The screen lives only for this call: the statement and the proposal go with it, while the
  // entries stay in ctx.book.
  BankreconScreen screen(ctx, parent);
  screen.exec();
  // The closing day's mark (2) means nothing outside the reconciliation.
  ctx.book.uiState = kUiIdle;
}

}  // namespace pw
