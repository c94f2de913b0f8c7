#include "core/currency.h"

namespace pw {

std::int64_t DivRoundHalfEven(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  std::int64_t r = a % b;  // same sign as a
  if (r < 0) {
    r = -r;
    // q was truncated towards zero; the nearer neighbour is q - 1
    if (r * 2 > b || (r * 2 == b && (q % 2 != 0))) --q;
  } else if (r > 0) {
    if (r * 2 > b || (r * 2 == b && (q % 2 != 0))) ++q;
  }
  return q;
}

std::int64_t Currency::RoundedUnitsHalfEven() const { return DivRoundHalfEven(m_raw, kScale); }

}  // namespace pw
