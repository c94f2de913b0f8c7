/*
 * Lets the user say how a CSV file is to be read and shows the effect at once. The controls hold
 * the layout: ShowLayout puts a CsvMapping into them and Layout builds one back from them. A
 * change in a control runs LayoutChanged, which splits the first rows again, redraws the preview
 * and tries a reading of the first lines for the status text. m_filling is set while code fills
 * the controls, so that their signals do not start that work halfway. ReadClicked reads all the
 * bytes into m_read and closes the form if that succeeds.
 */
#include "import/csvlayoutscreen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/qtsupport.h"

namespace pw {

namespace {

// The preview's rows, and the lines the live reading reads.
constexpr std::size_t kPreviewRows = 12;
// Limits the trial reading, which runs again at each change, typing in the delimiter box included.
constexpr int kLiveLines = 200;

// This table, the two below and the list in FieldOf share one order, and the same index runs
// through all four and m_fields. A new field must go into each at the same place.
const char* const kFieldNames[] = {"Date", "Payee", "Amount", "Payment", "Deposit", "Check number", "Memo"};
// The access keys differ from one another and from those of the format rows and buttons (O, K, L,
// H, E, R, C); a new label needs a free letter.
const char* const kFieldLabels[] = {"&Date:", "&Payee:", "&Amount:", "Pa&yment:", "Depos&it:", "Check &number:", "&Memo:"};
const char* const kFieldObjects[] = {"cboDate", "cboPayee", "cboAmount", "cboPayment", "cboDeposit", "cboCheck", "cboMemo"};

// Gives a pointer into m, so loops can read or set a column by index. It needs a mapping that can
// be changed, which is why callers holding a const one make a copy first. i must be below the
// seven fields.
int* FieldOf(CsvMapping& m, std::size_t i) {
  int* const fields[] = {&m.dateColumn,    &m.payeeColumn, &m.amountColumn, &m.paymentColumn,
                         &m.depositColumn, &m.checkColumn, &m.memoColumn};
  return fields[i];
}

// The delimiter as the box shows it, and back; 0 for text that is none.
QString DelimiterText(char d) { return d == '\t' ? QStringLiteral("Tab") : QString(QLatin1Char(d)); }
char DelimiterOf(const QString& text) {
  if (text.compare(QStringLiteral("Tab"), Qt::CaseInsensitive) == 0) return '\t';
  // Empty text and text such as ";;" are no delimiter.
  if (text.size() != 1) return 0;
  const QChar c = text[0];
  // A character from 0x100 up does not fit the one-byte result, a quote or line end already has a
  // meaning in CSV, and 0 is the answer for "none".
  if (c.unicode() >= 0x100 || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
      c.unicode() == 0)
    return 0;
  return static_cast<char>(c.unicode());
}

}  // namespace

CsvLayoutScreen::CsvLayoutScreen(AppContext& ctx, const std::string& fileName, std::string_view bytes,
                                 const CsvMapping& layout, bool remembered, QWidget* parent)
    : CommandScreen(ctx.book, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx),
      m_fileName(fileName),
      m_bytes(bytes) {
  setObjectName(QStringLiteral("Impcsv"));
  setWindowTitle(QStringLiteral("CSV Layout"));
  setModal(true);
  SetLightGreyBackground(this);
  const QFont font = PwFont("MS Sans Serif", 8.25);
  setFont(font);

  m_lblSource = new QLabel(FromLatin1("Layout of " + fileName + ": " +
                                  (remembered ? "the one last read for files of this shape."
                                              : "guessed from the file; check it against the preview.")),
                           this);
  m_lblSource->setObjectName(QStringLiteral("lblSource"));

  auto* choosers = new QGridLayout;
  for (std::size_t i = 0; i < std::size(kFieldNames); ++i) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(kFieldObjects[i]));
    auto* label = new QLabel(QString::fromLatin1(kFieldLabels[i]), this);
    label->setBuddy(box);
    // Four choosers to a column pair, label then box: Check number has i = 5 and goes to row 1,
    // columns 2 and 3.
    choosers->addWidget(label, static_cast<int>(i % 4), static_cast<int>(i / 4) * 2);
    choosers->addWidget(box, static_cast<int>(i % 4), static_cast<int>(i / 4) * 2 + 1);
    m_fields.push_back(box);
    connect(box, &QComboBox::currentIndexChanged, this, &CsvLayoutScreen::LayoutChanged);
  }
  auto* amountNote = new QLabel(QStringLiteral("An amount column holds signed amounts; without one, payment and "
                                               "deposit have columns of their own."),
                                this);
  amountNote->setWordWrap(true);

  m_cboOrder = new QComboBox(this);
  m_cboOrder->setObjectName(QStringLiteral("cboOrder"));
  // The date order travels as the item's data, so these items may be rearranged. The decimal and
  // encoding boxes below go by index instead, where 1 means comma and Latin-1, so their items must
  // keep their order.
  m_cboOrder->addItem(QStringLiteral("month/day/year"), static_cast<int>(DateOrder::MonthDayYear));
  m_cboOrder->addItem(QStringLiteral("day/month/year"), static_cast<int>(DateOrder::DayMonthYear));
  m_cboOrder->addItem(QStringLiteral("year/month/day"), static_cast<int>(DateOrder::YearMonthDay));
  m_cboDecimal = new QComboBox(this);
  m_cboDecimal->setObjectName(QStringLiteral("cboDecimal"));
  m_cboDecimal->addItem(QStringLiteral("point (1,234.56)"));
  m_cboDecimal->addItem(QStringLiteral("comma (1.234,56)"));
  m_cboDelimiter = new QComboBox(this);
  m_cboDelimiter->setObjectName(QStringLiteral("cboDelimiter"));
  m_cboDelimiter->setEditable(true);
  // A typed delimiter is used but not added to the list when Enter is pressed.
  m_cboDelimiter->setInsertPolicy(QComboBox::NoInsert);
  for (const char* d : {",", ";", "Tab", "|"}) m_cboDelimiter->addItem(QString::fromLatin1(d));
  // Three characters leave room for "Tab".
  m_cboDelimiter->lineEdit()->setMaxLength(3);
  m_spnHeader = new QSpinBox(this);
  m_spnHeader->setObjectName(QStringLiteral("spnHeader"));
  m_spnHeader->setRange(0, 20);
  m_cboEncoding = new QComboBox(this);
  m_cboEncoding->setObjectName(QStringLiteral("cboEncoding"));
  m_cboEncoding->addItem(QStringLiteral("UTF-8"));
  m_cboEncoding->addItem(QStringLiteral("Latin-1 / Windows-1252"));
  auto* format = new QFormLayout;
  format->addRow(QStringLiteral("Date &order:"), m_cboOrder);
  format->addRow(QStringLiteral("Decimal mar&k:"), m_cboDecimal);
  format->addRow(QStringLiteral("De&limiter:"), m_cboDelimiter);
  format->addRow(QStringLiteral("&Header lines:"), m_spnHeader);
  format->addRow(QStringLiteral("&Encoding:"), m_cboEncoding);
  // Connected after the lists are filled: adding the first item changes the current index and
  // would call LayoutChanged before the preview, the status label and the Read button exist.
  connect(m_cboOrder, &QComboBox::currentIndexChanged, this, &CsvLayoutScreen::LayoutChanged);
  connect(m_cboDecimal, &QComboBox::currentIndexChanged, this, &CsvLayoutScreen::LayoutChanged);
  // Follows the text and not the index, since typing a delimiter need not change the index.
  connect(m_cboDelimiter, &QComboBox::currentTextChanged, this, &CsvLayoutScreen::LayoutChanged);
  connect(m_spnHeader, &QSpinBox::valueChanged, this, &CsvLayoutScreen::LayoutChanged);
  connect(m_cboEncoding, &QComboBox::currentIndexChanged, this, &CsvLayoutScreen::LayoutChanged);

  m_grdPreview = new QTableWidget(this);
  m_grdPreview->setObjectName(QStringLiteral("grdPreview"));
  m_grdPreview->setAccessibleName(QStringLiteral("Preview of the file's first rows"));
  m_grdPreview->setFont(PwFont("Courier", 9.75));
  m_grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grdPreview->setTabKeyNavigation(false);
  m_grdPreview->verticalHeader()->setVisible(false);
  // The preview is for looking at, so Tab passes it by.
  m_grdPreview->setFocusPolicy(Qt::NoFocus);
  m_grdPreview->horizontalHeader()->setAccessibleName(QStringLiteral("Columns"));
  m_grdPreview->verticalHeader()->setAccessibleName(QStringLiteral("Rows"));
  // The table makes its corner button itself and has no accessor for it, so it is looked up among
  // the children to give it a name for screen readers.
  for (QAbstractButton* corner : m_grdPreview->findChildren<QAbstractButton*>())
    corner->setAccessibleName(QStringLiteral("Select all"));
  m_lblStatus = new QLabel(this);
  m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
  m_lblStatus->setWordWrap(true);

  m_cmdRead = MakeButton(this, "cmdRead", "&Read");
  m_cmdCancel = MakeButton(this, "cmdCancel", "&Cancel");
  m_cmdRead->setDefault(true);
  connect(m_cmdRead, &QPushButton::clicked, this, &CsvLayoutScreen::ReadClicked);
  connect(m_cmdCancel, &QPushButton::clicked, this, &CsvLayoutScreen::CancelClicked);

  auto* top = new QHBoxLayout;
  top->addLayout(choosers, 2);
  top->addLayout(format, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cmdRead);
  buttons->addWidget(m_cmdCancel);
  auto* page = new QVBoxLayout(this);
  page->addWidget(m_lblSource);
  page->addLayout(top);
  page->addWidget(amountNote);
  page->addWidget(m_grdPreview, 1);
  page->addWidget(m_lblStatus);
  page->addLayout(buttons);
  resize(Twips(11000), Twips(7000));

  // Comes last because it ends in LayoutChanged, which uses the controls made above.
  ShowLayout(layout);
  m_fields[0]->setFocus();
}

