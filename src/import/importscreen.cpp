/*
 * Runs the import of a bank statement from the choice of the file to the posting of its rows.
 * ImportStatementCommand has ChooseAndReadStatement fetch the bytes and turn them into one
 * Statement, with the CSV assistant or the choice among several accounts on the way, and builds an
 * ImportReview from it. ImportScreen shows that review as a table: edits go through CellChanged
 * into the review, and ShowLine draws the line again from what the review kept. The review holds
 * the state and the table is a view of it, so the m_showing flag must be up while cells are
 * filled, or the fill would be taken for typing. The book receives rows when AcceptClicked calls
 * the review's Accept.
 */
#include "import/importscreen.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QAbstractButton>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

#include "core/amounts.h"
#include "import/csvlayoutscreen.h"
#include "platform/diskstore.h"
#include "platform/qt/qtsupport.h"
#include "transactions/posting.h"

namespace pw {

namespace {

// A statement larger than this is no bank's export: it holds a million
// rows or more. Years of a business's account (300,000 rows, some 18 MB)
// still read, and the import holds under four times the file.
constexpr std::size_t kMaxStatementBytes = 64u * 1024u * 1024u;

// Two digits for a day of the month: 7 gives "07", 12 gives "12".
std::string Pad2(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The code and class cells are typed into a box of the entry screen's
// length, named for screen readers. Tab in the box finishes the cell and
// leaves the table (the item view would open the next cell's editor).
class CodeCellDelegate : public QStyledItemDelegate {
 public:
  CodeCellDelegate(ImportScreen* screen, QObject* parent) : QStyledItemDelegate(parent), m_screen(screen) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The delegate serves the whole table, but ShowLine marks just the code and class cells
    // editable, so a column other than the code's is the class here.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const bool code = index.column() == kColCode;
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
      box->setMaxLength(code ? kCodeFieldLength : kClassFieldLength);
      box->setAccessibleName(code ? QStringLiteral("Code") : QStringLiteral("Class"));
    }
    return editor;
  }

