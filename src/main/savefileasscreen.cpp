/*
 * Lets the user pick a location and passes it to SaveFileAs. FillDrives keeps the rows of the
 * drive list in step with m_locations, so ChosenPath can turn the current row into a data path,
 * and the other handlers work from that path. Folder locks frame each save: the chosen place is
 * held before anything is written, and afterwards only the book's own folder is kept.
 * FolderClicked changes what a drive letter points to, so it has to settle the locks and refill
 * the list as well.
 */
#include "main/savefileasscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "help/helpscreen.h"
#include "main/folderguard.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kWidth = 5010;
constexpr int kHeight = 2670;

// The working directory's "" is not a drive, so the Folder button is disabled for it.
bool IsDrive(const std::string& dataPath) { return dataPath == "a:" || dataPath == "b:"; }

}  // namespace

SavefileasScreen::SavefileasScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_rememberedPath(ctx.book.dataPath) {
  setObjectName(QStringLiteral("Savefileas"));
  setWindowTitle(QStringLiteral("Save file in:"));
  setModal(true);
  SetLightGreyBackground(this);
  setFixedSize(Twips(kWidth), Twips(kHeight));

  m_label2 = PlaceLabel(this, "Label2", "Drive:", 120, 120, 3000, 255);
  m_drive1 = new QComboBox(this);
  m_drive1->setObjectName(QStringLiteral("Drive1"));
  m_drive1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  PlaceTwips(m_drive1, 120, 390, 3000, 330);
  m_chkTempchange = new QCheckBox(QStringLiteral("&Temporary Change"), this);
  m_chkTempchange->setObjectName(QStringLiteral("chkTempchange"));
  PlaceTwips(m_chkTempchange, 120, 840, 3000, 330);
  m_label1 = PlaceLabel(this, "Label1", "Directory:", 120, 1320, 3000, 255);
  m_txtDirectory = new QLineEdit(this);
  m_txtDirectory->setObjectName(QStringLiteral("txtDirectory"));
  // Display only: Drive1Changed writes the text, and no code here reads it back.
  m_txtDirectory->setEnabled(false);
  GuardFileText(m_txtDirectory, ctx.prompter);
  PlaceTwips(m_txtDirectory, 120, 1590, 3000, 330);
  m_label2->setBuddy(m_drive1);
  m_label1->setBuddy(m_txtDirectory);

  auto button = [this](const char* name, const char* caption, int top) {
    return PlaceButton(this, name, caption, 3360, top, 1455, 375);
  };
  m_cmdSave = button("cmdSave", "&Save", 240);
  m_cmdSave->setDefault(true);
  m_cmdCancel = button("cmdCancel", "&Cancel", 720);
  m_cmdHelp = button("cmdHelp", "&Help", 1200);
  m_cmdFolder = button("cmdFolder", "&Folder...", 1680);
  connect(m_cmdSave, &QPushButton::clicked, this, &SavefileasScreen::SaveClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &SavefileasScreen::CancelClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &SavefileasScreen::HelpClicked);
  connect(m_cmdFolder, &QPushButton::clicked, this, &SavefileasScreen::FolderClicked);

  // Load: the current location chosen, its directory shown.
  FillDrives(ctx.book.dataPath);
  connect(m_drive1, &QComboBox::currentIndexChanged, this, &SavefileasScreen::Drive1Changed);
  // FillDrives sends no change signal, so the directory box and the Folder button are set by this
  // direct call.
  Drive1Changed(m_drive1->currentIndex());
  m_drive1->setFocus();
}

void SavefileasScreen::FillDrives(const std::string& select) {
  // Clearing, adding and selecting can each signal a change, which would run Drive1Changed on a
  // half-filled list. The former state is put back at the end, not simply switched on.
  const bool blocked = m_drive1->blockSignals(true);
  m_drive1->clear();
  // Without the drive folders only the working directory is offered.
  m_locations = m_ctx.folders ? SaveLocations(m_ctx.folders->Drives(), m_ctx.folders->WorkingDir())
                              : std::vector<SaveLocation>{{"", "Working directory"}};
  // Starts at the last entry, the working directory, which stays chosen when no location matches:
  // index 2 in a list of a:, b: and "".
  int current = static_cast<int>(m_locations.size()) - 1;
  for (int i = 0; i < static_cast<int>(m_locations.size()); ++i) {
    m_drive1->addItem(QString::fromStdString(m_locations[i].label));
    if (m_locations[i].dataPath == select) current = i;
  }
  m_drive1->setCurrentIndex(current);
  m_drive1->blockSignals(blocked);
}

