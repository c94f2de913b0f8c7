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
#include "transactions/posting.h"
#include "transactions/recurlist.h"
#include "help/helpscreen.h"

namespace pw {

namespace {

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
// The amount field takes at most 8 typed characters, but shows every amount
// a row can hold, up to the clamp and its negative, so that walking through
// the field never cuts (and so changes) the amount it shows.
constexpr int kAmountTyped = 8;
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

// What a field can hold of a text that did not come key by key: only the
// characters its keys would take.
QString Acceptable(EntryField field, const QString& text) {
  QString out;
  for (QChar qc : text) {
    if (qc.unicode() > 255 || qc.unicode() < 32) continue;
    char c = static_cast<char>(qc.unicode());
    switch (field) {
      case EntryField::Code:
        if (CodeFieldKey(Std(out), c) != CodeKey::Type) continue;
        break;
      case EntryField::Amount:
        if (!AmountKeyAccepted(c) || out.size() >= kAmountTyped) continue;
        break;
      case EntryField::Date:
        break;
      default:
        if (!StoredTextKeyAccepted(c)) continue;
        break;
    }
    out += QChar(static_cast<uchar>(c));
  }
  return out;
}

}  // namespace

// A text box of the entry screen: its keys, clicks and Tab go to the view,
// which runs the field rules and moves the focus itself.
class EntryEdit : public QLineEdit {
 public:
  EntryEdit(CheckView* view, EntryField field, QWidget* parent) : QLineEdit(parent), m_view(view), m_field(field) {
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    // The view gives the focus; a click asks the view first.
    setFocusPolicy(Qt::TabFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
  }
  EntryField field() const { return m_field; }
  void BaseKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    // Nothing is selected: the type-over rule decides what a key replaces.
    deselect();
    end(false);
  }
  void keyPressEvent(QKeyEvent* e) override { m_view->FieldKey(m_field, this, e); }
  void mousePressEvent(QMouseEvent* e) override {
    if (m_view->m_current != m_field && !m_view->Go(m_field)) return;
    QLineEdit::mousePressEvent(e);
  }
  bool focusNextPrevChild(bool next) override {
    // Tab and Shift+Tab follow the field flow forward and back.
    if (next) m_view->DownKey(m_field);
    else m_view->UpKey(m_field);
    return true;
  }

 private:
  CheckView* m_view;
  EntryField m_field;
};

// A locked two-line text box: its text wraps at blanks the way a text box
// does, a blank that ends a line being dropped, so "  Pay to the" and
// "Order of" take a line each.
class CaptionBox : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    QStringList lines;
    QString line;
    bool first = true;
    const QString t = text();
    for (qsizetype i = 0; i < t.size();) {
      qsizetype j = i;
      while (j < t.size() && t[j] == ' ') ++j;
      qsizetype k = j;
      while (k < t.size() && t[k] != ' ') ++k;
      const QString word = t.mid(j, k - j);
      // Blanks before a word that starts a new line are dropped.
      const QString candidate = !first && line.isEmpty() ? word : line + t.mid(i, j - i) + word;
      if (fm.horizontalAdvance(candidate) <= width() || (!first && line.isEmpty())) {
        line = candidate;
      } else {
        lines << line;
        line = word;
      }
      first = false;
      i = k;
    }
    lines << line;
    int y = fm.ascent();
    for (const QString& line : lines) {
      p.drawText(0, y, line);
      y += fm.height();
    }
  }
};

// The Ok button: S splits the check, the page keys page, Enter presses it.
class OkButton : public QPushButton {
 public:
  OkButton(CheckView* view, const QString& text, QWidget* parent) : QPushButton(text, parent), m_view(view) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override { m_view->OkKey(e); }
  bool focusNextPrevChild(bool) override { return true; }