 protected:
  // The order matters. commitData writes the text into the cell, which reaches CellChanged and the
  // entry rules; closeEditor then ends the edit without opening another; only after that does the
  // focus move. Returning true keeps the key from the base class, which would go on to the next
  // cell.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_screen->TabPressed(key == Qt::Key_Backtab);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  ImportScreen* m_screen;
};

// The layout of a CSV file, through the assistant: the one remembered for
// files of its shape, else the guess. The layout is remembered only once it
// read the whole file (and not while the sample is open); a damaged
// pwimport.opt is named and left as it is.
bool ReadCsvWithAssistant(AppContext& ctx, QWidget* parent, const std::string& name, std::string_view bytes,
                          DateOrder order, StatementResult& read) {
  const LayoutMemory memory = ReadLayoutMemory(ctx.files);
  if (memory.damaged) ctx.prompter.Ask(memory.why, Buttons::Ok, Icon::Exclamation);
  const CsvMapping guess = GuessCsvMapping(bytes, order);
  const std::string shape = CsvShapeKey(bytes, guess);
  std::string kept;
  // The search runs to the end, so of two lines with the same shape the later one counts. An empty
  // result means that nothing is remembered.
  for (const auto& [key, layout] : memory.lines)
    if (key == shape) kept = layout;
  CsvMapping layout = guess;
  // A remembered text that no longer parses counts as not remembered, and the assistant is told
  // so.
  const bool remembered = !kept.empty() && ParseCsvMapping(kept, layout);
  CsvLayoutScreen assistant(ctx, name, bytes, layout, remembered, parent);
  // Leaving the assistant ends the import without a message; nothing is remembered and the
  // caller's result is untouched.
  if (assistant.exec() != QDialog::Accepted) return false;
  read = assistant.read();
  const std::string text = CsvMappingText(assistant.Layout());
  // The tests run left to right and the write is the last of them, so it is not tried in test
  // mode, with a damaged file or when the layout is the one already kept. A failed write is
  // reported, but the statement was read and the import goes on.
  if (!ctx.book.testMode && !memory.damaged && text != kept && !RememberCsvLayout(ctx.files, shape, text))
    ctx.prompter.Ask(std::string(kImportLayoutFile) + " could not be written; the layout is not remembered.",
                     Buttons::Ok, Icon::Exclamation);
  return true;
}

// The account of a file of several: the one of the book's account number,
// else the one the user picks from the list of their numbers and names;
// accounts of other numbers are not offered, and a file of none but those
// is refused.
bool ChooseAccount(AppContext& ctx, const std::string& name, std::vector<Statement>& all, Statement& statement) {
  // A negative index means no match was settled on, and the candidates are gathered below.
  const int match = MatchingAccount(all, ctx.book.acctNumber);
  if (match >= 0) {
    statement = std::move(all[static_cast<std::size_t>(match)]);
    return true;
  }
  std::vector<Statement> accounts;
  std::string others;
  for (Statement& s : all) {
    // The statements are moved out of the caller's list here, so it must not be read for them
    // afterwards. The numbers left out are collected for the refusal message, as in "111, 222".
    if (SameAccount(s.acctId, ctx.book.acctNumber)) {
      accounts.push_back(std::move(s));
    } else {
      others += (others.empty() ? "" : ", ") + s.acctId;
    }
  }
  if (accounts.empty()) {
    ctx.prompter.Ask(name + " holds the statements of accounts " + others + ", none of them this account (" +
                         ctx.book.acctNumber + "). Nothing is imported.",
                     Buttons::Ok, Icon::Exclamation);
    return false;
  }
  // A single candidate that has a number needs no question. One without a number is still put to
  // the user, since nothing in the file ties it to this book.
  if (accounts.size() == 1 && !accounts[0].acctId.empty()) {
    statement = std::move(accounts[0]);
    return true;
  }
  std::string list;
  for (std::size_t i = 0; i < accounts.size(); ++i)
    list += "\n" + std::to_string(i + 1) + "   " + AccountLabel(accounts[i]);
  const std::string prompt = name + " holds the statements of " + std::to_string(accounts.size()) +
                             " accounts:\n" + list + "\n\nType the number in the list of the statement of this account" +
                             (ctx.book.acctNumber.empty() ? std::string(".") : " (" + ctx.book.acctNumber + ").");
  std::string text;
  // Asks until a number of the list is typed or the box is cancelled; cancelling gives up the
  // import.
  for (;;) {
    const std::optional<std::string> typed = ctx.prompter.Input(prompt, "Import Bank Statement", text);
    if (!typed) return false;
    int n = 0;
    // Three characters at most keep n at 999 or below, so the sum cannot overflow. "12" goes 1,
    // then 12. Once a character is no digit the flag stays false, so "1x" is refused although n is
    // 1 by then.
    bool digits = !typed->empty() && typed->size() <= 3;
    for (const char c : *typed) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) n = n * 10 + (c - '0');
    }
    if (digits && n >= 1 && n <= static_cast<int>(accounts.size())) {
      // The list shown counts from 1, the vector from 0: typing 2 takes accounts[1].
      statement = std::move(accounts[static_cast<std::size_t>(n - 1)]);
      return true;
    }
    ctx.prompter.Ask("Type a number from 1 to " + std::to_string(accounts.size()) + ".", Buttons::Ok,
                     Icon::Exclamation);
    // The refused text is offered again in the next box, to be corrected rather than retyped.
    text = *typed;
  }
}

}  // namespace

