/*
 * Asks for the country letter and writes it to the Book when the screen is left. Typed characters
 * pass through eventFilter, which rewrites the box's content and marks the Book changed; OkClicked
 * then applies the text and may offer to save. Enter, Esc and closing from outside all lead to
 * OkClicked, so there is no way out that restores the old state.
 */
#include "main/countryscreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "codes/asksaveaccount.h"
#include "main/checkacctscreen.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kPanelWidth = 9840;  // wide enough for Label1 on one line
constexpr int kPanelHeight = 3000;

}  // namespace

CountryScreen::CountryScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx) {
  setObjectName(QStringLiteral("Country"));
  setWindowTitle(QStringLiteral("Country Code"));
  setFont(PwFont("MS Sans Serif", 9.75));

  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);
  m_label1 = new QLabel(
      QStringLiteral("Establish Country Code so type currency and proper date format can be selected."), m_panel);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setWordWrap(true);
  PlaceTwips(m_label1, 240, 480, 9360, 360);
  m_label2 = PlaceLabel(m_panel, "Label2", "Enter USA, Canada, Britain, or Other (U, C, B, or O):", 240, 1200, 5040, 360);
  m_text1 = new QLineEdit(QString::fromLatin1(ctx.book.countryCode), m_panel);
  m_text1->setObjectName(QStringLiteral("Text1"));
  m_text1->setFont(PwFont("Courier New", 9.75));
  m_text1->setContextMenuPolicy(Qt::NoContextMenu);
  m_text1->setAlignment(Qt::AlignCenter);
  PlaceTwips(m_text1, 5400, 1200, 600, 360);
  m_text1->installEventFilter(this);
  GuardFileText(m_text1, ctx.prompter);
  m_label2->setBuddy(m_text1);
  m_cmdOk = new QPushButton(QStringLiteral("Ok"), m_panel);
  m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
  m_cmdOk->setDefault(true);
  PlaceTwips(m_cmdOk, 5092, 2040, 1215, 375);
  connect(m_cmdOk, &QPushButton::clicked, this, &CountryScreen::OkClicked);
  m_text1->setFocus();
}

bool CountryScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter and Esc are let through before the character is looked at, because keyPressEvent turns
    // them into Ok. Further down they could be swallowed as typed characters.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) return false;
    const int c = TypedChar(*key);
    // A key that gives no character keeps its usual effect in the box.
    if (c < 0) return false;
    // Set for any typed character, even one that leaves the same letter in the box.
    m_ctx.book.transDirty = true;
    // The new content is made from the key alone, without the old text, so typing replaces and
    // does not insert. Returning true afterwards keeps the line edit from adding the character
    // itself.
    m_text1->setText(QString::fromLatin1(CountryFieldAfterKey(static_cast<char>(c))));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CountryScreen::OkClicked() {
  Book& book = m_ctx.book;
  // Applied before the save question, so that a save made there works on the new country.
  ApplyCountry(book, ToLatin1(m_text1->text()));
  if (book.menuCmd == kMenuOptions && book.transDirty) AskSaveAccount(m_ctx);
  Close(Accepted, false);
}

void CountryScreen::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Taken here because QDialog would answer Esc by rejecting the dialog. The click goes
      // through the button's connection to OkClicked, the same path as the mouse.
      m_cmdOk->click();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void CountryScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

}  // namespace pw
