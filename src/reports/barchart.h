// The bar charts of the payment shares: what the Barchart view draws, worked
// out on a grid of character cells (x counts character widths from the left
// edge, y counts text rows from the top), so the view only paints it.
//
// The chart reads chartPct, which the analysis fills in chart mode
// (BuildPmtanal with menuCmd 4 for the month, 5 for the year).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/book.h"

namespace pw {

// The standard 16-colour palette as 0xRRGGBB: 0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 dark grey, 9 light blue,
// 10 light green, 11 light cyan, 12 light red, 13 light magenta, 14 yellow,
// 15 white.
extern const std::array<std::uint32_t, 16> kPalette;

inline constexpr const char* kLargeNegativeMessage = "Have large negative amount - can't print chart.";

struct ChartText {
  double x = 0;  // the text's first character cell
  double y = 0;  // the top of its text row
  std::string text;  // 8-bit (Latin-1)
  int colour = 0;
  bool underline = false;
  bool operator==(const ChartText&) const = default;
};

struct ChartLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;
  bool operator==(const ChartLine&) const = default;
};

struct BarChart {
  std::vector<ChartText> texts;  // in the order written
  std::vector<ChartLine> lines;  // the bars, two lines each
  // Shown with OK and an empty title before drawing stops after the title.
  std::string message;
  // The left edge of cmdExit in character widths; none when drawing stopped.
  std::optional<double> exitX;
  int largest = 0;     // the largest percentage M
  double scale = 2;    // character widths per percent
  double rowStep = 0.85;
  int bars = 0;        // rows drawn with a bar
};

// Works out the chart for menuCmd 4 (monthly) or any other value (yearly).
BarChart BuildBarChart(const Book& book);

}  // namespace pw
