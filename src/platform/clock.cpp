/*
 * Gives today's month and year in local time, from C's zero-based months and its years counted
 * from 1900.
 */
#include "platform/clock.h"

#include <ctime>

namespace pw {

namespace {
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}
}  // namespace

Today SystemClock::Date() const {
  const std::tm tm = LocalNow();
  return Today{tm.tm_mon + 1, tm.tm_year + 1900};
}

}  // namespace pw
