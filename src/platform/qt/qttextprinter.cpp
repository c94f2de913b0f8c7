#include "platform/qt/qttextprinter.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <limits>

#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// Half a pixel of slack: rounding in the text widths must not end a line or
// turn a page.
constexpr double kSlack = 0.5;

// Where the ops put their text as they run: the font, the print position in
// device pixels from the printable area's corner (y the top of the current
// line), the page the next text goes on, and how far the text reached.
// Without a painter it only measures.
struct PagePen {
  QPrinter* printer;
  QPainter* painter;
  double bottom;  // where a page ends, in unscaled device pixels
  QFont font;
  double x = 0;
  double y = 0;
  bool pageOpen = true;  // the first page comes with the printer
  bool pageUsed = false;
  int pages = 1;
  double width = 0;   // the widest line
  double height = 0;  // the longest page

  QFontMetricsF Metrics() const { return QFontMetricsF(font, printer); }

  void SetFont(const QFont& f) {
    font = f;
    if (painter) painter->setFont(font);
  }

  // A column behind the print position starts a new line.
  void ToColumn(int n) {
    const double target = (n > 1 ? n - 1 : 0) * Metrics().horizontalAdvance(QLatin1Char('0'));
    if (x > target + kSlack) {
      x = 0;
      y += Metrics().lineSpacing();
    }
    x = target;
  }

  // Opens the page a NewPage asked for, or turns to a new one when the line
  // would run past the bottom; a page with nothing on it yet is used from
  // its top.
  void TurnPageFor(const QFontMetricsF& m) {
    if (!pageOpen) {
      if (painter) printer->newPage();
      pageOpen = true;
      pageUsed = false;
      ++pages;
    }
    if (y > 0 && y + m.height() > bottom) {
      if (pageUsed) {
        if (painter) printer->newPage();
        ++pages;
        pageUsed = false;
      }
      y = 0;
    }
  }

  void Text(const QString& text) {
    const QFontMetricsF m = Metrics();
    TurnPageFor(m);
    if (painter) painter->drawText(QPointF(x, y + m.ascent()), text);
    x += m.horizontalAdvance(text);
    pageUsed = true;
    width = std::max(width, x);
    height = std::max(height, y + m.height());
  }

  void EndLine() {
    x = 0;
    y += Metrics().lineSpacing();
  }

  // The next page begins with the next printed text; a page with nothing
  // on it yet is simply used from its top.
  void NewPage() {
    if (pageUsed) pageOpen = false;
    x = 0;
    y = 0;
  }
};

}  // namespace

QtTextPrinter::QtTextPrinter(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {
  m_ops.push_back({Op::Font, QStringLiteral("Courier New"), 12});
}

QtTextPrinter::~QtTextPrinter() = default;

void QtTextPrinter::SetFont(const std::string& name, double size) {
  m_ops.push_back({Op::Font, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), size});
}

void QtTextPrinter::SetUnderline(bool on) { m_ops.push_back({Op::Underline, {}, on ? 1.0 : 0.0}); }

void QtTextPrinter::Column(int n) { m_ops.push_back({Op::Column, {}, static_cast<double>(n)}); }

void QtTextPrinter::Print(const std::string& text) {
  if (text.empty()) return;
  m_ops.push_back({Op::Text, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), 0});
}

void QtTextPrinter::EndLine() { m_ops.push_back({Op::EndLine, {}, 0}); }

void QtTextPrinter::NewPage() { m_ops.push_back({Op::NewPage, {}, 0}); }

void QtTextPrinter::ApplyMargins() {
  QPageLayout layout = m_printer->pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QMarginsF least = layout.minimumMargins();
  const QMarginsF want(std::max(least.left(), kLeftMargin), std::max(least.top(), kTopMargin),
                       std::max(least.right(), kRightMargin), std::max(least.bottom(), kBottomMargin));
  m_printer->setPageMargins(want, QPageLayout::Point);
}

QtTextPrinter::Extent QtTextPrinter::Run(QPainter* painter, double bottom) {
  PagePen pen{m_printer.get(), painter, bottom, QFont()};
  for (const Op& op : m_ops) {
    switch (op.kind) {
      case Op::Font: {
        QFont font = PwFont(op.text.toLatin1().toStdString(), op.size);
        font.setUnderline(pen.font.underline());
        pen.SetFont(font);
        break;
      }
      case Op::Underline: {
        QFont font = pen.font;
        font.setUnderline(op.size != 0);
        pen.SetFont(font);
        break;
      }
      case Op::Column: pen.ToColumn(static_cast<int>(op.size)); break;
      case Op::Text: pen.Text(op.text); break;
      case Op::EndLine: pen.EndLine(); break;
      case Op::NewPage: pen.NewPage(); break;
    }
  }
  if (painter) m_pages = pen.pages;
  return {pen.width, pen.height};
}

bool QtTextPrinter::EndDoc() {
  if (m_ended) return false;
  m_ended = true;

  ApplyMargins();
  const auto paintRect = [this] { return m_printer->pageLayout().paintRectPixels(m_printer->resolution()); };
  const Extent extent = Run(nullptr, std::numeric_limits<double>::infinity());
  QRect rect = paintRect();
  if (extent.width > rect.width() + kSlack) {
    const QPageLayout::Orientation chosen = m_printer->pageLayout().orientation();
    m_printer->setPageOrientation(chosen == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait);
    ApplyMargins();
    const QRect other = paintRect();
    if (extent.width <= other.width() + kSlack && extent.height <= other.height() + kSlack) {
      m_turned = true;
      rect = other;
    } else {
      m_printer->setPageOrientation(chosen);
      ApplyMargins();
      m_scale = rect.width() / extent.width;
    }
  }

  QPainter painter;
  bool printed = painter.begin(m_printer.get());
  if (printed) {
    painter.scale(m_scale, m_scale);
    Run(&painter, rect.height() / m_scale);
    printed = painter.end();
  }
  printed = printed && m_printer->printerState() != QPrinter::Error && m_printer->printerState() != QPrinter::Aborted;
  if (m_onEnded) m_onEnded(printed);
  return printed;
}

}  // namespace pw
