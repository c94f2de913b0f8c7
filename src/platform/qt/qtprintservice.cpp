#include "platform/qt/qtprintservice.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/qttextprinter.h"

namespace pw {

QtPrintService::QtPrintService(QWidget* parent)
    : m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrintService::~QtPrintService() = default;

void QtPrintService::SetPdfOutput(const QString& path) { m_pdfPath = path; }

void QtPrintService::ClearPdfOutput() {
  m_pdfPath.reset();
  m_printer->setOutputFileName(QString());
  m_printer->setOutputFormat(QPrinter::NativeFormat);
}

PrinterChoice QtPrintService::ChoosePrinter() {
  if (m_pdfPath) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(*m_pdfPath);
    m_printer->setCopyCount(1);
    return {PrinterDialogResult::Ready, 1};
  }

  const bool systemPrinters = !QPrinterInfo::availablePrinters().isEmpty();
  QPrintDialog dialog(m_printer.get(), m_parent ? m_parent : QApplication::activeWindow());
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
  if (!systemPrinters) options |= QAbstractPrintDialog::PrintToFile;
  dialog.setOptions(options);
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);

  if (dialog.exec() != QDialog::Accepted) return {PrinterDialogResult::Cancelled, 0};
  const bool toFile =
      m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty();
  if (!systemPrinters && !toFile) return {PrinterDialogResult::NoPrinter, 0};
  if (!m_printer->isValid()) return {PrinterDialogResult::Failed, 0};
  return {PrinterDialogResult::Ready, m_printer->copyCount()};
}

std::unique_ptr<TextPrinter> QtPrintService::StartJob(const std::string& title) {
  if (m_pdfPath) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(*m_pdfPath);
  }
  m_printer->setDocName(QString::fromLatin1(title));
  auto job = std::make_unique<QtTextPrinter>(*m_printer);
  if (!job->ok()) return nullptr;
  return job;
}

}  // namespace pw
