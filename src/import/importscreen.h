// Impstmt ("Import Bank Statement"): the review of a bank statement's rows
// of the open month. One line per row: whether it is taken, day, payee,
// check number, amount, code and class (both typed in place and checked by
// the code entry rules), memo, and a note for a duplicate of a month row
// (left out unless its box is ticked) or a text changed to fit the book.
// The rows of other months follow, greyed, for the user to see what is
// not imported. Tab leaves the table for the buttons. Accept posts the
// taken rows that have a code, once it is sure they all fit in the month;
// Cancel, Escape and the close box change nothing.
//
// ImportStatementCommand runs the whole command: the file chooser, the
// reader, the review.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "import/importrules.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QLabel;

namespace pw {

// The columns of the review's table.
enum ImportColumn {
  kColTake,
  kColDay,
  kColPayee,
  kColCheck,
  kColAmount,
  kColCode,
  kColClass,
  kColMemo,
  kColNote,
  kColCount
};

class ImportScreen : public CommandScreen {
  Q_OBJECT

 public:
  ImportScreen(AppContext& ctx, ImportReview& review, const std::string& fileName, QWidget* parent = nullptr);

  // The rows posted by Accept (0 before, and after Cancel).
  int posted() const { return m_posted; }
  // A line's cells as shown (Latin-1, the note UTF-8), for the tests: the
  // open month's lines first, then those of other months.
  std::vector<std::string> LineTexts(int line) const;
  // Whether a line of the table can be changed (not of another month).
  bool LineEnabled(int line) const;

  void AcceptClicked();
  void CancelClicked();
  // A code or class cell was typed into and left.
  void CellChanged(QTableWidgetItem* item);
  // Tab or Shift+Tab in the table or its cell editor: the focus leaves the
  // table for the next (previous) control.
  void TabPressed(bool back);

 protected:
  // Escape and the close box are Cancel.
  void ClosedFromOutside() override { CancelClicked(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowLine(int line);
  void ShowOtherMonth(int row, const ImportLine& line);

  AppContext& m_ctx;
  ImportReview& m_review;
  QTableWidget* m_table;
  QLabel* m_label;
  QPushButton* m_cmdAccept;
  QPushButton* m_cmdCancel;
  EntryHooks m_hooks;
  bool m_showing = false;
  int m_posted = 0;
};

// The program's chooser of the statement file (AppContext::chooseStatement):
// the toolkit's file dialog. Returns "" when the user chose none.
std::string ChooseStatementFile(QWidget* parent);

// Chooses a statement file and reads it, the layout of a CSV file through
// the assistant, the account of a file of several by the book's number or
// the user's choice; false, after its message, when no statement came of it.
bool ChooseAndReadStatement(AppContext& ctx, QWidget* parent, std::string& name, Statement& statement);

// The "Import Bank Statement..." command.
void ImportStatementCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