 private:
  CheckView* m_view;
};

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
  m_amountRoom = std::max(0, LineEditWidthFor(m_txtAmount, kWidestAmount) - m_txtAmount->width());
  if (m_amountRoom > 0) {
    m_txtAmount->resize(m_txtAmount->width() + m_amountRoom, m_txtAmount->height());
    m_frame1->resize(m_frame1->width() + m_amountRoom, m_frame1->height());
    for (QWidget* w : {static_cast<QWidget*>(m_txtCheck), static_cast<QWidget*>(m_cmdOk),
                       static_cast<QWidget*>(m_cmdExit), static_cast<QWidget*>(m_cmdHelp),
                       static_cast<QWidget*>(m_cmdInsert), static_cast<QWidget*>(m_cmdDelete)})
      w->move(w->x() + m_amountRoom, w->y());
  }
  m_picBal->resize(std::max(m_picBal->width(), LabelWidthFor(m_picBal, QString::fromLatin1(kWidestBalance))),
                   m_picBal->height());
  // The code field shows a code of four characters and its "/"; the class
  // field and its line move right to make room.
  m_codeRoom = std::max(0, LineEditWidthFor(m_txtCode, kWidestCode) - m_txtCode->width());
  m_txtCode->resize(m_txtCode->width() + m_codeRoom, m_txtCode->height());
  m_classShift = std::max(0, m_txtCode->geometry().right() + 1 - m_txtClass->x());
  m_txtClass->move(m_txtClass->x() + m_classShift, m_txtClass->y());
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
  m_txtCheck = edit("txtCheck", EntryField::Check, 0, 7245, 1560, 1095, 360, nullptr);
  m_txtCheck->setText("123456");
  SetTextColour(m_txtCheck, kRed, Qt::white);
  m_picMonth = picture("picMonth", 5310, 1710, 495, 255, courier12);
  m_txtDate = edit("txtDate", EntryField::Date, 2, 5820, 1710, 375, 255, nullptr);
  m_picYear = picture("picYear", 6195, 1710, 375, 255, courier12);
  m_label1 = label("Label1", "Code:", 1560, 1920, 615, 255);
  SetTextColour(m_label1, kRed, Qt::white);
  m_txtCode = edit("txtCode", EntryField::Code, 5, 2160, 1920, 735, 255, nullptr);
  m_txtClass = edit("txtClass", EntryField::Class, kClassFieldLength, 2850, 1920, 1335, 255, nullptr);
  m_txtPaydesc = new CaptionBox(this);
  m_txtPaydesc->setObjectName("txtPaydesc");
  m_txtPaydesc->setAutoFillBackground(true);
  SetTextColour(m_txtPaydesc, kRed, Qt::white);
  Place(m_txtPaydesc, 1560, 2640, 1215, 495);
  m_txtPayto = edit("txtPayto", EntryField::Payto, 23, 2685, 2895, 3495, 255, nullptr);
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
  m_txtAmount = edit("txtAmount", EntryField::Amount, kAmountShown, 120, 255, 1170, 360, m_frame1);
  m_label2 = label("Label2", "Memo:", 1560, 4080, 735, 255);
  SetTextColour(m_label2, kRed, Qt::white);
  m_txtMemo = edit("txtMemo", EntryField::Memo, 25, 2280, 4080, 3375, 240, nullptr);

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

  // What a screen reader calls each field: its label, or the part of the
  // check it is.
  m_label1->setBuddy(m_txtCode);
  m_label2->setBuddy(m_txtMemo);
  m_label3->setBuddy(m_txtTrans);
  m_lblRecurpmt->setBuddy(m_lstRecurpmt);
  m_lstRecurpmt->setAccessibleName("Recurring Payments");  // a list takes no name from its label
  m_txtCheck->setAccessibleName("Check number");
  m_txtDate->setAccessibleName("Day");
  m_txtClass->setAccessibleName("Class code");
  m_txtPayto->setAccessibleName("Pay to or description");
  m_text4->setAccessibleName("Currency sign");
  m_txtAmount->setAccessibleName("Amount");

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

QLineEdit* CheckView::Edit(EntryField f) const {
  switch (f) {
    case EntryField::Date: return m_txtDate;
    case EntryField::Code: return m_txtCode;
    case EntryField::Class: return m_txtClass;
    case EntryField::Check: return m_txtCheck;
    case EntryField::Payto: return m_txtPayto;
    case EntryField::Amount: return m_txtAmount;
    case EntryField::Memo: return m_txtMemo;
    default: return nullptr;
  }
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
  switch (field) {
    case EntryField::Date:
      ShowDate();
      return true;
    case EntryField::Code: {
      const CodeOutcome out = m_session.LeaveCode(Std(m_txtCode->text()));
      m_txtCode->setText(L1(out.text));
      if (out.refocus) return false;
      if (out.accepted) {
        if (out.depositSide) {
          m_txtCheck->setText(kDepositCheckText);
        } else if (m_txtCheck->text() == kDepositCheckText) {
          m_txtCheck->clear();  // a payment row never shows "Deposit"
        }
        ShowCaption(out.depositSide);
        m_cmdOk->setEnabled(true);
      }
      if (out.checkCleared) {
        m_txtCheck->clear();
        redirect = EntryField::Check;
      }
      if (out.slash) {
        m_line5 = true;
        update();
      }
      return true;
    }
    case EntryField::Class: {
      const CodeOutcome out = m_session.LeaveClass(Std(m_txtClass->text()));
      m_txtClass->setText(L1(out.text));
      if (out.refocus) return false;
      if (out.codeRestored) m_txtCode->setText(L1(out.codeText));
      return true;
    }
    case EntryField::Amount: {
      std::string text = Std(m_txtAmount->text());
      m_session.PostAmount(text);
      m_txtAmount->setText(L1(text));
      return true;
    }
    case EntryField::Memo:
      m_txtMemo->setText(L1(m_session.MemoLeft()));
      return true;
    default:
      return true;
  }
}