void CsvLayoutScreen::ShowLayout(const CsvMapping& layout) {
  // Without the flag each setter below would run LayoutChanged on a mix of new and old settings.
  m_filling = true;
  m_cboOrder->setCurrentIndex(m_cboOrder->findData(static_cast<int>(layout.dateOrder)));
  m_cboDecimal->setCurrentIndex(layout.decimalComma ? 1 : 0);
  m_cboDelimiter->setCurrentText(DelimiterText(layout.delimiter));
  m_spnHeader->setValue(layout.headerLines);
  m_cboEncoding->setCurrentIndex(layout.latin1 ? 1 : 0);
  FillColumnChoosers(layout);
  m_filling = false;
  // One run for all the changes; it must follow the reset of m_filling, or it would return at
  // once.
  LayoutChanged();
}

void CsvLayoutScreen::FillColumnChoosers(const CsvMapping& layout) {
  // The earlier value is put back at the end: ShowLayout calls this with the flag set and needs it
  // to stay set, LayoutChanged calls it with the flag clear.
  const bool filling = m_filling;
  m_filling = true;
  const std::vector<std::vector<std::string>> records = CsvPreview(m_bytes, layout, kPreviewRows);
  std::size_t columns = 0;
  // Rows may differ in length, so the widest one sets the number of columns.
  for (const auto& r : records) columns = std::max(columns, r.size());
  // A column is named by its header, else by its first row's text.
  const std::size_t named = layout.headerLines > 0 ? static_cast<std::size_t>(layout.headerLines) - 1 : 0;
  CsvMapping chosen = layout;
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    QComboBox* box = m_fields[i];
    box->clear();
    // Columns count from 1 in a CsvMapping as shown here, which leaves 0 for a field without one.
    box->addItem(QStringLiteral("(none)"), 0);
    for (std::size_t c = 0; c < columns; ++c) {
      std::string name = named < records.size() && c < records[named].size() ? records[named][c] : "";
      if (name.size() > 24) name = name.substr(0, 24) + "...";
      box->addItem(QString::number(c + 1) + QStringLiteral(": ") + FromLatin1(name), static_cast<int>(c + 1));
    }
    const int want = *FieldOf(chosen, i);
    // A column the file no longer has, say 9 after a new delimiter leaves 7, falls back to
    // "(none)".
    const int at = box->findData(want);
    box->setCurrentIndex(at < 0 ? 0 : at);
  }
  m_columns = static_cast<int>(columns);
  m_filling = filling;
}

