// A TextPrinter that paints on a QPrinter (a system printer or a PDF file).
//
// The print position is a point on the page: Column(n) puts it n-1 widths of
// "0" of the current font right of the left margin, Print moves it past the
// text, EndLine moves it down one line spacing of the current font. A page is
// only started when something is printed on it, so ending a page and then
// the job leaves no empty page; a line that would run past the bottom of the
// page goes to the top of a new one.
//
// The job is kept until EndDoc and only then painted, on a printer of its
// own, so that it is laid out knowing its widest line: a job wider than the
// page is turned sideways when it fits that way (its pages no longer than
// the page is high then), and otherwise made smaller until it fits across.
// No column is ever lost off the right edge. A job destroyed before EndDoc
// prints nothing.
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/textprinter.h"

class QPainter;
class QPrinter;

namespace pw {

class QtTextPrinter : public TextPrinter {
 public:
  // Prints on `printer`, which the job owns from now on; its page margins
  // become the program's own when the job is painted.
  explicit QtTextPrinter(std::unique_ptr<QPrinter> printer);
  ~QtTextPrinter() override;
  QtTextPrinter(const QtTextPrinter&) = delete;
  QtTextPrinter& operator=(const QtTextPrinter&) = delete;

  // Called once when the job has ended, with whether it printed.
  void SetOnEnded(std::function<void(bool)> onEnded) { m_onEnded = std::move(onEnded); }

  void SetFont(const std::string& name, double size) override;
  void SetUnderline(bool on) override;
  void Column(int n) override;
  void Print(const std::string& text) override;
  void EndLine() override;
  void NewPage() override;
  bool EndDoc() override;

  // Pages printed by EndDoc.
  int pages() const { return m_pages; }
  // How EndDoc laid the job out: turned sideways, and the scale (1 unless
  // the job was made smaller to fit across the page).
  bool turned() const { return m_turned; }
  double scale() const { return m_scale; }

  // Margins, in points, of every page (or the printer's least margins where
  // they are wider). The text runs from the left margin on and is never
  // wrapped, so the right margin only matters to the printer; 80 columns of
  // Courier 12 fit on A4 and Letter paper, and the 57 lines of a full report
  // page fit on both.
  static constexpr double kTopMargin = 14.4;  // 0.2 in
  static constexpr double kLeftMargin = 18;   // 0.25 in
  static constexpr double kRightMargin = 0;
  static constexpr double kBottomMargin = 0;

 private:
  struct Op {
    enum Kind { Font, Underline, Column, Text, EndLine, NewPage } kind;
    QString text;  // Font: the name; Text: the text
    double size = 0;  // Font: points; Underline: 1 or 0; Column: n
  };
  struct Extent {
    double width = 0;   // the widest line, in device pixels
    double height = 0;  // the longest page (between page ends), in device pixels
  };

  // Lays the ops out without painting (painter null) or paints them.
  // `bottom` is where a page ends, in unscaled device pixels.
  Extent Run(QPainter* painter, double bottom);
  void ApplyMargins();

  std::unique_ptr<QPrinter> m_printer;
  std::vector<Op> m_ops;
  std::function<void(bool)> m_onEnded;
  bool m_ended = false;
  int m_pages = 0;
  bool m_turned = false;
  double m_scale = 1;
};

}  // namespace pw
