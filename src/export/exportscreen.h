// Export ("Export"): writes months of the open year to a file for another
// tool: a journal that ledger and hledger read, or CSV for a spreadsheet.
// The user picks the first and last month (every month on disk at first),
// the format and the file's name in the data folder; Export reads the
// months (with a progress window when there are more than a few), asks
// before replacing a file, writes it whole and closes. Cancel, Esc and the
// close box write nothing.
#pragma once

#include <string>
#include <vector>

#include "export/exportrules.h"
#include "platform/appcontext.h"
#include "platform/qt/commandscreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pw {

// The message after an export: "Jan to Dec 2002 exported to
// pursewell-2002.journal."
std::string ExportedMessage(const Book& book, int from, int to, const std::string& file);

// More months than this are read with a progress window.
inline constexpr int kExportQuietMonths = 3;

class ExportScreen : public CommandScreen {
  Q_OBJECT

 public:
  explicit ExportScreen(AppContext& ctx, QWidget* parent = nullptr);

  void ExportClicked();
  void CancelClicked();
  // The format chosen: a file name still the other format's default follows.
  void FormatChanged();

  ExportFormat format() const;
  // Whether the last Export showed a progress window.
  bool showedProgress() const { return m_showedProgress; }

 protected:
  void ClosedFromOutside() override { CancelClicked(); }
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppContext& m_ctx;
  std::vector<int> m_months;  // the months on disk, in the two lists' order
  QWidget* m_panel;
  QComboBox* m_cboFrom;
  QComboBox* m_cboTo;
  QRadioButton* m_optJournal;
  QRadioButton* m_optCsv;
  QLineEdit* m_txtFile;
  QPushButton* m_cmdExport;
  QPushButton* m_cmdCancel;
  bool m_showedProgress = false;
};

// The "Export..." command of the File menu.
void ExportCommand(AppContext& ctx, QWidget* parent);

}  // namespace pw
