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
#include "main/openfilescreen.h"
#include "main/startup.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kPicture = 36;  // picture button size in pixels

// The menu item each picture button 1..7 runs.
const char* const kPictureItems[] = {"", "addtran", "Search", "checkreg", "repmonytd", "budanal", "savefile", "quit"};
// Each picture button's hover label text, which is also the name a screen
// reader gives the button.
const char* const kPictureCaptions[] = {"",
                                        "Add Transactions",
                                        "Search Transactions",
                                        "Check Register",
                                        "Monthly/YTD Report",
                                        "Budget Analysis",
                                        "Save",
                                        "Quit"};

// The seven pictures, drawn rather than loaded so they are crisp at any size.
QPixmap Picture(int n) {
  const qreal dpr = qApp->devicePixelRatio();
  QPixmap pm(QSize(kPicture, kPicture) * dpr);
  pm.setDevicePixelRatio(dpr);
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
      for (int y = 9; y <= 29; y += 4) p.drawLine(QPointF(9, y), QPointF(27, y));
      p.setPen(QPen(QColor(190, 30, 30), 1));
      p.drawLine(QPointF(12, 5), QPointF(12, 31));
      break;
    }
    case 4: {  // a pie: monthly/YTD report
      p.setBrush(QColor(250, 210, 80));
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
        p.drawRect(QRectF(6 + i * 9, 32 - heights[i], 7, heights[i]));
      }
      p.setPen(QPen(QColor(190, 30, 30), 1.4, Qt::DashLine));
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
  b->setFixedSize(kPicture + 8, kPicture + 8);
  b->setFocusPolicy(Qt::TabFocus);
  b->setMouseTracking(true);
  b->setCursor(Qt::PointingHandCursor);
  // The register's picture carries a border; the others are flat pictures.
  b->setAutoRaise(n != 3);
  return b;
}

}  // namespace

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
  for (int n = 1; n <= 7; ++n) {
    m_images[n] = MakePictureButton(n, kPictureCaptions[n], m_strip);
    connect(m_images[n], &QToolButton::clicked, this, [this, n] { PictureClicked(n); });
    m_images[n]->installEventFilter(this);
    row->addWidget(m_images[n]);
  }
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
  for (int n = 1; n <= 7; ++n) {
    auto* l = new QLabel(kPictureCaptions[n], central);
    l->setObjectName(QString("Text%1").arg(n));
    l->setStyleSheet("background-color: #FFFFC0; color: black; border: 1px solid #808080; padding: 1px 4px;");
    l->adjustSize();
    l->hide();
    m_hover[n] = l;
  }
  m_timer = new QTimer(this);
  m_timer->setObjectName("Timer1");
  m_timer->setInterval(500);
  connect(m_timer, &QTimer::timeout, this, &MainWindow::TimerTick);

  // The menus
  QMenu* file = AddMenu("mnufile", "   &File");
  AddItem(file, "savefile", "&Save File", [this](AppContext&, QWidget*) { SaveFile(); });
  AddItem(file, "saveas", "Save &As...", m_screens.saveas);
  AddItem(file, "exportfile", "&Export...", m_screens.exportfile);
  AddItem(file, "quit", "&Quit", [this](AppContext&, QWidget*) { QuitCommand(); });
  QMenu* trans = AddMenu("mnumenu", "   &Transactions");
  AddItem(trans, "addtran", "&Add Transactions",
          m_screens.addtran ? Screens::Command([this](AppContext&, QWidget*) { AddTransactions(); }) : nullptr);
  AddItem(trans, "checkreg", "&Check Register", m_screens.checkreg);
  AddItem(trans, "Search", "&Search Transactions", m_screens.search);
  AddItem(trans, "Bankrec", "&Bank Reconciliation", m_screens.bankrec);
  AddItem(trans, "newmonth", "&New Month", [this](AppContext&, QWidget*) { NewMonth(); });
  AddItem(trans, "importstatement", "&Import Bank Statement...", m_screens.importstatement);
  QMenu* reports = AddMenu("reports", "   &Reports");
  AddItem(reports, "repmonytd", "&Monthly/YTD Report", m_screens.repmonytd);
  AddItem(reports, "repmongraph", "Monthly &Report - Graphics", m_screens.repmongraph);
  AddItem(reports, "repytdgraph", "&Yearly Report - Graphics", m_screens.repytdgraph);
  m_repclass = AddItem(reports, "repclass", "&Classification Reports", m_screens.repclass);
  QMenu* budget = AddMenu("budget", "   &Budget");
  AddItem(budget, "preparebud", "&Prepare Budget", m_screens.preparebud);
  AddItem(budget, "budanal", "Budget &Analysis", m_screens.budanal);
  AddItem(budget, "printbud", "Print &Budget", m_screens.printbud);
  QMenu* options = AddMenu("options", "   &Options");
  AddItem(options, "recurpmts", "Change &Recurring Payments", m_screens.recurpmts);
  AddItem(options, "bankname", "Change &Account or Bank Name", m_screens.bankname);
  AddItem(options, "changecatcode", "Change &Category Code or Name", m_screens.changecatcode);
  AddItem(options, "deletefile", "Delete &Files", m_screens.deletefile);
  AddItem(options, "countrycode", "C&ountry", m_screens.countrycode);

  // A picture button is available exactly when its menu item is.
  for (int n = 1; n <= 7; ++n) {
    const QAction* item = findChild<QAction*>(kPictureItems[n]);
    m_images[n]->setEnabled(item->isEnabled());
    connect(item, &QAction::enabledChanged, m_images[n], &QWidget::setEnabled);
  }
  Refresh();
}

