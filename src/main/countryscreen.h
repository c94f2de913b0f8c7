// Country ("Country Code"): the country letter that chooses the currency
// sign and the date order. U USA, C Canada, B Britain, O other; "" (none
// chosen yet) behaves as U.
#pragma once

#include <string>

#include "core/book.h"
#include "main/account.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class CountryScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit CountryScreen(AppContext& ctx, QWidget* parent = nullptr);

  // OK (Enter, Esc and the close box too: the country cannot be skipped).
  void OkClicked();

 protected:
  // Esc and the close box are OK too.
  void ClosedFromOutside() override { OkClicked(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppContext& m_ctx;
  QWidget* m_panel;
  QLabel* m_label1;
  QLabel* m_label2;
  QLineEdit* m_text1;
  QPushButton* m_cmdOk;
};

}  // namespace pw
