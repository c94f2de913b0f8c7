// Today's date, behind an interface so that tests can
// fix the date the Open File screen proposes.
#pragma once

namespace pw {

struct Today {
  int month = 1;  // 1..12
  int year = 2000;  // four digits
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Today Date() const = 0;
};

class SystemClock : public Clock {
 public:
  Today Date() const override;
};

}  // namespace pw
