// The desktop PrintService: Qt's print dialog chooses the printer and its
// settings, and every job prints through a QtTextPrinter on a printer of its
// own made from those settings, so that a job that failed (a printer that
// would not start, a file that could not be written) leaves nothing behind
// for the next one. With a PDF output set, there is no dialog: every choice
// is ready at once and every job writes that file.
//
// A printout never replaces another without the user's word: a job goes to
// the file the dialog chose only when the dialog chose it for that job (Qt's
// dialog asks before it picks a file that exists) or when that file does not
// exist. Any other job to a file (a second printout of the same command, a
// report that prints without the dialog) goes to the first free numbered
// name beside it (register.pdf, register-2.pdf, register-3.pdf), and the
// user is told where it went.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/printservice.h"

class QPrinter;
class QWidget;

namespace pw {

class Prompter;

// The message telling where a printout to a file went instead of `chosen`.
std::string SavedAsMessage(const QString& written, const QString& chosen);

class QtPrintService : public PrintService {
 public:
  explicit QtPrintService(QWidget* parent = nullptr);
  ~QtPrintService() override;
  QtPrintService(const QtPrintService&) = delete;
  QtPrintService& operator=(const QtPrintService&) = delete;

  void SetParent(QWidget* parent) { m_parent = parent; }
  // Where the user is told the name of a printout that went to a file of
  // its own; none: nobody is told.
  void SetPrompter(Prompter* prompter) { m_prompter = prompter; }
  // From now on ChoosePrinter answers Ready with 1 copy without a dialog and
  // StartJob writes `path` as a PDF file (replacing it each job).
  void SetPdfOutput(const QString& path);
  void ClearPdfOutput();

  // The dialog: no selection, no page range, no print to file. On a system
  // without printers the PDF file printer is the only way to print, so there
  // it offers printing to a file and counts that as a printer.
  PrinterChoice ChoosePrinter() override;
  // A QtTextPrinter on a printer made from the settings last chosen. When
  // nothing to print on has been chosen yet (no system printer, no file),
  // the dialog is offered first; a job the user then cancels prints nothing
  // and is no failure. nullptr when the job cannot start (a printer the
  // system has stopped, a file that cannot be written). A job that went to
  // a file of its own tells the prompter when it ends, so it must end
  // before the service goes.
  std::unique_ptr<TextPrinter> StartJob(const std::string& title) override;

  // The settings the dialog works on and every job copies, made on first
  // use: making a printer loads the system's print support (CUPS and what
  // it links) and asks for the default printer, which start-up need not
  // wait for. Nothing is ever painted on it.
  QPrinter& printer();

 private:
  // Whether the settings name something to print on: a file, or a printer
  // the system knows.
  bool HasDestination();

  QWidget* m_parent;
  Prompter* m_prompter = nullptr;
  std::unique_ptr<QPrinter> m_printer;
  std::optional<QString> m_pdfPath;
  // The file the dialog last chose, until a job prints on it: the user's
  // word for that one printout.
  QString m_agreedFile;
};

}  // namespace pw
