// The text printer every printed report writes to: a fixed font by name and
// size, underline, a print position by character column, line and page ends,
// and the end of the job that releases the pages to the printer.
//
// The desktop implementation prints through Qt's printer (a PDF file or a
// system printer); tests use the recording printer of the testing library.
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

}  // namespace pw
