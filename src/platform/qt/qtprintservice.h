// The desktop PrintService: Qt's print dialog chooses the printer and its
// settings, and jobs print through a QtTextPrinter on that printer. With a
// PDF output set, there is no dialog: every choice is ready at once and every
// job writes that file.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/printservice.h"

class QPrinter;
class QWidget;

namespace pw {

class QtPrintService : public PrintService {
 public:
  explicit QtPrintService(QWidget* parent = nullptr);
  ~QtPrintService() override;
  QtPrintService(const QtPrintService&) = delete;
  QtPrintService& operator=(const QtPrintService&) = delete;

  void SetParent(QWidget* parent) { m_parent = parent; }
  // From now on ChoosePrinter answers Ready with 1 copy without a dialog and
  // StartJob writes `path` as a PDF file (replacing it each job).
  void SetPdfOutput(const QString& path);
  void ClearPdfOutput();

  // The dialog: no selection, no page range, no print to file. On a system
  // without printers the PDF file printer is the only way to print, so there
  // it offers printing to a file and counts that as a printer.
  PrinterChoice ChoosePrinter() override;
  // A QtTextPrinter on the printer last chosen; nullptr when it cannot start.
  // The job must end before the service goes.
  std::unique_ptr<TextPrinter> StartJob(const std::string& title) override;

  // The printer, made on first use: making one loads the system's print
  // support (CUPS and what it links) and asks for the default printer, which
  // start-up need not wait for.
  QPrinter& printer();

 private:
  QWidget* m_parent;
  std::unique_ptr<QPrinter> m_printer;
  std::optional<QString> m_pdfPath;
};

}  // namespace pw
