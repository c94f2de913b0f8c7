// Month arithmetic on the "mmyy" texts that name month files ("0302" is
// March 2002). Years are two digits and wrap: the month before "0100" is
// "1299". Nothing here throws: a text that is not four digits reads its
// digits where it has them and zero elsewhere, as the readers of the month
// number do.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// Two digits, with a leading zero: 3 -> "03", 2026 -> "26".
std::string TwoDigits(int n);

// The month `back` months before mmyy (back >= 0).
std::string MonthsBefore(std::string_view mmyy, int back);

inline std::string PreviousMmyy(std::string_view mmyy) { return MonthsBefore(mmyy, 1); }

}  // namespace pw
