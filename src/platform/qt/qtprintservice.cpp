#include "platform/qt/qtprintservice.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/qttextprinter.h"

namespace pw {

QtPrintService::QtPrintService(QWidget* parent) : m_parent(parent) {}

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

PrinterChoice QtPrintService::ChoosePrinter() {
  QPrinter& p = printer();
  if (m_pdfPath) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(*m_pdfPath);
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
  if (!systemPrinters && !toFile) return {PrinterDialogResult::NoPrinter, 0};
  if (!p.isValid()) return {PrinterDialogResult::Failed, 0};
  return {PrinterDialogResult::Ready, p.copyCount()};
}

std::unique_ptr<TextPrinter> QtPrintService::StartJob(const std::string& title) {
  QPrinter& p = printer();
  if (m_pdfPath) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(*m_pdfPath);
  }
  p.setDocName(QString::fromLatin1(title));
  auto job = std::make_unique<QtTextPrinter>(p);
  if (!job->ok()) return nullptr;
  return job;
}

}  // namespace pw
