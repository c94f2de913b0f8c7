/*
 * Asks for the month to open and the drive to read it from, passes both to OpenMonth and turns the
 * outcome into a Result for the caller. Run drives it: each round builds a new dialog, whose
 * constructor ends in Load, and ShowAgain starts another round. The event filter shapes typing in
 * the two fields, and leaving the drive field goes through DriveLostFocus, which sets m_dataPath
 * for OkClicked. The count in the book's keysTyped decides when a key replaces the month shown. A
 * notice from OpenMonth disables the entry controls and is painted on the window itself.
 */
#include "main/openfilescreen.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {
constexpr int kColumns = 72;  // the surface's design width in characters
constexpr int kRows = 24;
}  // namespace

OpenFileScreen::OpenFileScreen(AppContext& ctx, const Screens& screens, QWidget* parent)
    : CommandScreen(ctx.book, parent), m_ctx(ctx), m_screens(screens) {
  setObjectName("mmyy");
  setWindowTitle("Open File");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(PwFont("Courier New", 9.75));
  const QFont sans = PwFont("MS Sans Serif", 9.75);

  auto label = [&](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setObjectName(name);
    l->setFont(sans);
    return l;
  };
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(name);
    b->setFont(sans);
    // Without this a push button in a dialog becomes the default as soon as it has the focus, and
    // Enter would press it instead of OK.
    b->setAutoDefault(false);
    return b;
  };
  m_label1 = label("Label1", "Enter month and year (mmyy):");
  m_text1 = new QLineEdit(" ", this);
  m_text1->setObjectName("Text1");
  // Four characters fit both a month as mmyy and the word test.
  m_text1->setMaxLength(4);
  m_text1->setFont(sans);
  m_label2 = label("Label2", "(To test the program - type test)");
  m_label4 = label("Label4", "Open File in Floppy Drive:");
  m_text2 = new QLineEdit(" ", this);
  m_text2->setObjectName("Text2");
  m_text2->setFont(sans);
  m_cmdOK = button("cmdOK", "&OK");
  m_cmdOK->setDefault(true);
  m_cmdCancel = button("cmdCancel", "&Cancel");
  m_cmdHelp = button("cmdHelp", "&Help");
  m_cmdContinue = button("cmdContinue", "&Continue");
  m_cmdContinue->hide();
  m_cmdHelp2 = button("cmdHelp2", "&Help");
  m_cmdHelp2->hide();
  m_label3 = label("Label3",
                   "Enter all December transactions before starting a new year.  Adjustment to the previous year will "
                   "not update the Checkbook Balance for the new year.");
  m_label3->setWordWrap(true);
  m_label3->hide();

  m_label1->setBuddy(m_text1);
  m_label4->setBuddy(m_text2);
  m_text1->installEventFilter(this);
  m_text2->installEventFilter(this);
  GuardFileText(m_text1, ctx.prompter);
  GuardFileText(m_text2, ctx.prompter);
  connect(m_cmdOK, &QPushButton::clicked, this, &OpenFileScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &OpenFileScreen::CancelClicked);
  connect(m_cmdContinue, &QPushButton::clicked, this, &OpenFileScreen::ContinueClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, [this] { HelpClicked(2, m_text1); });
  connect(m_cmdHelp2, &QPushButton::clicked, this, [this] { HelpClicked(3, m_cmdContinue); });
  // With no help command both buttons are greyed; HelpClicked checks for it again before calling.
  m_cmdHelp->setEnabled(static_cast<bool>(m_screens.help));
  m_cmdHelp2->setEnabled(static_cast<bool>(m_screens.help));

  resize(Twips(9600), Twips(7200));
  Load();
}

// Column and row count from 1, so Cell(1, 1) is the grid's top left corner. The grid is centred
// across, with a third of the spare height above it. In a window 1000 wide with characters 8 wide,
// left is (1000 - 576) / 2 = 212 and column 10 starts at 212 + 72 = 284. A window smaller than the
// grid puts it at 0, so the right and bottom are cut off, not the left and top.
QPoint OpenFileScreen::Cell(int column, int row) const {
  const QFontMetrics fm(font());
  const int cw = fm.horizontalAdvance('0');
  const int ch = fm.lineSpacing();
  const int left = std::max(0, (width() - kColumns * cw) / 2);
  const int top = std::max(0, (height() - kRows * ch) / 3);
  return {left + (column - 1) * cw, top + (row - 1) * ch};
}

