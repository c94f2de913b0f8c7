// The entry screen's form: its controls with their object names, places in
// twips, fonts and colours; the boxes widened to their widest values; the
// window's size; and the check drawn behind the controls. What the controls
// do is in checkview.cpp.
#include "transactions/checkview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QEvent>
#include <algorithm>
#include <functional>

#include "platform/qt/accessibletext.h"
#include "platform/qt/colours.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"
#include "transactions/codeentry.h"

namespace pw {

namespace {

using F = EntryField;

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
// Room kept above the fixed window for its title bar and frame.
constexpr int kTitleRoom = 40;

// A layer over the whole view that paints the check's underlines above the
// fields: it takes no clicks, no keys and no focus, and follows the view's
// size.
class UnderlineLayer : public QWidget {
 public:
  UnderlineLayer(QWidget* view, std::function<void(QPainter&)> paint) : QWidget(view), m_paint(std::move(paint)) {
    setObjectName(QStringLiteral("checkLines"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    resize(view->size());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) resize(parentWidget()->size());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    m_paint(p);
  }

 private:
  std::function<void(QPainter&)> m_paint;
};

}  // namespace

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
  // A caption that the desktop's font makes wider than the design's ends
  // just before the box it names: it grows to the left.
  for (auto [caption, box] : {std::pair<QWidget*, QWidget*>{m_label1, Edit(F::Code)}, {m_label2, Edit(F::Memo)},
                              {m_label3, m_txtTrans}, {m_label4, m_picBal}}) {
    const int over = caption->geometry().right() + 2 - box->x();
    if (over > 0) caption->move(caption->x() - over, caption->y());
  }
  // The code field shows a code of four characters and its "/"; the class
  // field and its line move right to make room.
  m_codeRoom = std::max(0, LineEditWidthFor(Edit(F::Code), kWidestCode) - Edit(F::Code)->width());
  Edit(F::Code)->resize(Edit(F::Code)->width() + m_codeRoom, Edit(F::Code)->height());
  m_classShift = std::max(0, Edit(F::Code)->geometry().right() + 1 - Edit(F::Class)->x());
  Edit(F::Class)->move(Edit(F::Class)->x() + m_classShift, Edit(F::Class)->y());
}

void CheckView::ApplyGeometry() {
  // The fixed window is used only where it fits the screen it opens on,
  // with room for its title bar; else the view is maximised, as on a narrow
  // screen (a large scale on a small screen).
  const int w = Twips(10660) + m_amountRoom, h = Twips(7770);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, w, h + kTitleRoom);
  if (IsWideScreen() && w <= free.width() && h + kTitleRoom <= free.height()) {
    setWindowState(Qt::WindowNoState);
    setFixedSize(w, h);
    const QRect whole = screen ? screen->geometry() : free;
    const int top = std::max(free.top(), std::min(whole.top() + Twips(1150), free.bottom() + 1 - h - kTitleRoom));
    const int left = std::clamp(whole.left() + (whole.width() - w) / 2, free.left(), free.right() + 1 - w);
    move(left, top);
  } else {
    // Placed and sized as well, for a platform without a window manager.
    move(free.topLeft());
    resize(free.size());
    setWindowState(Qt::WindowMaximized);
  }
}

