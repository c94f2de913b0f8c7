/*
 * Asks for a month and, on OK, makes it the book's curMonth once the budget is in memory. The box
 * starts with the current month, and eventFilter clears that on the first character typed.
 * OkClicked checks the range, loads the file if needed and then sets the month, so a refused entry
 * or a failed load leaves curMonth as it was.
 */
#include "budget/budgetstartscreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "budget/budgetcommands.h"
#include "core/amounts.h"
#include "platform/qt/colours.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

BudgetstartScreen::BudgetstartScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx) {
  setObjectName(QStringLiteral("Budgetstart"));
  setWindowTitle(QStringLiteral("Prepare/Change Budget"));
  setModal(true);
  setFont(PwFont("MS Sans Serif", 9.75));
  setFixedSize(Twips(4800), Twips(1920));

  m_label1 = PlaceLabel(this, "Label1", "Enter month to start (1-12)", 240, 300, 3240, 300);
  m_label1->setFont(PwFont("Courier", 9.75));
  m_text1 = new QLineEdit(this);
  m_text1->setObjectName(QStringLiteral("Text1"));
  m_label1->setBuddy(m_text1);
  m_text1->setFont(PwFont("Courier", 12));
  m_text1->setMaxLength(2);
  m_text1->setContextMenuPolicy(Qt::NoContextMenu);
  SetColours(m_text1, Qt::black, Qt::white);
  PlaceTwips(m_text1, 3600, 240, 720, 420);
  m_text1->installEventFilter(this);
  GuardFileText(m_text1, ctx.prompter);
  m_cmdOk = PlaceCaptioned<QPushButton>(this, "cmdOk", "&OK", 960, 1080, 1215, 375);
  m_cmdCancel = PlaceCaptioned<QPushButton>(this, "cmdCancel", "&Cancel", 2640, 1080, 1215, 375);
  m_cmdOk->setDefault(true);
  connect(m_cmdOk, &QPushButton::clicked, this, &BudgetstartScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &BudgetstartScreen::CancelClicked);

  // Load
  ctx.book.keysTyped = 0;
  m_text1->setText(QString::number(ctx.book.curMonth));
  m_text1->setFocus();
}

bool BudgetstartScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int c = TypedChar(*key);
    // Enter (13) is left out, so that pressing it at once accepts the month shown instead of
    // clearing it. keysTyped was set to 0 when the screen was built, which makes the next
    // character the first.
    if (c >= 0 && c != 13) {
      // Type-over: the first key typed replaces the month shown.
      if (TypesOver(m_ctx.book.keysTyped)) m_text1->clear();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void BudgetstartScreen::OkClicked() {
  Book& book = m_ctx.book;
  const Currency typed = AmountValue(ToLatin1(m_text1->text()));
  // An entry such as 0 or 13 puts the current month back and keeps the screen open.
  if (typed < Currency::FromUnits(1) || typed > Currency::FromUnits(12)) {
    m_text1->setText(QString::number(book.curMonth));
    m_text1->setFocus();
    return;
  }
  // A budget file that cannot be read is reported and the budget is not
  // opened, so nothing can be saved over it.
  if (!book.budgetDirty && !LoadBudget(m_ctx, nullptr)) return Close(Rejected, false);
  // The range was tested before rounding, so the result is a whole month from 1 to 12.
  // SetMonthName comes after it, because the name has to match the new curMonth.
  book.curMonth = static_cast<Integer>(typed.RoundedUnitsHalfEven());
  book.SetMonthName();
  Close(Accepted, false);
}

void BudgetstartScreen::CancelClicked() { Close(Rejected, false); }

}  // namespace pw
