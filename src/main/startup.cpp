#include "main/startup.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main/openfilescreen.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

bool RunSetupChain(AppContext& ctx, const Screens& screens, bool newYear, QWidget* parent) {
  if (!screens.setupChain) {
    ctx.prompter.Ask("The account screen is not available in this version of the program.", Buttons::Ok,
                     Icon::Exclamation);
    return false;
  }
  return screens.setupChain(ctx, newYear, parent);
}

// A button of the title screen: flat, in one colour with a thin frame, and a
// black frame while it has the focus.
QPushButton* TitleButton(QWidget* panel, const char* name, const char* caption, const char* background,
                         const char* border, int top) {
  auto* b = new QPushButton(caption, panel);
  b->setObjectName(name);
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid %2; "
                                  "border-radius: 3px; }"
                                  "QPushButton:focus { border: 2px solid black; }")
                       .arg(QLatin1String(background), QLatin1String(border)));
  b->setGeometry(Twips(720), Twips(top), Twips(1815), Twips(495));
  return b;
}

}  // namespace

StartResult ShowOpenFile(AppContext& ctx, const Screens& screens, QWidget* parent) {
  bool cancelDisabled = false;
  for (;;) {
    switch (OpenFileScreen::Run(ctx, screens, parent, cancelDisabled)) {
      case OpenFileScreen::Result::Opened: return StartResult::MonthOpen;
      case OpenFileScreen::Result::ShowAgain:
      case OpenFileScreen::Result::Cancelled: return StartResult::Cancelled;
      case OpenFileScreen::Result::SetupNewBook:
        return RunSetupChain(ctx, screens, false, parent) ? StartResult::MonthOpen : StartResult::BackToTitle;
      case OpenFileScreen::Result::SetupNewYear:
        if (RunSetupChain(ctx, screens, true, parent)) return StartResult::MonthOpen;
        // The old month is gone: the user must open a month now.
        cancelDisabled = ctx.book.menuCmd == kMenuNewMonth;
        break;
    }
  }
}

IntroScreen::IntroScreen(AppContext& ctx, const Screens& screens, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_screens(screens) {
  setObjectName("Intro");
  setWindowTitle(" ");
  setAccessibleName("Pursewell");  // the title bar stays blank
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetLightGreyBackground(this);

  m_panel = new QWidget(this);
  m_panel->setObjectName("Picture1");
  m_panel->resize(Twips(3255), Twips(3855));
  SetLightGreyBackground(m_panel);

  auto* shape = new QLabel(m_panel);
  shape->setObjectName("Shape1");
  shape->setGeometry(Twips(240), Twips(360), Twips(2775), Twips(1080));
  shape->setStyleSheet("background-color: #404040; border: 4px solid #00C000;");
  auto* title = new QLineEdit("   PURSEWELL ", m_panel);
  title->setObjectName("Text1");
  title->setAccessibleName("Pursewell");
  title->setReadOnly(true);
  title->setFocusPolicy(Qt::NoFocus);
  title->setFrame(false);
  QFont titleFont = PwFont("MS Sans Serif", 13.5);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setStyleSheet("background-color: black; color: white;");
  title->setGeometry(Twips(480), Twips(600), Twips(2295), Twips(600));
  auto* label2 = new QLabel("FOR WINDOWS 95 +", m_panel);
  label2->setObjectName("Label2");
  label2->setFont(PwFont("MS Sans Serif", 9.75));
  label2->setAlignment(Qt::AlignCenter);
  label2->setGeometry(Twips(240), Twips(1680), Twips(2775), Twips(360));
  m_cmdContinue = TitleButton(m_panel, "cmdContinue", "&Continue", "#00C000", "#006000", 2400);
  m_cmdHelp = TitleButton(m_panel, "cmdHelp", "&Help", "white", "#808080", 3060);
  m_cmdHelp->setEnabled(static_cast<bool>(m_screens.help));
  m_cmdContinue->installEventFilter(this);
  m_cmdHelp->installEventFilter(this);
  connect(m_cmdContinue, &QPushButton::clicked, this, &IntroScreen::ContinueClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &IntroScreen::HelpClicked);
  PlacePanel();
}

void IntroScreen::PlacePanel() {
  // Narrow screens move the panel left, wide ones down and to the right.
  QPoint at(Twips(4320), Twips(1680));
  if (IsNarrowScreen()) at.setX(Twips(3120));
  else if (IsWideScreen()) at = QPoint(Twips(6000), Twips(2500));
  m_panel->move(at);
}

void IntroScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_cmdContinue->setFocus();
}

void IntroScreen::closeEvent(QCloseEvent* event) {
  // The backdrop stays for the whole run; closing it asks to end the program.
  event->ignore();
  emit closeRequested();
}

bool IntroScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == m_cmdContinue && key == Qt::Key_F1) {
    m_cmdHelp->click();
    return true;
  }
  // Enter presses the button that has the focus.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    static_cast<QPushButton*>(watched)->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void IntroScreen::ContinueClicked() {
  switch (ShowOpenFile(m_ctx, m_screens, this)) {
    case StartResult::MonthOpen:
      // From now on the main window is the way on; the backdrop's Continue
      // would open another month (or end the program on Cancel) behind the
      // back of its unsaved changes.
      m_cmdContinue->setEnabled(false);
      emit monthOpened();
      break;
    case StartResult::Cancelled: emit quitRequested(); break;
    case StartResult::BackToTitle: raise(); activateWindow(); m_cmdContinue->setFocus(); break;
  }
}

void IntroScreen::HelpClicked() {
  if (!m_screens.help) return;
  m_ctx.book.helpTopic = 1;
  m_screens.help(m_ctx, this);
  m_cmdContinue->setFocus();
}

}  // namespace pw
