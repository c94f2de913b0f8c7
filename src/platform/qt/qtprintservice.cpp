/*
 * Turns one long-lived settings printer into separate print jobs. ChoosePrinter lets the dialog
 * change that printer, or puts the fixed PDF path on it; StartJob brings it to a usable
 * destination, copies it with CopyOf and hands the copy to a QtTextPrinter. For a PDF, StartJob
 * also decides which name the copy writes, using m_agreedFile as a permission that serves one
 * printout. The settings printer keeps the name the user chose, so later jobs are numbered from
 * that name and not from each other's.
 */
#include "platform/qt/qtprintservice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "core/prompt.h"
#include "platform/qt/qttextprinter.h"

namespace pw {

namespace {

// A job the user declined in the dialog offered for it: it prints nothing.
class DeclinedJob : public TextPrinter {
 public:
  void SetFont(const std::string&, double) override {}
  void SetUnderline(bool) override {}
  void Column(int) override {}
  void Print(const std::string&) override {}
  void EndLine() override {}
  void NewPage() override {}
  // True the first time, so that a job the user declined does not look like a failure; a second
  // call gives false, as QtTextPrinter::EndDoc does.
  bool EndDoc() override { return !std::exchange(m_ended, true); }

 private:
  bool m_ended = false;
};

// A printer of the job's own with the settings of `from`.
std::unique_ptr<QPrinter> CopyOf(QPrinter& from) {
  auto to = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (from.outputFormat() == QPrinter::PdfFormat) {
    to->setOutputFormat(QPrinter::PdfFormat);
    to->setOutputFileName(from.outputFileName());
  } else {
    to->setPrinterName(from.printerName());
    to->setOutputFormat(QPrinter::NativeFormat);
  }
  to->setPageLayout(from.pageLayout());
  to->setCopyCount(from.copyCount());
  to->setCollateCopies(from.collateCopies());
  to->setColorMode(from.colorMode());
  to->setDuplex(from.duplex());
  to->setPageOrder(from.pageOrder());
  to->setFullPage(from.fullPage());
  to->setDocName(from.docName());
  return to;
}

// The first numbered name beside `file` that names no file.
QString FreeName(const QString& file) {
  const QFileInfo info(file);
  // The dot belongs to the suffix, so that a name without one gets none: register.pdf splits into
  // register and .pdf and gives register-2.pdf, while a plain register gives register-2.
  const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  const QString stem = info.suffix().isEmpty() ? info.filePath() : file.left(file.size() - suffix.size());
  for (int n = 2;; ++n) {
    const QString name = stem + QStringLiteral("-%1").arg(n) + suffix;
    if (!QFileInfo::exists(name)) return name;
  }
}

// Whether a PDF may be written at `file`: its folder exists and it is no
// folder itself.
bool CanWrite(const QString& file) {
  const QFileInfo info(file);
  return !file.isEmpty() && info.absoluteDir().exists() && !info.isDir();
}

}  // namespace

std::string SavedAsMessage(const QString& written, const QString& chosen) {
  // The prompter reads its texts as Latin-1, so a character outside it shows as "?" in the
  // message; the file keeps its real name.
  return ("The printout was saved as\n\n" + written + "\n\nso as not to replace " + chosen + ".").toLatin1().toStdString();
}

QtPrintService::QtPrintService(QWidget* parent) : m_parent(parent) {}

// Defined here because the header only declares QPrinter, and the unique_ptr needs the whole class
// to delete it.
QtPrintService::~QtPrintService() = default;

QPrinter& QtPrintService::printer() {
  if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

void QtPrintService::SetPdfOutput(const QString& path) { m_pdfPath = path; }

void QtPrintService::ClearPdfOutput() {
  m_pdfPath.reset();
  if (!m_printer) return;  // a printer made later starts with the native output
  m_printer->setOutputFileName(QString());
  m_printer->setOutputFormat(QPrinter::NativeFormat);
}

bool QtPrintService::HasDestination() {
  QPrinter& p = printer();
  if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
  // A name the system no longer lists counts as no destination, which makes StartJob offer the
  // dialog again.
  return !p.printerName().isEmpty() && !QPrinterInfo::printerInfo(p.printerName()).isNull();
}

PrinterChoice QtPrintService::ChoosePrinter() {
  QPrinter& p = printer();
  if (m_pdfPath) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(*m_pdfPath);
    // A count left by an earlier dialog would otherwise be copied into the job by CopyOf.
    p.setCopyCount(1);
    return {PrinterDialogResult::Ready, 1};
  }

  const bool systemPrinters = !QPrinterInfo::availablePrinters().isEmpty();
  QPrintDialog dialog(&p, m_parent ? m_parent : QApplication::activeWindow());
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
  if (!systemPrinters) options |= QAbstractPrintDialog::PrintToFile;
  dialog.setOptions(options);
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);

  if (dialog.exec() != QDialog::Accepted) return {PrinterDialogResult::Cancelled, 0};
  const bool toFile =
      p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty();
  // Accepting the dialog for a real printer empties this, so an earlier agreement to a file does
  // not outlive that choice.
  m_agreedFile = toFile ? p.outputFileName() : QString();
  if (!systemPrinters && !toFile) return {PrinterDialogResult::NoPrinter, 0};
  if (!p.isValid()) return {PrinterDialogResult::Failed, 0};
  return {PrinterDialogResult::Ready, p.copyCount()};
}

std::unique_ptr<TextPrinter> QtPrintService::StartJob(const std::string& title) {
  QPrinter& settings = printer();
  if (m_pdfPath) {
    settings.setOutputFormat(QPrinter::PdfFormat);
    settings.setOutputFileName(*m_pdfPath);
  } else if (!HasDestination()) {
    // Nothing chosen yet to print on: the user chooses now.
    const PrinterChoice choice = ChoosePrinter();
    if (choice.result == PrinterDialogResult::Cancelled) return std::make_unique<DeclinedJob>();
    if (choice.result != PrinterDialogResult::Ready || !HasDestination()) return nullptr;
  }
  // A queue the system has stopped takes the job and prints nothing: it
  // does not start.
  if (settings.outputFormat() == QPrinter::NativeFormat &&
      QPrinterInfo::printerInfo(settings.printerName()).state() == QPrinter::Error)
    return nullptr;
  settings.setDocName(QString::fromLatin1(title));

  std::unique_ptr<QPrinter> own = CopyOf(settings);
  QString movedFrom;
  QString file;
  if (own->outputFormat() == QPrinter::PdfFormat) {
    file = settings.outputFileName();
    // When the dialog chose an existing register.pdf, the first job matches m_agreedFile, replaces
    // the file and uses up the agreement. The next job finds the file there without an agreement
    // and goes to register-2.pdf; once that is written, the one after it goes to register-3.pdf.
    if (m_pdfPath || file == m_agreedFile || !QFileInfo::exists(file)) {
      m_agreedFile.clear();
    } else {
      movedFrom = file;
      file = FreeName(file);
    }
    if (!CanWrite(file)) return nullptr;
    own->setOutputFileName(file);
  }

  auto job = std::make_unique<QtTextPrinter>(std::move(own));
  if (!movedFrom.isEmpty() && m_prompter) {
    job->SetOnEnded([this, file, movedFrom](bool printed) {
      if (printed) m_prompter->Ask(SavedAsMessage(file, movedFrom), Buttons::Ok, Icon::Information);
    });
  }
  return job;
}

}  // namespace pw
