#include "transactions/checkview.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>
#include <algorithm>

#include "core/amounts.h"
#include "platform/qt/qtsupport.h"
#include "transactions/codeentry.h"
#include "transactions/codelist.h"
#include "transactions/posting.h"
#include "help/helpscreen.h"

namespace pw {

namespace {

using F = EntryField;

constexpr int kCellWidthTwips = 120;   // the view's character cell
constexpr int kCellHeightTwips = 240;
constexpr int kHelpTopic = 5;
const QColor kGrey(0xC0, 0xC0, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);

QString L1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
std::string Std(const QString& s) { return s.toLatin1().toStdString(); }

// A design rectangle in twips.
struct Place {
  int left, top, width, height;
};

// Red underlines of the check, in twips: from x1 to x2 at y.
struct Underline {
  int x1, x2, y;
};
constexpr Underline kCodeLine{2160, 2700, 2175};
constexpr Underline kClassLine{2865, 4080, 2175};  // Line5
constexpr Underline kDateLine{5280, 6495, 1965};
constexpr Underline kPayeeLine{2700, 5810, 3165};
constexpr Underline kMemoLine{2280, 5655, 4340};
constexpr Place kCheckArea{1200, 1440, 7215, 3375};
// The amount field takes at most kAmountTyped typed characters, but shows
// every amount a row can hold, up to the clamp and its negative, so that
// walking through the field never cuts (and so changes) the amount it shows.
constexpr int kAmountShown = 14;
const char* const kWidestAmount = "-1000000000.00";  // MoneyText of -999,999,999.9999
// The widest texts of the balance box and the code field ("ngas/").
const char* const kWidestBalance = "\xA3 -1000000000.00";
const char* const kWidestCode = "WWWW/";

void SetTextColour(QWidget* w, const QColor& text, const QColor& base) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::ButtonText, text);
  pal.setColor(QPalette::Base, base);
  pal.setColor(QPalette::Window, base);
  w->setPalette(pal);
}

// The Latin-1 characters of a text; others are dropped.
std::string Latin1Only(const QString& s) {
  std::string out;
  for (QChar qc : s)
    if (qc.unicode() <= 255) out += static_cast<char>(qc.unicode());
  return out;
}

}  // namespace

CheckView::CheckView(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_book(ctx.book), m_session(ctx.book, ctx.prompter) {
  setObjectName("Check");
  setWindowTitle("Enter/View Transactions");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(PwFont("MS Sans Serif", 9.75));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kGrey);
  setPalette(pal);
  setAutoFillBackground(true);

  EntryHooks& hooks = m_session.hooks();
  hooks.clearPrompt = [this] { ClearPrompt(); };
  hooks.showPrompt = [this](const std::string& t) { ShowPrompt(t); };
  hooks.pause = [this](int ms) {
    if (m_ctx.pause) m_ctx.pause(ms);
  };
  hooks.classCodesAvailable = [this] {
    if (m_classCodesAvailable) m_classCodesAvailable();
  };

  BuildControls();
  FitWidestValues();
  ApplyGeometry();
  // Load: entry mode, and the new-entry row.
  Apply(m_session.Open());
}

CheckView::~CheckView() = default;

void CheckView::Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void CheckView::FitWidestValues() {
  // The amount box grows to the right, and the right side of the check, the
  // check number and the buttons beside it move with it.
  m_amountRoom = std::max(0, LineEditWidthFor(Edit(F::Amount), kWidestAmount) - Edit(F::Amount)->width());
  if (m_amountRoom > 0) {
    Edit(F::Amount)->resize(Edit(F::Amount)->width() + m_amountRoom, Edit(F::Amount)->height());
    m_frame1->resize(m_frame1->width() + m_amountRoom, m_frame1->height());
    for (QWidget* w : {static_cast<QWidget*>(Edit(F::Check)), static_cast<QWidget*>(m_cmdOk),
                       static_cast<QWidget*>(m_cmdExit), static_cast<QWidget*>(m_cmdHelp),
                       static_cast<QWidget*>(m_cmdInsert), static_cast<QWidget*>(m_cmdDelete)})
      w->move(w->x() + m_amountRoom, w->y());
  }
  m_picBal->resize(std::max(m_picBal->width(), LabelWidthFor(m_picBal, QString::fromLatin1(kWidestBalance))),
                   m_picBal->height());
  // The code field shows a code of four characters and its "/"; the class
  // field and its line move right to make room.
  m_codeRoom = std::max(0, LineEditWidthFor(Edit(F::Code), kWidestCode) - Edit(F::Code)->width());
  Edit(F::Code)->resize(Edit(F::Code)->width() + m_codeRoom, Edit(F::Code)->height());
  m_classShift = std::max(0, Edit(F::Code)->geometry().right() + 1 - Edit(F::Class)->x());
  Edit(F::Class)->move(Edit(F::Class)->x() + m_classShift, Edit(F::Class)->y());
}

