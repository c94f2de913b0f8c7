/*
 * Builds the export form and carries out an export from it. The constructor fills two combo boxes
 * from m_months, so a box's index is enough to get its month back. ExportClicked works in a fixed
 * order: check the name, check the span, read the months, turn them into text, write, report and
 * close. A step that fails or is stopped returns early and leaves the form open with its entries,
 * so the user can change them and try again. ExportCommand opens the form, except in test mode.
 */
#include "export/exportscreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// The panel must hold the controls placed in the constructor: the label furthest right ends at
// 6240 + 2040 = 8280, and the buttons end at 2880 + 375 = 3255.
constexpr int kPanelWidth = 8400;
constexpr int kPanelHeight = 4200;

// Adds the months in the order given and skips none, because ExportClicked uses the chosen index
// to look the month up in m_months. The panel owns the box.
QComboBox* MonthList(QWidget* panel, const char* name, const std::vector<int>& months) {
  auto* box = new QComboBox(panel);
  box->setObjectName(name);
  for (const int m : months) box->addItem(QString::fromLatin1(MonthName(m).c_str()));
  return box;
}

}  // namespace

std::string ExportedMessage(const Book& book, int from, int to, const std::string& file) {
  const std::string year = std::to_string(FullYear(book.curYy));
  // A span of one month names it once, as in "Mar 2002".
  const std::string months = from == to ? MonthName(from) + " " + year
                                        : MonthName(from) + " to " + MonthName(to) + " " + year;
  return months + " exported to " + file + ".";
}

