// Currency: an exact signed count of ten-thousandths of the currency unit.
//
// Every amount the program sums or shows is a Currency. There is no
// constructor from floating point: values come from integer ten-thousandths,
// from whole units, or from text (amounts.h). Addition and subtraction are
// exact; a result beyond the 64-bit range saturates instead of wrapping, which
// no real checkbook reaches (typed amounts are clamped far below it).
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace pw {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
  static constexpr Currency FromUnits(std::int64_t units) { return Currency(units * kScale); }

  constexpr std::int64_t raw() const { return m_raw; }
  constexpr bool IsZero() const { return m_raw == 0; }
  constexpr bool IsNegative() const { return m_raw < 0; }

  Currency operator+(Currency o) const { return Currency(SaturatingAdd(m_raw, o.m_raw)); }
  Currency operator-(Currency o) const { return Currency(SaturatingSub(m_raw, o.m_raw)); }
  Currency operator-() const { return Currency(SaturatingSub(0, m_raw)); }
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  constexpr auto operator<=>(const Currency&) const = default;

  // Rounded to a whole number of units, halves to the even neighbour.
  std::int64_t RoundedUnitsHalfEven() const;
  // Rounded to whole hundredths (cents), halves away from zero.
  constexpr std::int64_t RoundedCentsHalfAway() const {
    const std::uint64_t mag = m_raw < 0 ? 0 - static_cast<std::uint64_t>(m_raw) : static_cast<std::uint64_t>(m_raw);
    const auto cents = static_cast<std::int64_t>((mag + 50) / 100);
    return m_raw < 0 ? -cents : cents;
  }

 private:
  constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
  // Sums and differences stop at the largest amounts instead of wrapping.
  static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
    return r;
  }
  static constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kMax : kMin;
    return r;
  }

  static constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

  std::int64_t m_raw = 0;
};

// Integer division of a by b (b > 0) rounded to nearest, halves to even.
std::int64_t DivRoundHalfEven(std::int64_t a, std::int64_t b);

}  // namespace pw
