/*
 * Shows the payment and deposit codes in two lists and passes the user's actions to m_editor,
 * which holds the lists, the chosen side and the chosen row. The Add, Change and Delete buttons
 * run an editor operation, and AfterOperation brings the screen back in line with its outcome.
 * Load runs before the first show and Activate once after it. Exit goes through rebuilding,
 * printing, class review and saving before the screen closes.
 */
#include "codes/catcodescreen.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "codes/asksaveaccount.h"
#include "codes/classcodescreen.h"
#include "codes/classreview.h"
#include "codes/codecombo.h"
#include "codes/codelisting.h"
#include "help/helpscreen.h"
#include "output/outputdest.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// Design places in twips: left, top, width, height.

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top) {
  return PlaceButton(parent, name, caption, left, top, 855, 375);
}

// A code list under its caption, which names it for a screen reader.
CodeCombo* CodeList(QLabel* caption, const char* name, const QFont& font, int left, int top, int width, int height) {
  auto* list = new CodeCombo(caption->parentWidget());
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(font);
  PlaceTwips(list, left, top, width, height);
  caption->setBuddy(list);
  list->SetAccessibleCaption(caption->text());
  return list;
}

}  // namespace

std::string EstablishCodesMessage() {
  return "Category Codes for the next year must now be established. Suggested codes\n"
         "are the first 3 letters (unshifted) of each category (hou=Housing, cas=Cash),\n"
         "and will be listed for your review. Any code up to 4 characters can be\n"
         "established. You can add more codes to the list or wait until later as new\n"
         "codes are needed. The category name i.e. Housing, will print on reports.\n"
         "Select help for further guidance.";
}

