// Exact integer arithmetic wider than 64 bits, for the ratios of the
// reports (percentages and averages of Currency amounts): products of two
// amounts fit, and results are brought back into 64 bits by clamping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pw {

__extension__ using Wide = __int128;

// num / den rounded towards minus infinity (den != 0).
inline Wide FloorDiv(Wide num, Wide den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  Wide q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

// num / den (den > 0) to the nearest integer, halves to the even one.
inline Wide DivHalfEven(Wide num, Wide den) {
  Wide q = FloorDiv(num, den);
  const Wide rem2 = 2 * (num - q * den);
  if (rem2 > den || (rem2 == den && q % 2 != 0)) ++q;
  return q;
}

inline std::int64_t ClampToInt64(Wide v) {
  constexpr Wide lo = std::numeric_limits<std::int64_t>::min();
  constexpr Wide hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(v, lo, hi));
}

}  // namespace pw