// The context and the review are held by reference and must outlive the screen. The table is
// filled before its change signal is connected, and sized after it is filled.
ImportScreen::ImportScreen(AppContext& ctx, ImportReview& review, const std::string& fileName, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_review(review) {
  setObjectName(QStringLiteral("Impstmt"));
  setWindowTitle(QStringLiteral("Import Bank Statement"));
  setModal(true);
  SetLightGreyBackground(this);
  m_hooks.pause = ctx.pause;

  // Builds, for one row of the open month and two others, "name: 1 row of" and the month, then ";
  // 2 rows of other months, greyed, are not imported".
  std::string caption = fileName + ": " + std::to_string(review.lines().size()) +
                        (review.lines().size() == 1 ? " row of " : " rows of ") + MonthYearText(ctx.book);
  if (!review.otherMonths().empty())
    caption += "; " + std::to_string(review.otherMonths().size()) +
               (review.otherMonths().size() == 1 ? " row of another month, greyed, is" : " rows of other months, greyed, are") +
               " not imported";
  m_label = new QLabel(FromLatin1(caption), this);
  m_label->setObjectName(QStringLiteral("Label1"));
  m_label->setFont(PwFont("MS Sans Serif", 8.25));

  // The open month's lines come first, so a table row below lines().size() is also the index of
  // its line in the review. CellChanged and ShowLine rely on this.
  m_table = new QTableWidget(static_cast<int>(review.lines().size() + review.otherMonths().size()), kColCount, this);
  m_table->setObjectName(QStringLiteral("grdRows"));
  m_table->setFont(PwFont("Courier", 9.75));
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("Take"), QStringLiteral("Day"), QStringLiteral("Payee"), QStringLiteral("Check#"),
       QStringLiteral("Amount"), QStringLiteral("Code"), QStringLiteral("Class"), QStringLiteral("Memo"),
       QStringLiteral("Note")});
  m_table->setAccessibleName(QStringLiteral("Statement rows"));
  m_table->horizontalHeader()->setAccessibleName(QStringLiteral("Columns"));
  m_table->verticalHeader()->setAccessibleName(QStringLiteral("Rows"));
  // The table offers no accessor for its corner button, so it is found among the child widgets to
  // be named.
  for (QAbstractButton* corner : m_table->findChildren<QAbstractButton*>())
    corner->setAccessibleName(QStringLiteral("Select all"));
  // The view does not take ownership of a delegate; the table is given as its parent so that it is
  // deleted with it.
  m_table->setItemDelegate(new CodeCellDelegate(this, m_table));
  m_table->setTabKeyNavigation(false);
  // This filter sees Tab when the table itself has the focus. While a cell is being edited the key
  // goes to the editor, where the delegate handles it.
  m_table->installEventFilter(this);
  m_table->verticalHeader()->setVisible(false);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
  const int inMonth = static_cast<int>(review.lines().size());
  for (int i = 0; i < inMonth; ++i) ShowLine(i);
  for (std::size_t k = 0; k < review.otherMonths().size(); ++k)
    ShowOtherMonth(inMonth + static_cast<int>(k), review.otherMonths()[k]);
  // Widths are measured from the contents, so this follows the filling. The code and class columns
  // are then set by hand, as empty cells would leave no room to type in.
  m_table->resizeColumnsToContents();
  m_table->setColumnWidth(kColCode, m_table->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXX")));
  m_table->setColumnWidth(kColClass, m_table->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXXXXX")));
  m_table->horizontalHeader()->setStretchLastSection(true);
  connect(m_table, &QTableWidget::itemChanged, this, &ImportScreen::CellChanged);

  auto button = [this](const char* name, const char* caption) {
    QPushButton* b = MakeButton(this, name, caption);
    b->setFont(PwFont("MS Sans Serif", 8.25));
    return b;
  };
  m_cmdAccept = button("cmdAccept", "&Accept");
  m_cmdCancel = button("cmdCancel", "&Cancel");
  connect(m_cmdAccept, &QPushButton::clicked, this, &ImportScreen::AcceptClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &ImportScreen::CancelClicked);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cmdAccept);
  buttons->addWidget(m_cmdCancel);
  auto* page = new QVBoxLayout(this);
  page->addWidget(m_label);
  page->addWidget(m_table, 1);
  page->addLayout(buttons);
  resize(Twips(11000), Twips(6000));
  // Starts on the first code cell, so that typing opens its editor at once.
  if (m_table->rowCount() > 0) m_table->setCurrentCell(0, kColCode);
  m_table->setFocus();
}

