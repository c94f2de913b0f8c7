/*
 * Shows the stored recurring payments beside three edit fields and lets the user change, insert or
 * delete them. The screen holds no editing rules: options, list and buttons call m_editor, and
 * Apply carries out the Step it returns by refilling the list, setting the fields and moving the
 * focus. The event filter handles the fields' keys and the focus rules, with Book's keysTyped
 * deciding whether a key replaces the text shown. Moving the focus has effects of its own, since
 * the list returns the screen to Change when it gains the focus and a field restarts the count.
 */
#include "transactions/recurpmtscreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "codes/asksaveaccount.h"
#include "core/amounts.h"
#include "help/helpscreen.h"
#include "platform/qt/colours.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

constexpr int kHelpTopic = 6;
// The same units as the positions given to PlaceTwips below: Picture1, for example, ends at 3000 +
// 6615 = 9615, inside this width.
constexpr int kPanelWidth = 9840;
constexpr int kPanelHeight = 6600;
const QColor kDarkBlue(0x00, 0x00, 0xC0);

// The character a key types (Backspace 8, Enter 13), or -1 for keys that
// type nothing and keys held with Ctrl or Alt.
int Typed(const QKeyEvent& key) {
  // Tested first, so that Ctrl and Alt combinations never clear a field through the type-over
  // rule.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return -1;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
  if (key.key() == Qt::Key_Backspace) return 8;
  const QString t = key.text();
  // Stored texts are Latin-1, so characters above 255 count as not typed; so do control characters
  // and Delete (127).
  if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() > 255 || t[0].unicode() == 127) return -1;
  return t[0].unicode();
}

}  // namespace

RecurpmtScreen::RecurpmtScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_editor(ctx.book, ctx.prompter) {
  setObjectName(QStringLiteral("Recurpmt"));
  setWindowTitle(QStringLiteral("Change Recurring Payments"));
  setFont(PwFont("MS Sans Serif", 9.75));

  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);
  m_lstRecurpmt = new QListWidget(m_panel);
  m_lstRecurpmt->setObjectName(QStringLiteral("lstRecurpmt"));
  m_lstRecurpmt->setAccessibleName(QStringLiteral("Recurring Payments"));
  PlaceTwips(m_lstRecurpmt, 240, 240, 2655, 6270);
  SetColours(m_lstRecurpmt, Qt::black, kLightGrey);

  auto button = [&](QWidget* owner, const char* name, const char* text, int l, int t) {
    auto* b = new QPushButton(QString::fromLatin1(text), owner);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog, push buttons are auto-default, and Enter could press one instead of moving
    // through the fields.
    b->setAutoDefault(false);
    PlaceTwips(b, l, t, 855, 375);
    return b;
  };
  m_cmdExit = button(m_panel, "cmdExit", "&Exit", 3000, 240);
  m_cmdHelp = button(m_panel, "cmdHelp", "&Help", 3000, 720);
  auto option = [&](const char* name, const char* text, int t) {
    auto* o = new QRadioButton(QString::fromLatin1(text), m_panel);
    o->setObjectName(QString::fromLatin1(name));
    PlaceTwips(o, 3000, t, 975, 375);
    // Only ever widened, so that a larger desktop font does not cut the text off.
    o->resize(std::max(o->width(), o->sizeHint().width()), o->height());
    o->installEventFilter(this);  // its access key chooses it at once
    return o;
  };
  m_optChange = option("optChange", "&Change", 1440);
  m_optInsert = option("optInsert", "&Insert", 1800);
  m_optDelete = option("optDelete", "&Delete", 2160);
  m_optChange->setChecked(true);

  m_picture1 = new QWidget(m_panel);
  m_picture1->setObjectName(QStringLiteral("Picture1"));
  PlaceTwips(m_picture1, 3000, 2880, 6615, 1335);
  auto label = [&](const char* name, const char* text, int l, int w) {
    auto* lbl = new QLabel(QString::fromLatin1(text), m_picture1);
    lbl->setObjectName(QString::fromLatin1(name));
    SetColours(lbl, Qt::white, kDarkBlue);
    PlaceTwips(lbl, l, 240, w, 285);
    lbl->resize(std::max(lbl->width(), lbl->sizeHint().width()), lbl->height());
    return lbl;
  };
  QLabel* lastLabel = nullptr;
  // Reads lastLabel, so each field has to be made right after its own label.
  auto field = [&](const char* name, int maxLength, int l, int w, int h) {
    auto* e = new QLineEdit(m_picture1);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setFrame(false);
    // With no context menu and no drops, text cannot enter by those two ways around FieldKey.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setAcceptDrops(false);
    PlaceTwips(e, l, 240, w, h);
    // A label wider in the desktop's font than in the design pushes its field on.
    if (lastLabel && e->x() < lastLabel->geometry().right() + 2) e->move(lastLabel->geometry().right() + 2, e->y());
    e->installEventFilter(this);
    GuardFileText(e, m_ctx.prompter);
    return e;
  };
  lastLabel = label("Label1", "Code:", 120, 495);
  m_txtCode = field("txtCode", 4, 720, 495, 285);
  lastLabel->setBuddy(m_txtCode);
  m_txtCode->setFont(PwFont("Courier New", 9.75));
  lastLabel = label("Label2", "Payee:", 1320, 540);
  m_txtPayee = field("txtPayee", 23, 1920, 2775, 240);
  lastLabel->setBuddy(m_txtPayee);
  lastLabel = label("Label3", "Amount:", 4800, 780);
  m_txtAmount = field("txtAmount", 8, 5640, 855, 285);
  lastLabel->setBuddy(m_txtAmount);
  m_cmdOk = button(m_picture1, "cmdOk", "&OK", 2280, 720);
  m_cmdCancel = button(m_picture1, "cmdCancel", "C&ancel", 3240, 720);

  m_lstRecurpmt->installEventFilter(this);
  m_lstRecurpmt->viewport()->installEventFilter(this);
  // Connected before the first Load; Apply blocks the signal while it refills the list.
  connect(m_lstRecurpmt, &QListWidget::currentRowChanged, this, &RecurpmtScreen::ListRowChanged);
  // The options use clicked, which setChecked in code does not emit. The filter can therefore set
  // Change when the list gets the focus without running ChooseChange.
  connect(m_optChange, &QRadioButton::clicked, this, [this] { Apply(m_editor.ChooseChange()); });
  connect(m_optInsert, &QRadioButton::clicked, this, [this] { Apply(m_editor.ChooseInsert()); });
  connect(m_optDelete, &QRadioButton::clicked, this, [this] { Apply(m_editor.ChooseDelete()); });
  connect(m_cmdOk, &QPushButton::clicked, this, &RecurpmtScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &RecurpmtScreen::CancelClicked);
  connect(m_cmdHelp, &QPushButton::clicked, this, &RecurpmtScreen::HelpClicked);
  connect(m_cmdExit, &QPushButton::clicked, this, [this] { Close(QDialog::Accepted, false); });

  Apply(m_editor.Load());
  m_lstRecurpmt->setFocus();
}

