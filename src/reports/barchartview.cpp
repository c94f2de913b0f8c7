#include "reports/barchartview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

QColor PaletteColour(int n) {
  const std::uint32_t rgb = kPalette[static_cast<std::size_t>(n & 15)];
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

constexpr int kLineWidth = 5;  // pixels

}  // namespace

BarchartView::BarchartView(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ctx(ctx) {
  setObjectName(QStringLiteral("Barchart"));
  setModal(true);
  setFont(PwFont("Courier New", 9.75));
  MaximiseToScreen(this);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);

  m_cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
  m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
  m_cmdExit->setFont(PwFont("Courier", 9.75));
  m_cmdExit->setAutoDefault(false);
  connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::accept);

  m_chart = BuildBarChart(ctx.book);
  if (!m_chart.message.empty()) ctx.prompter.Ask(m_chart.message);
  // Right of the amount column, just below the title.
  const int left = static_cast<int>(m_chart.exitX.value_or(60) * cellWidth());
  m_cmdExit->setGeometry(left, Twips(300), Twips(1095), Twips(375));
}

double BarchartView::cellWidth() const { return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')); }

double BarchartView::rowHeight() const { return Twips(240) * cellWidth() / Twips(120); }

void BarchartView::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double cw = cellWidth();
  const double rh = rowHeight();

  for (const ChartLine& l : m_chart.lines) {
    QPen pen(PaletteColour(l.colour), kLineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(l.x1 * cw, l.y1 * rh), QPointF(l.x2 * cw, l.y2 * rh));
  }
  QFont plain = font();
  QFont underlined = font();
  underlined.setUnderline(true);
  const double ascent = QFontMetricsF(plain).ascent();
  for (const ChartText& t : m_chart.texts) {
    painter.setFont(t.underline ? underlined : plain);
    painter.setPen(PaletteColour(t.colour));
    painter.drawText(QPointF(t.x * cw, t.y * rh + ascent),
                     FromLatin1(t.text));
  }
}

void BarchartView::keyPressEvent(QKeyEvent* event) {
  if (!EscapePresses(event, m_cmdExit)) QDialog::keyPressEvent(event);
}

}  // namespace pw
