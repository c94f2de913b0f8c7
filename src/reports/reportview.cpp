#include "reports/reportview.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

#include "output/outputdest.h"
#include "platform/qt/accessibletext.h"
#include "platform/qt/colours.h"
#include "platform/qt/qtsupport.h"

namespace pw {

void ReportPrinted(AppContext& ctx, bool printed) {
  if (!printed) ctx.prompter.Ask(kPrinterProblem, Buttons::Ok, Icon::Exclamation);
}

void RunReport(AppContext& ctx, const std::function<void()>& showView, const std::function<bool()>& print) {
  if (ctx.book.outputDest == kOutputScreen)
    showView();
  else if (ctx.book.outputDest == kOutputPrinter)
    ReportPrinted(ctx, print());
}

namespace {


}  // namespace

ReportView::ReportView(AppContext& ctx, const char* name, int headingLines, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_headingLines(headingLines) {
  setObjectName(QString::fromLatin1(name));
  setModal(true);
  setFont(PwFont("Courier", 9.75));
  SetScreenPalette(this);
  MaximiseToScreen(this);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("List1"));
  m_list->setAccessibleName(QStringLiteral("Report"));
  m_list->setFont(font());
  SetColours(m_list, Qt::black, kLightGrey);
  m_list->setUniformItemSizes(true);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  m_cmdPrinter = new QPushButton(QStringLiteral("&Printer"), this);
  m_cmdPrinter->setObjectName(QStringLiteral("cmdPrinter"));
  m_cmdPrinter->setFont(PwFont("MS Sans Serif", 8.25));
  m_cmdPrinter->setAutoDefault(false);
  m_cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
  m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
  m_cmdExit->setFont(PwFont("MS Sans Serif", 8.25));
  m_cmdExit->setDefault(true);

  connect(m_cmdPrinter, &QPushButton::clicked, this, &ReportView::PrinterClicked);
  connect(m_cmdExit, &QPushButton::clicked, this, [this] { Close(Accepted, false); });
}

std::vector<std::string> ReportView::ListLines() const {
  std::vector<std::string> out;
  for (int i = 0; i < m_list->count(); ++i) out.push_back(ToLatin1(m_list->item(i)->text()));
  return out;
}

void ReportView::SetHeading(const std::vector<std::string>& lines) {
  m_heading = lines;
  // The painted heading (the title and the column headings) is read as the
  // list's description; a view without a window title is named by its
  // heading's first line.
  DescribeText(m_list, Latin1Lines(lines));
  if (windowTitle().isEmpty()) {
    QString name;
    for (const QString& l : Latin1Lines(lines))
      if (name.isEmpty()) name = l.simplified();
    setAccessibleName(name);
  }
  update();
}

void ReportView::SetListLines(const std::vector<std::string>& lines) {
  m_list->clear();
  for (const std::string& l : lines) m_list->addItem(FromLatin1(l));
}

void ReportView::PlaceList(int left, int top, int width, int height) {
  QRect r(Twips(left), Twips(top), Twips(width), Twips(height));
  const int room = m_headingLines * QFontMetrics(font()).lineSpacing() + 2;
  if (r.top() < room) r.setTop(room);
  m_list->setGeometry(r);
}

void ReportView::PrinterClicked() {
  // The output destination screen's choice is the printer: its OK action,
  // unseen, opens the printer dialog. printMemo stays as it was.
  if (PrinterOkAction(m_ctx) == kOutputCancelled) return;
  PrintReport();
}

void ReportView::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (m_heading.empty()) return;
  // The heading's columns stand over the list's: start where its item text
  // starts; the last line ends just above the list.
  const int textMargin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
  const int x = m_list->geometry().x() + m_list->frameWidth() + textMargin;
  const int step = QFontMetrics(font()).lineSpacing();
  PaintTextLines(this, m_heading, x, m_list->geometry().y() - 1 - step * static_cast<int>(m_heading.size()));
}

void ReportView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitToWindow();
}

void ReportView::FitToWindow() {
  if (!m_designTaken) {
    m_designTaken = true;
    m_designList = m_list->geometry();
    m_designPrinter = m_cmdPrinter->geometry();
    m_designExit = m_cmdExit->geometry();
  }
  const int margin = Twips(120);
  const QRect& list = m_designList;
  const QRect buttons = m_designPrinter.united(m_designExit);
  const bool beside = buttons.left() > list.right();  // else below
  // Across: the widest line whole where the window has room, never less
  // than the design's width unless the window is narrower.
  int widest = 0;
  const QFontMetrics fm(m_list->font());
  for (int i = 0; i < m_list->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(m_list->item(i)->text()));
  const int chrome = 2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                     fm.horizontalAdvance(QLatin1Char(' ')) * 2;
  const int besideRoom = beside ? buttons.left() - list.right() - 1 + buttons.width() : 0;
  const int room = width() - margin - list.left() - besideRoom;
  const int listWidth = std::max(std::min(room, std::max(list.width(), widest + chrome)), std::min(list.width(), room));
  // Down: to the bottom, the buttons below keeping their distance from it.
  const int below = beside ? 0 : buttons.bottom() - list.bottom();
  const int listHeight = std::max(3 * fm.lineSpacing(), height() - margin - below - list.top());
  m_list->setGeometry(list.left(), list.top(), std::max(listWidth, fm.horizontalAdvance(QLatin1Char('0')) * 10),
                      listHeight);
  const QRect placed = m_list->geometry();
  const QPoint by = beside ? QPoint(placed.right() - list.right(), 0)
                           : QPoint(placed.right() - list.right(), placed.bottom() - list.bottom());
  // Buttons below stay inside the window on the right as well.
  QPoint move = by;
  if (!beside) move.setX(std::min(by.x(), width() - margin - 1 - buttons.right()));
  m_cmdPrinter->setGeometry(m_designPrinter.translated(move));
  m_cmdExit->setGeometry(m_designExit.translated(move));
  update();
}

void ReportView::keyPressEvent(QKeyEvent* event) {
  if (!EscapePresses(event, m_cmdExit)) QDialog::keyPressEvent(event);
}

}  // namespace pw
