/*
 * Builds pages of text from a report's print calls. Column, Print and EndLine work on an open
 * line, which is started when first needed; EndLine, NewPage and EndDoc close it.
 */
#include "testing/recordingprinter.h"

namespace pw {

RecordingPrinter::Line& RecordingPrinter::Current() {
  if (!m_lineOpen) {
    m_page.push_back(Line{{}, m_font, m_size, m_underline});
    m_lineOpen = true;
  }
  return m_page.back();
}

void RecordingPrinter::SetFont(const std::string& name, double size) {
  m_font = name;
  m_size = size;
}

void RecordingPrinter::SetUnderline(bool on) { m_underline = on; }

void RecordingPrinter::Column(int n) {
  Line& line = Current();
  const std::size_t want = n > 1 ? static_cast<std::size_t>(n - 1) : 0;
  // Columns count from 1, so Column(5) pads the line to 4 characters. With 6 already there, a new
  // line of 4 spaces is started instead.
  if (line.text.size() > want) {
    EndLine();
    Current().text.assign(want, ' ');
  } else {
    line.text.append(want - line.text.size(), ' ');
  }
}

void RecordingPrinter::Print(const std::string& text) { Current().text += text; }

void RecordingPrinter::EndLine() {
  // Opens a line when none is open, so a second call in a row records an empty line.
  Current();
  m_lineOpen = false;
}

void RecordingPrinter::NewPage() {
  m_lineOpen = false;
  m_pages.push_back(std::move(m_page));
  m_page.clear();
}

bool RecordingPrinter::EndDoc() {
  m_lineOpen = false;
  if (!m_page.empty()) m_pages.push_back(std::move(m_page));
  m_page.clear();
  m_ended = true;
  ++m_jobs;
  return true;
}

std::vector<std::string> RecordingPrinter::Texts(std::size_t page) const {
  std::vector<std::string> out;
  if (page < m_pages.size())
    for (const Line& l : m_pages[page]) out.push_back(l.text);
  return out;
}

}  // namespace pw
