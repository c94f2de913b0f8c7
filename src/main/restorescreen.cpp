/*
 * Builds the dialog that lists the kept saves and carries out a restore. Load reads the saves into
 * m_saves and fills the list in the same order, so a list row is also an index into m_saves;
 * RestoreClicked depends on that to find the chosen save, and calls Load again when a restore
 * returns false. Load also switches the screen between its two states: the list with Restore and
 * Cancel, or a message with Cancel alone. RestoreCommand settles unsaved transactions before the
 * screen is built.
 */
#include "main/restorescreen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/saveprompts.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kPanelWidth = 10200;
constexpr int kPanelHeight = 5400;
constexpr int kButtonTop = 4560;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
// Restore and Cancel side by side across the panel's middle, or Cancel alone
// in the middle.
constexpr int kRestoreLeft = 3600;
// The pair runs from 3600 to 5385 + 1215 = 6600, so its middle is 5100, half the panel's width. A
// change to either width means working these out again.
constexpr int kCancelLeft = 5385;
constexpr int kCancelAloneLeft = (kPanelWidth - kButtonWidth) / 2;

}  // namespace

std::string DriveNotReadyText(const std::string& dataPath) {
  return "The drive " + dataPath + " is not ready: its backups cannot be listed.";
}

RestoreScreen::RestoreScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx) {
  setObjectName(QStringLiteral("Restore"));
  setWindowTitle(QString::fromLatin1(kRestoreCaption));
  setFont(PwFont("MS Sans Serif", 9.75));

  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);
  m_label1 = PlaceLabel(m_panel, "Label1", "Saves &kept, newest first:", 240, 240, 4800, 360);
  m_lstSaves = new QListWidget(m_panel);
  m_lstSaves->setObjectName(QStringLiteral("lstSaves"));
  m_lstSaves->setAccessibleName(QStringLiteral("Saves kept, newest first"));
  PlaceTwips(m_lstSaves, 240, 660, 9720, 3600);
  m_label1->setBuddy(m_lstSaves);
  // Takes the same place as the list; Load shows one or the other.
  m_label2 = PlaceLabel(m_panel, "Label2", "", 240, 660, 9720, 360);

  m_cmdRestore = PlaceButton(m_panel, "cmdRestore", "&Restore", kRestoreLeft, kButtonTop, kButtonWidth, kButtonHeight);
  m_cmdCancel = PlaceButton(m_panel, "cmdCancel", "&Cancel", kCancelLeft, kButtonTop, kButtonWidth, kButtonHeight);
  connect(m_cmdRestore, &QPushButton::clicked, this, &RestoreScreen::RestoreClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &RestoreScreen::CancelClicked);
  // Enter in the list reaches the default button, Restore; a double click
  // is Restore too.
  connect(m_lstSaves, &QListWidget::itemDoubleClicked, this, &RestoreScreen::RestoreClicked);
  // Comes last because it fills, shows and focuses the widgets made above.
  Load();
}

void RestoreScreen::Load() {
  const Book& book = m_ctx.book;
  m_saves = book.testMode ? std::vector<KeptSave>{} : KeptSaves(m_ctx.files, book.dataPath);
  m_lstSaves->clear();
  for (const KeptSave& save : m_saves)
    m_lstSaves->addItem(FromLatin1(KeptSaveLine(save, book.currencySign)));
  const bool any = !m_saves.empty();
  m_label1->setVisible(any);
  m_lstSaves->setVisible(any);
  m_cmdRestore->setVisible(any);
  m_label2->setVisible(!any);
  // The sample is tested first, so the drive is asked about only for a book of the user's own. The
  // text is set even when the label stays hidden behind a filled list.
  const std::string nothing = book.testMode                      ? kSampleBackupsText
                              : !m_ctx.files.Ready(book.dataPath) ? DriveNotReadyText(book.dataPath)
                                                                  : kNoBackupsText;
  m_label2->setText(FromLatin1(nothing));
  PlaceTwips(m_cmdCancel, any ? kCancelLeft : kCancelAloneLeft, kButtonTop, kButtonWidth, kButtonHeight);
  // Enter must press a button that is visible, so the default moves to Cancel when Restore is
  // hidden.
  m_cmdRestore->setDefault(any);
  m_cmdCancel->setDefault(!any);
  if (any) {
    m_lstSaves->setCurrentRow(0);
    m_lstSaves->setFocus();
  } else {
    m_cmdCancel->setFocus();
  }
}

void RestoreScreen::RestoreClicked() {
  const int row = m_lstSaves->currentRow();
  if (row < 0 || row >= static_cast<int>(m_saves.size())) return;
  // A copy, so the save in hand does not depend on m_saves while the questions are open.
  const KeptSave save = m_saves[static_cast<std::size_t>(row)];
  // A save that cannot be restored skips the question and goes straight to RestoreKeptSave, which
  // gets its problem and detail along with it.
  if (save.Restorable() &&
      m_ctx.prompter.Ask(RestoreQuestion(save), Buttons::YesNo, Icon::Question, kRestoreCaption) != Answer::Yes) {
    m_lstSaves->setFocus();
    return;
  }
  if (RestoreKeptSave(m_ctx.book, m_ctx.files, m_ctx.prompter, m_ctx.clock, m_ctx.locks, save)) {
    Close(Accepted, true);
    return;
  }
  // Nothing was restored, or the restored month did not open: the list
  // shows the saves as they are kept now.
  Load();
  // Load has selected the first row; this goes back to the row the user was on, or the last one if
  // the list got shorter: row 2 with two saves left gives min(2, 1) = 1. An empty list gives -1,
  // no selection.
  m_lstSaves->setCurrentRow(std::min(row, m_lstSaves->count() - 1));
}

void RestoreScreen::CancelClicked() { Close(Rejected, true); }

void RestoreScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

void RestoreCommand(AppContext& ctx, QWidget* parent) {
  // The sample is never asked about. For a book of the user's own, a false answer from
  // AskSaveTransactions ends the command before the screen opens.
  if (!ctx.book.testMode &&
      !AskSaveTransactions(ctx.book, ctx.files, ctx.prompter,
                           "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved "
                           "before a restore."))
    return;
  RestoreScreen(ctx, parent).exec();
}

}  // namespace pw