void CheckView::BuildControls() {
  setFont(PwFont("MS Sans Serif", 9.75));
  SetScreenPalette(this);
  const QFont courier12 = PwFont("Courier", 12);
  auto label = [&](const char* name, const QString& text, int l, int t, int w, int h) {
    auto* lbl = new QLabel(text, this);
    lbl->setObjectName(name);
    PlaceTwips(lbl, l, t, w, h);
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
    PlaceTwips(pic, l, t, w, h);
    return pic;
  };
  auto edit = [&](const char* name, EntryField f, int maxLength, int l, int t, int w, int h, QWidget* parent) {
    auto* e = new EntryEdit(this, f, parent ? parent : this);
    m_edits[FieldIndex(f)] = e;
    e->setObjectName(name);
    e->setFont(courier12);
    if (maxLength > 0) e->setMaxLength(maxLength);
    SetColours(e, Qt::black, Qt::white);
    PlaceTwips(e, l, t, w, h);
    GuardFileText(e, m_ctx.prompter);
    return e;
  };
  auto button = [&](const char* name, const QString& text, int l, int t, int w, int h) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // Tab reaches it (from Ok on); a click leaves the focus where it is.
    b->setFocusPolicy(Qt::TabFocus);
    PlaceTwips(b, l, t, w, h);
    return b;
  };

  m_label3 = label("Label3", "Transaction No:", 1440, 960, 1455, 255);
  m_txtTrans = new QLineEdit(this);
  m_txtTrans->setObjectName("txtTrans");
  m_txtTrans->setReadOnly(true);
  m_txtTrans->setFocusPolicy(Qt::NoFocus);
  PlaceTwips(m_txtTrans, 3000, 960, 615, 270);
  m_label4 = label("Label4", "Bal:", 6360, 960, 375, 255);
  m_picBal = picture("picBal", 6840, 960, 1335, 255, font());
  m_picBal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_picBal->setAutoFillBackground(true);
  SetColours(m_picBal, Qt::black, Qt::white);
  m_picBal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ReadWithCaption(m_label4, m_picBal);

  // On the check.
  edit("txtCheck", EntryField::Check, 0, 7245, 1560, 1095, 360, nullptr);
  Edit(F::Check)->setText("123456");
  SetColours(Edit(F::Check), kCheckRed, Qt::white);
  m_picMonth = picture("picMonth", 5310, 1710, 495, 255, courier12);
  SetColours(m_picMonth, Qt::black, Qt::white);
  edit("txtDate", EntryField::Date, 2, 5820, 1710, 375, 255, nullptr);
  m_picYear = picture("picYear", 6195, 1710, 375, 255, courier12);
  SetColours(m_picYear, Qt::black, Qt::white);
  m_label1 = label("Label1", "Code:", 1560, 1920, 615, 255);
  SetColours(m_label1, kCheckRed, Qt::white);
  edit("txtCode", EntryField::Code, 5, 2160, 1920, 735, 255, nullptr);
  edit("txtClass", EntryField::Class, kClassFieldLength, 2850, 1920, 1335, 255, nullptr);
  m_txtPaydesc = new CaptionBox(this);
  m_txtPaydesc->setObjectName("txtPaydesc");
  m_txtPaydesc->setAutoFillBackground(true);
  SetColours(m_txtPaydesc, kCheckRed, Qt::white);
  PlaceTwips(m_txtPaydesc, 1560, 2640, 1215, 495);
  edit("txtPayto", EntryField::Payto, 23, 2685, 2895, 3495, 255, nullptr);
  m_text4 = new QLineEdit("$", this);
  m_text4->setObjectName("Text4");
  m_text4->setReadOnly(true);
  m_text4->setFrame(false);
  m_text4->setFocusPolicy(Qt::NoFocus);
  m_text4->setFont(PwFont("MS Sans Serif", 12));
  SetColours(m_text4, Qt::black, Qt::white);
  PlaceTwips(m_text4, 6600, 2880, 180, 360);
  m_frame1 = new QFrame(this);
  m_frame1->setObjectName("Frame1");
  m_frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_frame1->setAutoFillBackground(true);
  SetColours(m_frame1, Qt::black, Qt::white);
  PlaceTwips(m_frame1, 6825, 2625, 1335, 645);
  edit("txtAmount", EntryField::Amount, kAmountShown, 120, 255, 1170, 360, m_frame1);
  m_label2 = label("Label2", "Memo:", 1560, 4080, 735, 255);
  SetColours(m_label2, kCheckRed, Qt::white);
  edit("txtMemo", EntryField::Memo, 25, 2280, 4080, 3375, 240, nullptr);

  m_cmdOk = new OkButton(this, "&Ok", this);
  m_cmdOk->setObjectName("cmdOk");
  m_cmdOk->setAutoDefault(false);
  m_cmdOk->setFocusPolicy(Qt::TabFocus);  // reached from the memo field
  PlaceTwips(m_cmdOk, 8520, 1440, 855, 375);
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
  // Two lines of its font, whatever the desktop's fonts (the recurring
  // payments' prompt takes two).
  m_picPrompt->resize(m_picPrompt->width(),
                      std::max(m_picPrompt->height(), 2 * QFontMetrics(m_picPrompt->font()).lineSpacing() + 2));
  m_picPrompt->setAutoFillBackground(true);
  SetColours(m_picPrompt, Qt::black, kLightGrey);

  // The recurring payments list, hidden until F5 in the code field opens
  // it (recurlist.h).
  m_lblRecurpmt = label("lblRecurpmt", "Recurring Payments:", 600, 0, 2055, 255);
  m_lstRecurpmt = new QListWidget(this);
  m_lstRecurpmt->setObjectName("lstRecurpmt");
  PlaceTwips(m_lstRecurpmt, 600, 240, 2655, 6300);
  m_cmdOK2 = button("cmdOK2", "&OK", 3240, 240, 855, 375);
  m_cmdCancel = button("cmdCancel", "&Cancel", 3240, 720, 855, 375);
  // The list keeps the focus while it is up (it closes when it loses it):
  // Enter, a double click or OK chooses, Esc or Cancel leaves.
  m_cmdOK2->setFocusPolicy(Qt::NoFocus);
  m_cmdCancel->setFocusPolicy(Qt::NoFocus);
  m_underlines = new UnderlineLayer(this, [this](QPainter& p) { PaintUnderlines(p); });
  m_underlines->raise();
  m_lblRecurpmt->hide();
  m_lstRecurpmt->hide();
  m_cmdOK2->hide();
  m_cmdCancel->hide();

  // What a screen reader calls each field: its label, or the part of the
  // check it is.
  m_label1->setBuddy(Edit(EntryField::Code));
  m_label2->setBuddy(Edit(EntryField::Memo));
  m_label3->setBuddy(m_txtTrans);
  m_lblRecurpmt->setBuddy(m_lstRecurpmt);
  m_lstRecurpmt->setAccessibleName("Recurring Payments");  // a list takes no name from its label
  Edit(EntryField::Check)->setAccessibleName("Check number");
  Edit(EntryField::Date)->setAccessibleName("Day");
  Edit(EntryField::Class)->setAccessibleName("Class code");
  m_txtPaydesc->setBuddy(Edit(EntryField::Payto));  // "Pay to the Order of" or "Description"
  m_text4->setAccessibleName("Currency sign");
  Edit(EntryField::Amount)->setAccessibleName("Amount");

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

