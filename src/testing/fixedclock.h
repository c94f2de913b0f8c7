// A clock for tests: a fixed date.
#pragma once

#include "platform/clock.h"

namespace pw {

class FixedClock : public Clock {
 public:
  explicit FixedClock(Today today) : m_today(today) {}
  Today Date() const override { return m_today; }
  void Set(Today today) { m_today = today; }

 private:
  Today m_today;
};

}  // namespace pw
