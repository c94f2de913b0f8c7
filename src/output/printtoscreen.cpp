#include "output/printtoscreen.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qtsupport.h"

namespace pw {

PrinttoScreen::PrinttoScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx) {
  setObjectName(QStringLiteral("Printto"));
  setWindowTitle(QStringLiteral("Print to:"));
  setFont(PwFont("MS Sans Serif", 8.25));
  setFixedSize(Twips(4635), Twips(1755));
  setModal(true);

  // Created in tab order.
  m_optScreen = PlaceCaptioned<QRadioButton>(this, "optScreen", "&Screen Display", 300, 180, 2295, 300);
  m_optPrinter = PlaceCaptioned<QRadioButton>(this, "optPrinter", "&Printer", 300, 600, 2295, 300);
  // No default button: Enter presses only the button that has the focus.
  m_cmdOk = PlaceButton(this, "cmdOk", "&OK", 2940, 150, 1455, 375);
  m_cmdCancel = PlaceButton(this, "cmdCancel", "&Cancel", 2940, 630, 1455, 375);
  m_chkMemo = new QCheckBox(QStringLiteral("Print &Memo field on listing"), this);
  m_chkMemo->setObjectName(QStringLiteral("chkMemo"));
  PlaceTwips(m_chkMemo, 300, 1200, 4095, 300);
  m_chkMemo->setVisible(false);

  connect(m_optScreen, &QRadioButton::clicked, m_cmdOk, [this] { m_cmdOk->setFocus(); });
  connect(m_optPrinter, &QRadioButton::clicked, m_cmdOk, [this] { m_cmdOk->setFocus(); });
  connect(m_cmdOk, &QPushButton::clicked, this, &PrinttoScreen::OkAction);
  connect(m_cmdCancel, &QPushButton::clicked, this, &PrinttoScreen::CancelClicked);
  connect(m_chkMemo, &QCheckBox::clicked, this, &PrinttoScreen::MemoClicked);

  m_optScreen->setFocus();
}

Integer PrinttoScreen::Ask(AppContext& ctx, bool withMemo, QWidget* parent) {
  PrinttoScreen screen(ctx, parent);
  screen.SetMemoVisible(withMemo);
  screen.exec();
  return ctx.book.outputDest;
}

void PrinttoScreen::SetMemoVisible(bool visible) { m_chkMemo->setVisible(visible); }

void PrinttoScreen::SetScreenOption(bool on) {
  if (on) {
    m_optScreen->setChecked(true);
    return;
  }
  // A selected exclusive option cannot be cleared while it is exclusive.
  m_optScreen->setAutoExclusive(false);
  m_optScreen->setChecked(false);
  m_optScreen->setAutoExclusive(true);
}

void PrinttoScreen::OkAction() {
  if (OutputOkAction(m_ctx.book, m_ctx.printing, m_ctx.prompter, m_optScreen->isChecked()) == OkActionEnd::Close)
    Close(Accepted, false);  // the OK action marked uiState
}

void PrinttoScreen::CancelClicked() {
  m_ctx.book.outputDest = kOutputCancelled;
  Close(Rejected, false);
}

void PrinttoScreen::MemoClicked(bool checked) { m_ctx.book.printMemo = checked; }

int PrinttoScreen::Closing(int result) {
  if (m_ctx.book.uiState != kUiClosedByCommand) m_ctx.book.outputDest = kOutputCancelled;
  return result;
}

void PrinttoScreen::showEvent(QShowEvent* event) {
  // Only this screen's own OK may mark the close as its own: a 10 left by
  // an earlier screen (a declined quit) must not turn the close box into OK.
  m_ctx.book.uiState = kUiIdle;
  CommandScreen::showEvent(event);
  m_optScreen->setFocus();
}

void PrinttoScreen::keyPressEvent(QKeyEvent* event) {
  if (!ScreenButtonKey(event, focusWidget(), m_cmdCancel)) QDialog::keyPressEvent(event);
}

}  // namespace pw
