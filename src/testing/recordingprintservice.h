// A print service for tests: the printer dialog answers from a queue, and
// every job is kept as a recording printer.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/printservice.h"
#include "testing/recordingprinter.h"

namespace pw {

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
