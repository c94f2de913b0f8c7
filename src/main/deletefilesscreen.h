// Delete Files ("Delete Files from Disk:"): the last two digits of a year,
// then every file of that year leaves the data folder (deletefiles.h).
// Cancel, Esc and the close box close it and delete nothing.
#pragma once

#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pw {

inline constexpr Integer kDeleteFilesHelpTopic = 14;

class DeletefilesScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit DeletefilesScreen(AppContext& ctx, QWidget* parent = nullptr);

  void OkClicked();
  void CancelClicked();
  void HelpClicked();

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppContext& m_ctx;
  QWidget* m_panel;
  QLabel* m_label1;
  QLineEdit* m_text1;
  QPushButton* m_cmdOk;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdHelp;
};

}  // namespace pw
