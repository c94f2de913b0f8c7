/*
 * The main window: a strip of picture buttons, the menus, and the file and balance of the open
 * book. Menu items are built from tables, and a picture triggers its menu item, so both ways meet
 * in RunCommand. The screens it opens share the Book in m_ctx, and Refresh copies the Book's
 * values to the labels afterwards. Leaving goes through QuitSequence, which may ask and save, and
 * then quitRequested; only uiState kUiEndProgram skips the questions. Hover labels work through
 * the event filter, m_hovered and a timer.
 */
#include "main/mainwindow.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "core/saveprompts.h"
#include "main/menucommands.h"
#include "main/openfilescreen.h"
#include "main/startup.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kPicture = 36;  // picture button size in pixels

// The seven pictures, drawn rather than loaded so they are crisp at any size.
QPixmap Picture(int n) {
  // The pixmap is made in device pixels but drawn in logical ones: at a ratio of 2 it holds 72 by
  // 72 pixels, while the coordinates below still run from 0 to 36.
  const qreal dpr = qApp->devicePixelRatio();
  QPixmap pm(QSize(kPicture, kPicture) * dpr);
  pm.setDevicePixelRatio(dpr);
  // A new pixmap's content is undefined, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen ink(QColor(40, 40, 40), 1.6);
  p.setPen(ink);
  switch (n) {
    case 1: {  // a check with a pen: add transactions
      p.setBrush(QColor(235, 245, 235));
      p.drawRect(QRectF(3, 9, 28, 17));
      p.setPen(QPen(QColor(190, 30, 30), 1.2));
      p.drawLine(QPointF(7, 21), QPointF(22, 21));
      p.drawLine(QPointF(7, 15), QPointF(16, 15));
      p.setPen(QPen(QColor(30, 60, 160), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(22, 24), QPointF(33, 6));
      break;
    }
    case 2: {  // a magnifier: search
      p.setBrush(QColor(210, 230, 250));
      p.drawEllipse(QRectF(5, 5, 17, 17));
      p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(20, 20), QPointF(31, 31));
      break;
    }
    case 3: {  // a ruled register
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 3, 24, 30));
      p.setPen(QPen(QColor(30, 60, 160), 1));
      // Six lines, at y = 9, 13, 17, 21, 25 and 29.
      for (int y = 9; y <= 29; y += 4) p.drawLine(QPointF(9, y), QPointF(27, y));
      p.setPen(QPen(QColor(190, 30, 30), 1));
      p.drawLine(QPointF(12, 5), QPointF(12, 31));
      break;
    }
    case 4: {  // a pie: monthly/YTD report
      p.setBrush(QColor(250, 210, 80));
      // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock. This
      // slice runs from 90 to 340 degrees and the next from 340 to 450, which is 90 again, so
      // together they make a full circle. The second rectangle is shifted by 2 and -1, which pulls
      // its slice out a little.
      p.drawPie(QRectF(4, 4, 28, 28), 90 * 16, 250 * 16);
      p.setBrush(QColor(70, 140, 220));
      p.drawPie(QRectF(6, 3, 28, 28), 340 * 16, 110 * 16);
      break;
    }
    case 5: {  // bars against a line: budget analysis
      p.drawLine(QPointF(4, 32), QPointF(33, 32));
      const QColor colours[] = {QColor(70, 160, 90), QColor(220, 120, 50), QColor(70, 140, 220)};
      const qreal heights[] = {16, 24, 11};
      for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // The y axis points down, so a bar's top is 32 minus its height. The second bar starts at
        // x = 15 with its top at 8 and ends on the base line at 32; steps of 9 with a width of 7
        // leave gaps of 2.
        p.drawRect(QRectF(6 + i * 9, 32 - heights[i], 7, heights[i]));
      }
      p.setPen(QPen(QColor(190, 30, 30), 1.4, Qt::DashLine));
      // At y = 13 the line crosses the middle bar, whose top is at 8, and passes above the other
      // two, at 16 and 21.
      p.drawLine(QPointF(4, 13), QPointF(33, 13));
      break;
    }
    case 6: {  // a diskette: save
      p.setBrush(QColor(60, 80, 130));
      QPainterPath body;
      body.moveTo(4, 4);
      body.lineTo(28, 4);
      body.lineTo(32, 8);
      body.lineTo(32, 32);
      body.lineTo(4, 32);
      body.closeSubpath();
      p.drawPath(body);
      p.setBrush(QColor(220, 220, 220));
      p.drawRect(QRectF(10, 4, 15, 10));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8, 19, 20, 13));
      break;
    }
    case 7: {  // an open door: quit
      p.setBrush(QColor(120, 80, 40));
      p.drawRect(QRectF(8, 3, 20, 30));
      p.setBrush(QColor(250, 245, 230));
      QPolygonF door;
      // The free edge at x = 19 runs from 7 to 36, lower than the hinge edge from 3 to 33, which
      // makes the door seem to swing towards the viewer.
      door << QPointF(8, 3) << QPointF(19, 7) << QPointF(19, 36) << QPointF(8, 33);
      p.drawPolygon(door);
      p.setBrush(QColor(40, 40, 40));
      p.drawEllipse(QRectF(15, 19, 2.5, 2.5));
      break;
    }
  }
  return pm;
}

