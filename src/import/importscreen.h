// Impstmt ("Import Bank Statement"): the review of a bank statement's rows
// of the open month. One line per row: whether it is taken, day, payee,
// check number, amount, code and class (both typed in place and checked by
// the code entry rules), and a note for a duplicate of a month row, which
// is left out unless its box is ticked. Accept posts the taken rows that
// have a code; Cancel, Escape and the close box change nothing.
//
// ImportStatementCommand runs the whole command: the file chooser, the
// reader, the review.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "import/importrules.h"
#include "platform/appcontext.h"

class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QLabel;

namespace pw {

// The columns of the review's table.
enum ImportColumn { kColTake, kColDay, kColPayee, kColCheck, kColAmount, kColCode, kColClass, kColNote, kColCount };

class ImportScreen : public QDialog {
  Q_OBJECT

 public:
  ImportScreen(AppContext& ctx, ImportReview& review, const std::string& fileName, QWidget* parent = nullptr);

  // The rows posted by Accept (0 before, and after Cancel).
  int posted() const { return m_posted; }
  // A line's cells as shown (Latin-1), for the tests.
  std::vector<std::string> LineTexts(int line) const;

  void AcceptClicked();
  void CancelClicked();
  // A code or class cell was typed into and left.
  void CellChanged(QTableWidgetItem* item);

 private:
  void ShowLine(int line);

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

// Where the statement file comes from: a file chooser in the program, a
// given path in tests. Returns "" when the user chose none.
using StatementChooser = std::function<std::string(QWidget* parent)>;
StatementChooser& StatementFileChooser();

// Chooses a statement file and reads it, asking the CSV layout of a CSV
// file; false, after its message, when no statement came of it.
bool ChooseAndReadStatement(AppContext& ctx, QWidget* parent, std::string& name, Statement& statement);

// The "Import Bank Statement..." command.
void ImportStatementCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
