// Classcode ("Class Codes"): last year's class codes, shown while the codes
// of a new year are established, with the one question whether to delete
// them all. The screen closes itself once the question is answered.
#pragma once

#include <QDialog>

#include "platform/appcontext.h"

class QLabel;

namespace pw {

class ClasscodeScreen : public QDialog {
  Q_OBJECT

 public:
  explicit ClasscodeScreen(AppContext& ctx, QWidget* parent = nullptr);

  // Activate: asks "Delete these Class Codes?", deletes them on Yes, closes.
  void Activate();
  bool deleted() const { return m_deleted; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& m_ctx;
  QLabel* m_label1;
  QLabel* m_picClass;
  bool m_activated = false;
  bool m_deleted = false;
};

}  // namespace pw