// A picture button: a tool button showing its picture, reached with Tab and
// pressed with Space like any other button, and read by its caption.
QToolButton* MakePictureButton(int n, const QString& caption, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString("Image%1").arg(n));
  b->setAccessibleName(caption);
  b->setIcon(QIcon(Picture(n)));
  b->setIconSize(QSize(kPicture, kPicture));
  // 36 + 8 gives a button of 44 by 44 pixels, leaving room for the frame around the picture.
  b->setFixedSize(kPicture + 8, kPicture + 8);
  // Tab reaches the button, but a mouse click does not move the focus to it.
  b->setFocusPolicy(Qt::TabFocus);
  // Without tracking, Qt reports mouse moves only while a button is pressed, and the hover labels
  // would not appear. The strip, the central widget and the window need it for the same reason, to
  // hide them again.
  b->setMouseTracking(true);
  b->setCursor(Qt::PointingHandCursor);
  // The register's picture carries a border; the others are flat pictures.
  b->setAutoRaise(n != 3);
  return b;
}

}  // namespace

// The order of the parts matters: the pictures come first, then the menu items, then the
// connections between the two, and Refresh last, since it writes to the labels and to m_repclass.
MainWindow::MainWindow(AppContext& ctx, const Screens& screens, QWidget* backdrop)
    : QMainWindow(nullptr), m_ctx(ctx), m_screens(screens), m_backdrop(backdrop) {
  setObjectName("Menu");
  setWindowTitle("   Pursewell");

  auto* central = new QWidget(this);
  central->setMouseTracking(true);
  central->installEventFilter(this);
  setCentralWidget(central);
  setMouseTracking(true);

  // The toolbar strip
  m_strip = new QWidget(central);
  m_strip->setObjectName("Picture1");
  m_strip->setFont(PwFont("MS Sans Serif", 9.75));
  m_strip->setMouseTracking(true);
  m_strip->installEventFilter(this);
  m_strip->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(m_strip);
  row->setContentsMargins(6, 3, 10, 3);
  row->setSpacing(4);
  // Pictures are numbered from 1, and the same number indexes m_images, m_hover and PictureOf.
  for (int n = 1; n <= kPictureCount; ++n) {
    m_images[n] = MakePictureButton(n, PictureOf(n).caption, m_strip);
    connect(m_images[n], &QToolButton::clicked, this, [this, n] { PictureClicked(n); });
    m_images[n]->installEventFilter(this);
    row->addWidget(m_images[n]);
  }
  // The stretch takes the spare width and pushes the file and balance to the right edge.
  row->addStretch(1);
  auto* boxes = new QWidget(m_strip);
  auto* grid = new QGridLayout(boxes);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  auto* lblFile = new QLabel("File:", boxes);
  lblFile->setObjectName("lblFile");
  auto* lblBal = new QLabel("Bal:", boxes);
  lblBal->setObjectName("lblBal");
  m_picFile = new QLabel(boxes);
  m_picFile->setObjectName("picFile");
  m_picBal = new QLabel(boxes);
  m_picBal->setObjectName("picBal");
  ReadWithCaption(lblFile, m_picFile);
  ReadWithCaption(lblBal, m_picBal);
  QFont boxFont = PwFont("MS Sans Serif", 9.75);
  boxFont.setBold(true);
  m_picFile->setFont(boxFont);
  m_picBal->setFont(boxFont);
  // Wide enough for the widest balance, the negative of the largest amount.
  m_picBal->setMinimumWidth(std::max(Twips(1800), LabelWidthFor(m_picBal, QString::fromLatin1("\xA3 -1000000000.00"))));
  grid->addWidget(lblFile, 0, 0, Qt::AlignRight);
  grid->addWidget(m_picFile, 0, 1);
  grid->addWidget(lblBal, 1, 0, Qt::AlignRight);
  grid->addWidget(m_picBal, 1, 1);
  row->addWidget(boxes);

  auto* page = new QVBoxLayout(central);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(m_strip);
  auto* rule = new QFrame(central);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  page->addWidget(rule);
  page->addStretch(1);

  // Hover labels below the strip, under their buttons
  for (int n = 1; n <= kPictureCount; ++n) {
    // A child of the central widget outside its layout, so TimerTick can move it freely over the
    // page.
    auto* l = new QLabel(PictureOf(n).caption, central);
    l->setObjectName(QString("Text%1").arg(n));
    l->setStyleSheet("background-color: #FFFFC0; color: black; border: 1px solid #808080; padding: 1px 4px;");
    l->adjustSize();
    l->hide();
    m_hover[n] = l;
  }
  m_timer = new QTimer(this);
  m_timer->setObjectName("Timer1");
  // Half a second. The timer repeats, so a tick shows the same label again until something stops
  // it.
  m_timer->setInterval(500);
  connect(m_timer, &QTimer::timeout, this, &MainWindow::TimerTick);

  // The menus, each with its items in the table's order
  for (const MenuRow& m : kMenus) {
    QMenu* menu = menuBar()->addMenu(m.caption);
    menu->setObjectName(m.name);
    // The whole command table is searched for each menu, so the rows of one menu need not stand
    // together.
    for (const MenuCommandRow& row : kMenuCommands)
      if (row.menu == m.menu) AddItem(menu, row);
  }
  m_repclass = m_items[static_cast<std::size_t>(MenuCommand::RepClass)];

  // A picture button is available exactly when its menu item is.
  for (int n = 1; n <= kPictureCount; ++n) {
    const QAction* item = m_items[static_cast<std::size_t>(PictureOf(n).command)];
    // The present state is copied by hand, because enabledChanged reports only later changes.
    m_images[n]->setEnabled(item->isEnabled());
    connect(item, &QAction::enabledChanged, m_images[n], &QWidget::setEnabled);
  }
  Refresh();
}

