/*
 * Holds the addresses of the registered timers and picks the one to tick next by comparing
 * deadlines with the clock. Starting a timer sets its first deadline, and taking a due one moves
 * that deadline on before the timer is returned. Firing is left to the caller.
 */
#include "ui/TimerQueue.h"

#include <algorithm>

#include "ui/Clock.h"
#include "ui/Timer.h"

namespace zen {

TimerQueue::TimerQueue(const Clock& clock) : clock_(clock) {}

void TimerQueue::Add(Timer& timer) {
  timers_.push_back(&timer);
}

void TimerQueue::Remove(Timer& timer) {
  std::erase(timers_, &timer);
}

void TimerQueue::Start(Timer& timer) {
  timer.deadline_ms_ = clock_.NowMs() + timer.PeriodMs();
}

// Empty when no timer is enabled; a deadline already past is returned as it stands.
std::optional<std::int64_t> TimerQueue::NextDeadlineMs() const {
  std::optional<std::int64_t> next;
  for (const Timer* timer : timers_) {
    if (timer->enabled_ && (!next || timer->deadline_ms_ < *next)) next = timer->deadline_ms_;
  }
  return next;
}

Timer* TimerQueue::TakeDue() {
  const std::int64_t now = clock_.NowMs();
  Timer* due = nullptr;
  for (Timer* timer : timers_) {
    // The strict comparison lets the timer added first win a tie.
    if (timer->enabled_ && timer->deadline_ms_ <= now &&
        (due == nullptr || timer->deadline_ms_ < due->deadline_ms_)) {
      due = timer;
    }
  }
  if (due != nullptr) {
    // The next deadline on the timer's own grid that lies after now: late ticks are not
    // delivered in a burst.
    const std::int64_t period = due->PeriodMs();
    // A deadline of 1000 with period 10, taken at 1037, has missed 3 and moves to 1040.
    const std::int64_t missed = (now - due->deadline_ms_) / period;
    due->deadline_ms_ += (missed + 1) * period;
  }
  return due;
}

void TimerQueue::StopAll() {
  // Clears the flags directly, so no listener hears of it.
  for (Timer* timer : timers_) timer->enabled_ = false;
}

}  // namespace zen
