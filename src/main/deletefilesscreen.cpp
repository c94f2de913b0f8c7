/*
 * Takes two digits of a year and hands them to DeleteYear, then turns its outcome into staying
 * open, closing or ending the program. The key filter keeps other characters from being typed, but
 * pasted text does not pass through it, so DeleteYear checks the text again. The end of the
 * program is only recorded in book.uiState; the main window acts on it after a command's screen
 * has returned.
 */
#include "main/deletefilesscreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "help/helpscreen.h"
#include "main/checkacctscreen.h"
#include "main/deletefiles.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kPanelWidth = 7200;
constexpr int kPanelHeight = 2400;

}  // namespace

DeletefilesScreen::DeletefilesScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx) {
  setObjectName(QStringLiteral("Deletefiles"));
  setWindowTitle(QStringLiteral("Delete Files from Disk:"));
  setFont(PwFont("MS Sans Serif", 9.75));

  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);
  m_label1 = PlaceLabel(m_panel, "Label1", "Delete files for year(last 2 digits):", 240, 480, 4200, 360);
  m_text1 = new QLineEdit(m_panel);
  m_text1->setObjectName(QStringLiteral("Text1"));
  // The limit also cuts pasted text to two characters.
  m_text1->setMaxLength(2);
  m_text1->setFrame(false);
  m_text1->setContextMenuPolicy(Qt::NoContextMenu);
  PlaceTwips(m_text1, 4560, 480, 600, 360);
  m_text1->installEventFilter(this);
  GuardFileText(m_text1, ctx.prompter);
  m_label1->setBuddy(m_text1);

  auto button = [this](const char* name, const char* caption, int left) {
    return PlaceButton(m_panel, name, caption, left, 1440, 1215, 375);
  };
  m_cmdOk = button("cmdOk", "&Ok", 1200);
  // As the default button, Ok is what Enter in the year box presses.
  m_cmdOk->setDefault(true);
  m_cmdCancel = button("cmdCancel", "&Cancel", 2880);
  m_cmdHelp = button("cmdHelp", "&Help", 4560);
  connect(m_cmdOk, &QPushButton::clicked, this, &DeletefilesScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &DeletefilesScreen::CancelClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &DeletefilesScreen::HelpClicked);
  m_text1->setFocus();
}

bool DeletefilesScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text1 && event->type() == QEvent::KeyPress) {
    // Only the digits and Backspace are typed; Enter and Esc reach the buttons.
    const int c = TypedChar(*static_cast<QKeyEvent*>(event));
    // False hands the key on to the box: 8 is Backspace, 13 is Enter, and a negative value means
    // no character. True, below, swallows the key, so a typed letter never appears.
    if (c < 0 || c == 8 || c == 13 || (c >= '0' && c <= '9')) return false;
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DeletefilesScreen::OkClicked() {
  Book& book = m_ctx.book;
  switch (DeleteYear(book, m_ctx.files, m_ctx.folders, m_ctx.prompter, m_text1->text().toStdString())) {
    case DeleteOutcome::StayOpen:
      // The text stays as it was, ready to be corrected or tried again.
      m_text1->setFocus();
      return;
    case DeleteOutcome::EndProgram:
      book.uiState = kUiEndProgram;
      break;
    case DeleteOutcome::Close:
      break;
  }
  // Reached after a deletion and also after a No, a year without files or the open sample, so
  // Accepted does not mean that something was deleted.
  Close(Accepted, false);
}

void DeletefilesScreen::CancelClicked() { Close(Rejected, false); }

void DeletefilesScreen::HelpClicked() {
  // The topic is noted in the Book as well as passed to the help screen.
  m_ctx.book.helpTopic = kDeleteFilesHelpTopic;
  ShowHelp(m_ctx, kDeleteFilesHelpTopic, this);
  m_text1->setFocus();
}

void DeletefilesScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

}  // namespace pw
