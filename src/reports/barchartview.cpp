/*
 * Shows the bar chart in a modal window and keeps it fitted to the window's size. The constructor
 * builds the chart once from the Book, so painting and resizing work from that stored copy.
 * resizeEvent derives the zoom from the chart's extent, and paintEvent draws in unzoomed cells
 * through a painter scaled by it. The same texts also supply the accessible description.
 */
#include "reports/barchartview.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <QPushButton>
#include <map>

#include "platform/qt/accessibletext.h"
#include "platform/qt/colours.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// The mask keeps the index within the 16 entries, so 17 reads entry 1.
QColor PaletteColour(int n) {
  const std::uint32_t rgb = kPalette[static_cast<std::size_t>(n & 15)];
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

constexpr int kLineWidth = 5;  // pixels

// The chart's texts as lines, row by row from the top and left to right
// within a row: the title, then each code with its share.
QStringList ChartRows(const BarChart& chart) {
  // The exact y works as a key because the pieces of one row carry the identical value. The
  // multimap keeps texts that start at the same x.
  std::map<double, std::multimap<double, QString>> rows;
  for (const ChartText& t : chart.texts)
    rows[t.y].emplace(t.x, QString::fromLatin1(t.text.data(), static_cast<qsizetype>(t.text.size())).simplified());
  QStringList out;
  for (const auto& [y, texts] : rows) {
    QStringList row;
    for (const auto& [x, text] : texts)
      if (!text.isEmpty()) row << text;
    if (!row.isEmpty()) out << row.join(QLatin1Char(' '));
  }
  return out;
}

}  // namespace

BarchartView::BarchartView(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ctx(ctx) {
  setObjectName(QStringLiteral("Barchart"));
  setModal(true);
  setFont(PwFont("Courier New", 9.75));
  MaximiseToScreen(this);
  SetScreenPalette(this);
  SetColours(this, Qt::black, Qt::white);

  m_cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
  m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
  m_cmdExit->setFont(PwFont("Courier", 9.75));
  m_cmdExit->setAutoDefault(false);
  connect(m_cmdExit, &QPushButton::clicked, this, &BarchartView::ExitClicked);

  m_chart = BuildBarChart(ctx.book);
  // With a message the chart holds only its title and no exitX, so the button falls back to cell
  // 60.
  if (!m_chart.message.empty()) ctx.prompter.Ask(m_chart.message);
  // Right of the amount column, just below the title.
  const int left = static_cast<int>(m_chart.exitX.value_or(60) * cellWidth());
  m_cmdExit->setGeometry(left, Twips(300), Twips(1095), Twips(375));
  // The chart is painted: it is named by its title and reads its shares as
  // text, on the window and on Exit, where the focus is.
  const QStringList rows = ChartRows(m_chart);
  setAccessibleName(rows.isEmpty() ? QStringLiteral("Bar chart") : rows.front());
  DescribeText(this, rows);
  DescribeText(m_cmdExit, rows);
}

// One digit's width stands for every character, which relies on the fixed-pitch font set in the
// constructor.
double BarchartView::BaseCellWidth() const { return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')); }

double BarchartView::cellWidth() const { return BaseCellWidth() * m_zoom; }

double BarchartView::rowHeight() const { return Twips(240) * cellWidth() / Twips(120); }

QSizeF BarchartView::ExtentInCells() const {
  // Exit's width is in pixels, so it is divided by the cell width to count in cells. For a largest
  // share of 40 the button starts at cell 53, beyond the longest bar's end at 45.5.
  double across = m_chart.exitX.value_or(0) + Twips(1095) / BaseCellWidth();
  double down = 0;
  for (const ChartLine& l : m_chart.lines) {
    across = std::max({across, l.x1, l.x2});
    down = std::max({down, l.y1, l.y2});
  }
  for (const ChartText& t : m_chart.texts) {
    across = std::max(across, t.x + static_cast<double>(t.text.size()));
    down = std::max(down, t.y + 1);
  }
  return {across + 1, down + 1};
}

void BarchartView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const QSizeF cells = ExtentInCells();
  // This is rowHeight without the zoom; using the zoomed height here would let the previous zoom
  // distort the new one.
  const double baseRow = Twips(240) * BaseCellWidth() / Twips(120);
  // The smaller ratio makes the chart fit both ways: one of 640 by 320 pixels in a window of 1280
  // by 480 gets min(2, 1.5) = 1.5.
  const double zoom = std::min(width() / (cells.width() * BaseCellWidth()), height() / (cells.height() * baseRow));
  m_zoom = zoom > 0 ? zoom : 1;
  // Exit grows with the chart (never below its own size).
  const double grow = std::max(1.0, m_zoom);
  // The font starts again from 9.75 at every resize, so the growth does not build up from one
  // resize to the next.
  QFont f = PwFont("Courier", 9.75);
  f.setPointSizeF(f.pointSizeF() * grow);
  m_cmdExit->setFont(f);
  const int left = static_cast<int>(m_chart.exitX.value_or(60) * cellWidth());
  m_cmdExit->setGeometry(left, static_cast<int>(Twips(300) * m_zoom), static_cast<int>(Twips(1095) * grow),
                         static_cast<int>(Twips(375) * grow));
  update();
}

void BarchartView::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The grid in the font's own cells, drawn at the window's zoom.
  painter.scale(m_zoom, m_zoom);
  // The painter already applies the zoom, so cellWidth() here would apply it twice.
  const double cw = BaseCellWidth();
  const double rh = Twips(240) * cw / Twips(120);

  for (const ChartLine& l : m_chart.lines) {
    QPen pen(PaletteColour(l.colour), kLineWidth);
    // Qt's default square cap would lengthen the bar by half the pen's width at each end and
    // overstate the share.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(l.x1 * cw, l.y1 * rh), QPointF(l.x2 * cw, l.y2 * rh));
  }
  QFont plain = font();
  QFont underlined = font();
  underlined.setUnderline(true);
  const double ascent = QFontMetricsF(plain).ascent();
  QStringList painted;
  for (const ChartText& t : m_chart.texts)
    painted << QString::fromLatin1(t.text.data(), static_cast<qsizetype>(t.text.size()));
  NotePaintedText(this, painted);
  for (const ChartText& t : m_chart.texts) {
    painter.setFont(t.underline ? underlined : plain);
    painter.setPen(PaletteColour(t.colour));
    // drawText places the baseline, so the ascent is added to make t.y the top of the row.
    painter.drawText(QPointF(t.x * cw, t.y * rh + ascent),
                     FromLatin1(t.text));
  }
}

void BarchartView::ExitClicked() { Close(Accepted, false); }

}  // namespace pw
