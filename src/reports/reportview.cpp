#include "reports/reportview.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "output/outputdest.h"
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

const QColor kLightGrey(0xC0, 0xC0, 0xC0);

}  // namespace

ReportView::ReportView(AppContext& ctx, const char* name, int headingLines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_headingLines(headingLines) {
  setObjectName(QString::fromLatin1(name));
  setModal(true);
  setFont(PwFont("Courier", 9.75));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kLightGrey);
  pal.setColor(QPalette::Base, kLightGrey);
  setPalette(pal);
  setAutoFillBackground(true);
  MaximiseToScreen(this);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("List1"));
  m_list->setAccessibleName(QStringLiteral("Report"));
  m_list->setFont(font());
  m_list->setPalette(pal);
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
  connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

std::vector<std::string> ReportView::ListLines() const {
  std::vector<std::string> out;
  for (int i = 0; i < m_list->count(); ++i) out.push_back(ToLatin1(m_list->item(i)->text()));
  return out;
}

void ReportView::SetHeading(const std::vector<std::string>& lines) {
  m_heading = lines;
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

void ReportView::keyPressEvent(QKeyEvent* event) {
  if (!EscapePresses(event, m_cmdExit)) QDialog::keyPressEvent(event);
}

}  // namespace pw