void OpenFileScreen::Load() {
  Book& b = m_ctx.book;
  b.keysTyped = 0;
  // Only with kMenuNone are the options read and a month proposed; otherwise the month field keeps
  // its single blank. A failed read is reported and the screen carries on.
  if (b.menuCmd == kMenuNone) {
    const ReadResult r = ReadOptionsFile(b, m_ctx.files);
    if (!r.ok()) m_ctx.prompter.Ask(r.Message(), Buttons::Ok, Icon::Exclamation);
    m_text1->setText(QString::fromLatin1(ProposedMmyy(m_ctx.clock.Date()).c_str()));
  }
  m_dataPath = b.dataPath;
  if (!b.dataPath.empty()) m_text2->setText(QString::fromLatin1(b.dataPath.c_str()));
  m_text1->setFocus();
}

// Also stops ClosedFromOutside from ending the screen, as that tests this button's state.
void OpenFileScreen::DisableCancel() { m_cmdCancel->setEnabled(false); }

bool OpenFileScreen::eventFilter(QObject* watched, QEvent* event) {
  // The drive field is left when the focus moves to another field or button
  // of the screen; not when a message box takes the window's focus for a
  // while, nor when the field is disabled under a notice.
  if (event->type() == QEvent::FocusOut && watched == m_text2 && m_text2->isEnabled()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) DriveLostFocus();
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  // A typed character: a printable one or Backspace, which is typed like
  // any other key (the first one empties the field).
  const bool typed = (!text.isEmpty() && text[0].isPrint()) || key->key() == Qt::Key_Backspace;
  if (watched == m_text1) {
    TakesShownText(*key, m_ctx.book.keysTyped);
    if (typed) {
      // Type-over: the first key replaces the month shown.
      if (TypesOver(m_ctx.book.keysTyped)) m_text1->clear();
    }
    // The line edit still handles the key, so after the clear above the character lands in an
    // empty field.
    return false;
  }
  if (watched == m_text2 && typed) {
    // One key sets the drive (a or b) or clears it; then back to the month.
    m_text2->clear();
    const QChar c = text.isEmpty() ? QChar() : text[0].toLower();
    if (c == 'a' || c == 'b') m_text2->setText(QString(c));
    // Moving the focus sends FocusOut to the drive field at once, so this filter is entered again
    // and DriveLostFocus runs. Typing B gives "b", then "b:" as text and path; typing c leaves the
    // field empty, which becomes ":" with no path.
    m_text1->setFocus();
    // Swallows the key, or the line edit would insert it a second time.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Only exactly "a:" or "b:" gives a path. An untouched blank becomes " :" and leaves m_dataPath
// empty. A second call adds no further colon.
void OpenFileScreen::DriveLostFocus() {
  QString t = m_text2->text();
  if (!t.endsWith(':')) t += ':';
  m_text2->setText(t);
  m_dataPath = (t == "a:" || t == "b:") ? t.toStdString() : std::string();
}

void OpenFileScreen::OkClicked() {
  // Enter presses the default button without moving the focus, so the drive field may not have
  // been left yet and m_dataPath would be out of date.
  if (m_text2->hasFocus()) DriveLostFocus();
  OpenMonthRequest request;
  request.typed = ToLatin1(m_text1->text());
  request.dataPath = m_dataPath;
  request.showLabel3 = [this](bool shown) { m_label3->setVisible(shown); };
  request.disableControls = [this] { DisableControls(); };
  request.locks = m_ctx.locks;
  const OpenMonthResult r = OpenMonth(m_ctx.book, m_ctx.files, m_ctx.prompter, m_ctx.clock, request);
  // The next key in the month field counts as the first again if the screen stays open.
  m_ctx.book.keysTyped = 0;
  switch (r.outcome) {
    // The only outcome that keeps this dialog open; clearing the month and showing a notice are
    // independent of each other.
    case OpenOutcome::Stay:
      if (r.clearMonthField) {
        m_text1->clear();
        m_text1->setFocus();
      }
      if (!r.notice.empty()) ShowNotice(r);
      return;
    case OpenOutcome::MainWindow: return Finish(Result::Opened);
    case OpenOutcome::SetupNewBook: return Finish(Result::SetupNewBook);
    case OpenOutcome::SetupNewYear: return Finish(Result::SetupNewYear);
    case OpenOutcome::Restart: return Finish(Result::ShowAgain);
  }
}

// Continue and the second Help button are left out, since a notice may need them. With Cancel
// disabled, ClosedFromOutside does nothing either.
void OpenFileScreen::DisableControls() {
  for (QWidget* w : {static_cast<QWidget*>(m_text1), static_cast<QWidget*>(m_cmdOK),
                     static_cast<QWidget*>(m_text2), static_cast<QWidget*>(m_cmdCancel),
                     static_cast<QWidget*>(m_cmdHelp)})
    w->setEnabled(false);
}

void OpenFileScreen::ShowNotice(const OpenMonthResult& r) {
  DisableControls();
  m_notice = QString::fromLatin1(r.notice.c_str());
  // The painted notice is read as the window's description, and on the
  // button that takes the focus.
  DescribeText(this, {m_notice});
  DescribeText(m_cmdContinue, {m_notice});
  DescribeText(m_cmdHelp2, {m_notice});
  m_cmdContinue->setVisible(r.showContinue);
  m_cmdHelp2->setVisible(r.showHelp2);
  if (r.showContinue) {
    // OK is disabled by now, so Enter has to press Continue instead.
    m_cmdContinue->setDefault(true);
    m_cmdContinue->setFocus();
  }
  update();
}

void OpenFileScreen::CancelClicked() {
  if (!m_cmdCancel->isEnabled()) return;
  Finish(Result::Cancelled);
}

// Does not go on with the month typed: this dialog ends and Run puts up a new one.
void OpenFileScreen::ContinueClicked() { Finish(Result::ShowAgain); }

void OpenFileScreen::HelpClicked(int topic, QWidget* focusAfter) {
  if (!m_screens.help) return;
  // Set before the call, so that the help command finds the topic in the book.
  m_ctx.book.helpTopic = static_cast<Integer>(topic);
  m_screens.help(m_ctx, this);
  focusAfter->setFocus();
}

// Every ending, Cancelled included, closes with Accepted, so callers must go by the Result and not
// the dialog code. It is stored before Close because Run reads it once exec returns.
void OpenFileScreen::Finish(Result result) {
  m_result = result;
  Close(QDialog::Accepted, false);
}

void OpenFileScreen::ClosedFromOutside() {
  if (m_cmdCancel->isEnabled()) Finish(Result::Cancelled);
}

void OpenFileScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Controls sit on a grid of characters of the screen's font.
  const QFontMetrics fm(font());
  const int ch = fm.lineSpacing();
  const QPoint l1 = Cell(10, 4);
  m_label1->move(l1.x(), l1.y());
  m_label1->adjustSize();
  const QPoint t1 = Cell(44, 4);
  // The edit fields start 2 pixels above their row and are 6 pixels taller than a text line, which
  // leaves room for the frame.
  m_text1->setGeometry(t1.x(), t1.y() - 2, fm.horizontalAdvance('0') * 8, ch + 6);
  const QPoint l2 = Cell(10, 6);
  m_label2->move(l2);
  m_label2->adjustSize();
  const QPoint l4 = Cell(10, 8);
  m_label4->move(l4);
  m_label4->adjustSize();
  const QPoint t2 = Cell(44, 8);
  m_text2->setGeometry(t2.x(), t2.y() - 2, fm.horizontalAdvance('0') * 5, ch + 6);
  const int bw = fm.horizontalAdvance('0') * 12;
  // Buttons are 12 characters wide and start 15 columns apart, so 3 columns stay free between
  // them.
  m_cmdOK->setGeometry(QRect(Cell(10, 10), QSize(bw, ch * 2)));
  m_cmdCancel->setGeometry(QRect(Cell(25, 10), QSize(bw, ch * 2)));
  m_cmdHelp->setGeometry(QRect(Cell(40, 10), QSize(bw, ch * 2)));
  m_cmdContinue->setGeometry(QRect(Cell(11, 17), QSize(bw, ch * 2)));
  m_cmdHelp2->setGeometry(QRect(Cell(26, 17), QSize(bw, ch * 2)));
  const QPoint l3 = Cell(10, 20);
  m_label3->setGeometry(l3.x(), l3.y(), fm.horizontalAdvance('0') * 56, ch * 3);
}

void OpenFileScreen::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (m_notice.isEmpty()) return;
  QPainter p(this);
  p.setFont(PwFont("Courier New", 10));
  const QPoint at = Cell(11, 14);
  // drawText takes the baseline, so the ascent is added to put the top of the text at row 14,
  // above the Continue button at row 17.
  p.drawText(at.x(), at.y() + QFontMetrics(p.font()).ascent(), m_notice);
  NotePaintedText(this, {m_notice});
}

OpenFileScreen::Result OpenFileScreen::Run(AppContext& ctx, const Screens& screens, QWidget* parent,
                                           bool cancelDisabled) {
  for (;;) {
    OpenFileScreen screen(ctx, screens, parent);
    // Repeated each round, because a new dialog starts with Cancel enabled, its controls usable
    // and no notice.
    if (cancelDisabled) screen.DisableCancel();
    screen.setWindowState(Qt::WindowMaximized);
    screen.exec();
    if (screen.result() != Result::ShowAgain) return screen.result();
  }
}

}  // namespace pw