void CheckView::ApplyGeometry() {
  if (IsWideScreen()) {
    const int w = Twips(10660) + m_amountRoom, h = Twips(7770);
    setWindowState(Qt::WindowNoState);
    setFixedSize(w, h);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int sw = screen ? screen->geometry().width() : w;
    move((sw - w) / 2, Twips(1150));
  } else {
    setWindowState(Qt::WindowMaximized);
  }
}

void CheckView::BuildControls() {
  const QFont courier12 = PwFont("Courier", 12);
  auto label = [&](const char* name, const QString& text, int l, int t, int w, int h) {
    auto* lbl = new QLabel(text, this);
    lbl->setObjectName(name);
    Place(lbl, l, t, w, h);
    // The desktop's font may be wider than the design's: the caption is
    // never cut off.
    lbl->resize(std::max(lbl->width(), lbl->sizeHint().width()), lbl->height());
    return lbl;
  };
  auto picture = [&](const char* name, int l, int t, int w, int h, const QFont& f) {
    auto* pic = new QLabel(this);
    pic->setObjectName(name);
    pic->setFont(f);
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(pic, l, t, w, h);
    return pic;
  };
  auto edit = [&](const char* name, EntryField f, int maxLength, int l, int t, int w, int h, QWidget* parent) {
    auto* e = new EntryEdit(this, f, parent ? parent : this);
    m_edits[FieldIndex(f)] = e;
    e->setObjectName(name);
    e->setFont(courier12);
    if (maxLength > 0) e->setMaxLength(maxLength);
    SetTextColour(e, Qt::black, Qt::white);
    Place(e, l, t, w, h);
    return e;
  };
  auto button = [&](const char* name, const QString& text, int l, int t, int w, int h) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    Place(b, l, t, w, h);
    return b;
  };

  m_label3 = label("Label3", "Transaction No:", 1440, 960, 1455, 255);
  m_txtTrans = new QLineEdit(this);
  m_txtTrans->setObjectName("txtTrans");
  m_txtTrans->setReadOnly(true);
  m_txtTrans->setFocusPolicy(Qt::NoFocus);
  Place(m_txtTrans, 3000, 960, 615, 270);
  m_label4 = label("Label4", "Bal:", 6360, 960, 375, 255);
  m_picBal = picture("picBal", 6840, 960, 1335, 255, font());
  m_picBal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_picBal->setAutoFillBackground(true);
  SetTextColour(m_picBal, Qt::black, Qt::white);
  m_picBal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // On the check.
  edit("txtCheck", EntryField::Check, 0, 7245, 1560, 1095, 360, nullptr);
  Edit(F::Check)->setText("123456");
  SetTextColour(Edit(F::Check), kRed, Qt::white);
  m_picMonth = picture("picMonth", 5310, 1710, 495, 255, courier12);
  edit("txtDate", EntryField::Date, 2, 5820, 1710, 375, 255, nullptr);
  m_picYear = picture("picYear", 6195, 1710, 375, 255, courier12);
  m_label1 = label("Label1", "Code:", 1560, 1920, 615, 255);
  SetTextColour(m_label1, kRed, Qt::white);
  edit("txtCode", EntryField::Code, 5, 2160, 1920, 735, 255, nullptr);
  edit("txtClass", EntryField::Class, kClassFieldLength, 2850, 1920, 1335, 255, nullptr);
  m_txtPaydesc = new CaptionBox(this);
  m_txtPaydesc->setObjectName("txtPaydesc");
  m_txtPaydesc->setAutoFillBackground(true);
  SetTextColour(m_txtPaydesc, kRed, Qt::white);
  Place(m_txtPaydesc, 1560, 2640, 1215, 495);
  edit("txtPayto", EntryField::Payto, 23, 2685, 2895, 3495, 255, nullptr);
  m_text4 = new QLineEdit("$", this);
  m_text4->setObjectName("Text4");
  m_text4->setReadOnly(true);
  m_text4->setFrame(false);
  m_text4->setFocusPolicy(Qt::NoFocus);
  m_text4->setFont(PwFont("MS Sans Serif", 12));
  SetTextColour(m_text4, Qt::black, Qt::white);
  Place(m_text4, 6600, 2880, 180, 360);
  m_frame1 = new QFrame(this);
  m_frame1->setObjectName("Frame1");
  m_frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_frame1->setAutoFillBackground(true);
  SetTextColour(m_frame1, Qt::black, Qt::white);
  Place(m_frame1, 6825, 2625, 1335, 645);
  edit("txtAmount", EntryField::Amount, kAmountShown, 120, 255, 1170, 360, m_frame1);
  m_label2 = label("Label2", "Memo:", 1560, 4080, 735, 255);
  SetTextColour(m_label2, kRed, Qt::white);
  edit("txtMemo", EntryField::Memo, 25, 2280, 4080, 3375, 240, nullptr);

  m_cmdOk = new OkButton(this, "&Ok", this);
  m_cmdOk->setObjectName("cmdOk");
  m_cmdOk->setAutoDefault(false);
  m_cmdOk->setFocusPolicy(Qt::TabFocus);  // reached from the memo field
  Place(m_cmdOk, 8520, 1440, 855, 375);
  m_cmdExit = button("cmdExit", "&Exit", 8520, 1920, 855, 375);
  m_cmdHelp = button("cmdHelp", "&Help", 8520, 2400, 855, 375);
  m_cmdPrev = button("cmdPrev", "&Prev", 1200, 4905, 735, 300);
  m_cmdNext = button("cmdNext", "&Next", 2040, 4905, 735, 300);
  m_cmdFirst = button("cmdFirst", "&First", 2880, 4905, 735, 300);
  m_cmdLast = button("cmdLast", "&Last", 3720, 4905, 735, 300);
  m_cmdInsert = button("cmdInsert", "&Insert", 6840, 4905, 735, 300);
  m_cmdDelete = button("cmdDelete", "&Delete", 7665, 4905, 750, 300);
  m_cmdNext->setEnabled(false);
  m_cmdFirst->setEnabled(false);
  m_cmdLast->setEnabled(false);
  m_cmdInsert->hide();
  m_cmdDelete->hide();
  m_cmdOk->setEnabled(false);

  m_picPrompt = picture("picPrompt", 1170, 5640, 7245, 375, PwFont("Courier", 9.75));
  m_picPrompt->setAutoFillBackground(true);
  SetTextColour(m_picPrompt, Qt::black, kGrey);

  // The recurring payments list (opened by F5, which this screen leaves
  // alone for now).
  m_lblRecurpmt = label("lblRecurpmt", "Recurring Payments:", 600, 0, 2055, 255);
  m_lstRecurpmt = new QListWidget(this);
  m_lstRecurpmt->setObjectName("lstRecurpmt");
  Place(m_lstRecurpmt, 600, 240, 2655, 6300);
  m_cmdOK2 = button("cmdOK2", "&OK", 3240, 240, 855, 375);
  m_cmdCancel = button("cmdCancel", "&Cancel", 3240, 720, 855, 375);
  m_lblRecurpmt->hide();
  m_lstRecurpmt->hide();
  m_cmdOK2->hide();
  m_cmdCancel->hide();

  connect(m_cmdOk, &QPushButton::clicked, this, [this] { OkClick(); });
  // A click on Exit leaves the field first, so a code typed there is checked
  // and kept; a field that refuses keeps the focus and the screen stays.
  connect(m_cmdExit, &QPushButton::clicked, this, [this] {
    if (LeaveCurrent()) ExitAction();
  });
  connect(m_cmdHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
  connect(m_cmdPrev, &QPushButton::clicked, this, [this] { RunAction([this] { return m_session.Prev(); }); });
  connect(m_cmdNext, &QPushButton::clicked, this, [this] { RunAction([this] { return m_session.Next(); }); });
  connect(m_cmdFirst, &QPushButton::clicked, this, [this] { RunAction([this] { return m_session.First(); }); });
  connect(m_cmdLast, &QPushButton::clicked, this, [this] { RunAction([this] { return m_session.Last(); }); });
  connect(m_cmdInsert, &QPushButton::clicked, this, [this] { RunAction([this] { return m_session.Insert(); }); });
  connect(m_cmdDelete, &QPushButton::clicked, this, [this] { RunAction([this] { return m_session.Delete(); }); });
}