// The order matters: the list first, then the fields, then a code that replaces the one just
// shown, and the focus last, because its arrival triggers the filter's own rules.
void RecurpmtScreen::Apply(const RecurpmtEditor::Step& step) {
  if (step.refill) {
    // Clearing the list and setting its row would otherwise emit currentRowChanged and re-enter
    // Apply through ListRowChanged.
    const QSignalBlocker block(m_lstRecurpmt);
    m_lstRecurpmt->clear();
    const Book& b = m_ctx.book;
    for (int i = 1; i <= b.recurCount; ++i) m_lstRecurpmt->addItem(FromLatin1(b.recurPayee[i]));
    // selIndex counts from 1 and list rows from 0, so 3 highlights row 2; at 0 no row is
    // highlighted.
    if (m_editor.selIndex() > 0) m_lstRecurpmt->setCurrentRow(m_editor.selIndex() - 1);
  }
  if (step.showFields) {
    m_txtCode->setText(FromLatin1(step.fields.code));
    m_txtPayee->setText(FromLatin1(step.fields.payee));
    m_txtAmount->setText(FromLatin1(step.fields.amount));
  }
  if (step.setCode) m_txtCode->setText(FromLatin1(step.code));
  Focus(step.focus);
}

void RecurpmtScreen::Focus(RecurpmtEditor::Target target) {
  using T = RecurpmtEditor::Target;
  switch (target) {
    case T::List: m_lstRecurpmt->setFocus(); break;
    case T::Code: m_txtCode->setFocus(); break;
    case T::Payee: m_txtPayee->setFocus(); break;
    case T::Amount: m_txtAmount->setFocus(); break;
    case T::Ok: m_cmdOk->setFocus(); break;
    case T::None: break;
  }
}

void RecurpmtScreen::ListRowChanged(int row) {
  // Row -1 means that the list has no current entry. Select takes the row counted from 0, unlike
  // selIndex.
  if (row >= 0) Apply(m_editor.Select(row));
}

