/*
 * Shows the account's name, bank, number and, when the Book calls for it, balance, and hands the
 * typed texts to ApplyAccountEntry on OK. The constructor fills the boxes from the Book; the
 * BoxFlowFilter watches them and calls back through BoxScreenStep and BoxTyped. Typing sets
 * book.transDirty at once, while the texts wait in the boxes until OK. For that reason the flag's
 * value at opening is kept, and Closing puts it back on a close without OK.
 */
#include "main/checkacctscreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/amounts.h"
#include "main/checkacctboxes.h"
#include "platform/qt/colours.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// The screen's controls sit on a panel of this size (twips), centred in the
// maximised window.
constexpr int kPanelWidth = 9120;
constexpr int kPanelHeight = 5040;

// The stored texts cannot hold a double quote: no data file could keep it.
std::string FieldText(const QLineEdit* field) {
  std::string text = ToLatin1(field->text());
  // Erases each double quote wherever it stands: Joe "Cash" becomes Joe Cash.
  std::erase(text, '"');
  return text;
}

}  // namespace

// AccountBalanceShown is asked here for the order of the boxes and again below for their
// visibility. The two must agree, or Enter in the number box would lead to a hidden balance box.
// m_dirtyAtOpen is read before any key can set transDirty.
CheckacctScreen::CheckacctScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_dirtyAtOpen(ctx.book.transDirty),
      m_boxes(new BoxFlowFilter(CheckacctBoxes(AccountBalanceShown(ctx.book)), ctx.book.keysTyped, ctx.prompter, *this,
                                this)) {
  Book& book = ctx.book;
  setObjectName(QStringLiteral("Checkacct"));
  setWindowTitle(QStringLiteral("Create/Verify Checking Account"));

  const QFont labelFont = PwFont("MS Sans Serif", 9.75);
  const QFont fieldFont = PwFont("Courier New", 9.75);
  setFont(labelFont);
  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);

  auto label = [this, &labelFont](const char* name, const char* caption, int top) {
    QLabel* l = PlaceLabel(m_panel, name, caption, 240, top, 2760, 360);
    l->setFont(labelFont);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  auto field = [this, &fieldFont](int box, const char* name, const std::string& text, int top) {
    auto* f = new QLineEdit(QString::fromLatin1(text), m_panel);
    f->setObjectName(QString::fromLatin1(name));
    f->setFont(fieldFont);
    f->setContextMenuPolicy(Qt::NoContextMenu);
    PlaceTwips(f, 3240, top, 5400, 360);
    m_boxes->Watch(box, f);
    GuardFileText(f, m_ctx.prompter);
    return f;
  };
  m_label1 = label("Label1", "Name of Account:", 480);
  m_txtNameacct = field(kAcctNameBox, "txtNameacct", book.acctName, 480);
  m_label2 = label("Label2", "Name of Bank:", 1080);
  m_txtBank = field(kAcctBankBox, "txtBank", book.bankName, 1080);
  m_label3 = label("Label3", "Account Number:", 1680);
  m_txtAcct = field(kAcctNumberBox, "txtAcct", book.acctNumber, 1680);
  m_label4 = label("Label4", "Checkbook Balance:", 2280);
  m_txtBal = field(kAcctBalanceBox, "txtBal", "", 2280);
  // Placed a second time: the field helper makes each box 5400 twips wide, and the balance needs
  // only 2400.
  PlaceTwips(m_txtBal, 3240, 2280, 2400, 360);
  m_label1->setBuddy(m_txtNameacct);
  m_label2->setBuddy(m_txtBank);
  m_label3->setBuddy(m_txtAcct);
  m_label4->setBuddy(m_txtBal);

  m_label5 = new QLabel(
      QStringLiteral("Changes to the Checkbook Balance should only be needed if the beginning balance or the balance "
                     "at the start of the year is incorrect."),
      m_panel);
  m_label5->setObjectName(QStringLiteral("Label5"));
  m_label5->setFont(labelFont);
  m_label5->setWordWrap(true);
  m_label5->setMargin(Twips(90));
  SetColours(m_label5, Qt::white, kNavy);
  PlaceTwips(m_label5, 720, 2940, 7920, 840);
  m_label5->setVisible(false);

  m_cmdOk = PlaceButton(m_panel, "cmdOk", "&OK", 3240, 4200, 1215, 375);
  m_cmdCancel = PlaceButton(m_panel, "cmdCancel", "&Cancel", 4680, 4200, 1215, 375);
  connect(m_cmdOk, &QPushButton::clicked, this, &CheckacctScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &CheckacctScreen::CancelClicked);

  // Load
  if (!AccountBalanceShown(book)) {
    m_label4->setVisible(false);
    m_txtBal->setVisible(false);
  } else {
    // A zero balance leaves the box empty instead of showing a zero amount.
    if (!book.checkbookBal.IsZero()) m_txtBal->setText(QString::fromLatin1(MoneyText(book.checkbookBal)));
    if (book.menuCmd == kMenuOptions) m_label5->setVisible(true);
  }
  // The count handed to m_boxes starts from zero for this opening of the screen.
  book.keysTyped = 0;
  m_txtNameacct->setFocus();
}

// The only step to the screen in CheckacctBoxes is the one to OK, so neither the box nor the key
// matters here.
void CheckacctScreen::BoxScreenStep(int /*box*/, BoxKey /*key*/) { m_cmdOk->setFocus(); }

void CheckacctScreen::BoxTyped(int /*box*/) { m_ctx.book.transDirty = true; }

void CheckacctScreen::OkClicked() {
  Book& book = m_ctx.book;
  // The texts go into the Book before the save question, so that a save made there works on the
  // new values. The balance is passed without the quote removal, since its box takes the amount
  // keys.
  ApplyAccountEntry(book, {FieldText(m_txtNameacct), FieldText(m_txtBank), FieldText(m_txtAcct),
                           ToLatin1(m_txtBal->text())});
  if (book.menuCmd == kMenuOptions && book.transDirty) AskSaveAccount(m_ctx);
  Close(Accepted, true);
}

void CheckacctScreen::CancelClicked() { Close(Rejected, false); }

// Turns each result other than Accepted into Rejected. In a book with nothing unsaved, one typed
// letter sets transDirty to true and Cancel sets it back to false; if it was true at opening, it
// stays true.
int CheckacctScreen::Closing(int result) {
  if (result == Accepted) return result;
  m_ctx.book.transDirty = m_dirtyAtOpen;
  return Rejected;
}

void CheckacctScreen::keyPressEvent(QKeyEvent* event) {
  // ScreenButtonKey gets the key first, and QDialog's own handling runs only for what it leaves.
  if (!ScreenButtonKey(event, focusWidget(), m_cmdCancel)) QDialog::keyPressEvent(event);
}

void CheckacctScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

}  // namespace pw
