/*
 * Shows last year's class codes on a maximized modal screen and puts the delete question over
 * them. The constructor fills the label from the book, the first show queues Activate, and
 * Activate has the review change the book before it closes the screen. m_activated is shared by
 * the queued call and the close path, so the question is put at most once.
 */
#include "codes/classcodescreen.h"

#include <QLabel>
#include <QTimer>

#include "codes/classreview.h"
#include "platform/qt/qtsupport.h"

namespace pw {

ClasscodeScreen::ClasscodeScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx) {
  setObjectName(QStringLiteral("Classcode"));
  setWindowTitle(QStringLiteral("Class Codes"));
  setFont(PwFont("Courier New", 9.75));
  setModal(true);
  setWindowState(Qt::WindowMaximized);

  m_label1 = new QLabel(
      QStringLiteral("The following classification codes were used last year.  These codes can be deleted and new "
                     "codes established as needed during the year.  If not, they can be used during the year, or "
                     "replaced with new codes."),
      this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setWordWrap(true);
  m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(m_label1, 720, 240, 8295, 975);

  // The picture box the codes are printed into, one per line, top to bottom.
  QStringList lines;
  // The label holds a copy of the codes as they stand at construction; a later deletion does not
  // change it.
  for (const std::string& code : ClassCodeLines(ctx.book)) lines << QString::fromLatin1(code);
  m_picClass = new QLabel(lines.join(QLatin1Char('\n')), this);
  m_picClass->setObjectName(QStringLiteral("picClass"));
  // Plain text keeps a code that looks like markup from being formatted.
  m_picClass->setTextFormat(Qt::PlainText);
  m_picClass->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_picClass->setFrameShape(QFrame::Panel);
  m_picClass->setFrameShadow(QFrame::Sunken);
  m_picClass->setAutoFillBackground(true);
  PlaceTwips(m_picClass, 720, 1200, 1695, 4335);
}

void ClasscodeScreen::showEvent(QShowEvent* event) {
  CommandScreen::showEvent(event);
  // A zero timer runs Activate from the event loop after this show event has returned, so the
  // question does not hold up the showing itself.
  if (!m_activated) QTimer::singleShot(0, this, &ClasscodeScreen::Activate);
}

void ClasscodeScreen::Activate() {
  if (m_activated) return;
  // Set before the question is put, so that closing the screen while it is open returns at once
  // instead of asking again.
  m_activated = true;
  m_deleted = ReviewClassCodes(m_ctx.book, m_ctx.prompter);
  Close(Accepted, false);
}

}  // namespace pw