// m_newBook is settled here, so a later change of menuCmd or prevMmyy does not alter it. The lists
// stay empty until Load runs at the first show.
CatcodeScreen::CatcodeScreen(AppContext& ctx, PrinterAction printerAction, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_printerAction(std::move(printerAction)),
      m_editor(ctx.book, ctx.prompter),
      m_newBook(ctx.book.menuCmd == kMenuNone && ctx.book.prevMmyy.empty()) {
  setObjectName(QStringLiteral("catcode"));
  setWindowTitle(QString::fromLatin1(kEstablishCodesTitle));
  setFont(PwFont("MS Sans Serif", 8.25));
  setModal(true);
  setWindowState(Qt::WindowMaximized);

  // The controls keep their design places on a panel centred in the window.
  m_panel = new QWidget(this);
  m_panel->resize(Twips(9480), Twips(6840));
  const QFont courier = PwFont("Courier New", 9.75);
  m_label1 = PlaceLabel(m_panel, "Label1", "Payment Codes", 480, 120, 1935, 255);
  m_cboPayments = CodeList(m_label1, "cboPayments", courier, 360, 360, 3255, 6180);
  GuardFileText(m_cboPayments->edit(), ctx.prompter);
  m_cmdAdd = Button(m_panel, "cmdAdd", "&Add", 3840, 360);
  m_cmdDelete = Button(m_panel, "cmdDelete", "&Delete", 3840, 840);
  m_cmdChange = Button(m_panel, "cmdChange", "&Change", 3840, 1320);
  m_label2 = PlaceLabel(m_panel, "Label2", "Deposit Codes", 5040, 120, 1575, 255);
  m_cboDeposits = CodeList(m_label2, "cboDeposits", courier, 4920, 360, 3255, 2340);
  GuardFileText(m_cboDeposits->edit(), ctx.prompter);
  m_cmdExit = Button(m_panel, "cmdExit", "&Exit", 8400, 360);
  m_cmdHelp = Button(m_panel, "cmdHelp", "&Help", 8400, 840);
  m_label3Border = new QFrame(m_panel);
  m_label3Border->setFrameShape(QFrame::Box);
  m_label3 = new QLabel(QStringLiteral("Do not duplicate codes.  Press Exit when finished."), m_label3Border);
  m_label3->setObjectName(QStringLiteral("Label3"));
  m_label3->setFont(PwFont("Courier New", 12));
  m_label3->setWordWrap(true);
  m_label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FitLabel3();

  // Side 0 is payments and 1 is deposits. The side last chosen decides which list the buttons work
  // on.
  connect(m_cboPayments, &CodeCombo::entryChosen, this, [this](int row) { m_editor.Select(0, row); });
  connect(m_cboDeposits, &CodeCombo::entryChosen, this, [this](int row) { m_editor.Select(1, row); });
  connect(m_cmdAdd, &QPushButton::clicked, this, &CatcodeScreen::AddClicked);
  connect(m_cmdDelete, &QPushButton::clicked, this, &CatcodeScreen::DeleteClicked);
  connect(m_cmdChange, &QPushButton::clicked, this, &CatcodeScreen::ChangeClicked);
  connect(m_cmdExit, &QPushButton::clicked, this, &CatcodeScreen::ExitClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &CatcodeScreen::HelpClicked);

  setTabOrder(m_cboPayments, m_cmdAdd);
  setTabOrder(m_cmdAdd, m_cmdDelete);
  setTabOrder(m_cmdDelete, m_cmdChange);
  setTabOrder(m_cmdChange, m_cboDeposits);
  setTabOrder(m_cboDeposits, m_cmdExit);
  setTabOrder(m_cmdExit, m_cmdHelp);
}

// The first call sets the editor up; later ones, from a click on the background, reload it. Unless
// codes are being established, Add and Delete are switched off and the note changes, which is why
// it is fitted again.
void CatcodeScreen::Load() {
  Book& book = m_ctx.book;
  if (!m_loaded) {
    m_loaded = true;
    m_editor.Load(m_newBook && book.menuCmd != kMenuOptions);
  } else {
    m_editor.Reload();
  }
  if (!m_editor.establishing()) {
    m_label3->setText(QStringLiteral("Do not duplicate codes.  * = Code used this year."));
    m_cmdAdd->setEnabled(false);
    m_cmdDelete->setEnabled(false);
  }
  FitLabel3();
  ShowLists();
}

void CatcodeScreen::FitLabel3() {
  // The note reads as two lines, broken where its two sentences meet: the
  // text is as wide as the longer sentence, and its border tall enough for
  // both lines in the font at hand.
  const QString text = m_label3->text();
  // The two blanks between the sentences mark the break, so a new wording of the note must keep
  // them.
  const int split = text.indexOf(QStringLiteral("  "));
  const QFontMetrics fm(m_label3->font());
  const int longer = std::max(fm.horizontalAdvance(text.left(split)), fm.horizontalAdvance(text.mid(split + 2)));
  const int frame = m_label3Border->frameWidth();
  const int height = std::max(Twips(615), 2 * fm.lineSpacing() + 2 * frame + 2);
  m_label3Border->setGeometry(Twips(4680), Twips(5880), Twips(3855), height);
  const int inner = m_label3Border->width() - 2 * frame - 3;
  // One character of slack keeps the break in place. In a fixed-width font "* = Code used this
  // year." takes 24 characters, so the label is 25 wide; the first sentence, two blanks and the
  // "*" need 26, so the "*" starts the second line.
  m_label3->setGeometry(frame + 3, frame, std::min(inner, longer + fm.averageCharWidth()), height - 2 * frame);
}

// The flag is set before the message opens, so a show event while the message is up cannot bring a
// second one.
void CatcodeScreen::Activate() {
  if (m_activated) return;
  m_activated = true;
  Book& book = m_ctx.book;
  if (book.monthSeq == 1 && book.menuCmd != kMenuOptions && book.uiState == kUiIdle) {
    book.lastMonth = book.curMonth;
    m_ctx.prompter.Ask(EstablishCodesMessage(), Buttons::Ok, Icon::None, kEstablishCodesTitle);
  }
}

// The lists are filled before the window appears. Activate waits for the event loop, so that its
// message does not hold up the show event itself.
void CatcodeScreen::showEvent(QShowEvent* event) {
  if (!m_loaded) Load();
  CommandScreen::showEvent(event);
  if (!m_activated) QTimer::singleShot(0, this, &CatcodeScreen::Activate);
}

// No value means that a list row is highlighted, so there is no typed text to use. An empty string
// is different: nothing is highlighted and the box is empty.
std::optional<std::string> CatcodeScreen::Typed() const {
  const CodeCombo* combo = Combo(m_editor.depositSide());
  if (combo->highlighted() >= 0) return std::nullopt;
  return combo->text();
}

void CatcodeScreen::ShowLists() {
  m_cboPayments->SetEntries(m_editor.lists().payments);
  m_cboDeposits->SetEntries(m_editor.lists().deposits);
  Combo(m_editor.depositSide())->Highlight(m_editor.selIndex());
}

// A refused operation does not refill the lists; just the highlight goes back to the editor's row.
void CatcodeScreen::AfterOperation(const CodeEditor::Outcome& outcome) {
  if (outcome.refused)
    Combo(m_editor.depositSide())->Highlight(m_editor.selIndex());
  else
    ShowLists();
  if (outcome.focusList) Combo(m_editor.depositSide())->list()->setFocus();
}

void CatcodeScreen::AddClicked() { AfterOperation(m_editor.Add(Typed())); }

void CatcodeScreen::ChangeClicked() { AfterOperation(m_editor.Change(Typed())); }

// Delete passes the text of the box even when a row is highlighted, unlike Add and Change, which
// go through Typed.
void CatcodeScreen::DeleteClicked() { AfterOperation(m_editor.Delete(Combo(m_editor.depositSide())->text())); }

void CatcodeScreen::HelpClicked() {
  m_ctx.book.uiState = kUiCodesBackInFront;  // no establishing message when the screen is back in front
  ShowHelp(m_ctx, 4, this);
  m_cboPayments->setFocus();
}

// Returns false when the choice of output was cancelled, which makes ExitClicked stay on the
// screen. A print job that fails is reported but returns true, so it does not keep the user from
// leaving.
bool CatcodeScreen::PrintListing() {
  const Integer dest = m_printerAction ? m_printerAction() : Integer{3};
  if (dest == kOutputCancelled) return false;
  std::unique_ptr<TextPrinter> job = m_ctx.printing.StartJob("Category codes");
  const bool printed = job && PrintCodeListing(*job, CodeListingLines(m_ctx.book.curYy, m_editor.lists()));
  // A job that could not start or failed prints nothing: the user is told.
  if (!printed) m_ctx.prompter.Ask(kPrinterProblem, Buttons::Ok, Icon::Exclamation);
  return true;
}

// Rebuild comes first, so that the listing and the class review work on the rebuilt codes. If the
// user then cancels, the screen stays open with the rebuild done, and the next Exit runs it again
// while codes are still being established.
void CatcodeScreen::ExitClicked() {
  Book& book = m_ctx.book;
  const bool establishing = m_editor.establishing();
  if (establishing) m_editor.Rebuild();
  const Answer print =
      m_ctx.prompter.Message(MessageSpec{kPrintCodesQuestion, Buttons::YesNoCancel, Icon::Question, 2, {}});
  if (print == Answer::Cancel) return;
  if (print == Answer::Yes && !PrintListing()) return;
  if (establishing && ClassReviewNeeded(book)) {
    ClasscodeScreen review(m_ctx, this);
    review.exec();
  }
  // Asked after the review, so that changes made there can be saved too. The screen closes
  // whatever the answer.
  if (book.transDirty) AskSaveAccount(m_ctx);
  Close(Accepted, true);
}

void CatcodeScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

void CatcodeScreen::keyPressEvent(QKeyEvent* event) {
  if (!ScreenButtonKey(event, focusWidget(), m_cmdExit)) QDialog::keyPressEvent(event);
}

void CatcodeScreen::mousePressEvent(QMouseEvent* event) {
  // A click on the background reloads the lists.
  Load();
  QDialog::mousePressEvent(event);
}

}  // namespace pw
