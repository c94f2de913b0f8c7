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

double SystemClock::SecondsSinceMidnight() const {
  const std::tm tm = LocalNow();
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
}

}  // namespace pw