void CheckView::GotFocus(EntryField field) {
  const bool noCode = !m_session.HasCode();
  switch (field) {
    case EntryField::Date:
      m_book.keysTyped = 0;
      break;
    case EntryField::Code: {
      m_book.keysTyped = 0;
      std::string hint = "Press F1 for codes";
      if (m_txtCode->text().isEmpty() && !m_book.recurPayee[1].empty()) hint += ", F5 for recurring Payments";
      ShowPrompt(hint);
      const QString text = m_txtCode->text();
      if (m_session.HasClass() && text.contains('/')) m_txtCode->setText(text.left(text.indexOf('/')));
      break;
    }
    case EntryField::Class:
      m_book.keysTyped = 0;
      m_book.uiState = kUiClassAfterSlash;
      if (noCode) Go(EntryField::Date);
      break;
    case EntryField::Payto:
      EraseSurface();
      m_book.keysTyped = 0;
      if (noCode) Go(EntryField::Date);
      break;
    case EntryField::Check:
    case EntryField::Amount:
    case EntryField::Memo:
      m_book.keysTyped = 0;
      if (noCode) Go(EntryField::Date);
      break;
    case EntryField::Ok:
      if (m_session.OkFocused()) ShowPrompt(kSplitPrompt);
      if (m_txtCheck->text() != kDepositCheckText) m_txtCheck->setText(L1(m_session.row().trCheckNo));
      break;
    default:
      break;
  }
}

void CheckView::CodeOnward() {
  // The row as it is before the code is checked decides where Enter goes.
  const EntryField target = m_session.HasClass()                               ? EntryField::Class
                            : m_session.PaymentRow() && m_session.browsing() ? EntryField::Check
                                                                               : EntryField::Payto;
  if (!Go(target)) return;
  if (target == EntryField::Payto && m_current == EntryField::Payto && m_session.splitPending()) {
    m_session.PaytoTyped(Std(m_txtPayto->text()));
    Go(EntryField::Amount);
  }
}

// ---- Keys ---------------------------------------------------------------

void CheckView::FieldKey(EntryField field, EntryEdit* edit, QKeyEvent* e) {
  if (m_current != field && !Go(field)) return;
  const int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  // Keys of the key-down kind.
  if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    const PageKey code = key == Qt::Key_PageUp ? kKeyPageUp : kKeyPageDown;
    RunAction([this, code] { return m_session.PageKeys(code); });
    return;
  }
  if (key == Qt::Key_Up) return UpKey(field);
  if (key == Qt::Key_Down) return DownKey(field);
  if (field == EntryField::Date && m_book.trCur < m_book.trCount && (key == Qt::Key_Home || key == Qt::Key_End)) {
    if (key == Qt::Key_Home) RunAction([this] { return m_session.First(); });
    else RunAction([this] { return m_session.Last(); });
    return;
  }
  if (key == Qt::Key_Right || key == Qt::Key_End) {
    m_book.keysTyped = 1;  // the user edits the text shown
    edit->BaseKey(e);
    return;
  }
  if (field == EntryField::Code && key == Qt::Key_F1) return ShowCodes();
  if (key == Qt::Key_F5) {
    if (field == EntryField::Code) RecurListPanel::Of(this).Open();
    return;
  }
  if (key == Qt::Key_F6) return;
  if (key == Qt::Key_Escape) {
    e->ignore();  // the dialog presses Exit
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    ++m_book.keysTyped;
    return EnterKey(field);
  }

  // Typed characters.
  const QString typed = e->text();
  const QString before = edit->text();
  const bool plain = mods == Qt::NoModifier && typed.size() == 1 &&
                     (typed[0] == QChar('\b') || typed[0].unicode() >= 32) && typed[0].unicode() != 127;
  if (!plain) {
    edit->BaseKey(e);  // moving the caret, Delete, copy and paste
    if (edit->text() != before) {
      // Nothing the field refuses may arrive by another way (a paste).
      const QString clean = Acceptable(field, edit->text());
      if (clean != edit->text()) edit->setText(clean);
      m_session.KeyTyped(field);
      FieldChanged(field);
    }
    return;
  }
  if (typed[0].unicode() > 255) return;  // not a Latin-1 character
  char c = static_cast<char>(typed[0].unicode());
  if (m_book.keysTyped++ == 0) edit->clear();  // the first key replaces the text shown
  m_session.KeyTyped(field);
  bool accept = true;
  switch (field) {
    case EntryField::Code: {
      const CodeKey k = CodeFieldKey(Std(edit->text()), c);
      if (k == CodeKey::OpenClass) {
        m_book.uiState = kUiClassAfterSlash;
        if (edit->text() != before) FieldChanged(field);
        Go(EntryField::Class);
        return;
      }
      accept = k == CodeKey::Type;
      break;
    }
    case EntryField::Amount:
      accept = AmountKeyAccepted(c) && (c == '\b' || edit->text().size() < kAmountTyped || edit->hasSelectedText());
      break;
    case EntryField::Date:
      break;
    default:
      accept = StoredTextKeyAccepted(c);
      break;
  }
  if (accept) {
    if (c == '\b') edit->BaseKey(e);
    else edit->insert(QString(QChar(static_cast<uchar>(c))));
  }
  if (edit->text() != before) FieldChanged(field);
}