ExportScreen::ExportScreen(AppContext& ctx, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_months(MonthsOnDisk(ctx.book, ctx.files)) {
  setObjectName(QStringLiteral("Export"));
  setWindowTitle(QStringLiteral("Export"));
  setFont(PwFont("MS Sans Serif", 9.75));
  const Book& book = ctx.book;

  m_panel = MakeScreenPanel(this, kPanelWidth, kPanelHeight);
  PlaceLabel(m_panel, "Label1", ("Export months of " + std::to_string(FullYear(book.curYy)) + ":").c_str(), 240,
             240, 4800, 360);
  QLabel* from = PlaceLabel(m_panel, "Label2", "&From:", 480, 720, 840, 360);
  m_cboFrom = MonthList(m_panel, "cboFrom", m_months);
  PlaceTwips(m_cboFrom, 1320, 700, 1200, 360);
  from->setBuddy(m_cboFrom);
  QLabel* to = PlaceLabel(m_panel, "Label3", "&To:", 2880, 720, 600, 360);
  m_cboTo = MonthList(m_panel, "cboTo", m_months);
  PlaceTwips(m_cboTo, 3480, 700, 1200, 360);
  to->setBuddy(m_cboTo);
  // The whole range is chosen at first. With no month on disk count() - 1 is -1, and both boxes
  // stay at index -1, which ExportClicked turns down.
  m_cboFrom->setCurrentIndex(0);
  m_cboTo->setCurrentIndex(m_cboTo->count() - 1);

  PlaceLabel(m_panel, "Label4", "Format:", 240, 1320, 1200, 360);
  m_optJournal =
      PlaceCaptioned<QRadioButton>(m_panel, "optJournal", "&Journal (ledger, hledger)", 1320, 1300, 3600, 360);
  m_optCsv = PlaceCaptioned<QRadioButton>(m_panel, "optCsv", "C&SV (spreadsheet)", 4980, 1300, 3000, 360);
  // Checked before the connect below: the toggled signal would otherwise run FormatChanged, which
  // reads m_txtFile, before that field is built.
  m_optJournal->setChecked(true);
  // The two buttons share a parent and exclude each other, so this one's signal reports a change
  // in either direction.
  connect(m_optJournal, &QRadioButton::toggled, this, &ExportScreen::FormatChanged);

  QLabel* file = PlaceLabel(m_panel, "Label5", "File &name:", 240, 1920, 1080, 360);
  m_txtFile = new QLineEdit(QString::fromLatin1(DefaultExportName(book, ExportFormat::Journal).c_str()), m_panel);
  m_txtFile->setObjectName(QStringLiteral("txtFile"));
  m_txtFile->setMaxLength(120);
  PlaceTwips(m_txtFile, 1320, 1900, 4800, 360);
  file->setBuddy(m_txtFile);
  const std::string where =
      book.dataPath.empty() ? "in the data folder" : "in the data folder " + book.dataPath;
  PlaceLabel(m_panel, "Label6", where.c_str(), 6240, 1920, 2040, 360);

  m_cmdExport = PlaceButton(m_panel, "cmdExport", "&Export", 2040, 2880, 1215, 375);
  m_cmdExport->setDefault(true);
  m_cmdCancel = PlaceButton(m_panel, "cmdCancel", "&Cancel", 3720, 2880, 1215, 375);
  connect(m_cmdExport, &QPushButton::clicked, this, &ExportScreen::ExportClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &ExportScreen::CancelClicked);
  m_cboFrom->setFocus();
}

ExportFormat ExportScreen::format() const {
  return m_optCsv->isChecked() ? ExportFormat::Csv : ExportFormat::Journal;
}

void ExportScreen::FormatChanged() {
  const ExportFormat now = format();
  // With two formats the earlier one is simply the other one; a third format would need the
  // earlier choice to be stored.
  const ExportFormat before = now == ExportFormat::Csv ? ExportFormat::Journal : ExportFormat::Csv;
  // Only an exact match is replaced, so a name the user typed, such as "taxes.txt", stays when the
  // format changes.
  if (m_txtFile->text().toStdString() == DefaultExportName(m_ctx.book, before))
    m_txtFile->setText(QString::fromLatin1(DefaultExportName(m_ctx.book, now).c_str()));
}

void ExportScreen::ExportClicked() {
  Book& book = m_ctx.book;
  // The file's name on the disk is UTF-8, as the desktop's are; messages
  // show it in Latin-1.
  const std::string name = m_txtFile->text().toStdString();
  const std::string shown = DisplayName(book.dataPath, ToLatin1(m_txtFile->text()));
  // Checked before anything is read, so a bad name costs no waiting.
  const std::string problem = ExportNameProblem(name);
  if (!problem.empty()) {
    m_ctx.prompter.Ask(problem, Buttons::Ok, Icon::Exclamation);
    m_txtFile->setFocus();
    return;
  }
  const int fromIndex = m_cboFrom->currentIndex();
  const int toIndex = m_cboTo->currentIndex();
  // An index is -1 when its list is empty, so this test also guards the two lookups below. Equal
  // indexes pass and export a single month.
  if (fromIndex < 0 || toIndex < 0 || fromIndex > toIndex) {
    m_ctx.prompter.Ask("The first month to export comes after the last.", Buttons::Ok, Icon::Exclamation);
    m_cboFrom->setFocus();
    return;
  }
  const int from = m_months[static_cast<std::size_t>(fromIndex)];
  const int to = m_months[static_cast<std::size_t>(toIndex)];

  // Reading many months takes a moment: a progress window shows how far it
  // got and lets the user stop.
  const int count = toIndex - fromIndex + 1;
  std::unique_ptr<QProgressDialog> progress;
  // count is a number of list entries, not of calendar months: with months 1, 2, 5 and 6 on disk,
  // 1 to 6 gives 4, which is over the limit of 3 and gets the window.
  m_showedProgress = count > kExportQuietMonths;
  if (m_showedProgress) {
    progress = std::make_unique<QProgressDialog>(QStringLiteral("Reading the months..."), QStringLiteral("&Stop"), 0,
                                                 count, this);
    progress->setObjectName(QStringLiteral("Progress"));
    progress->setWindowTitle(QStringLiteral("Export"));
    progress->setWindowModality(Qt::WindowModal);
    // Without this Qt holds the window back for a few seconds, and a quicker read would not show
    // it.
    progress->setMinimumDuration(0);
    progress->setValue(0);
  }
  ExportData data;
  bool stopped = false;
  // The callback's result says whether to go on. On a window-modal dialog setValue also handles
  // waiting events, which is how a click on Stop reaches wasCanceled.
  const ReadResult r = ReadExportData(book, m_ctx.files, from, to,
                                      [&](int done, int) {
                                        if (!progress) return true;
                                        progress->setValue(done);
                                        return !progress->wasCanceled();
                                      },
                                      data, stopped);
  // Taken down before a message can appear. Deleting it also removes it from this form's children,
  // so it is not deleted again with the form.
  progress.reset();
  if (stopped) return;
  if (!r.ok()) {
    m_ctx.prompter.Ask(r.Message(), Buttons::Ok, Icon::Exclamation);
    return;
  }
  const ExportFormat f = format();
  // The whole text is ready in memory before WriteExport is called.
  const std::string bytes = ExportBytes(f, f == ExportFormat::Csv ? CsvLines(book, data) : JournalLines(book, data));
  // On false the form stays open at the name, so that another can be tried.
  if (!WriteExport(m_ctx.files, m_ctx.prompter, book.dataPath, name, bytes, shown)) {
    m_txtFile->setFocus();
    return;
  }
  m_ctx.prompter.Ask(ExportedMessage(book, from, to, shown), Buttons::Ok,
                     Icon::Information);
  Close(Accepted, true);
}

void ExportScreen::CancelClicked() { Close(Rejected, true); }

void ExportScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  CentreInParent(m_panel);
}

void ExportCommand(AppContext& ctx, QWidget* parent) {
  if (ctx.book.testMode) {
    ctx.prompter.Ask("Open a month of your own to export: \"test\" is only a sample.", Buttons::Ok,
                     Icon::None, "Export");
    return;
  }
  // exec returns once the form has closed; the temporary form is then destroyed at the end of this
  // statement.
  ExportScreen(ctx, parent).exec();
}

}  // namespace pw