QMenu* MainWindow::AddMenu(const char* name, const char* caption) {
  QMenu* menu = menuBar()->addMenu(caption);
  menu->setObjectName(name);
  return menu;
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, const char* caption, const Screens::Command& command) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  a->setEnabled(static_cast<bool>(command));
  if (command) {
    // Options menu commands tell the shared screens they come from the menu.
    const bool optionsMenu = menu->objectName() == "options";
    const std::string item = name;
    connect(a, &QAction::triggered, this, [this, command, optionsMenu, item] {
      if (optionsMenu && item != "deletefile") m_ctx.book.menuCmd = kMenuOptions;
      Run(command);
    });
  }
  return a;
}

void MainWindow::Run(const Screens::Command& command) {
  command(m_ctx, this);
  // Delete Files took the open year's files: the program ends, saving nothing.
  if (m_ctx.book.uiState == kUiEndProgram) {
    emit quitRequested();
    return;
  }
  Refresh();
}

void MainWindow::Refresh() {
  Book& b = m_ctx.book;
  b.SetCurrencySign();
  m_picFile->setText(QString::fromLatin1(b.curMmyy.c_str()));
  m_picBal->setText(QString::fromLatin1(MoneyWithSign(b.currencySign, b.checkbookBal).c_str()));
  if (m_repclass) m_repclass->setEnabled(m_screens.repclass && b.classCount > 0);
}

QString MainWindow::fileText() const { return m_picFile->text(); }
QString MainWindow::balanceText() const { return m_picBal->text(); }

bool MainWindow::Save() {
  if (!SaveAll(m_ctx.book, m_ctx.files, m_ctx.prompter)) return false;
  m_ctx.book.transDirty = false;
  return true;
}

void MainWindow::SaveFile() {
  Save();
  Refresh();
}

bool MainWindow::QuitSequence() {
  Book& b = m_ctx.book;
  if (m_ctx.prompter.Ask("Are you sure?", Buttons::YesNo, Icon::None, "Quit") != Answer::Yes) {
    b.uiState = kUiClosedByCommand;
    return false;
  }
  if (b.transDirty) {
    const Answer a = m_ctx.prompter.Ask("Transactions have not been saved.  Save them now?", Buttons::YesNoCancel,
                                        Icon::Question);
    if (a == Answer::Cancel) {
      b.uiState = kUiClosedByCommand;
      return false;
    }
    // A save that failed keeps the program running with the changes.
    if (a == Answer::Yes && !Save()) {
      b.uiState = kUiClosedByCommand;
      return false;
    }
  }
  if (b.budgetDirty) {
    const Answer a = m_ctx.prompter.Ask("Budget transactions have not been saved.  Save them now?",
                                        Buttons::YesNoCancel, Icon::Question);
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
  event->ignore();
}

void MainWindow::NewMonth() {
  Book& b = m_ctx.book;
  if (b.testMode) {
    m_ctx.prompter.Ask("Keep the same month while using \"test\".", Buttons::Ok, Icon::None, "New Month");
    return;
  }
  if (b.transDirty) {
    const Answer a = m_ctx.prompter.Ask(
        "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved before change to new "
        "month.",
        Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Cancel) return;
    if (a == Answer::Yes && !Save()) return;
    // After No the changes stay unsaved until another month really replaces
    // them; cancelling the Open File screen keeps them.
  }
  hide();
  b.menuCmd = kMenuNewMonth;
  ShowOpenFile(m_ctx, m_screens, nullptr);
  show();
  Refresh();
}

void MainWindow::AddTransactions() {
  hide();
  if (m_backdrop) m_backdrop->show();
  m_screens.addtran(m_ctx, m_backdrop);
  HideHoverLabels();
  show();
  Refresh();
}

void MainWindow::PictureClicked(int n) {
  // Each picture runs its menu item's command, when this build has it.
  if (n == 2) HideHoverLabels();  // before the search screen opens
  QAction* item = findChild<QAction*>(kPictureItems[n]);
  if (item && item->isEnabled()) item->trigger();
  m_hover[n]->hide();
  m_timer->stop();
}

void MainWindow::TimerTick() {
  const int n = m_ctx.book.uiState;
  if (n < kUiFirstPicture || n > kUiLastPicture) return;
  const QPoint below = m_images[n]->mapTo(centralWidget(), QPoint(0, m_images[n]->height() + 2));
  m_hover[n]->move(below);
  m_hover[n]->show();
  m_hover[n]->raise();
}

void MainWindow::HideHoverLabels() {
  for (int n = 1; n <= 7; ++n) m_hover[n]->hide();
  m_timer->stop();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (int n = 1; n <= 7; ++n) {
      if (watched == m_images[n]) {
        // An unavailable picture shows no hover label.
        if (!m_images[n]->isEnabled()) {
          HideHoverLabels();
          return true;
        }
        m_ctx.book.uiState = static_cast<Integer>(n);
        if (!m_timer->isActive()) m_timer->start();
        return true;  // not on to the strip, which would hide the label
      }
    }
    if (watched == m_strip) {
      const int n = m_ctx.book.uiState;
      if (n >= kUiFirstPicture && n <= kUiLastPicture) m_hover[n]->hide();
      m_timer->stop();
      return true;
    } else if (watched == centralWidget()) {
      HideHoverLabels();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  HideHoverLabels();
  QMainWindow::mouseMoveEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && m_backdrop)
    m_backdrop->hide();
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
  QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Refresh();
}

}  // namespace pw