void CheckView::FieldChanged(EntryField field) {
  const std::string text = Std(Edit(field)->text());
  switch (field) {
    case EntryField::Date:
      if (!m_session.DayTyped(text)) m_txtDate->clear();
      break;
    case EntryField::Check:
      m_session.CheckTyped(text);
      break;
    case EntryField::Payto:
      m_session.PaytoTyped(text);
      break;
    case EntryField::Memo:
      m_session.MemoTyped(text);
      break;
    case EntryField::Amount:
      m_session.AmountTyped(text);
      break;
    default:
      break;
  }
}

void CheckView::EnterKey(EntryField field) {
  switch (field) {
    case EntryField::Date: Go(EntryField::Code); break;
    case EntryField::Code: CodeOnward(); break;
    case EntryField::Class:
      Go(m_session.PaymentRow() && m_session.browsing() ? EntryField::Check : EntryField::Payto);
      break;
    case EntryField::Check: Go(EntryField::Payto); break;
    case EntryField::Payto: Go(EntryField::Amount); break;
    case EntryField::Amount: Go(EntryField::Memo); break;
    case EntryField::Memo:
      if (m_session.HasCode()) Go(EntryField::Ok);
      break;
    default: break;
  }
}

void CheckView::DownKey(EntryField field) {
  switch (field) {
    case EntryField::Date: Go(EntryField::Code); break;
    case EntryField::Code: CodeOnward(); break;
    case EntryField::Class: Go(EntryField::Check); break;
    case EntryField::Check: Go(EntryField::Payto); break;
    case EntryField::Payto: Go(EntryField::Amount); break;
    case EntryField::Amount: Go(EntryField::Memo); break;
    case EntryField::Memo:
      if (m_session.HasCode()) Go(EntryField::Ok);
      break;
    default: break;
  }
}

void CheckView::UpKey(EntryField field) {
  switch (field) {
    case EntryField::Code: Go(EntryField::Date); break;
    case EntryField::Class: Go(EntryField::Code); break;
    case EntryField::Check: Go(m_session.HasClass() ? EntryField::Class : EntryField::Code); break;
    case EntryField::Payto: Go(EntryField::Check); break;
    case EntryField::Amount: Go(EntryField::Payto); break;
    case EntryField::Memo: Go(EntryField::Amount); break;
    default: break;
  }
}

void CheckView::OkKey(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_S && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    if (m_session.CanSplit()) SplitKey();
    return;
  }
  if (key == Qt::Key_F6) {
    RecurListPanel::Of(this).SaveRow();
    return;
  }
  if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    const PageKey code = key == Qt::Key_PageUp ? kKeyPageUp : kKeyPageDown;
    RunAction([this, code] { return m_session.PageKeys(code); });
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    if (m_cmdOk->isEnabled()) OkClick();
    return;
  }
  if (key == Qt::Key_Escape) {
    e->ignore();
    return;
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
  if (step.shown && step.fromRow && !browsing) m_cmdOk->setEnabled(!m_txtCode->text().isEmpty());
}

