// The time of day in seconds since midnight, single precision; only the star tick reads it, to
// reseed the generator.
#pragma once

namespace zen {

class Clock;

class TimeOfDay {
 public:
  virtual ~TimeOfDay() = default;
  virtual float SecondsSinceMidnight() const = 0;
};

// Local wall-clock time, to the millisecond.
class SystemTimeOfDay final : public TimeOfDay {
 public:
  float SecondsSinceMidnight() const override;
};

// Virtual time: the loop's clock, midnight being the moment the window was created.
class ClockTimeOfDay final : public TimeOfDay {
 public:
  explicit ClockTimeOfDay(const Clock& clock) : clock_(clock) {}
  float SecondsSinceMidnight() const override;

 private:
  const Clock& clock_;
};

}  // namespace zen
