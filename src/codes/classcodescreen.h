// Classcode ("Class Codes"): last year's class codes, shown while the codes
// of a new year are established, with the one question whether to delete
// them all. The screen closes itself once the question is answered; Esc
// and the close box ask it too, when it has not been asked yet.
#pragma once

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QLabel;

namespace pw {

class ClasscodeScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit ClasscodeScreen(AppContext& ctx, QWidget* parent = nullptr);

  // Activate: asks "Delete these Class Codes?", deletes them on Yes, closes.
  void Activate();
  bool deleted() const { return m_deleted; }

 protected:
  void ClosedFromOutside() override { Activate(); }
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& m_ctx;
  QLabel* m_label1;
  QLabel* m_picClass;
  bool m_activated = false;
  bool m_deleted = false;
};

}  // namespace pw
