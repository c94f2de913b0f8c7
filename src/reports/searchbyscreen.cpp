/*
 * Asks for the criteria of a transaction search and sends the listing to the screen or the
 * printer. SearchCommand settles unsaved changes and the output destination, then runs the dialog.
 * A change of list row leads to KindSelected, which shows that kind's box, while keys pressed in
 * the boxes go through eventFilter to BoxKey. OkClicked gathers the boxes into a form, has
 * CheckSearchCriteria put the criteria into the Book, and then either prints and closes or opens a
 * SearchView and resets for another search. The dialog holds only a reference to the open month's
 * copy, so the copy must outlive it.
 */
#include "reports/searchbyscreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/datafiles.h"
#include "core/saveprompts.h"
#include "help/helpscreen.h"
#include "output/printtoscreen.h"
#include "platform/qt/filetextguard.h"
#include "platform/qt/qtsupport.h"
#include "reports/searchview.h"

namespace pw {

namespace {

constexpr int kHelpTopic = 8;
constexpr const char* kMonthsLabel = "Search Months (1 to 12):  From           To";

}  // namespace

void SearchCommand(AppContext& ctx, QWidget* parent) {
  Book& b = ctx.book;
  // A save that failed keeps the changes and the search does not start.
  if (!AskSaveTransactions(b, ctx.files, ctx.prompter, kSearchSaveQuestion)) return;
  // Taken after the save question, so the copy holds the month as that step left it. The screen is
  // a temporary that is gone by the end of its statement, before this copy is.
  const OpenMonthCopy open(b);
  b.printMemo = false;
  PrinttoScreen::Ask(ctx, true, parent);
  if (b.outputDest != kOutputCancelled) SearchbyScreen(ctx, open, parent).exec();
  ReloadOpenMonth(b, open);
}

SearchbyScreen::SearchbyScreen(AppContext& ctx, const OpenMonthCopy& open, QWidget* parent)
    : CommandScreen(ctx.book, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_open(open) {
  setObjectName(QStringLiteral("Searchby"));
  setWindowTitle(QStringLiteral("Search Transactions"));
  setModal(true);
  setFont(PwFont("MS Sans Serif", 9.75));
  setFixedSize(Twips(7155), Twips(2655));
  move(Twips(1290), Twips(2445));

  auto label = [&](const char* name, const char* text, int l, int t, int w) {
    QLabel* lbl = PlaceLabel(this, name, text, l, t, w, 285);
    // The width given is a minimum: a text that needs more room in the current font widens its
    // label instead of being cut off.
    lbl->resize(std::max(lbl->width(), lbl->sizeHint().width()), lbl->height());
    return lbl;
  };
  auto box = [&](const char* name, int l, int t, int w) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setContextMenuPolicy(Qt::NoContextMenu);
    PlaceTwips(e, l, t, w, 300);
    e->installEventFilter(this);
    GuardFileText(e, m_ctx.prompter);
    return e;
  };
  auto button = [&](const char* name, const char* text, int l) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QString::fromLatin1(name));
    // An auto-default button would be pressed by Enter while the list has the focus; in the boxes
    // Enter is a step to the next field, handled by BoxKey.
    b->setAutoDefault(false);
    PlaceTwips(b, l, 2040, 1215, 375);
    return b;
  };

  m_label1 = label("Label1", "Search by:", 120, 120, 1200);
  m_list1 = new QListWidget(this);
  m_list1->setObjectName(QStringLiteral("List1"));
  m_list1->addItems({QStringLiteral(" Category Code\t"), QStringLiteral("Payee/Description"),
                     QStringLiteral("Class Code")});
  PlaceTwips(m_list1, 120, 420, 2200, 900);
  m_list1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list1->setTextElideMode(Qt::ElideNone);  // the tab after " Category Code" shows as room
  m_list1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The three kinds are always in view.
  m_list1->resize(m_list1->width(), std::max(m_list1->height(), 3 * m_list1->sizeHintForRow(0) +
                                                                    2 * m_list1->frameWidth() + 2));
  m_label2 = label("Label2", "Enter Category Code:", 2520, 240, 2000);
  m_txtCatCode = box("txtCatCode", 4680, 200, 1200);
  m_label3 = label("Label3", "Enter Description:", 2520, 600, 2000);
  m_txtDescription = box("txtDescription", 4680, 560, 2300);
  m_label4 = label("Label4", "Enter Class Code:", 2520, 960, 2000);
  m_txtClassCode = box("txtClassCode", 4680, 920, 1500);
  m_label5 = label("Label5", kMonthsLabel, 120, 1500, 5000);
  // The two month boxes stand in the gaps of the label.
  const QFontMetrics fm(m_label5->font());
  const QString text = QString::fromLatin1(kMonthsLabel);
  // Measured in the label's own font, so the boxes follow the text at any font size. "From" starts
  // at index 26, so the first 31 characters, up to and including one blank after it, give the left
  // edge of the first box. The x of 0 passed to box() below is only provisional.
  const int fromX = m_label5->x() + fm.horizontalAdvance(text.left(text.indexOf("From") + 5));
  const int toX = m_label5->x() + fm.horizontalAdvance(text) + fm.horizontalAdvance(' ');
  m_txtFrom = box("txtFrom", 0, 1470, 450);
  m_txtTo = box("txtTo", 0, 1470, 450);
  m_txtFrom->move(fromX, m_txtFrom->y());
  m_txtTo->move(toX, m_txtTo->y());
  // Each label names its field for a screen reader; the month boxes stand
  // inside one label and are named on their own.
  m_label1->setBuddy(m_list1);
  m_list1->setAccessibleName(QStringLiteral("Search by"));
  m_label2->setBuddy(m_txtCatCode);
  m_label3->setBuddy(m_txtDescription);
  m_label4->setBuddy(m_txtClassCode);
  m_txtFrom->setAccessibleName(QStringLiteral("Search months from"));
  m_txtTo->setAccessibleName(QStringLiteral("Search months to"));
  m_cmdOk = button("cmdOk", "&Ok", 1200);
  m_cmdCancel = button("cmdCancel", "&Cancel", 2880);
  m_cmdHelp = button("cmdHelp", "&Help", 4560);

  for (QLabel* l : {m_label2, m_label3, m_label4}) l->setEnabled(false);
  for (QLineEdit* e : {m_txtCatCode, m_txtDescription, m_txtClassCode}) e->hide();
  // Load: without class codes there is no class search.
  if (ctx.book.classCount == 0) {
    // takeItem hands the row over to the caller, hence the delete. The class row is the last one,
    // so rows 0 and 1 keep their numbers.
    delete m_list1->takeItem(2);
    m_label4->hide();
  }

  connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when no row is current, and then there is no kind to show.
    if (row >= 0) KindSelected(row);
  });
  connect(m_cmdOk, &QPushButton::clicked, this, &SearchbyScreen::OkClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Close(QDialog::Rejected, false); });
  connect(m_cmdHelp, &QPushButton::clicked, this, [this] {
    m_ctx.book.helpTopic = kHelpTopic;
    ShowHelp(m_ctx, kHelpTopic, this);
  });
}