QWidget* CheckView::FocusTarget(EntryField f) const {
  if (f == EntryField::Ok) return m_cmdOk;
  return Edit(f);
}

// ---- Focus flow -------------------------------------------------------

bool CheckView::Go(EntryField target) {
  if (target == EntryField::None) return true;
  if (m_current == target) {
    if (QWidget* w = FocusTarget(target)) w->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (m_current != EntryField::None) {
    EntryField redirect = EntryField::None;
    if (!Leave(m_current, redirect)) {
      if (QWidget* w = FocusTarget(m_current)) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
    if (redirect != EntryField::None) target = redirect;
  }
  m_current = target;
  if (QWidget* w = FocusTarget(target)) w->setFocus(Qt::OtherFocusReason);
  GotFocus(target);
  return true;
}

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
      std::string text = Std(Edit(field)->text());
      m_session.PostAmount(text);
      Edit(field)->setText(L1(text));
      return true;
    }
    case LeaveRule::TrimMemo: Edit(field)->setText(L1(m_session.MemoLeft())); return true;
  }
  return true;
}

bool CheckView::LeaveCode(EntryField& redirect) {
  const CodeOutcome out = m_session.LeaveCode(Std(Edit(F::Code)->text()));
  Edit(F::Code)->setText(L1(out.text));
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
  if (out.checkCleared) {
    Edit(F::Check)->clear();
    redirect = EntryField::Check;
  }
  if (out.slash) {
    m_line5 = true;
    update();
  }
  return true;
}