void MainWindow::AddItem(QMenu* menu, const MenuCommandRow& row) {
  QAction* a = menu->addAction(row.caption);
  a->setObjectName(row.name);
  // An item without a screen slot is enabled from the start; one with a slot only when m_screens
  // holds a function there.
  a->setEnabled(!row.screen || static_cast<bool>(m_screens.*row.screen));
  connect(a, &QAction::triggered, this, [this, command = row.command] { RunCommand(command); });
  m_items[static_cast<std::size_t>(row.command)] = a;
}

void MainWindow::RunCommand(MenuCommand command) {
  const MenuCommandRow& row = CommandRow(command);
  // Set before the screen opens, because screens read menuCmd: the checking account screen uses it
  // to show its note and to decide on the save question.
  if (row.caller == MenuCaller::Options) m_ctx.book.menuCmd = kMenuOptions;
  switch (command) {
    case MenuCommand::SaveFile:
      SaveFile();
      break;
    case MenuCommand::Quit:
      QuitCommand();
      break;
    case MenuCommand::NewMonth:
      NewMonth();
      break;
    case MenuCommand::AddTran:
      AddTransactions();
      break;
    default:
      // The row names a member of Screens, and the function stored there is called with this
      // window as the parent.
      if (row.screen && m_screens.*row.screen) (m_screens.*row.screen)(m_ctx, this);
      break;
  }
  // Delete Files took the open year's files: the program ends, saving nothing.
  if (m_ctx.book.uiState == kUiEndProgram) {
    // QuitSequence is left out on purpose here, as its save questions could write files of the
    // deleted year again.
    emit quitRequested();
    return;
  }
  Refresh();
}

