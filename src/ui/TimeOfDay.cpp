/*
 * Gives seconds since midnight from two sources: the system's local calendar time, kept between
 * calls until the whole second changes, and the loop's millisecond clock, wrapped at one day.
 */
#include "ui/TimeOfDay.h"

#include <chrono>
#include <ctime>

#include "ui/Capabilities.h"
#include "ui/Clock.h"

namespace zen {

std::tm LocalTimeOf(std::time_t seconds) {
  std::tm local{};
#if ZEN_HAS_POSIX
  localtime_r(&seconds, &local);
#else
  localtime_s(&local, &seconds);
#endif
  return local;
}

float SystemTimeOfDay::SecondsSinceMidnight() const {
  using namespace std::chrono;
  const auto now = now_();
  const std::time_t seconds = system_clock::to_time_t(now);
  if (seconds != second_) {
    const std::tm local = LocalTimeOf(seconds);
    second_ = seconds;
    second_since_midnight_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  }
  // At 01:02:03.250 the kept part is 3723 and this adds 0.25, giving 3723.25.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return static_cast<float>(second_since_midnight_ + static_cast<double>(millis) / 1000.0);
}

float ClockTimeOfDay::SecondsSinceMidnight() const {
  // The remainder starts a new day at 86400000 ms: 86400500 gives 0.5.
  const double seconds = static_cast<double>(clock_.NowMs() % 86400000) / 1000.0;
  return static_cast<float>(seconds);
}

}  // namespace zen