bool CheckView::LeaveClass() {
  const CodeOutcome out = m_session.LeaveClass(Std(Edit(F::Class)->text()));
  Edit(F::Class)->setText(L1(out.text));
  if (out.refocus) return false;
  if (out.codeRestored) Edit(F::Code)->setText(L1(out.codeText));
  return true;
}

void CheckView::GotFocus(EntryField field) {
  const bool noCode = !m_session.HasCode();
  FieldEntered(m_book, field);
  switch (FlowOf(field).onEnter) {
    case EnterRule::CodeHint: {
      ShowPrompt(CodeFieldHint(m_book, Edit(field)->text().isEmpty()));
      const QString code = L1(CodeTextOnEntry(Std(Edit(field)->text()), m_session.HasClass()));
      if (code != Edit(field)->text()) Edit(field)->setText(code);
      break;
    }
    case EnterRule::EraseSurface: EraseSurface(); break;
    case EnterRule::OkFocused:
      if (m_session.OkFocused()) ShowPrompt(kSplitPrompt);
      if (Edit(F::Check)->text() != kDepositCheckText) Edit(F::Check)->setText(L1(m_session.row().trCheckNo));
      break;
    case EnterRule::Plain:
    case EnterRule::ClassCode: break;
  }
  if (FlowOf(field).needsCode && noCode) Go(EntryField::Date);
}

void CheckView::Move(EntryField from, FlowKey key) {
  const FieldMove move = NextField(from, key, FlowRow::Of(m_session));
  if (move.to == EntryField::None || !Go(move.to)) return;
  if (move.onToAmountInSplit && m_current == move.to && m_session.splitPending()) {
    m_session.PaytoTyped(Std(Edit(F::Payto)->text()));
    Go(EntryField::Amount);
  }
}

// ---- Keys ---------------------------------------------------------------

