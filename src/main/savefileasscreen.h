// Save As ("Save file in:"): picks a removable drive or the working
// directory and saves the whole book there, moving the data location or,
// with Temporary Change, only leaving a copy. The drive list also sets the
// folder each removable drive points to. Cancel, Esc and the close box
// close it and save nothing.
#pragma once

#include <string>
#include <vector>

#include "main/saveas.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

inline constexpr Integer kSaveAsHelpTopic = 7;

class SavefileasScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit SavefileasScreen(AppContext& ctx, QWidget* parent = nullptr);

  void Drive1Changed(int index);
  void SaveClicked();
  void CancelClicked();
  void HelpClicked();
  // Asks for the folder behind the removable drive chosen.
  void FolderClicked();

  // The dataPath of the location chosen in the drive list.
  std::string ChosenPath() const;

 protected:
  void ClosedFromOutside() override { CancelClicked(); }

 private:
  void FillDrives(const std::string& select);

  AppContext& m_ctx;
  // dataPath as it was when the screen opened: where the data go back to.
  const std::string m_rememberedPath;
  std::vector<SaveLocation> m_locations;
  QLabel* m_label2;
  QComboBox* m_drive1;
  QCheckBox* m_chkTempchange;
  QLabel* m_label1;
  QLineEdit* m_txtDirectory;
  QPushButton* m_cmdSave;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdHelp;
  QPushButton* m_cmdFolder;
};

}  // namespace pw
