// A TextPrinter that paints on a QPrinter (a system printer or a PDF file).
//
// The print position is a point on the page: Column(n) puts it n-1 widths of
// "0" of the current font right of the left margin, Print moves it past the
// text, EndLine moves it down one line spacing of the current font. A page is
// only started when something is printed on it, so ending a page and then
// the job leaves no empty page; a line that would run past the bottom of the
// page goes to the top of a new one.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include "platform/textprinter.h"

class QPrinter;

namespace pw {

class QtTextPrinter : public TextPrinter {
 public:
  // Starts painting on `printer`, which must outlive this job, after
  // setting its page margins to the program's own.
  explicit QtTextPrinter(QPrinter& printer);
  ~QtTextPrinter() override;
  QtTextPrinter(const QtTextPrinter&) = delete;
  QtTextPrinter& operator=(const QtTextPrinter&) = delete;

  // False when the printer could not be opened.
  bool ok() const { return m_painter.isActive(); }

  void SetFont(const std::string& name, double size) override;
  void SetUnderline(bool on) override;
  void Column(int n) override;
  void Print(const std::string& text) override;
  void EndLine() override;
  void NewPage() override;
  bool EndDoc() override;

  // Pages begun so far.
  int pages() const { return m_pages; }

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
  void ApplyFont();
  double CharWidth() const;
  double LineHeight() const;

  QPrinter& m_printer;
  QPainter m_painter;
  QFont m_font;
  double m_x = 0;  // print position in device pixels, from the printable area's corner
  double m_y = 0;  // top of the current line
  bool m_pageOpen = true;  // the first page comes with the printer
  bool m_pageUsed = false;
  int m_pages = 1;
  bool m_ended = false;
};

}  // namespace pw
