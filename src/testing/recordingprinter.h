// A text printer for tests: it keeps what a report printed as pages of
// lines, so that tests compare whole printed lines.
#pragma once

#include <string>
#include <vector>

#include "platform/textprinter.h"

namespace pw {

// Records the pages as lines of text, with the font and underline in force
// when each line was started, so tests compare whole printed lines.
class RecordingPrinter : public TextPrinter {
 public:
  struct Line {
    std::string text;
    std::string font;
    double size = 0;
    bool underline = false;
    bool operator==(const Line&) const = default;
  };
  using Page = std::vector<Line>;

  void SetFont(const std::string& name, double size) override;
  void SetUnderline(bool on) override;
  void Column(int n) override;
  void Print(const std::string& text) override;
  void EndLine() override;
  void NewPage() override;
  bool EndDoc() override;

  // Finished pages; the page in progress joins them at NewPage or EndDoc.
  const std::vector<Page>& pages() const { return m_pages; }
  // Every line of every page as text only.
  std::vector<std::string> Texts(std::size_t page) const;
  bool ended() const { return m_ended; }
  int jobs() const { return m_jobs; }

 private:
  Line& Current();

  std::vector<Page> m_pages;
  Page m_page;
  bool m_lineOpen = false;
  std::string m_font;
  double m_size = 0;
  bool m_underline = false;
  bool m_ended = false;
  int m_jobs = 0;
};

}  // namespace pw
