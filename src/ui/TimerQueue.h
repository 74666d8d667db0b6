// The thread's timers, in creation order. The loop asks when the next one is due and takes due
// timers one at a time; taking a timer moves its deadline past now, dropping missed ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zen {

class Clock;
class Timer;

class TimerQueue {
 public:
  explicit TimerQueue(const Clock& clock);

  // The earliest deadline of an enabled timer.
  std::optional<std::int64_t> NextDeadlineMs() const;
  // The enabled timer whose deadline has come, the earliest first (creation order among equals),
  // already rescheduled; nullptr when none is due.
  Timer* TakeDue();
  void StopAll();

 private:
  friend class Timer;
  void Add(Timer& timer);
  void Remove(Timer& timer);
  void Start(Timer& timer);

  const Clock& clock_;
  std::vector<Timer*> timers_;
};

}  // namespace zen
