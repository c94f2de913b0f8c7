// Checkregister: the check register on the screen, the heading above List1
// and the caption naming the bank and account.
#pragma once

#include "reports/reportview.h"

namespace pw {

class CheckregisterView : public ReportView {
  Q_OBJECT

 public:
  explicit CheckregisterView(AppContext& ctx, QWidget* parent = nullptr);

  // Narrower than 12000 twips List1 is 5910 high and the buttons at 6405;
  // wider, 10000 and 10485; at exactly 12000 the design places stay.
  void Arrange(int screenWidthTwips);

 protected:
  void PrintReport() override;
};

}  // namespace pw
