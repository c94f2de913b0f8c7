#include "core/currency.h"

namespace pw {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t Currency::SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
  return r;
}

std::int64_t Currency::SaturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kMax : kMin;
  return r;
}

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

std::int64_t Currency::RoundedCentsHalfAway() const {
  std::uint64_t mag = m_raw < 0 ? 0 - static_cast<std::uint64_t>(m_raw) : static_cast<std::uint64_t>(m_raw);
  auto cents = static_cast<std::int64_t>((mag + 50) / 100);
  return m_raw < 0 ? -cents : cents;
}

}  // namespace pw
