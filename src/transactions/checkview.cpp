/*
 * Runs the transaction entry screen: keys, clicks and Tab become moves between fields or actions
 * on the entry session, and the rows that come back are shown. m_current names the field being
 * edited, and is None while a button has the focus or an action runs. Go applies the leave rule of
 * the old field, then the enter rule of the new one, and either can send the focus elsewhere.
 * RunAction leaves the field, calls the session, has Apply show the step and then sets the focus,
 * so a field is checked before another row replaces its text.
 */
#include "transactions/checkview.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/amounts.h"
#include "platform/qt/qtsupport.h"
#include "transactions/codeentry.h"
#include "transactions/codelist.h"
#include "transactions/posting.h"
#include "transactions/recurlist.h"
#include "help/helpscreen.h"

namespace pw {

namespace {

using F = EntryField;

constexpr int kCellWidthTwips = 120;   // the view's character cell
constexpr int kCellHeightTwips = 240;
constexpr int kHelpTopic = 5;

// The Latin-1 characters of a text; others are dropped.
std::string Latin1Only(const QString& s) {
  std::string out;
  for (QChar qc : s)
    if (qc.unicode() <= 255) out += static_cast<char>(qc.unicode());
  return out;
}

}  // namespace

CheckView::CheckView(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent), m_ctx(ctx), m_book(ctx.book), m_session(ctx.book, ctx.prompter) {
  setObjectName("Check");
  setWindowTitle("Enter/View Transactions");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  EntryHooks& hooks = m_session.hooks();
  hooks.clearPrompt = [this] { ClearPrompt(); };
  hooks.showPrompt = [this](const std::string& t) { ShowPrompt(t); };
  hooks.pause = [this](int ms) {
    if (m_ctx.pause) m_ctx.pause(ms);
  };
  // The callback is tested when the hook runs, not here, so one that is set after construction
  // still takes effect.
  hooks.classCodesAvailable = [this] {
    if (m_classCodesAvailable) m_classCodesAvailable();
  };

  // The controls come before Open's step is applied, because Apply sets buttons and fields at
  // once. No field is entered yet; showEvent does that.
  BuildControls();
  FitWidestValues();
  ApplyGeometry();
  // Load: entry mode, and the new-entry row.
  Apply(m_session.Open());
}

CheckView::~CheckView() = default;

QWidget* CheckView::FocusTarget(EntryField f) const {
  if (f == EntryField::Ok) return m_cmdOk;
  return Edit(f);
}

// ---- Focus flow -------------------------------------------------------

bool CheckView::Go(EntryField target) {
  if (target == EntryField::None) return true;
  // Asking for the field that is already current gives it the focus back without running its leave
  // and enter rules again.
  if (m_current == target) {
    if (QWidget* w = FocusTarget(target)) w->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (m_current != EntryField::None) {
    EntryField redirect = EntryField::None;
    // A refusal leaves m_current as it was and puts the focus back, so the caller sees false and
    // the user stays in the field. A redirect from the leave rule wins over the target that was
    // asked for.
    if (!Leave(m_current, redirect)) {
      if (QWidget* w = FocusTarget(m_current)) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
    if (redirect != EntryField::None) target = redirect;
  }
  // Set before GotFocus, which may call Go again for a row without a code; that inner call has to
  // leave the field just entered. Go can therefore return true with m_current on another field,
  // which is why Move and OkClick look at m_current afterwards.
  m_current = target;
  if (QWidget* w = FocusTarget(target)) w->setFocus(Qt::OtherFocusReason);
  GotFocus(target);
  return true;
}

// Leaves the current field without entering another, for a button or an action. A redirect counts
// as a failure: the focus goes to the field named and the result is false, so the caller drops its
// action. With no current field it succeeds at once.
bool CheckView::LeaveCurrent() {
  if (m_current == EntryField::None) return true;
  EntryField redirect = EntryField::None;
  if (!Leave(m_current, redirect)) {
    if (QWidget* w = FocusTarget(m_current)) w->setFocus(Qt::OtherFocusReason);
    return false;
  }
  m_current = EntryField::None;
  if (redirect != EntryField::None) Go(redirect);
  return redirect == EntryField::None;
}

bool CheckView::Leave(EntryField field, EntryField& redirect) {
  switch (FlowOf(field).onLeave) {
    case LeaveRule::None: return true;
    case LeaveRule::ShowDate: ShowDate(); return true;
    case LeaveRule::CheckCode: return LeaveCode(redirect);
    case LeaveRule::CheckClass: return LeaveClass();
    case LeaveRule::PostAmount: {
      // The text is written back after the call, so the field shows the amount as PostAmount
      // leaves it.
      std::string text = ToLatin1(Edit(field)->text());
      m_session.PostAmount(text);
      Edit(field)->setText(FromLatin1(text));
      return true;
    }
    case LeaveRule::TrimMemo: Edit(field)->setText(FromLatin1(m_session.MemoLeft())); return true;
  }
  return true;
}

bool CheckView::LeaveCode(EntryField& redirect) {
  const CodeOutcome out = m_session.LeaveCode(ToLatin1(Edit(F::Code)->text()));
  // Written back before the outcome is examined, so a refused code also shows the session's text
  // while the focus stays in the field.
  Edit(F::Code)->setText(FromLatin1(out.text));
  if (out.refocus) return false;
  if (out.accepted) {
    if (out.depositSide) {
      Edit(F::Check)->setText(kDepositCheckText);
    } else if (Edit(F::Check)->text() == kDepositCheckText) {
      Edit(F::Check)->clear();  // a payment row never shows "Deposit"
    }
    ShowCaption(out.depositSide);
    m_cmdOk->setEnabled(true);
  }
  // A check number that was cleared has to be typed again, so the focus goes to Check whatever
  // field was asked for.
  if (out.checkCleared) {
    Edit(F::Check)->clear();
    redirect = EntryField::Check;
  }
  if (out.slash) {
    // The same flag is set when a row with a class is shown; ShowTransaction resets it for the
    // next row.
    m_line5 = true;
    update();
  }
  return true;
}

bool CheckView::LeaveClass() {
  const CodeOutcome out = m_session.LeaveClass(ToLatin1(Edit(F::Class)->text()));
  Edit(F::Class)->setText(FromLatin1(out.text));
  if (out.refocus) return false;
  // The session can put back the code while the class is left, so the Code field has to follow it.
  if (out.codeRestored) Edit(F::Code)->setText(FromLatin1(out.codeText));
  return true;
}

void CheckView::GotFocus(EntryField field) {
  // Read before FieldEntered and the enter rule run, so the test at the end uses the state in
  // which the field was entered.
  const bool noCode = !m_session.HasCode();
  FieldEntered(m_book, field);
  switch (FlowOf(field).onEnter) {
    case EnterRule::CodeHint: {
      ShowPrompt(CodeFieldHint(m_book, Edit(field)->text().isEmpty()));
      const QString code = FromLatin1(CodeTextOnEntry(ToLatin1(Edit(field)->text()), m_session.HasClass()));
      // QLineEdit drops the selection and moves the caret on setText, so an unchanged text is not
      // set again.
      if (code != Edit(field)->text()) Edit(field)->setText(code);
      break;
    }
    case EnterRule::EraseSurface: EraseSurface(); break;
    case EnterRule::OkFocused:
      if (m_session.OkFocused()) ShowPrompt(kSplitPrompt);
      // OkFocused may have cut the check number, so the field is filled from the row again. On a
      // deposit the fixed text stays in place of a number.
      if (Edit(F::Check)->text() != kDepositCheckText) Edit(F::Check)->setText(FromLatin1(m_session.row().trCheckNo));
      break;
    case EnterRule::Plain:
    case EnterRule::ClassCode: break;
  }
  if (FlowOf(field).needsCode && noCode) Go(EntryField::Date);
}

void CheckView::Move(EntryField from, FlowKey key) {
  const FieldMove move = NextField(from, key, FlowRow::Of(m_session));
  if (move.to == EntryField::None || !Go(move.to)) return;
  // The second test makes sure that the field asked for was really entered and not swapped by a
  // redirect. During a split the Payto text is then handed to the session and the focus goes
  // straight on to Amount.
  if (move.onToAmountInSplit && m_current == move.to && m_session.splitPending()) {
    m_session.PaytoTyped(ToLatin1(Edit(F::Payto)->text()));
    Go(EntryField::Amount);
  }
}

// ---- Keys ---------------------------------------------------------------

void CheckView::FieldKey(EntryField field, EntryEdit* edit, QKeyEvent* e) {
  // A key can reach a field that is not yet current. It is entered first, and the key is dropped
  // when the old field refuses to be left.
  if (m_current != field && !Go(field)) return;
  const int key = e->key();
  switch (key) {
    case Qt::Key_PageUp: return PageUpDown(kKeyPageUp);
    case Qt::Key_PageDown: return PageUpDown(kKeyPageDown);
    case Qt::Key_Up: return Move(field, FlowKey::Up);
    case Qt::Key_Down: return Move(field, FlowKey::Down);
    case Qt::Key_Home:
    case Qt::Key_End:
      // In the day field of an earlier row: the first or the last row.
      if (field == EntryField::Date && m_book.trCur < m_book.trCount) {
        if (key == Qt::Key_Home) RunAction([this] { return m_session.First(); });
        else RunAction([this] { return m_session.Last(); });
        return;
      }
      // Anywhere else Home goes on to CharacterKey, while End is handled like Right:
      // ShownTextEdited is called before the caret moves.
      if (key == Qt::Key_Home) break;
      [[fallthrough]];
    case Qt::Key_Right:
      ShownTextEdited(m_book);
      edit->BaseKey(e);
      return;
    case Qt::Key_F1:
      if (field != EntryField::Code) break;
      return ShowCodes();
    case Qt::Key_F5:
    case Qt::Key_F6: return RecurringKey(field, e);
    case Qt::Key_Escape: e->ignore(); return;  // the dialog presses Exit
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EnterTyped(m_book);
      return Move(field, FlowKey::Enter);
    default: break;
  }
  CharacterKey(field, edit, e);
}

void CheckView::CharacterKey(EntryField field, EntryEdit* edit, QKeyEvent* e) {
  const QString typed = e->text();
  const QString before = edit->text();
  // Shift and the keypad flag do not count, so capitals and keypad digits are plain characters.
  // With Ctrl or Alt held, a key takes the branch below, where the text is filtered after the
  // change.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  // Backspace passes as '\b', the one control character let through; Delete as 127 does not.
  const bool plain = mods == Qt::NoModifier && typed.size() == 1 &&
                     (typed[0] == QChar('\b') || typed[0].unicode() >= 32) && typed[0].unicode() != 127;
  if (!plain) {
    edit->BaseKey(e);  // moving the caret, Delete, copy and paste
    if (edit->text() != before) {
      // Nothing the field refuses may arrive by another way (a paste).
      const QString clean = FromLatin1(AcceptableText(field, Latin1Only(edit->text())));
      if (clean != edit->text()) edit->setText(clean);
      m_session.KeyTyped(field);
      FieldChanged(field);
    }
    return;
  }
  if (typed[0].unicode() > 255) return;  // not a Latin-1 character
  // TypeKey decides from the text before the key what is to happen; the edit is changed here, by
  // the effect it returns.
  const TypedKey k =
      TypeKey(m_book, field, ToLatin1(edit->text()), edit->hasSelectedText(), static_cast<char>(typed[0].unicode()));
  if (k.typesOver) edit->clear();
  if (k.beep) m_ctx.prompter.Beep();
  m_session.KeyTyped(field);
  switch (k.effect) {
    case KeyEffect::OpenClass:
      // Reported before the move, because Go runs the leave rule of this field and the session
      // should know the new text by then.
      if (edit->text() != before) FieldChanged(field);
      Go(EntryField::Class);
      return;
    case KeyEffect::Backspace: edit->BaseKey(e); break;
    // The key from TypeKey is inserted, not the one typed, as the two may differ. The cast to
    // uchar keeps characters above 127 right: 0xE9 is -23 in a signed char and would otherwise
    // become 0xFFE9.
    case KeyEffect::Insert: edit->insert(QString(QChar(static_cast<uchar>(k.key)))); break;
    case KeyEffect::Drop: break;
  }
  // Compared with the text before the key, so typing "5" over a selected "5" reports no change.
  if (edit->text() != before) FieldChanged(field);
}

void CheckView::FieldChanged(EntryField field) {
  // A false result means that the session does not take the text, and the field is emptied.
  if (!FieldTyped(m_session, field, ToLatin1(Edit(field)->text()))) Edit(field)->clear();
}

bool CheckView::FieldClicked(EntryField field) { return m_current == field || Go(field); }

void CheckView::FieldTab(EntryField field, bool forward) {
  // Tab runs in a ring: the fields from Date to Ok, then the buttons, then Date again. Inside the
  // fields it moves like Down and Up, so the flow rules hold for it too; with no button to go to,
  // the focus stays.
  const std::vector<QPushButton*> buttons = TabButtons();
  if (field == EntryField::Ok && forward) {
    if (!buttons.empty()) TabToButton(buttons.front());
    return;
  }
  if (field == EntryField::Date && !forward) {
    if (!buttons.empty()) TabToButton(buttons.back());
    return;
  }
  Move(field, forward ? FlowKey::Down : FlowKey::Up);
}

std::vector<QPushButton*> CheckView::TabButtons() const {
  std::vector<QPushButton*> out;
  // The order here is the Tab order. Ok is absent because it belongs to the field flow. On the
  // new-entry row Next, First and Last are disabled and Insert and Delete hidden, which leaves at
  // most Exit, Help and Prev.
  for (QPushButton* b : {m_cmdExit, m_cmdHelp, m_cmdPrev, m_cmdNext, m_cmdFirst, m_cmdLast, m_cmdInsert, m_cmdDelete})
    if (b->isVisible() && b->isEnabled()) out.push_back(b);
  return out;
}

void CheckView::TabToButton(QPushButton* button) {
  // The field is left as for any other move; a field that refuses keeps
  // the focus.
  if (!LeaveCurrent()) return;
  button->setFocus(Qt::TabFocusReason);
}

void CheckView::ButtonTab(QPushButton* from, bool forward) {
  const std::vector<QPushButton*> buttons = TabButtons();
  const auto at = std::find(buttons.begin(), buttons.end(), from);
  // A button that was just hidden or disabled is not in the list, so it has no neighbour to go to
  // and the focus returns to the day.
  if (at == buttons.end()) {
    Go(EntryField::Date);
  } else if (forward) {
    if (at + 1 != buttons.end()) TabToButton(*(at + 1));
    else Go(EntryField::Date);
  } else if (at != buttons.begin()) {
    TabToButton(*(at - 1));
  } else {
    // Back from the first button: Ok, or where the flow sends a row
    // without a code (the day).
    Go(m_cmdOk->isEnabled() ? EntryField::Ok : EntryField::Memo);
  }
}

bool CheckView::focusNextPrevChild(bool next) {
  // Reached only from the buttons (the fields and Ok take their own Tab),
  // and when a button with the focus is hidden or disabled.
  if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b != m_cmdOk) ButtonTab(b, next);
  // True tells Qt that the move is done, so its own focus chain is not followed past the leave
  // rules.
  return true;
}

void CheckView::keyPressEvent(QKeyEvent* e) {
  // Enter presses the button that has the focus; the page keys page from
  // there too.
  auto* b = qobject_cast<QPushButton*>(focusWidget());
  if (b && b != m_cmdOk && m_current == EntryField::None) {
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (b->isEnabled()) b->click();
        return;
      case Qt::Key_PageUp: return PageUpDown(kKeyPageUp);
      case Qt::Key_PageDown: return PageUpDown(kKeyPageDown);
      default: break;
    }
  }
  // QDialog gets the other keys, among them Escape, which it turns into a reject.
  QDialog::keyPressEvent(e);
}

void CheckView::PageUpDown(PageKey key) {
  RunAction([this, key] { return m_session.PageKeys(key); });
}

void CheckView::RecurringKey(EntryField field, QKeyEvent* e) {
  // F5 in the code field opens the recurring payments list; F6 on the Ok
  // button saves the row as a recurring payment.
  if (e->key() == Qt::Key_F5 && field == EntryField::Code) RecurList().Open();
  else if (e->key() == Qt::Key_F6 && field == EntryField::Ok) RecurList().SaveRow();
}

RecurListPanel& CheckView::RecurList() {
  // Made on first use and then kept, so F5 and F6 work on the same panel. It is given controls
  // that belong to this view.
  if (!m_recurList)
    m_recurList = new RecurListPanel(this, this, m_ctx, m_session,
                                     {m_lblRecurpmt, m_lstRecurpmt, m_cmdOK2, m_cmdCancel, m_cmdHelp});
  return *m_recurList;
}

void CheckView::OkKey(QKeyEvent* e) {
  const int key = e->key();
  // S splits the row only without Ctrl or Alt. It is swallowed even when no split is possible.
  if (key == Qt::Key_S && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    if (m_session.CanSplit()) SplitKey();
    return;
  }
  switch (key) {
    case Qt::Key_PageUp: return PageUpDown(kKeyPageUp);
    case Qt::Key_PageDown: return PageUpDown(kKeyPageDown);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (m_cmdOk->isEnabled()) OkClick();
      return;
    case Qt::Key_Up: return Move(EntryField::Ok, FlowKey::Up);
    case Qt::Key_F5:
    case Qt::Key_F6: return RecurringKey(EntryField::Ok, e);
    case Qt::Key_Escape: e->ignore(); return;
    // Other keys end here, so Down and letters other than S do nothing on Ok.
    default: return;
  }
}

// ---- Actions ------------------------------------------------------------

void CheckView::RunAction(const std::function<EntryStep()>& action) {
  // Kept because LeaveCurrent sets m_current to None, and the field is needed again when the
  // action moves nothing.
  const EntryField was = m_current;
  if (!LeaveCurrent()) return;
  const EntryStep step = action();
  Apply(step);
  if (step.focus != EntryField::None) {
    // No field is current at this point, so Go runs no leave rule. Otherwise the old field would
    // be checked against the row that Apply has just shown.
    Go(step.focus);
  } else if (m_current == EntryField::None && was != EntryField::None) {
    // Nothing moved: the field keeps the focus it had.
    m_current = was;
    if (QWidget* w = FocusTarget(was)) w->setFocus(Qt::OtherFocusReason);
  }
}

void CheckView::Apply(const EntryStep& step) {
  // Comes before the buttons are set, since ShowTransaction enables Ok for a step with fromRow and
  // the last test here takes that back on a new-entry row with an empty code.
  if (step.shown) ShowTransaction(step.fromRow);
  const bool browsing = m_session.browsing();
  m_cmdNext->setEnabled(browsing);
  m_cmdFirst->setEnabled(browsing);
  m_cmdLast->setEnabled(browsing);
  m_cmdInsert->setVisible(browsing);
  m_cmdDelete->setVisible(browsing);
  // Back on the new-entry row: Ok waits for a code.
  if (step.shown && step.fromRow && !browsing) m_cmdOk->setEnabled(!Edit(F::Code)->text().isEmpty());
}

void CheckView::ShowTransaction(bool fromRow) {
  const Transaction& t = m_session.row();
  EraseSurface();
  m_text4->setText(FromLatin1(m_book.currencySign));
  ClearPrompt();
  m_line5 = false;
  // Emptied in every case, so the class of the row shown before cannot stay on a row that has
  // none.
  Edit(F::Class)->clear();
  // Without fromRow the Code, Payto, Memo and Amount fields keep what they hold. The callers empty
  // those that must be typed anew: OkClick clears them all, SplitKey leaves Payto alone.
  if (fromRow) {
    Edit(F::Code)->setText(FromLatin1(SlotText(m_book, t.trCat)));
    if (t.trClass != 0) {
      Edit(F::Class)->setText(FromLatin1(SlotText(m_book, t.trClass)));
      m_line5 = true;
    }
    Edit(F::Payto)->setText(FromLatin1(t.trPayto));
    Edit(F::Memo)->setText(FromLatin1(t.trMemo));
    // The row keeps payments and deposits apart, but the screen has one amount. A payment of 0
    // with a deposit of 50 shows 50; when both are zero the field stays blank rather than showing
    // a zero.
    const Currency amount = t.trPayment.IsZero() ? t.trDeposit : t.trPayment;
    Edit(F::Amount)->setText(amount.IsZero() ? QString() : FromLatin1(MoneyText(amount)));
    m_cmdOk->setEnabled(true);
  } else {
    m_cmdOk->setEnabled(false);
  }
  m_txtTrans->setText(QString::number(m_book.trCur));
  m_picBal->setText(FromLatin1(MoneyWithSign(m_book.currencySign, m_book.checkbookBal)));
  ShowDate();
  Edit(F::Check)->setText(FromLatin1(t.trCheckNo));
  // A deposit that is not zero marks the row as a deposit: the fixed text replaces the number just
  // set and the caption changes with it.
  if (t.trDeposit.IsZero()) {
    ShowCaption(false);
  } else {
    Edit(F::Check)->setText(kDepositCheckText);
    ShowCaption(true);
  }
  update();
}

void CheckView::ShowCaption(bool deposit) {
  m_txtPaydesc->setText(deposit ? kDescriptionCaption : kPayToCaption);
}

void CheckView::ShowDate() {
  const int day = m_session.row().trDay;
  const QString digits = QString::number(day);
  // With the day first, a single digit is padded, so 7 becomes " 7" and lines up with two-digit
  // days. Otherwise the year moves instead: for a day below 10 it starts 120 twips further left,
  // the width of one character cell, to close the gap.
  if (m_book.dayFirst()) {
    PlaceTwips(Edit(F::Date), 5310, 1710, 375, 255);
    PlaceTwips(m_picMonth, 5700, 1710, 495, 255);
    Edit(F::Date)->setText(day < 10 ? " " + digits : digits);
  } else {
    PlaceTwips(m_picYear, day < 10 ? 6075 : 6195, 1710, 375, 255);
    Edit(F::Date)->setText(digits);
  }
  m_picMonth->setText(FromLatin1(m_book.curMonthName));
  m_picYear->setText(FromLatin1(m_book.curYy));
  // The day is read with the month and year shown beside it.
  Edit(F::Date)->setAccessibleDescription(m_picMonth->text() + QLatin1Char(' ') + m_picYear->text());
}

void CheckView::ShowCodes() {
  const QFontMetrics fm(font());
  // The list's blocks (the payment codes, the deposit codes, the first and
  // the second column of class codes) keep their cells where they are
  // clear of the controls, of the check's border and of the blocks before
  // them. A block that would lie under one (the balance, the amount
  // widened to its widest value, the prompt line) moves as a whole, right
  // past it or, where that leaves the window, down past it.
  auto blockOf = [](const CodeListLine& l) { return l.cellY >= 22 ? 3 : l.cellY >= 12 ? 2 : l.cellX >= 66 ? 1 : 0; };
  // blockOf tests the row before the column: from cellY 22 on it is block 3, from 12 on block 2,
  // and above that cellX 66 parts block 1 from block 0. So cell 70, 5 falls in block 1 but 70, 15
  // in block 2.
  std::array<std::vector<SurfaceText>, 4> blocks;
  for (const CodeListLine& l : CodeListLines(m_book)) {
    // Cells give the start of an entry, while its further lines go down by the font height, so
    // they do not overlap when the font is taller than a cell.
    const QPoint at(Twips(l.cellX * kCellWidthTwips), Twips(l.cellY * kCellHeightTwips) + l.line * fm.height());
    blocks[static_cast<std::size_t>(blockOf(l))].push_back({at, l.cellX, FromLatin1(l.text)});
  }
  std::vector<QRect> taken;
  // Hidden controls take no room. m_underlines is left out, or the blocks would have to clear its
  // whole rectangle.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible() && w != m_underlines) taken.push_back(w->geometry());
  const QRect check = CheckArea();
  // The border counts as four strips 3 pixels thick, so the free space inside the check stays
  // usable.
  taken.push_back({check.left(), check.top(), check.width(), 3});
  taken.push_back({check.left(), check.bottom() - 2, check.width(), 3});
  taken.push_back({check.left(), check.top(), 3, check.height()});
  taken.push_back({check.right() - 2, check.top(), 3, check.height()});
  auto rectOf = [&](const SurfaceText& t, QPoint by) {
    return QRect(t.at + by, QSize(fm.horizontalAdvance(t.text), fm.height()));
  };
  // The smallest move of the block along `step` (right or down) that
  // clears everything taken.
  auto clear = [&](const std::vector<SurfaceText>& block, QPoint step) {
    QPoint by;
    // Any move shifts the whole block, so the search starts again from its first text. It ends
    // because a hit always moves the block further the same way, past an obstacle that stays where
    // it is.
    for (bool moved = true; moved;) {
      moved = false;
      for (const SurfaceText& t : block) {
        const QRect r = rectOf(t, by);
        for (const QRect& c : taken) {
          if (!r.intersects(c)) continue;
          // QRect::right() is the last pixel inside, hence the + 1. With a cell of 8 pixels, a
          // text at 100 that hits a control ending at 149 moves by 58 to 158, one cell clear of
          // it. The move down adds no such gap.
          if (step.x() != 0) by.rx() += c.right() + 1 + Twips(kCellWidthTwips) - r.left();
          else by.ry() += c.bottom() + 1 - r.top();
          moved = true;
          break;
        }
        if (moved) break;
      }
    }
    return by;
  };
  auto fits = [&](const std::vector<SurfaceText>& block, QPoint by) {
    for (const SurfaceText& t : block)
      if (!rect().contains(rectOf(t, by))) return false;
    return true;
  };
  // The order matters: a placed block joins the taken areas and the later ones must clear it. When
  // neither direction fits in the window, the move to the right is kept.
  for (std::vector<SurfaceText>& block : blocks) {
    QPoint by = clear(block, QPoint(1, 0));
    if (!fits(block, by)) {
      const QPoint down = clear(block, QPoint(0, 1));
      if (fits(block, down)) by = down;
    }
    for (SurfaceText& t : block) {
      t.at += by;
      // The move is already part of t.at here, so the rectangle is taken with no further offset.
      taken.push_back(rectOf(t, QPoint()));
      m_surface.push_back(t);
    }
  }
  DescribeSurface();
  update();
}

void CheckView::OkClick() {
  // A click gives the button the focus before it acts, as Enter in the memo
  // field does: the split ends and a long check number is cut.
  if (m_current != EntryField::Ok && (!Go(EntryField::Ok) || m_current != EntryField::Ok)) return;
  // Ok is left before the fields are emptied, so a refusal loses nothing that was typed. RunAction
  // then finds no current field and does not leave one a second time.
  if (!LeaveCurrent()) return;
  // Class is missing from the list because ShowTransaction empties it.
  for (EntryField f : {F::Date, F::Code, F::Check, F::Payto, F::Amount, F::Memo}) Edit(f)->clear();
  RunAction([this] { return m_session.Next(); });
}

void CheckView::SplitKey() {
  // The next part of a split needs its own code, amount and memo. The date, the check number and
  // the Payto text are not cleared here.
  Edit(F::Code)->clear();
  Edit(F::Amount)->clear();
  Edit(F::Memo)->clear();
  RunAction([this] { return m_session.Split(); });
}

void CheckView::HelpClick() {
  // Help does not open while the current field refuses to be left or sends the focus elsewhere.
  if (!LeaveCurrent()) return;
  m_book.helpTopic = kHelpTopic;
  ShowHelp(m_ctx, kHelpTopic, this);
  Go(EntryField::Date);
}

void CheckView::ExitAction() {
  // Closing may come back here, so a second call does nothing and the session's Exit runs once.
  if (m_exiting) return;
  m_exiting = true;
  // Cleared without LeaveCurrent: the field being edited is not checked, and it cannot hold up the
  // exit.
  m_current = EntryField::None;
  const std::string balance = m_session.Exit(m_ctx.files);
  if (m_balanceDisplay) m_balanceDisplay(balance);
  // The session marked the screen closed by its command; once it is gone
  // uiState is idle again: nothing more to do on unload.
  Close(QDialog::Accepted, false);
}

void CheckView::showEvent(QShowEvent* event) {
  CommandScreen::showEvent(event);
  // Only the first show enters the day field; a later one leaves the current field as it is.
  if (!m_shownOnce) {
    m_shownOnce = true;
    Go(EntryField::Date);
  }
}

// ---- Surface and prompt line ---------------------------------------------

void CheckView::EraseSurface() {
  if (m_surface.empty()) return;
  m_surface.clear();
  DescribeSurface();
  update();
}

void CheckView::ClearPrompt() {
  m_promptLines.clear();
  m_picPrompt->clear();
}

void CheckView::ShowPrompt(const std::string& text) {
  // Prompts add up: two calls without ClearPrompt between them show two lines, the newer one
  // below.
  m_promptLines << FromLatin1(text);
  m_picPrompt->setText(m_promptLines.join('\n'));
}

}  // namespace pw
