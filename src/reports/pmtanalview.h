// Pmtanal: the payment/deposit analysis on the screen, its five heading
// lines above List1.
#pragma once

#include "reports/reportview.h"

namespace pw {

class PmtanalView : public ReportView {
  Q_OBJECT

 public:
  explicit PmtanalView(AppContext& ctx, QWidget* parent = nullptr);

  // Narrower than 12000 twips List1 is 5325 high, wider 9810; at exactly
  // 12000 the design height stays.
  void Arrange(int screenWidthTwips);

 protected:
  void PrintReport() override;
};

}  // namespace pw