void MainWindow::Refresh() {
  Book& b = m_ctx.book;
  // Done first, since the country may have changed and the balance text below uses the sign.
  b.SetCurrencySign();
  m_picFile->setText(QString::fromLatin1(b.curMmyy.c_str()));
  m_picBal->setText(QString::fromLatin1(MoneyWithSign(b.currencySign, b.checkbookBal).c_str()));
  // The item needs both its screen and at least one class. It is set on each refresh because the
  // class count changes with the book.
  if (m_repclass) m_repclass->setEnabled(m_screens.repclass && b.classCount > 0);
}

QString MainWindow::fileText() const { return m_picFile->text(); }
QString MainWindow::balanceText() const { return m_picBal->text(); }

bool MainWindow::Save() { return SaveTransactions(m_ctx.book, m_ctx.files, m_ctx.prompter); }

void MainWindow::SaveFile() {
  Save();
  Refresh();
}

// Asks for confirmation, then about unsaved transactions, then about an unsaved budget. The first
// refusal, Cancel or failed save returns false and the program goes on; transactions saved by then
// stay saved. Each false return first sets uiState to kUiClosedByCommand, which closeEvent
// replaces with kUiIdle.
bool MainWindow::QuitSequence() {
  Book& b = m_ctx.book;
  if (m_ctx.prompter.Ask("Are you sure?", Buttons::YesNo, Icon::None, "Quit") != Answer::Yes) {
    b.uiState = kUiClosedByCommand;
    return false;
  }
  // A save that failed keeps the program running with the changes.
  if (!AskSaveTransactions(b, m_ctx.files, m_ctx.prompter, "Transactions have not been saved.  Save them now?")) {
    b.uiState = kUiClosedByCommand;
    return false;
  }
  if (b.budgetDirty) {
    const Answer a = m_ctx.prompter.Ask("Budget transactions have not been saved.  Save them now?",
                                        Buttons::YesNoCancel, Icon::Question);
    // Cancel keeps the program running, while No goes on to quit and gives up the budget changes.
    if (a == Answer::Cancel) {
      b.uiState = kUiClosedByCommand;
      return false;
    }
    if (a == Answer::Yes && m_screens.saveBudget && !m_screens.saveBudget(m_ctx)) {
      b.uiState = kUiClosedByCommand;
      return false;
    }
  }
  return true;
}

void MainWindow::QuitCommand() {
  // Refresh follows in either case, as the sequence may have saved before it was stopped.
  if (QuitSequence()) emit quitRequested();
  Refresh();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  m_ctx.book.uiState = kUiIdle;
  if (QuitSequence()) {
    event->accept();
    emit quitRequested();
    return;
  }
  m_ctx.book.uiState = kUiIdle;
  // Ignoring the event keeps the window open after a refused quit.
  event->ignore();
}

