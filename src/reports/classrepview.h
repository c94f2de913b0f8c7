// Classrep: a classification report on the screen. The report by class
// within category shows its heading above List1, in the month form first;
// leaving it with more than one class offers the year-to-date form once.
// The report by class is printed on the view's surface, the list hidden.
#pragma once

#include <string>
#include <vector>

#include "reports/reportview.h"

namespace pw {

class ClassrepView : public ReportView {
  Q_OBJECT

 public:
  // `classes`: the chosen classes in class order.
  ClassrepView(AppContext& ctx, std::vector<int> classes, QWidget* parent = nullptr);

  bool yearToDate() const { return m_ytd; }
  // The lines painted on the surface in a report by class.
  const std::vector<std::string>& surfaceLines() const { return m_surfaceLines; }
  // Exit: the year-to-date question, or the view closes.
  void ExitClicked();

 protected:
  void PrintReport() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Build();
  void PrinterClicked();

  std::vector<int> m_classes;
  bool m_ytd = false;        // the year-to-date flag
  bool m_shownYtd = false;   // the form the view shows
  std::vector<std::string> m_surfaceLines;
};

}  // namespace pw