// Draws the whole row anew from the review. setItem deletes the item it replaces, so a pointer to
// an item of this row is no longer valid after the call.
void ImportScreen::ShowLine(int i) {
  // Placing or changing an item emits itemChanged; while this flag is up CellChanged ignores it.
  // It must come down again at the end, or later typing would be lost.
  m_showing = true;
  const ImportLine& l = m_review.lines()[static_cast<std::size_t>(i)];
  const StatementRow& bank = m_review.Row(l);
  auto cell = [&](int col, const std::string& text, bool editable) {
    auto* item = new QTableWidgetItem(FromLatin1(text));
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) f |= Qt::ItemIsEditable;
    item->setFlags(f);
    if (col == kColAmount || col == kColDay || col == kColCheck) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->setItem(i, col, item);
    return item;
  };
  QTableWidgetItem* take = cell(kColTake, "", false);
  // The box can be ticked but the cell has no text to edit, so the checkable flag is added to
  // those the helper set.
  take->setFlags(take->flags() | Qt::ItemIsUserCheckable);
  take->setCheckState(l.take ? Qt::Checked : Qt::Unchecked);
  cell(kColDay, Pad2(bank.day), false);
  cell(kColPayee, bank.payee, false);
  cell(kColCheck, bank.checkNo, false);
  cell(kColAmount, m_review.AmountText(i), false);
  cell(kColCode, m_review.CodeText(i), true);
  cell(kColClass, m_review.ClassText(i), true);
  cell(kColMemo, bank.memo, false);
  std::string note;
  // A duplicateOf of 0 means no duplicate. A duplicate is not also marked "No code"; a remark on
  // changed text is added to either, as in "Duplicate of row 12; " and the remark.
  if (l.duplicateOf != 0) note = "Duplicate of row " + std::to_string(l.duplicateOf);
  else if (m_review.CodeText(i).empty()) note = "No code";
  const std::string textNote = m_review.TextNote(l);
  if (!textNote.empty()) note += (note.empty() ? "" : "; ") + textNote;
  // The note is UTF-8: it shows the characters the book could not keep.
  QTableWidgetItem* noteCell = cell(kColNote, "", false);
  noteCell->setText(QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size())));
  m_showing = false;
}

// These rows are not among the review's lines(), so the amount is formatted from the bank row
// itself and not looked up by line index. They are drawn once, by the constructor.
void ImportScreen::ShowOtherMonth(int row, const ImportLine& l) {
  m_showing = true;
  const StatementRow& bank = m_review.Row(l);
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  auto cell = [&](int col, const std::string& text) {
    auto* item = new QTableWidgetItem(FromLatin1(text));
    item->setFlags(Qt::ItemIsSelectable);  // shown, not enabled
    item->setForeground(grey);
    if (col == kColAmount || col == kColDay || col == kColCheck) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_table->setItem(row, col, item);
  };
  // No check state is set, so the cell shows no box to tick.
  cell(kColTake, "");
  cell(kColDay, Pad2(bank.day));
  cell(kColPayee, bank.payee);
  cell(kColCheck, bank.checkNo);
  cell(kColAmount, MoneyText(bank.amount));
  cell(kColCode, "");
  cell(kColClass, "");
  cell(kColMemo, bank.memo);
  cell(kColNote, m_review.OtherMonthNote(l));
  m_showing = false;
}

bool ImportScreen::LineEnabled(int line) const {
  // The flags are the same across a row as far as enabling goes, so the day cell answers for it. A
  // row outside the table has no item and gives false.
  const QTableWidgetItem* item = m_table->item(line, kColDay);
  return item && (item->flags() & Qt::ItemIsEnabled);
}

// focusNextPrevChild takes true for forward, hence the negation.
void ImportScreen::TabPressed(bool back) { focusNextPrevChild(!back); }

