// Restore ("Restore from Backup"): the saves kept in the data folder's
// backup folder, newest first, each with its time, the month and balance it
// holds and its files (main/restore.h). Restore asks before it puts the
// chosen save back, keeping the current files as a backup, and closes with
// the restored month open; Cancel, Esc and the close box change nothing.
// With no saves kept, or the sample open, the screen says so and offers
// only Cancel.
#pragma once

#include <string>
#include <vector>

#include "main/restore.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace pw {

// What the screen says when there is nothing to restore.
inline constexpr const char* kNoBackupsText = "No backups are kept yet. Each save keeps the files it replaces.";
inline constexpr const char* kSampleBackupsText =
    "The sample \"test\" keeps no backups. Open a month of your own to restore it.";
// "The drive a: is not ready: its backups cannot be listed."
std::string DriveNotReadyText(const std::string& dataPath);

class RestoreScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit RestoreScreen(AppContext& ctx, QWidget* parent = nullptr);

  void RestoreClicked();
  void CancelClicked();

  const std::vector<KeptSave>& saves() const { return m_saves; }

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lists the saves kept now, or says there are none.
  void Load();

  AppContext& m_ctx;
  std::vector<KeptSave> m_saves;
  QWidget* m_panel;
  QLabel* m_label1;
  QListWidget* m_lstSaves;
  QLabel* m_label2;
  QPushButton* m_cmdRestore;
  QPushButton* m_cmdCancel;
};

// The "Restore from Backup..." command of the File menu: unsaved
// transactions are offered a save first (a restore replaces them), then the
// screen.
void RestoreCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
