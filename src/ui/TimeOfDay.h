// The time of day in seconds since midnight, single precision; only the star tick reads it, to
// reseed the generator.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <utility>

namespace zen {

class Clock;

class TimeOfDay {
 public:
  virtual ~TimeOfDay() = default;
  virtual float SecondsSinceMidnight() const = 0;
};

// The local calendar time of a moment, as the system's time zone has it.
std::tm LocalTimeOf(std::time_t seconds);

// Local wall-clock time, to the millisecond. The local time of a whole second is looked up
// once (a time-zone conversion, at 100 ticks a second); the milliseconds are added to it.
class SystemTimeOfDay final : public TimeOfDay {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;
  explicit SystemTimeOfDay(Now now = &std::chrono::system_clock::now) : now_(std::move(now)) {}
  float SecondsSinceMidnight() const override;

 private:
  Now now_;
  mutable std::time_t second_ = -1;  // the whole second last looked up, none yet
  mutable double second_since_midnight_ = 0;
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
