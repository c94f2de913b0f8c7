// Impcsv ("CSV Layout"): the assistant that says how a bank's CSV file is
// laid out. A chooser per field (date, payee, amount, or payment and
// deposit, check number, memo) lists the file's columns by their header
// names; date order, decimal mark, delimiter (as characters), header lines
// and encoding beside them. The preview shows the file's first rows split
// as the layout says, and below it what the layout reads of them (the rows,
// or the error naming the layout), both updated as the user changes it.
// Read reads the whole file: a failure is shown and the form stays open,
// so that a layout that did not read is never the one remembered; Cancel
// and Escape (the close box too) end the import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/statement.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace pw {

class CsvLayoutScreen : public CommandScreen {
  Q_OBJECT

 public:
  // `remembered`: the layout is the one kept for files of this shape, else
  // the program's guess.
  CsvLayoutScreen(AppContext& ctx, const std::string& fileName, std::string_view bytes, const CsvMapping& layout,
                  bool remembered, QWidget* parent = nullptr);

  // The layout as the form stands.
  CsvMapping Layout() const;
  // Sets the form to a layout (tests, and the start).
  void ShowLayout(const CsvMapping& layout);
  // After Read: the statement the layout read.
  const StatementResult& read() const { return m_read; }
  // The preview's cells as shown, row by row, and the line under it.
  std::vector<std::vector<std::string>> PreviewTexts() const;
  std::string StatusText() const;

  void ReadClicked();
  void CancelClicked();
  // Any chooser changed: the preview and the status follow.
  void LayoutChanged();

 protected:
  void ClosedFromOutside() override { CancelClicked(); }

 private:
  void FillColumnChoosers(const CsvMapping& layout);

  AppContext& m_ctx;
  std::string m_fileName;
  std::string_view m_bytes;
  StatementResult m_read;
  bool m_filling = false;
  int m_columns = 0;  // the columns the choosers list
  QLabel* m_lblSource;
  std::vector<QComboBox*> m_fields;  // date, payee, amount, payment, deposit, check, memo
  QComboBox* m_cboOrder;
  QComboBox* m_cboDecimal;
  QComboBox* m_cboDelimiter;
  QSpinBox* m_spnHeader;
  QComboBox* m_cboEncoding;
  QTableWidget* m_grdPreview;
  QLabel* m_lblStatus;
  QPushButton* m_cmdRead;
  QPushButton* m_cmdCancel;
};

}  // namespace pw