void SearchbyScreen::showEvent(QShowEvent* event) {
  CommandScreen::showEvent(event);
  // A dialog can get more than one show event; only the first selects the category row, so a later
  // one leaves the user's choice alone.
  if (!m_activated) {
    m_activated = true;
    Activate();
  }
}

void SearchbyScreen::Activate() {
  // setCurrentRow sends no signal when the row is already current, as after a category search, so
  // KindSelected is then called directly to show and focus the box.
  if (m_list1->currentRow() == 0) KindSelected(0);
  else m_list1->setCurrentRow(0);
}

// The list's row numbers index both arrays, so rows, labels and boxes must stay in the same order.
void SearchbyScreen::KindSelected(int item) {
  QLabel* labels[] = {m_label2, m_label3, m_label4};
  QLineEdit* boxes[] = {m_txtCatCode, m_txtDescription, m_txtClassCode};
  for (int i = 0; i < 3; ++i) {
    if (i == 2 && m_ctx.book.classCount == 0) continue;
    labels[i]->setEnabled(i == item);
    boxes[i]->setVisible(i == item);
  }
  if (item >= 0 && item < 3) boxes[item]->setFocus();
}

QLineEdit* SearchbyScreen::Box(SearchBox box) const {
  switch (box) {
    case SearchBox::CatCode: return m_txtCatCode;
    case SearchBox::Description: return m_txtDescription;
    case SearchBox::ClassCode: return m_txtClassCode;
    case SearchBox::From: return m_txtFrom;
    case SearchBox::To: return m_txtTo;
    default: return nullptr;
  }
}

