// Barchart: the monthly or yearly bar chart of the payment shares, painted
// from BuildBarChart on a grid of character cells of the view's fixed-pitch
// font (a cell one character wide, a row 240 twips high). The grid grows
// (or shrinks) with the window, so that the whole chart fills it. It has no
// close box; Esc, and a close from the window manager, are Exit.
#pragma once

#include <QSizeF>

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"
#include "reports/barchart.h"

class QPushButton;

namespace pw {

class BarchartView : public CommandScreen {
  Q_OBJECT

 public:
  // Works the chart out from chartPct (filled by the analysis in chart
  // mode); shows the message when a share is above 100 percent.
  explicit BarchartView(AppContext& ctx, QWidget* parent = nullptr);

  const BarChart& chart() const { return m_chart; }
  // The width and height of a character cell in pixels, at the window's
  // present size.
  double cellWidth() const;
  double rowHeight() const;
  // How much the chart is drawn larger than the font's own cells.
  double zoom() const { return m_zoom; }

 protected:
  void ClosedFromOutside() override { ExitClicked(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ExitClicked();
  // The chart's extent in cells (across, down), with a cell of room around.
  QSizeF ExtentInCells() const;
  double BaseCellWidth() const;
  AppContext& m_ctx;
  BarChart m_chart;
  QPushButton* m_cmdExit;
  double m_zoom = 1;
};

}  // namespace pw