std::string SavefileasScreen::ChosenPath() const {
  const int i = m_drive1->currentIndex();
  // No current row gives "", the same value as the working directory.
  return i >= 0 && i < static_cast<int>(m_locations.size()) ? m_locations[i].dataPath : std::string();
}

void SavefileasScreen::Drive1Changed(int) {
  const std::string path = ChosenPath();
  const std::filesystem::path work = m_ctx.folders ? m_ctx.folders->WorkingDir() : std::filesystem::path();
  m_txtDirectory->setText(QString::fromStdString(DirectoryText(path, work)));
  m_cmdFolder->setEnabled(m_ctx.folders && IsDrive(path));
}

void SavefileasScreen::SaveClicked() {
  // A place another copy of the program works in takes no files from this one.
  if (!HoldDataFolder(m_ctx.locks, m_ctx.prompter, ChosenPath())) return m_drive1->setFocus();
  // The remembered path is passed, not book.dataPath, because SaveFileAs changes the latter as it
  // works. The lock step below runs after a failed save too: dataPath is then back at the
  // remembered path, so a place held only for that attempt is let go.
  const bool saved = SaveFileAs(m_ctx.book, m_ctx.files, m_ctx.prompter, ChosenPath(), m_rememberedPath,
                                m_chkTempchange->isChecked());
  // Moved, the book holds its new place; a temporary change lets go of it.
  KeepOnlyDataFolder(m_ctx.locks, m_ctx.book.dataPath);
  if (saved) Close(Accepted, false);
  else m_drive1->setFocus();
}

void SavefileasScreen::CancelClicked() { Close(Rejected, false); }

void SavefileasScreen::HelpClicked() {
  m_ctx.book.helpTopic = kSaveAsHelpTopic;
  ShowHelp(m_ctx, kSaveAsHelpTopic, this);
  m_drive1->setFocus();
}

void SavefileasScreen::FolderClicked() {
  const std::string drive = ChosenPath();
  if (!m_ctx.folders || !IsDrive(drive)) return;
  // A working copy of both drives' folders; nothing takes effect until SetDrives is called with
  // it.
  DriveLocations drives = m_ctx.folders->Drives();
  // Refers into that copy, so assigning to it changes the chosen drive's folder and leaves the
  // other as it was.
  std::string& dir = drive == "a:" ? drives.a : drives.b;
  const std::optional<std::string> typed =
      m_ctx.prompter.Input("Folder of the drive " + drive + " (empty for none):", "Drive Settings", dir);
  // No value leaves the settings alone. An empty text is still a value and clears the drive's
  // folder.
  if (typed) {
    // Taken before SetDrives, so that the old folders can be put back if the new one cannot be
    // held.
    const DriveLocations before = m_ctx.folders->Drives();
    dir = *typed;
    // A failure here is only reported. The steps below still run, because the new folder is in use
    // until the program ends.
    if (!m_ctx.folders->SetDrives(drives))
      m_ctx.prompter.Ask("The drive settings could not be saved; the folder holds until the program ends.",
                         Buttons::Ok, Icon::Exclamation);
    // The book's own drive moves with it: never into a folder another copy
    // of the program works in.
    if (drive == m_ctx.book.dataPath && !HoldDataFolder(m_ctx.locks, m_ctx.prompter, drive)) {
      // The old folders go back before the locks are settled: a data path such as "a:" means
      // whatever folder the settings give it at that moment.
      m_ctx.folders->SetDrives(before);
      KeepOnlyDataFolder(m_ctx.locks, m_ctx.book.dataPath);
    }
    // The labels contain the folder names, so the list is rebuilt with the same drive chosen. As
    // that sends no signal, Drive1Changed is called by hand.
    FillDrives(drive);
    Drive1Changed(m_drive1->currentIndex());
  }
  m_drive1->setFocus();
}

}  // namespace pw
