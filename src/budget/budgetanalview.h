// Budgetanal: the budget analysis on the screen, four heading lines above
// List1. Exit from the monthly kind offers the year to date in a view of
// its own; Printer prints the kind shown (and, from the monthly one, offers
// the year to date on paper too) and closes the view.
#pragma once

#include "budget/budgetanal.h"
#include "reports/reportview.h"

namespace pw {

class BudgetanalView : public ReportView {
  Q_OBJECT

 public:
  BudgetanalView(AppContext& ctx, BudgetanalKind kind, QWidget* parent = nullptr);

  BudgetanalKind kind() const { return m_kind; }
  // Exit asks for the year to date (monthly kind, Printer not cancelled).
  bool offersYearToDate() const { return m_kind == BudgetanalKind::Monthly && m_offerYearToDate; }
  // Narrower than 12000 twips List1 is 5520 high, wider 10000; at exactly
  // 12000 the design height stays.
  void Arrange(int screenWidthTwips);

  void ExitClicked();
  void PrinterClicked();

 protected:
  void PrintReport() override;

 private:
  BudgetanalKind m_kind;  // the kind shown and printed
  bool m_offerYearToDate = true;
};

}  // namespace pw