void SearchbyScreen::EmptyBoxes() {
  for (QLineEdit* e : {m_txtCatCode, m_txtDescription, m_txtClassCode, m_txtFrom, m_txtTo}) e->clear();
}

void SearchbyScreen::OkClicked() {
  Book& b = m_ctx.book;
  SearchForm form;
  // With no current row, -1 becomes 0 and the search counts as one by category.
  form.item = std::max(m_list1->currentRow(), 0);
  form.catCode = ToLatin1(m_txtCatCode->text());
  form.description = ToLatin1(m_txtDescription->text());
  form.classCode = ToLatin1(m_txtClassCode->text());
  form.from = ToLatin1(m_txtFrom->text());
  form.to = ToLatin1(m_txtTo->text());
  const CriteriaCheck check = CheckSearchCriteria(b, m_ctx.prompter, form);
  if (!check.ok) {
    // Box gives null for SearchBox::None, and then the focus stays where it is. All boxes keep
    // their text after a refusal, except one the check wants emptied.
    if (QLineEdit* e = Box(check.focus)) {
      if (check.empty) e->clear();
      e->setFocus();
    }
    return;
  }
  // SearchView sets the destination back to the screen after printing from its own button, so a
  // later OK here still opens the view.
  if (b.outputDest == kOutputPrinter) {
    EmptyBoxes();
    PrintSearchListing(m_ctx, m_open);
    Close(QDialog::Accepted, false);
    return;
  }
  {
    SearchView view(m_ctx, m_open, this);
    view.exec();
  }
  EmptyBoxes();
  Activate();
}

// Returns true when the key is used up here, false to let the box handle it as usual. Enter in a
// month box moves on only with a good month: "13" reads as 0 and empties the box, while "3" in the
// first box is stored and the focus goes to the second. OK reads both boxes again, so leaving them
// without Enter is fine.
bool SearchbyScreen::BoxKey(QLineEdit* box, QKeyEvent* key) {
  const int k = key->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  Book& b = m_ctx.book;
  if (box == m_txtFrom || box == m_txtTo) {
    if (!enter) return false;
    const int month = SearchMonthValue(ToLatin1(box->text()));
    if (month == 0) {
      box->clear();
      return true;
    }
    if (box == m_txtFrom) {
      b.searchFrom = static_cast<Integer>(month);
      m_txtTo->setFocus();
    } else {
      b.searchTo = static_cast<Integer>(month);
      m_cmdOk->setFocus();
    }
    return true;
  }
  if (enter) {
    m_txtFrom->setFocus();
    return true;
  }
  if (box == m_txtCatCode) {
    if (k == Qt::Key_Down) {
      // The row change signals KindSelected, which swaps the boxes and moves the focus.
      m_list1->setCurrentRow(1);
      return true;
    }
    const QString t = key->text();
    // Capitals typed here go in as small letters: Shift+W inserts "w", replacing any selected
    // text. Ctrl and Alt combinations are left alone so that shortcuts still work.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && t.size() == 1 && t[0].isUpper()) {
      box->insert(t.toLower());
      return true;
    }
  } else if (box == m_txtDescription) {
    if (k == Qt::Key_Up) {
      m_list1->setCurrentRow(0);
      return true;
    }
    if (k == Qt::Key_Down) {
      // Without class codes row 2 does not exist; the key is used up with no effect.
      if (b.classCount != 0) m_list1->setCurrentRow(2);
      return true;
    }
  } else if (box == m_txtClassCode && k == Qt::Key_Up) {
    m_list1->setCurrentRow(1);
    return true;
  }
  return false;
}

bool SearchbyScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) return BoxKey(box, static_cast<QKeyEvent*>(event));
  }
  return QDialog::eventFilter(watched, event);
}

void SearchbyScreen::keyPressEvent(QKeyEvent* event) {
  if (ScreenButtonKey(event, QApplication::focusWidget(), m_cmdCancel)) return;
  QDialog::keyPressEvent(event);
}

int SearchbyScreen::Closing(int result) {
  // The copy is not changed by being put back, so SearchCommand can do the same again after the
  // dialog ends.
  ReloadOpenMonth(m_ctx.book, m_open);
  return result;
}

}  // namespace pw
