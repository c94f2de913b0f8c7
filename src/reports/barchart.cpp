#include "reports/barchart.h"

#include <algorithm>
#include <cmath>

#include "reports/pmtanal.h"

namespace pw {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

namespace {

constexpr int kDarkGrey = 8;

// The current text position of the chart, as the view's surface keeps it:
// writing moves x past the text, ending a line moves to x 0 one row down,
// drawing a line moves to its end.
class Pen {
 public:
  explicit Pen(BarChart& chart) : m_chart(chart) {}

  void MoveTo(double x, double y) {
    m_x = x;
    m_y = y;
  }
  void SetX(double x) { m_x = x; }
  double y() const { return m_y; }
  void SetColour(int c) { m_colour = c; }
  void SetUnderline(bool on) { m_underline = on; }

  void Write(const std::string& text) {
    m_chart.texts.push_back({m_x, m_y, text, m_colour, m_underline});
    m_x += static_cast<double>(text.size());
  }
  void EndLine() {
    m_x = 0;
    m_y += 1;
  }
  void Line(double x1, double y1, double x2, double y2, int colour) {
    m_chart.lines.push_back({x1, y1, x2, y2, colour});
    m_x = x2;
    m_y = y2;
  }

 private:
  BarChart& m_chart;
  double m_x = 0;
  double m_y = 0;
  int m_colour = 0;
  bool m_underline = false;
};

int PaymentEnd(const Book& book) {
  const int end = book.codeTab.EndSlot();
  return end == 0 ? kLastPaymentSlot + 1 : end;
}

// A blank, the number, then `after`.
std::string AxisLabel(int n, const char* after) {
  std::string label(1, ' ');
  label += std::to_string(n);
  label += after;
  return label;
}

void WriteAxis(Pen& pen, int m) {
  pen.SetX(5);
  pen.Write("|");
  std::string segments;
  std::vector<std::string> labels;
  if (m < 31) {
    for (int i = 0; i < (m + 1) / 2; ++i) segments += "---+";
    for (int n = 0; n <= m + 1; n += 2) labels.push_back(AxisLabel(n, n < 8 ? "  " : " "));
  } else if (m <= 60) {
    for (int i = 0; i < (m + 4) / 5; ++i) segments += "----+";
    for (int n = 0; n <= m + 4; n += 5) labels.push_back(AxisLabel(n, n == 0 ? "   " : "  "));
  } else {
    for (int i = 0; i < (m + 9) / 10; ++i) segments += "----+";
    for (int n = 0; n <= m + 9; n += 10) labels.push_back(AxisLabel(n, "  "));
  }
  if (!segments.empty()) pen.Write(segments);
  pen.EndLine();
  pen.SetX(4);
  for (const std::string& l : labels) pen.Write(l);
  pen.Write("Percent");
}

// Title: the kind of chart, the month and the year, underlined.
void WriteTitle(Pen& pen, const Book& book, bool monthly) {
  pen.MoveTo(0, 0.25);
  pen.SetUnderline(true);
  pen.Write(std::string(monthly ? "    Monthly Payments - " : "    Yearly Payments - ") + book.curMonthName + " " +
            book.curYy);
  pen.EndLine();
  pen.SetUnderline(false);
}

// What the survey of the percentages finds over the payment slots.
struct Survey {
  bool tooLarge = false;  // a share above 100 percent: no chart
  int count = 0;          // slots with a non-zero percentage
  int largest = 0;        // M, 0 when all are zero or negative
};

Survey SurveyPercentages(const Book& book) {
  Survey survey;
  for (int s = kFirstPaymentSlot; s <= kLastPaymentSlot; ++s) {
    const int pct = book.chartPct[static_cast<std::size_t>(s)];
    if (pct > 100) {
      survey.tooLarge = true;
      return survey;
    }
    if (pct != 0) ++survey.count;
    survey.largest = std::max(survey.largest, pct);
  }
  return survey;
}

// Scale: the longest bar is at most 60 character widths; many rows stand
// closer; cmdExit goes right of the amount column.
void SetScale(BarChart& chart, const Survey& survey) {
  const int m = survey.largest;
  chart.largest = m;
  chart.scale = m < 31 ? 2.0 : m <= 60 ? 1.0 : 0.5;
  chart.rowStep = survey.count > 30 ? 0.68 : 0.85;
  chart.exitX = std::floor(chart.scale * m + 13);
}

// The row's label ends just before x 5: the code, with ":" for a control
// code.
void WriteLabel(Pen& pen, const Book& book, int slot, double y) {
  const std::string label =
      book.codeTab.code[static_cast<std::size_t>(slot)] + (book.codeTab.IsControl(slot) ? ":" : "");
  pen.MoveTo(5 - static_cast<double>(label.size()), y);
  pen.Write(label);
}

// "|" at x 5, then the month or year-to-date amount in whole units at print
// column T; only the first row (y at most 1.5) has the currency sign before
// it.
void WriteAmount(Pen& pen, const Book& book, int slot, bool monthly, double y, int amountColumn) {
  pen.SetX(5);
  pen.Write("|");
  const Currency amount = monthly ? MonthAmount(book, slot) : YtdAmount(book, slot);
  if (y <= 1.5) {
    pen.SetX(amountColumn - 2);
    pen.Write(book.currencySign);
  } else {
    pen.SetX(amountColumn - 1);
  }
  pen.Write(std::to_string(amount.RoundedUnitsHalfEven()));
  pen.EndLine();
}

// The counters the rows carry from one bar to the next.
struct RowCounters {
  double y = 0.25;
  int colour = 0;  // runs 1..14, skipping light grey
  int leader = 0;  // every second bar has a leader
};

// The bar of E character widths in the next colour, two lines thick, with a
// dark grey dotted leader up to leaderEnd on every second bar.
void DrawBar(Pen& pen, BarChart& chart, RowCounters& row, double e, double leaderEnd) {
  ++row.colour;
  if (row.colour == 15) row.colour = 1;
  if (row.colour == 7) row.colour = 8;
  const double y = row.y;
  pen.Line(6, y + 0.5, 6 + e, y + 0.5, row.colour);
  ++chart.bars;
  if (++row.leader == 2) {
    row.leader = 0;
    pen.SetColour(kDarkGrey);
    for (double x = 7 + e; x <= leaderEnd; x += 1) {
      pen.MoveTo(x, y);
      pen.Write(".");
    }
    pen.SetColour(0);
  }
  pen.Line(6, y + 0.65, 6 + e, y + 0.65, row.colour);
}

// Rows: one per payment slot with a percentage, up to the end marker; a
// negative share gets " Negative amount" in place of its bar and amount.
void WriteRows(Pen& pen, BarChart& chart, const Book& book, bool monthly) {
  const double scale = chart.scale;
  const int m = chart.largest;
  const int amountColumn = static_cast<int>(std::floor(scale * m + 8));  // print column T
  const double leaderEnd = std::floor(scale * m + 6);
  RowCounters row;
  const int end = PaymentEnd(book);
  for (int s = kFirstPaymentSlot; s < end && s <= kLastPaymentSlot; ++s) {
    const int pct = book.chartPct[static_cast<std::size_t>(s)];
    if (pct == 0) continue;
    row.y += chart.rowStep;
    WriteLabel(pen, book, s, row.y);
    if (pct < 0) {
      pen.Write(" Negative amount");
      pen.EndLine();
      continue;
    }
    WriteAmount(pen, book, s, monthly, row.y, amountColumn);
    DrawBar(pen, chart, row, pct * scale - 0.5, leaderEnd);
  }
}

}  // namespace

BarChart BuildBarChart(const Book& book) {
  BarChart chart;
  Pen pen(chart);
  const bool monthly = book.menuCmd == kMenuMonthGraphics;
  WriteTitle(pen, book, monthly);
  const Survey survey = SurveyPercentages(book);
  if (survey.tooLarge) {
    chart.message = kLargeNegativeMessage;
    return chart;
  }
  SetScale(chart, survey);
  WriteRows(pen, chart, book, monthly);
  WriteAxis(pen, chart.largest);
  return chart;
}

}  // namespace pw