void CheckView::ShowTransaction(bool fromRow) {
  const Transaction& t = m_session.row();
  EraseSurface();
  m_text4->setText(L1(m_book.currencySign));
  ClearPrompt();
  m_line5 = false;
  m_txtClass->clear();
  if (fromRow) {
    m_txtCode->setText(L1(SlotText(m_book, t.trCat)));
    if (t.trClass != 0) {
      m_txtClass->setText(L1(SlotText(m_book, t.trClass)));
      m_line5 = true;
    }
    m_txtPayto->setText(L1(t.trPayto));
    m_txtMemo->setText(L1(t.trMemo));
    const Currency amount = t.trPayment.IsZero() ? t.trDeposit : t.trPayment;
    m_txtAmount->setText(amount.IsZero() ? QString() : L1(MoneyText(amount)));
    m_cmdOk->setEnabled(true);
  } else {
    m_cmdOk->setEnabled(false);
  }
  m_txtTrans->setText(QString::number(m_book.trCur));
  m_picBal->setText(L1(MoneyWithSign(m_book.currencySign, m_book.checkbookBal)));
  ShowDate();
  m_txtCheck->setText(L1(t.trCheckNo));
  if (t.trDeposit.IsZero()) {
    ShowCaption(false);
  } else {
    m_txtCheck->setText(kDepositCheckText);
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
    Place(m_txtDate, 5310, 1710, 375, 255);
    Place(m_picMonth, 5700, 1710, 495, 255);
    m_txtDate->setText(day < 10 ? " " + digits : digits);
  } else {
    Place(m_picYear, day < 10 ? 6075 : 6195, 1710, 375, 255);
    m_txtDate->setText(digits);
  }
  m_picMonth->setText(L1(m_book.curMonthName));
  m_picYear->setText(L1(m_book.curYy));
}

void CheckView::ShowCodes() {
  const QFontMetrics fm(font());
  const CodeTable& codes = m_book.codeTab;
  int y = 0;
  int cellX = 0;
  auto atCell = [&](int cellY) { y = Twips(cellY * kCellHeightTwips); };
  auto print = [&](const std::string& text) {
    m_surface.push_back({QPoint(Twips(cellX * kCellWidthTwips), y), cellX, L1(text)});
    y += fm.height();
  };
  atCell(0);
  print("PAYMENT CODES:");
  for (int s = kFirstPaymentSlot; s <= kLastPaymentSlot && codes.code[s] != "end"; ++s) {
    if (s == 25) atCell(1);
    cellX = s < 25 ? 1 : 6;
    if (codes.code[s].empty()) continue;
    print(codes.code[s] + (codes.IsControl(s) ? ":" : ""));
  }
  atCell(0);
  cellX = 66;
  print("DEPOSIT CODES:");
  for (int s = kFirstDepositSlot; s <= kLastDepositSlot && codes.code[s] != "end2"; ++s) {
    if (s == 47) atCell(1);
    cellX = s < 47 ? 71 : 76;
    if (!codes.code[s].empty()) print(codes.code[s]);
  }
  if (m_book.classCount != 0) {
    atCell(12);
    cellX = 70;
    print("Class Codes:");
    for (int k = 1; k <= m_book.classCount && kClassBaseSlot + k <= kLastSlot; ++k) {
      if (k == 15) atCell(22);
      cellX = k < 15 ? 71 : 59;
      print(codes.code[kClassBaseSlot + k]);
    }
  }
  update();
}

void CheckView::OkClick() {
  // A click gives the button the focus before it acts, as Enter in the memo
  // field does: the split ends and a long check number is cut.
  if (m_current != EntryField::Ok && (!Go(EntryField::Ok) || m_current != EntryField::Ok)) return;
  if (!LeaveCurrent()) return;
  for (QLineEdit* e : {static_cast<QLineEdit*>(m_txtDate), static_cast<QLineEdit*>(m_txtCode),
                       static_cast<QLineEdit*>(m_txtCheck), static_cast<QLineEdit*>(m_txtPayto),
                       static_cast<QLineEdit*>(m_txtAmount), static_cast<QLineEdit*>(m_txtMemo)})
    e->clear();
  RunAction([this] { return m_session.Next(); });
}

void CheckView::SplitKey() {
  m_txtCode->clear();
  m_txtAmount->clear();
  m_txtMemo->clear();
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
  m_book.uiState = kUiIdle;  // the view is gone: nothing more to do on unload
}

void CheckView::reject() { ExitAction(); }

void CheckView::closeEvent(QCloseEvent* event) {
  if (m_book.uiState == kUiClosedByCommand) {
    m_book.uiState = kUiIdle;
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