void MainWindow::NewMonth() {
  Book& b = m_ctx.book;
  if (b.testMode) {
    m_ctx.prompter.Ask("Keep the same month while using \"test\".", Buttons::Ok, Icon::None, "New Month");
    return;
  }
  // After No the changes stay unsaved until another month really replaces
  // them; cancelling the Open File screen keeps them.
  if (!AskSaveTransactions(b, m_ctx.files, m_ctx.prompter,
                           "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved "
                           "before change to new month."))
    return;
  hide();
  // Set before the Open File screen is shown, so that it can tell a change of month from its other
  // uses.
  b.menuCmd = kMenuNewMonth;
  ShowOpenFile(m_ctx, m_screens, nullptr);
  show();
  Refresh();
}

void MainWindow::AddTransactions() {
  hide();
  // The backdrop is shown after this window is hidden, and serves as the parent of the transaction
  // screen.
  if (m_backdrop) m_backdrop->show();
  m_screens.addtran(m_ctx, m_backdrop);
  // A label left from before the command would otherwise reappear with the window.
  HideHoverLabels();
  show();
  Refresh();
}

void MainWindow::PictureClicked(int n) {
  // Each picture runs its menu item's command, when this build has it.
  const MenuCommand command = PictureOf(n).command;
  if (command == MenuCommand::Search) HideHoverLabels();  // before the search screen opens
  QAction* item = m_items[static_cast<std::size_t>(command)];
  // Triggering the item runs the RunCommand connected in AddItem, so a picture has no command code
  // of its own.
  if (item && item->isEnabled()) item->trigger();
  // The label is hidden and the timer stopped together; a timer still running would bring the
  // label back at its next tick.
  m_hover[n]->hide();
  m_timer->stop();
}

void MainWindow::TimerTick() {
  const int n = m_hovered;
  // m_hovered is used as an index below, so a value outside the pictures' numbers ends here.
  if (n < 1 || n > kPictureCount) return;
  // Two pixels under the button, converted to the central widget's coordinates because the label
  // is its child. For a button 44 high that is y = 46 counted from the button's top.
  const QPoint below = m_images[n]->mapTo(centralWidget(), QPoint(0, m_images[n]->height() + 2));
  m_hover[n]->move(below);
  m_hover[n]->show();
  m_hover[n]->raise();
}

void MainWindow::HideHoverLabels() {
  for (int n = 1; n <= kPictureCount; ++n) m_hover[n]->hide();
  m_timer->stop();
}

// Follows the mouse over three kinds of widget: a picture starts the timer for its label, the
// strip between the pictures hides the last label, and the page below hides them all.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (int n = 1; n <= kPictureCount; ++n) {
      if (watched == m_images[n]) {
        // An unavailable picture shows no hover label.
        if (!m_images[n]->isEnabled()) {
          HideHoverLabels();
          return true;
        }
        m_hovered = n;
        // Starting a running timer would begin its interval anew, and a steadily moving mouse
        // would put the label off for as long as it moved.
        if (!m_timer->isActive()) m_timer->start();
        return true;  // not on to the strip, which would hide the label
      }
    }
    if (watched == m_strip) {
      // m_hovered keeps its number after the label is hidden, so only the timer decides whether a
      // label comes back.
      const int n = m_hovered;
      if (n >= 1 && n <= kPictureCount) m_hover[n]->hide();
      m_timer->stop();
      return true;
    } else if (watched == centralWidget()) {
      // No return here: the page's move event still goes to the base class.
      HideHoverLabels();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  // Catches moves that reach the window itself and not one of the filtered widgets.
  HideHoverLabels();
  QMainWindow::mouseMoveEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && m_backdrop)
    m_backdrop->hide();
  // Another window may have changed the Book while this one was inactive, so the labels are
  // brought up to date when it becomes active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
  QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Refresh();
}

}  // namespace pw