void CheckView::FieldKey(EntryField field, EntryEdit* edit, QKeyEvent* e) {
  if (m_current != field && !Go(field)) return;
  const int key = e->key();
  switch (key) {
    case Qt::Key_PageUp: return PageKey(kKeyPageUp);
    case Qt::Key_PageDown: return PageKey(kKeyPageDown);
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
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const bool plain = mods == Qt::NoModifier && typed.size() == 1 &&
                     (typed[0] == QChar('\b') || typed[0].unicode() >= 32) && typed[0].unicode() != 127;
  if (!plain) {
    edit->BaseKey(e);  // moving the caret, Delete, copy and paste
    if (edit->text() != before) {
      // Nothing the field refuses may arrive by another way (a paste).
      const QString clean = L1(AcceptableText(field, Latin1Only(edit->text())));
      if (clean != edit->text()) edit->setText(clean);
      m_session.KeyTyped(field);
      FieldChanged(field);
    }
    return;
  }
  if (typed[0].unicode() > 255) return;  // not a Latin-1 character
  const TypedKey k =
      TypeKey(m_book, field, Std(edit->text()), edit->hasSelectedText(), static_cast<char>(typed[0].unicode()));
  if (k.typesOver) edit->clear();
  m_session.KeyTyped(field);
  switch (k.effect) {
    case KeyEffect::OpenClass:
      if (edit->text() != before) FieldChanged(field);
      Go(EntryField::Class);
      return;
    case KeyEffect::Backspace: edit->BaseKey(e); break;
    case KeyEffect::Insert: edit->insert(QString(QChar(static_cast<uchar>(k.key)))); break;
    case KeyEffect::Drop: break;
  }
  if (edit->text() != before) FieldChanged(field);
}

void CheckView::FieldChanged(EntryField field) {
  if (!FieldTyped(m_session, field, Std(Edit(field)->text()))) Edit(field)->clear();
}

bool CheckView::FieldClicked(EntryField field) { return m_current == field || Go(field); }

void CheckView::FieldTab(EntryField field, bool forward) { Move(field, forward ? FlowKey::Down : FlowKey::Up); }

void CheckView::PageKey(int keyCode) {
  RunAction([this, keyCode] { return m_session.PageKeys(keyCode); });
}

void CheckView::RecurringKey(EntryField, QKeyEvent*) {
  // F5 and F6 (recurring payments) are not on this screen yet.
}

void CheckView::OkKey(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_S && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    if (m_session.CanSplit()) SplitKey();
    return;
  }
  switch (key) {
    case Qt::Key_PageUp: return PageKey(kKeyPageUp);
    case Qt::Key_PageDown: return PageKey(kKeyPageDown);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (m_cmdOk->isEnabled()) OkClick();
      return;
    case Qt::Key_F5:
    case Qt::Key_F6: return RecurringKey(EntryField::Ok, e);
    case Qt::Key_Escape: e->ignore(); return;
    default: return;
  }
}

// ---- Actions ------------------------------------------------------------

void CheckView::RunAction(const std::function<EntryStep()>& action) {
  const EntryField was = m_current;
  if (!LeaveCurrent()) return;
  const EntryStep step = action();
  Apply(step);
  if (step.focus != EntryField::None) {
    Go(step.focus);
  } else if (m_current == EntryField::None && was != EntryField::None) {
    // Nothing moved: the field keeps the focus it had.
    m_current = was;
    if (QWidget* w = FocusTarget(was)) w->setFocus(Qt::OtherFocusReason);
  }
}

void CheckView::Apply(const EntryStep& step) {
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
  m_text4->setText(L1(m_book.currencySign));
  ClearPrompt();
  m_line5 = false;
  Edit(F::Class)->clear();
  if (fromRow) {
    Edit(F::Code)->setText(L1(SlotText(m_book, t.trCat)));
    if (t.trClass != 0) {
      Edit(F::Class)->setText(L1(SlotText(m_book, t.trClass)));
      m_line5 = true;
    }
    Edit(F::Payto)->setText(L1(t.trPayto));
    Edit(F::Memo)->setText(L1(t.trMemo));
    const Currency amount = t.trPayment.IsZero() ? t.trDeposit : t.trPayment;
    Edit(F::Amount)->setText(amount.IsZero() ? QString() : L1(MoneyText(amount)));
    m_cmdOk->setEnabled(true);
  } else {
    m_cmdOk->setEnabled(false);
  }
  m_txtTrans->setText(QString::number(m_book.trCur));
  m_picBal->setText(L1(MoneyWithSign(m_book.currencySign, m_book.checkbookBal)));
  ShowDate();
  Edit(F::Check)->setText(L1(t.trCheckNo));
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
  if (m_book.dayFirst()) {
    Place(Edit(F::Date), 5310, 1710, 375, 255);
    Place(m_picMonth, 5700, 1710, 495, 255);
    Edit(F::Date)->setText(day < 10 ? " " + digits : digits);
  } else {
    Place(m_picYear, day < 10 ? 6075 : 6195, 1710, 375, 255);
    Edit(F::Date)->setText(digits);
  }
  m_picMonth->setText(L1(m_book.curMonthName));
  m_picYear->setText(L1(m_book.curYy));
}

