/*
 * Shows the result of the reconciliation as painted lines of text and lets the user accept it,
 * with or without remarks, or go back and change it. The constructor computes the figures and
 * lines once from the Book; painting, the screen reader text and Layout all work from those stored
 * lines. OkClicked either finishes at once or reveals the remarks box and Exit, and both ways end
 * in Finish. The result code given to Close tells the caller whether the reconciliation is closed
 * or starts again.
 */
#include "reconcile/bankrecrepscreen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "help/helpscreen.h"
#include "output/printtoscreen.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/colours.h"
#include "platform/qt/qtsupport.h"
#include "reconcile/reconreport.h"
#include "reconcile/reconui.h"

namespace pw {

namespace {

// A green tick on white for the congratulation.
QPixmap TickPicture(int size) {
  // Pen and points are fractions of the size, so the tick scales with it. At size 40 the pen is 5
  // wide and the stroke runs from (8, 22) down to (16.8, 31.2) and up to (32.8, 10).
  QPixmap pix(size, size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x00, 0x80, 0x00), size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(size * 0.2, size * 0.55);
  tick.lineTo(size * 0.42, size * 0.78);
  tick.lineTo(size * 0.82, size * 0.25);
  p.drawPath(tick);
  return pix;
}

}  // namespace

BankrecrepScreen::BankrecrepScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx) {
  const Book& book = ctx.book;
  setObjectName(QStringLiteral("Bankrecrep"));
  setModal(true);
  setFont(PwFont("Courier", 9.75));
  SetLightGreyBackground(this);
  MaximiseToScreen(this);

  auto button = [this](const char* name, const char* caption) {
    QPushButton* b = MakeButton(this, name, caption);
    b->setFont(PwFont("Courier New", 9));
    return b;
  };
  m_cmdOk = button("cmdOk", "&OK");
  m_cmdChange = button("cmdChange", "&Change");
  m_cmdHelp = button("cmdHelp", "&Help");
  m_cmdOk->setDefault(true);

  m_label1 = new QLabel(QStringLiteral(" Congratulations - you're in balance."), this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setFrameShape(QFrame::Box);
  SetColours(m_label1, Qt::black, QColor(0x80, 0xFF, 0x80));
  m_label1->setVisible(false);
  m_image1 = new QLabel(this);
  m_image1->setObjectName(QStringLiteral("Image1"));
  m_image1->setPixmap(TickPicture(Twips(480)));
  m_image1->setVisible(false);

  m_lblRemarks = new QLabel(QStringLiteral("Remarks:"), this);
  m_lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
  m_lblRemarks->setVisible(false);
  m_txtRemarks = new QPlainTextEdit(this);
  m_txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
  m_lblRemarks->setBuddy(m_txtRemarks);
  SetColours(m_txtRemarks, Qt::black, Qt::white);
  // Tab moves on to the next control instead of putting a tab character into the remarks, so the
  // keyboard can leave the box.
  m_txtRemarks->setTabChangesFocus(true);
  m_txtRemarks->setVisible(false);
  m_cmdExit = button("cmdExit", "&Exit");
  m_cmdExit->setVisible(false);

  connect(m_cmdOk, &QPushButton::clicked, this, &BankrecrepScreen::OkClicked);
  connect(m_cmdChange, &QPushButton::clicked, this, &BankrecrepScreen::ChangeClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &BankrecrepScreen::HelpClicked);
  connect(m_cmdExit, &QPushButton::clicked, this, &BankrecrepScreen::ExitClicked);

  // Load
  m_figures = ComputeFigures(book);
  // Must be filled before Layout runs, which places everything under the text by the number of
  // these lines.
  m_lines = ReconScreenLines(book);
  setWindowTitle(QString::fromLatin1(ReconCaption(book)));
  // The figures are painted: a screen reader reads them as the window's
  // description, and on OK, where the focus is.
  DescribeText(this, Latin1Lines(m_lines));
  DescribeText(m_cmdOk, Latin1Lines(m_lines));
  // Tick and congratulation were created hidden and appear only when the figures balance; Help is
  // then taken away.
  if (m_figures.inBalance()) {
    m_cmdHelp->setVisible(false);
    m_image1->setVisible(true);
    m_label1->setVisible(true);
  }
  m_cmdOk->setFocus();
  Layout();
}

// Yes only reveals the remarks controls, and the job is finished later by Exit. OK stays usable
// meanwhile: pressed again it asks again, and No then finishes with whatever the remarks box
// holds.
void BankrecrepScreen::OkClicked() {
  if (m_ctx.prompter.Ask("Add remarks?", Buttons::YesNo, Icon::Question) == Answer::Yes) {
    m_lblRemarks->setVisible(true);
    m_txtRemarks->setVisible(true);
    m_cmdExit->setVisible(true);
    m_txtRemarks->setFocus();
    return;
  }
  Finish();
}

void BankrecrepScreen::ExitClicked() { Finish(); }

void BankrecrepScreen::Finish() {
  // The box is read even if it was never shown; it is then empty, and empty remarks are passed on.
  const QByteArray remarks = m_txtRemarks->toPlainText().toLatin1();
  switch (FinishReconciliation(m_ctx, remarks.toStdString())) {
    // The screen stays open with the remarks still in place, so the user can try again.
    case FinishResult::Stopped:
      return;
    case FinishResult::Again:
      // The same code as the Change button gives: the caller goes back to the closing day.
      Close(kReconAgain, false);
      return;
    case FinishResult::Closed:
      Close(kReconClosed, false);
      return;
  }
}

void BankrecrepScreen::ChangeClicked() { Close(kReconAgain, false); }

void BankrecrepScreen::HelpClicked() {
  // The topic follows from the computed figures, so the help fits the result on the screen.
  const int topic = m_figures.helpTopic();
  m_ctx.book.helpTopic = static_cast<Integer>(topic);
  ShowHelp(m_ctx, topic, this);
  m_cmdOk->setFocus();
}

// Places hidden controls as well, so OkClicked only has to make them visible. It uses every
// control and m_lines, so the constructor calls it last.
void BankrecrepScreen::Layout() {
  const QFontMetrics fm(font());
  const int line = fm.lineSpacing();
  const int left = Twips(240);
  const int textRight = left + fm.horizontalAdvance(QString(46, QLatin1Char('0')));
  // The buttons keep to the right edge but never cover the text. With textRight at 384 and 15
  // twips to a pixel, a width of 1920 gives max(416, 1800) = 1800, and a width of 500 gives
  // max(416, 380) = 416.
  const int buttonsLeft = std::max(textRight + Twips(480), width() - Twips(1800));
  m_cmdOk->setGeometry(buttonsLeft, Twips(240), Twips(1215), Twips(375));
  m_cmdChange->setGeometry(buttonsLeft, Twips(720), Twips(1215), Twips(375));
  m_cmdHelp->setGeometry(buttonsLeft, Twips(1200), Twips(1215), Twips(375));
  // The extra line leaves a gap under the text: 20 lines of 15 pixels starting at 16 give 16 + 15
  // * 21 = 331.
  const int below = Twips(240) + line * static_cast<int>(m_lines.size() + 1);
  m_image1->setGeometry(left, below, Twips(480), Twips(480));
  m_label1->setGeometry(left + Twips(600), below + Twips(60), fm.horizontalAdvance(m_label1->text()) + Twips(240),
                        Twips(360));
  // Room for the tick is kept even when it is hidden: 480 for the picture and 240 of space below
  // it.
  const int remarksTop = below + Twips(720);
  m_lblRemarks->setGeometry(left, remarksTop, Twips(1440), line + 4);
  m_txtRemarks->setGeometry(left, remarksTop + line + 6, textRight - left, line * 6);
  m_cmdExit->setGeometry(buttonsLeft, remarksTop + line + 6, Twips(1215), Twips(375));
}

void BankrecrepScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

void BankrecrepScreen::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The start point must match the left and top margins of 240 that Layout reckons with, or the
  // text would run into the controls below.
  PaintTextLines(this, m_lines, Twips(240), Twips(240));
}

}  // namespace pw