// True means that the key is used up; false passes it on to the line edit, which then edits its
// text as usual.
bool RecurpmtScreen::FieldKey(QLineEdit* field, QKeyEvent* key) {
  Book& book = m_ctx.book;
  // Comes before the type-over step, so that a key which keeps the shown text for editing does not
  // clear it.
  if (TakesShownText(*key, book.keysTyped)) return false;
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (field == m_txtCode) m_lstRecurpmt->setFocus();
      // Swallowed in all three fields, though only the code field leads to the list.
      return true;
    case Qt::Key_Escape:
      return false;  // the screen presses Exit
    default:
      break;
  }
  const int c = Typed(*key);
  // Keys that type nothing, such as Left or Tab, go on without touching the text.
  if (c < 0) return false;
  if (c == 13) {
    if (field == m_txtCode) {
      m_txtPayee->setFocus();
    } else if (field == m_txtPayee) {
      m_txtAmount->setFocus();
    } else {
      m_cmdOk->setFocus();
      // keysTyped still holds the amount field's count here, because the focus reaching the Ok
      // button does not reset it.
      m_txtAmount->setText(FromLatin1(NormalizeAmount(ToLatin1(m_txtAmount->text()), book.keysTyped)));
    }
    return true;
  }
  // Type-over: the first key typed into the field replaces its text.
  if (TypesOver(book.keysTyped)) field->clear();
  if (c == '"') return true;  // no stored text can hold a double quote
  if (field == m_txtCode && c >= 'A' && c <= 'Z') {
    // 'B' is 66, and 66 - 65 + 97 = 98 gives 'b'. insert replaces a selection and respects the
    // maximum length, as normal typing does.
    field->insert(QString(QChar(c - 'A' + 'a')));
    return true;
  }
  return false;
}

bool RecurpmtScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut &&
      (watched == m_optChange || watched == m_optInsert || watched == m_optDelete)) {
    // An option's access key chooses it at once, so that what is typed next
    // goes where the option sends the focus.
    auto* option = static_cast<QRadioButton*>(watched);
    // The focus goes to the option before the click, because the click's Step may send it on to a
    // field; the other way round the option would take it back.
    option->setFocus(Qt::ShortcutFocusReason);
    option->click();
    // Keeps the button from handling the access key itself and clicking a second time.
    return true;
  }
  if (watched == m_lstRecurpmt) {
    if (event->type() == QEvent::FocusIn) {
      m_editor.ListFocused();
      // Whenever the list gets the focus, an unfinished Insert or Delete choice goes back to
      // Change.
      m_optChange->setChecked(true);
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Taken here so that the dialog does not see the Enter.
        m_txtCode->setFocus();
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }
  if (watched == m_lstRecurpmt->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // After the click has selected the entry, the code field is next.
    QMetaObject::invokeMethod(this, [this] { m_txtCode->setFocus(); }, Qt::QueuedConnection);
    // The filter runs before the list handles the release; the queued call waits until that is
    // over, so the list cannot take the focus back.
    return false;
  }
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && (field == m_txtCode || field == m_txtPayee || field == m_txtAmount)) {
    // Each arrival restarts the count, so the first character typed replaces the text shown.
    if (event->type() == QEvent::FocusIn) m_ctx.book.keysTyped = 0;
    if (event->type() == QEvent::KeyPress) return FieldKey(field, static_cast<QKeyEvent*>(event));
  }
  return QDialog::eventFilter(watched, event);
}

void RecurpmtScreen::OkClicked() {
  // The texts go over as Latin-1, the form in which Book keeps them. The editor checks them, and
  // its Step says where the focus goes.
  Apply(m_editor.Ok(ToLatin1(m_txtCode->text()), ToLatin1(m_txtPayee->text()), ToLatin1(m_txtAmount->text())));
}

void RecurpmtScreen::CancelClicked() { Apply(m_editor.Cancel()); }

void RecurpmtScreen::HelpClicked() {
  m_ctx.book.helpTopic = kHelpTopic;
  ShowHelp(m_ctx, kHelpTopic, this);
  // When the list gains the focus, the filter also sets the screen back to Change.
  m_lstRecurpmt->setFocus();
}

void RecurpmtScreen::keyPressEvent(QKeyEvent* event) {
  // Receives the keys that the focused control did not use, among them Escape, which FieldKey lets
  // through.
  if (ScreenButtonKey(event, QApplication::focusWidget(), m_cmdExit)) return;
  QDialog::keyPressEvent(event);
}

int RecurpmtScreen::Closing(int result) {
  // Runs its body once, so the question about saving is not asked again if closing is reported
  // twice.
  if (!m_closed) {
    m_closed = true;
    Book& book = m_ctx.book;
    // In test mode the changes count as not made, so the question below does not come up.
    if (book.testMode) book.transDirty = false;
    if (book.transDirty) AskSaveAccount(m_ctx);
  }
  return result;
}

void RecurpmtScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The panel keeps its size; only its place in the window changes.
  CentreInParent(m_panel);
}

}  // namespace pw
