// Barchart: the monthly or yearly bar chart of the payment shares, painted
// from BuildBarChart on a grid of character cells of the view's fixed-pitch
// font (a cell one character wide, a row 240 twips high).
#pragma once

#include <QDialog>

#include "platform/appcontext.h"
#include "reports/barchart.h"

class QPushButton;

namespace pw {

class BarchartView : public QDialog {
  Q_OBJECT

 public:
  // Works the chart out from chartPct (filled by the analysis in chart
  // mode); shows the message when a share is above 100 percent.
  explicit BarchartView(AppContext& ctx, QWidget* parent = nullptr);

  const BarChart& chart() const { return m_chart; }
  // The width and height of a character cell in pixels.
  double cellWidth() const;
  double rowHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  AppContext& m_ctx;
  BarChart m_chart;
  QPushButton* m_cmdExit;
};

}  // namespace pw