bool ImportScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both are tested.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      TabPressed(key->key() == Qt::Key_Backtab);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Gives one string per column, in the order of ImportColumn. The take column reads "x" when ticked
// and "" when not; a missing item gives "".
std::vector<std::string> ImportScreen::LineTexts(int line) const {
  std::vector<std::string> out;
  for (int c = 0; c < kColCount; ++c) {
    const QTableWidgetItem* item = m_table->item(line, c);
    if (c == kColTake) out.push_back(item && item->checkState() == Qt::Checked ? "x" : "");
    else if (c == kColNote) out.push_back(item ? item->text().toUtf8().toStdString() : "");
    else out.push_back(item ? ToLatin1(item->text()) : "");
  }
  return out;
}

void ImportScreen::CellChanged(QTableWidgetItem* item) {
  if (m_showing || !item) return;
  const int line = item->row();
  if (line >= static_cast<int>(m_review.lines().size())) return;  // a row of another month
  if (item->column() == kColTake) {
    // The box already shows the new state, so the line is not drawn again.
    m_review.SetTake(line, item->checkState() == Qt::Checked);
    return;
  }
  if (item->column() == kColCode) {
    // The rules may change or refuse the text and may ask the user. The typed line is left out of
    // the loop that follows and drawn last, because drawing it replaces the very item this method
    // was handed.
    m_review.SetCode(line, ToLatin1(item->text()), m_ctx.prompter, m_hooks);
    // The code is proposed to the payee's other lines too.
    for (int i = 0; i < static_cast<int>(m_review.lines().size()); ++i)
      if (i != line) ShowLine(i);
  } else if (item->column() == kColClass) {
    m_review.SetClass(line, ToLatin1(item->text()), m_ctx.prompter, m_hooks);
  } else {
    return;
  }
  ShowLine(line);  // the cell shows what the rules kept
}

// Questions come first and posting last, so every early return leaves the book as it was and the
// screen open for changes.
void ImportScreen::AcceptClicked() {
  // An access key presses the button without moving the focus: a code
  // still being typed in its cell is finished first, as a click would.
  m_cmdAccept->setFocus();
  // Counted after the focus has moved, so that a code just finished in its cell is included.
  const int missing = m_review.TakenWithoutCode();
  if (missing > 0) {
    const std::string text = std::to_string(missing) + (missing == 1 ? " row has" : " rows have") +
                             " no valid code and will not be posted.  Post the others?";
    if (m_ctx.prompter.Ask(text, Buttons::YesNo, Icon::Question) != Answer::Yes) return;
  }
  // Whether everything fits is asked before anything is posted.
  const int ready = m_review.ReadyToPost();
  const int room = m_review.Room();
  if (ready > room) {
    const std::string month = MonthYearText(m_ctx.book);
    // With 12 rows ready and room for 10 this reads "2 of the 12 rows to post", and the question
    // below offers to post the first 10.
    const std::string left = std::to_string(ready - room) + " of the " + std::to_string(ready) + " rows to post";
    // With no room at all there is nothing to choose, so this is a message and not a question.
    if (room == 0) {
      m_ctx.prompter.Ask(month + " has no room for another row: " +
                             (ready == 1 ? std::string("the row to post does not fit")
                                         : "the " + std::to_string(ready) + " rows to post do not fit") +
                             ", and nothing is posted.",
                         Buttons::Ok, Icon::Exclamation);
      return;
    }
    if (m_ctx.prompter.Ask(left + (ready - room == 1 ? " does" : " do") + " not fit in " + month +
                               ", which has room for " + std::to_string(room) + " more.  Post the first " +
                               std::to_string(room) + "?",
                           Buttons::YesNo, Icon::Question) != Answer::Yes)
      return;
  }
  m_posted = m_review.Accept(m_ctx.book);
  // The smaller of the two is what should have been posted: 10 for 12 ready and room for 10. A
  // lower count means that the posting stopped early, and the user is told.
  if (m_posted < std::min(ready, room)) m_ctx.prompter.Ask(TableFullMessage(), Buttons::Ok, Icon::Exclamation);
  Close(Accepted, false);
}

