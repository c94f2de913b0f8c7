#include "help/helpscreen.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "help/helptext.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// The window's frame and caption take this much of its outer size.
constexpr int kFrameTwipsX = 90;
constexpr int kFrameTwipsY = 405;
// Room kept between the text and the Continue button below it, and at least
// between the button and the window's edge.
constexpr int kGapPx = 4;
constexpr int kEdgePx = 1;
// The lines start this far from the window's top-left corner; the same
// margin is kept right of the longest line.
constexpr int kTextLeftPx = 6;
constexpr int kTextTopPx = 3;

}  // namespace

HelpScreen::HelpScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx) {
  setObjectName("help");
  setWindowTitle("Help message");
  setModal(true);

  m_topic = ShownHelpTopic(m_ctx.book.helpTopic);
  for (const std::string& line : HelpLines(m_topic, m_ctx.book)) m_lines << QString::fromLatin1(line);

  m_cmdContinue = new QPushButton("&Continue", this);
  m_cmdContinue->setObjectName("cmdContinue");
  connect(m_cmdContinue, &QPushButton::clicked, this, &HelpScreen::ContinueClicked);
  // The message is painted: a screen reader reads it as the window's
  // description, and again on Continue, where the focus is.
  DescribeText(this, m_lines);
  DescribeText(m_cmdContinue, m_lines);

  ApplyLayout();
  m_cmdContinue->setFocus();
}

void HelpScreen::ContinueClicked() { Close(Accepted, false); }

void HelpScreen::ApplyLayout() {
  const HelpLayout g = HelpLayoutFor(m_topic, m_ctx.book);
  const QFont formFont = PwFont("MS Sans Serif", 9.75);
  setFont(formFont);
  m_textFont = g.courier ? PwFont("courier", 10) : formFont;

  const QFontMetrics fm(m_textFont);
  int textWidth = 0;
  for (const QString& line : m_lines) textWidth = std::max(textWidth, fm.horizontalAdvance(line));
  const int textRight = kTextLeftPx + textWidth + kTextLeftPx;
  const int textBottom = kTextTopPx + static_cast<int>(m_lines.size()) * fm.height();

  const int buttonWidth = Twips(kHelpContinueWidth);
  const int buttonHeight = Twips(kHelpContinueHeight);
  int clientWidth = Twips(g.width - kFrameTwipsX);
  int clientHeight = Twips(g.height - kFrameTwipsY);
  int buttonLeft = Twips(g.continueLeft);
  int buttonTop = Twips(g.continueTop);

  // Wider text widens the window; the button keeps its distance from the
  // right edge.
  if (textRight > clientWidth) {
    buttonLeft += textRight - clientWidth;
    clientWidth = textRight;
  }
  // The button never covers the text, and the window shows all of both.
  if (textBottom + kGapPx > buttonTop) buttonTop = textBottom + kGapPx;
  clientWidth = std::max(clientWidth, buttonLeft + buttonWidth + kEdgePx);
  clientHeight = std::max(clientHeight, buttonTop + buttonHeight + kEdgePx);

  m_textRect = QRect(kTextLeftPx, kTextTopPx, textWidth, textBottom - kTextTopPx);
  m_cmdContinue->setGeometry(buttonLeft, buttonTop, buttonWidth, buttonHeight);
  setFixedSize(clientWidth, clientHeight);
  move(Twips(g.left), Twips(g.top));
}

void HelpScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(m_textFont);
  p.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics fm(m_textFont);
  NotePaintedText(this, m_lines);
  int y = m_textRect.top();
  for (const QString& line : m_lines) {
    p.drawText(m_textRect.left(), y + fm.ascent(), line);
    y += fm.height();
  }
}

void HelpScreen::keyPressEvent(QKeyEvent* event) {
  // The window has no cancel button: Esc does not close it.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowHelp(AppContext& ctx, int topic, QWidget* parent) {
  ctx.book.helpTopic = static_cast<Integer>(topic);
  HelpScreen screen(ctx, parent);
  screen.exec();
}

}  // namespace pw