CsvMapping CsvLayoutScreen::Layout() const {
  CsvMapping m;
  for (std::size_t i = 0; i < m_fields.size(); ++i) *FieldOf(m, i) = m_fields[i]->currentData().toInt();
  m.dateOrder = static_cast<DateOrder>(m_cboOrder->currentData().toInt());
  m.decimalComma = m_cboDecimal->currentIndex() == 1;
  const char d = DelimiterOf(m_cboDelimiter->currentText());
  // An unusable delimiter is replaced by a comma so that the preview still has something to split
  // by. Callers that must know test DelimiterOf themselves.
  m.delimiter = d == 0 ? ',' : d;
  m.headerLines = m_spnHeader->value();
  m.latin1 = m_cboEncoding->currentIndex() == 1;
  return m;
}

void CsvLayoutScreen::LayoutChanged() {
  if (m_filling) return;
  const CsvMapping m = Layout();
  const bool delimiterGood = DelimiterOf(m_cboDelimiter->currentText()) != 0;
  // Another delimiter or encoding splits the columns anew.
  const std::vector<std::vector<std::string>> records = CsvPreview(m_bytes, m, kPreviewRows);
  std::size_t columns = 0;
  for (const auto& r : records) columns = std::max(columns, r.size());
  // The choosers list the columns, so another count means filling them again. That can reset a
  // choice to "(none)" and make m out of date, hence the fresh start. The second pass finds the
  // new count in m_columns and goes on, provided the preview's width does not depend on the chosen
  // columns.
  if (static_cast<int>(columns) != m_columns) {
    FillColumnChoosers(m);
    return LayoutChanged();
  }
  m_grdPreview->clear();
  m_grdPreview->setRowCount(static_cast<int>(records.size()));
  m_grdPreview->setColumnCount(static_cast<int>(columns));
  QStringList heads;
  for (std::size_t c = 0; c < columns; ++c) {
    QString head = QString::number(c + 1);
    CsvMapping copy = m;
    // The heading names each field that uses the column: column 3 chosen for both Amount and Memo
    // reads "3 Amount Memo".
    for (std::size_t i = 0; i < m_fields.size(); ++i)
      if (*FieldOf(copy, i) == static_cast<int>(c + 1)) head += QStringLiteral(" ") + QString::fromLatin1(kFieldNames[i]);
    heads << head;
  }
  m_grdPreview->setHorizontalHeaderLabels(heads);
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  for (std::size_t r = 0; r < records.size(); ++r)
    for (std::size_t c = 0; c < records[r].size(); ++c) {
      auto* item = new QTableWidgetItem(FromLatin1(records[r][c]));
      if (static_cast<int>(r) < m.headerLines) item->setForeground(grey);  // a header line
      m_grdPreview->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  m_grdPreview->resizeColumnsToContents();

  std::string status;
  // No trial reading here, as m holds the substitute comma and its result would mislead.
  if (!delimiterGood) {
    status = "The delimiter is one character, or Tab.";
  } else {
    const std::string_view head = CsvHead(m_bytes, kLiveLines);
    const StatementResult r = ReadCsv(m_fileName, head, m);
    // Equal sizes mean the trial covered the whole file, so the count is final: "reads 1 row." If
    // not, the text says the rows are those "of the first lines."
    const bool whole = head.size() == m_bytes.size();
    if (!r.ok) status = r.error;
    else
      status = "The layout reads " + std::to_string(r.OneAccount().rows.size()) +
               (r.OneAccount().rows.size() == 1 ? " row" : " rows") + (whole ? "." : " of the first lines.");
  }
  m_lblStatus->setText(FromLatin1(status));
  // A failed trial reading leaves the button on; ReadClicked reports the error of the full
  // reading.
  m_cmdRead->setEnabled(delimiterGood);
}

std::vector<std::vector<std::string>> CsvLayoutScreen::PreviewTexts() const {
  std::vector<std::vector<std::string>> out;
  for (int r = 0; r < m_grdPreview->rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < m_grdPreview->columnCount(); ++c) {
      const QTableWidgetItem* item = m_grdPreview->item(r, c);
      // Items are set from column 0 without gaps, so leaving out empty places shortens a row but
      // shifts no text.
      if (item) row.push_back(ToLatin1(item->text()));
    }
    out.push_back(row);
  }
  return out;
}

std::string CsvLayoutScreen::StatusText() const { return ToLatin1(m_lblStatus->text()); }

void CsvLayoutScreen::ReadClicked() {
  // Tested again here so that the comma Layout puts in for a bad delimiter does not reach the real
  // reading.
  if (DelimiterOf(m_cboDelimiter->currentText()) == 0) return;
  const CsvMapping m = Layout();
  // Reads all the bytes, so an error past the lines of the trial reading turns up here for the
  // first time.
  m_read = ReadCsv(m_fileName, m_bytes, m);
  if (!m_read.ok) {
    m_ctx.prompter.Ask(m_read.error, Buttons::Ok, Icon::Exclamation);
    return;  // the form stays for the layout to be mended
  }
  Close(Accepted, false);
}

// m_read may still hold a failed attempt at this point, so its content counts only after Accepted.
void CsvLayoutScreen::CancelClicked() { Close(Rejected, false); }

}  // namespace pw
