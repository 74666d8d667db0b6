// The wall clock's time of day, which looks each whole second's local time up once: whatever
// order the clock's readings come in (within a second, into the next, backwards, over
// midnight), each is what converting that reading alone gives.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "ui/TimeOfDay.h"

namespace zen {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

float Converted(system_clock::time_point at) {
  const std::tm local = LocalTimeOf(system_clock::to_time_t(at));
  const auto millis =
      std::chrono::duration_cast<milliseconds>(at.time_since_epoch()).count() % 1000;
  return static_cast<float>(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                            static_cast<double>(millis) / 1000.0);
}

TEST(TimeOfDayTest, EachReadingIsItsOwnLocalTimeWhateverCameBefore) {
  // A moment just before a local midnight, found from the local time of a fixed one.
  const system_clock::time_point base = system_clock::from_time_t(1766620800);
  const std::tm local = LocalTimeOf(system_clock::to_time_t(base));
  const auto midnight =
      base + std::chrono::seconds(86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
  const std::vector<system_clock::time_point> readings = {
      base + milliseconds(10),    base + milliseconds(20),   base + milliseconds(999),
      base + milliseconds(1000),  base + milliseconds(1500), base + milliseconds(400),
      base + milliseconds(61010), midnight - milliseconds(1), midnight,
      midnight + milliseconds(10), midnight - milliseconds(990),
  };
  std::size_t next = 0;
  const SystemTimeOfDay time_of_day([&] { return readings[next]; });
  for (; next < readings.size(); ++next) {
    EXPECT_EQ(time_of_day.SecondsSinceMidnight(), Converted(readings[next])) << "reading " << next;
  }
}

}  // namespace
}  // namespace zen