// The edits live in the review alone, so closing is enough to drop them, and m_posted stays 0.
void ImportScreen::CancelClicked() { Close(Rejected, false); }

std::string ChooseStatementFile(QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(
      parent, QStringLiteral("Choose Bank Statement"), QString(),
      QStringLiteral("Bank statements (*.ofx *.qfx *.qif *.csv *.OFX *.QFX *.QIF *.CSV);;All files (*)"), nullptr,
      QFileDialog::DontUseNativeDialog);
  // A cancelled dialog gives a null string, which becomes "" here.
  return path.toLocal8Bit().toStdString();
}

bool ChooseAndReadStatement(AppContext& ctx, QWidget* parent, std::string& name, Statement& statement) {
  // A context without a chooser behaves like a cancelled dialog.
  const std::string path = ctx.chooseStatement ? ctx.chooseStatement(parent) : std::string();
  if (path.empty()) return false;
  name = std::filesystem::path(path).filename().string();
  // A FIFO or a device is refused, not waited on.
  std::string bytes;
  const FileResult r = ReadRegularFile(path, bytes, kMaxStatementBytes);
  if (!r.ok()) {
    std::error_code ec;
    // NotAFile is also the status of a file over the limit, so a regular file with that status is
    // reported as too large. The error_code overload keeps a failing check from throwing.
    const bool large = r.status == FileStatus::NotAFile && std::filesystem::is_regular_file(path, ec);
    ctx.prompter.Ask(large ? name + " is larger than " + std::to_string(kMaxStatementBytes / (1024 * 1024)) +
                                 " MB, the largest bank statement the program reads."
                     : r.status == FileStatus::NotAFile ? name + " is not a file a bank statement can be in."
                                                        : name + " cannot be read.",
                     Buttons::Ok, Icon::Exclamation);
    return false;
  }
  // The book's setting decides how 03/04 is read: 3 April with the day first, March 4 otherwise.
  const DateOrder order = ctx.book.dayFirst() ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
  StatementResult read;
  // The format is judged by the bytes, not by the file's extension.
  if (StatementKind(bytes) == StatementFormat::Csv) {
    if (!ReadCsvWithAssistant(ctx, parent, name, bytes, order, read)) return false;
  } else {
    read = ReadStatementFile(name, bytes, order, CsvMapping{});
  }
  if (!read.ok) {
    ctx.prompter.Ask(read.error, Buttons::Ok, Icon::Exclamation);
    return false;
  }
  // Without a choice to make, the account is taken as it stands; its number is not compared with
  // the book's here.
  if (read.accounts.size() <= 1) {
    statement = read.TakeOneAccount();
    return true;
  }
  return ChooseAccount(ctx, name, read.accounts, statement);
}

void ImportStatementCommand(AppContext& ctx, QWidget* parent) {
  std::string name;
  Statement statement;
  if (!ChooseAndReadStatement(ctx, parent, name, statement)) return;
  Book& book = ctx.book;
  // The statement is moved into the review and must not be used after this line.
  ImportReview review(book, ctx.files, name, std::move(statement));
  if (!review.ok()) {
    ctx.prompter.Ask(review.error(), Buttons::Ok, Icon::Exclamation);
    return;
  }
  // The rows of other months are shown in the review; without a row of
  // the open month there is nothing to review, and the message lists them.
  if (review.lines().empty()) {
    ctx.prompter.Ask(name + " has no rows of " + MonthYearText(book) + "." +
                         (review.otherMonths().empty() ? std::string() : "\n\n" + review.OtherMonthsMessage()),
                     Buttons::Ok, Icon::Information);
    return;
  }
  ImportScreen screen(ctx, review, name, parent);
  // The result of exec is not needed: by the time it returns, AcceptClicked has posted the rows or
  // nothing was changed. The book goes back to idle in both cases.
  screen.exec();
  book.uiState = kUiIdle;
}

}  // namespace pw
