// A clock for tests: a fixed date and time of day.
#pragma once

#include "platform/clock.h"

namespace pw {

class FixedClock : public Clock {
 public:
  explicit FixedClock(Today today, double seconds = 0) : m_today(today), m_seconds(seconds) {}
  Today Date() const override { return m_today; }
  double SecondsSinceMidnight() const override { return m_seconds; }
  void Set(Today today) { m_today = today; }

 private:
  Today m_today;
  double m_seconds;
};

}  // namespace pw