QRect CheckView::CheckArea() const {
  return {Twips(kCheckArea.left), Twips(kCheckArea.top), Twips(kCheckArea.width) + m_amountRoom,
          Twips(kCheckArea.height)};
}

void CheckView::PaintUnderlines(QPainter& p) const {
  p.setPen(QPen(kCheckRed, 1));
  auto underline = [&](const Underline& u) { p.drawLine(Twips(u.x1), Twips(u.y), Twips(u.x2), Twips(u.y)); };
  p.drawLine(Twips(kCodeLine.x1), Twips(kCodeLine.y), Twips(kCodeLine.x2) + m_codeRoom, Twips(kCodeLine.y));
  if (m_line5)
    p.drawLine(Twips(kClassLine.x1) + m_classShift, Twips(kClassLine.y), Twips(kClassLine.x2) + m_classShift,
               Twips(kClassLine.y));
  underline(kDateLine);
  underline(kPayeeLine);
  underline(kMemoLine);
}

void CheckView::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  const QRect check = CheckArea();
  p.fillRect(check, Qt::white);
  QPen border(kCheckRed, 2, Qt::DashLine);
  p.setPen(border);
  p.drawRect(check.adjusted(1, 1, -1, -1));
  p.setPen(Qt::black);
  p.setFont(font());
  const QFontMetrics fm(font());
  QStringList painted;
  for (const SurfaceText& t : m_surface) {
    p.drawText(t.at + QPoint(0, fm.ascent()), t.text);
    painted << t.text;
  }
  NotePaintedText(this, painted);
}

void CheckView::DescribeSurface() {
  QStringList lines;
  for (const SurfaceText& t : m_surface) lines << t.text;
  DescribeText(Edit(EntryField::Code), lines);
}

}  // namespace pw
