// Choosing a printer and starting print jobs. The desktop implementation
// shows Qt's print dialog and prints through QPrinter (a system printer or a
// PDF file); RecordingPrintService answers from a script and keeps every job
// as a RecordingPrinter for the tests.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/textprinter.h"

namespace pw {

enum class PrinterDialogResult {
  Ready,      // the user chose a printer and its settings
  Cancelled,  // the user cancelled the dialog
  NoPrinter,  // no printer is installed
  Failed,     // the dialog or the printer failed
};

struct PrinterChoice {
  PrinterDialogResult result = PrinterDialogResult::Ready;
  int copies = 1;
};

class PrintService {
 public:
  virtual ~PrintService() = default;
  // The printer dialog: no choice of selection or page numbers, no print to
  // file box; the copies stay in the printer's own settings.
  virtual PrinterChoice ChoosePrinter() = 0;
  // Starts a job on the printer last chosen; nullptr when it cannot start.
  virtual std::unique_ptr<TextPrinter> StartJob(const std::string& title) = 0;
};

class RecordingPrintService : public PrintService {
 public:
  // Answers of the coming dialogs, in order; Ready with 1 copy when none is left.
  void QueueChoice(PrinterChoice choice) { m_choices.push_back(choice); }
  // From now on jobs cannot start, as when the printer went away after the
  // dialog.
  void FailJobs() { m_failJobs = true; }
  PrinterChoice ChoosePrinter() override;
  std::unique_ptr<TextPrinter> StartJob(const std::string& title) override;

  int dialogs() const { return m_dialogs; }
  // The jobs started so far; each stays valid for the service's lifetime.
  const std::vector<RecordingPrinter*>& jobs() const { return m_jobs; }
  const std::vector<std::string>& titles() const { return m_titles; }

 private:
  class Job;
  std::deque<PrinterChoice> m_choices;
  int m_dialogs = 0;
  bool m_failJobs = false;
  std::vector<std::unique_ptr<RecordingPrinter>> m_owned;
  std::vector<RecordingPrinter*> m_jobs;
  std::vector<std::string> m_titles;
};

}  // namespace pw