void CheckView::ShowCodes() {
  const QFontMetrics fm(font());
  for (const CodeListLine& l : CodeListLines(m_book)) {
    const QPoint at(Twips(l.cellX * kCellWidthTwips), Twips(l.cellY * kCellHeightTwips) + l.line * fm.height());
    m_surface.push_back({at, l.cellX, L1(l.text)});
  }
  update();
}

void CheckView::OkClick() {
  // A click gives the button the focus before it acts, as Enter in the memo
  // field does: the split ends and a long check number is cut.
  if (m_current != EntryField::Ok && (!Go(EntryField::Ok) || m_current != EntryField::Ok)) return;
  if (!LeaveCurrent()) return;
  for (EntryField f : {F::Date, F::Code, F::Check, F::Payto, F::Amount, F::Memo}) Edit(f)->clear();
  RunAction([this] { return m_session.Next(); });
}

void CheckView::SplitKey() {
  Edit(F::Code)->clear();
  Edit(F::Amount)->clear();
  Edit(F::Memo)->clear();
  RunAction([this] { return m_session.Split(); });
}

void CheckView::HelpClick() {
  if (!LeaveCurrent()) return;
  m_book.helpTopic = kHelpTopic;
  ShowHelp(m_ctx, kHelpTopic, this);
  Go(EntryField::Date);
}

void CheckView::ExitAction() {
  if (m_exiting) return;
  m_exiting = true;
  m_current = EntryField::None;
  const std::string balance = m_session.Exit(m_ctx.files);
  if (m_balanceDisplay) m_balanceDisplay(balance);
  QDialog::done(QDialog::Accepted);
  m_book.uiState = 0;  // the view is gone: nothing more to do on unload
}

void CheckView::reject() { ExitAction(); }

void CheckView::closeEvent(QCloseEvent* event) {
  if (m_book.uiState == 10) {
    m_book.uiState = 0;
  } else {
    ExitAction();
  }
  event->accept();
}

void CheckView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_shownOnce) {
    m_shownOnce = true;
    Go(EntryField::Date);
  }
}

// ---- Surface and prompt line ---------------------------------------------

void CheckView::EraseSurface() {
  if (m_surface.empty()) return;
  m_surface.clear();
  update();
}

void CheckView::ClearPrompt() {
  m_promptLines.clear();
  m_picPrompt->clear();
}

void CheckView::ShowPrompt(const std::string& text) {
  m_promptLines << L1(text);
  m_picPrompt->setText(m_promptLines.join('\n'));
}

void CheckView::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  const QRect check(Twips(kCheckArea.left), Twips(kCheckArea.top), Twips(kCheckArea.width) + m_amountRoom,
                    Twips(kCheckArea.height));
  p.fillRect(check, Qt::white);
  QPen border(kRed, 2, Qt::DashLine);
  p.setPen(border);
  p.drawRect(check.adjusted(1, 1, -1, -1));
  p.setPen(QPen(kRed, 1));
  auto underline = [&](const Underline& u) { p.drawLine(Twips(u.x1), Twips(u.y), Twips(u.x2), Twips(u.y)); };
  p.drawLine(Twips(kCodeLine.x1), Twips(kCodeLine.y), Twips(kCodeLine.x2) + m_codeRoom, Twips(kCodeLine.y));
  if (m_line5)
    p.drawLine(Twips(kClassLine.x1) + m_classShift, Twips(kClassLine.y), Twips(kClassLine.x2) + m_classShift,
               Twips(kClassLine.y));
  underline(kDateLine);
  underline(kPayeeLine);
  underline(kMemoLine);
  p.setPen(Qt::black);
  p.setFont(font());
  const QFontMetrics fm(font());
  for (const SurfaceText& t : m_surface) p.drawText(t.at + QPoint(0, fm.ascent()), t.text);
}

}  // namespace pw
