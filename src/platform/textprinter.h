// The text printer every printed report writes to: a fixed font by name and
// size, underline, a print position by character column, line and page ends,
// and the end of the job that releases the pages to the printer.
//
// The desktop implementation prints through Qt's printer (a PDF file or a
// system printer); RecordingPrinter keeps what was printed for the tests.
#pragma once

#include <string>
#include <vector>

namespace pw {

class TextPrinter {
 public:
  virtual ~TextPrinter() = default;
  // "Courier New", "courier" or "Times New Roman"; size in points.
  virtual void SetFont(const std::string& name, double size) = 0;
  virtual void SetUnderline(bool on) = 0;
  // Moves the print position to 1-based character column n of the current
  // line (to the next line first when the position is already past it).
  virtual void Column(int n) = 0;
  // Prints 8-bit text at the print position, which moves past it.
  virtual void Print(const std::string& text) = 0;
  // Ends the current line; the next print starts at column 1 below it.
  virtual void EndLine() = 0;
  // Ends the page; the next print starts at the top of a new page.
  virtual void NewPage() = 0;
  // Ends the job. False when the printer failed.
  virtual bool EndDoc() = 0;

  // Prints a whole line: text, then the line end.
  void PrintLine(const std::string& text = {}) {
    Print(text);
    EndLine();
  }
};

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
