#include "platform/qt/qttextprinter.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/qtsupport.h"

namespace pw {

QtTextPrinter::QtTextPrinter(QPrinter& printer) : m_printer(printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QMarginsF least = layout.minimumMargins();
  const QMarginsF want(std::max(least.left(), kLeftMargin), std::max(least.top(), kTopMargin),
                       std::max(least.right(), kRightMargin), std::max(least.bottom(), kBottomMargin));
  printer.setPageMargins(want, QPageLayout::Point);
  m_font = PwFont("Courier New", 12);
  if (m_painter.begin(&printer)) ApplyFont();
}

QtTextPrinter::~QtTextPrinter() {
  if (m_painter.isActive()) m_painter.end();
}

void QtTextPrinter::ApplyFont() {
  if (m_painter.isActive()) m_painter.setFont(m_font);
}

double QtTextPrinter::CharWidth() const {
  return QFontMetricsF(m_font, &m_printer).horizontalAdvance(QLatin1Char('0'));
}

double QtTextPrinter::LineHeight() const { return QFontMetricsF(m_font, &m_printer).lineSpacing(); }

void QtTextPrinter::SetFont(const std::string& name, double size) {
  const bool underline = m_font.underline();
  m_font = PwFont(name, size);
  m_font.setUnderline(underline);
  ApplyFont();
}

void QtTextPrinter::SetUnderline(bool on) {
  m_font.setUnderline(on);
  ApplyFont();
}

void QtTextPrinter::Column(int n) {
  const double target = (n > 1 ? n - 1 : 0) * CharWidth();
  // Half a pixel of slack: rounding in the text widths must not end the line.
  if (m_x > target + 0.5) EndLine();
  m_x = target;
}

void QtTextPrinter::Print(const std::string& text) {
  if (!m_painter.isActive() || text.empty()) return;
  const QFontMetricsF metrics(m_font, &m_printer);
  const double bottom = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height();
  if (!m_pageOpen) {
    m_printer.newPage();
    m_pageOpen = true;
    m_pageUsed = false;
    ++m_pages;
  }
  if (m_y > 0 && m_y + metrics.height() > bottom) {
    if (m_pageUsed) {
      m_printer.newPage();
      ++m_pages;
      m_pageUsed = false;
    }
    m_y = 0;
  }
  const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  m_painter.drawText(QPointF(m_x, m_y + metrics.ascent()), s);
  m_x += metrics.horizontalAdvance(s);
  m_pageUsed = true;
}

void QtTextPrinter::EndLine() {
  m_x = 0;
  m_y += LineHeight();
}

void QtTextPrinter::NewPage() {
  // The next page begins with the next printed text; a page with nothing
  // on it yet is simply used from its top.
  if (m_pageUsed) m_pageOpen = false;
  m_x = 0;
  m_y = 0;
}

bool QtTextPrinter::EndDoc() {
  if (m_ended) return false;
  m_ended = true;
  if (!m_painter.isActive()) return false;
  const bool ended = m_painter.end();
  return ended && m_printer.printerState() != QPrinter::Error && m_printer.printerState() != QPrinter::Aborted;
}

}  // namespace pw
