#include "testing/recordingprintservice.h"

namespace pw {

// A job handed out to a report: forwards to a RecordingPrinter that the
// service keeps, so the test can read it after the report dropped its job.
class RecordingPrintService::Job : public TextPrinter {
 public:
  explicit Job(RecordingPrinter& target) : m_target(target) {}
  void SetFont(const std::string& name, double size) override { m_target.SetFont(name, size); }
  void SetUnderline(bool on) override { m_target.SetUnderline(on); }
  void Column(int n) override { m_target.Column(n); }
  void Print(const std::string& text) override { m_target.Print(text); }
  void EndLine() override { m_target.EndLine(); }
  void NewPage() override { m_target.NewPage(); }
  bool EndDoc() override { return m_target.EndDoc(); }

 private:
  RecordingPrinter& m_target;
};

PrinterChoice RecordingPrintService::ChoosePrinter() {
  ++m_dialogs;
  if (m_choices.empty()) return {};
  PrinterChoice c = m_choices.front();
  m_choices.pop_front();
  return c;
}

std::unique_ptr<TextPrinter> RecordingPrintService::StartJob(const std::string& title) {
  if (m_failJobs) return nullptr;
  m_owned.push_back(std::make_unique<RecordingPrinter>());
  m_jobs.push_back(m_owned.back().get());
  m_titles.push_back(title);
  return std::make_unique<Job>(*m_owned.back());
}

}  // namespace pw
