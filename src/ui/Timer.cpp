/*
 * Keeps a timer registered with its queue from construction to destruction.
 */
#include "ui/Timer.h"

#include <algorithm>

#include "ui/ElementListener.h"
#include "ui/TimerQueue.h"

namespace zen {

Timer::Timer(std::string name, int interval_ms, TimerQueue& queue, ElementListener& listener)
    : name_(std::move(name)), interval_ms_(interval_ms), queue_(queue), listener_(listener) {
  // The queue holds this object's address, so it must outlive the timer.
  queue_.Add(*this);
}

Timer::~Timer() {
  queue_.Remove(*this);
}

int Timer::PeriodMs() const {
  return std::max(interval_ms_, kMinimumIntervalMs);
}

void Timer::SetEnabled(bool enabled) {
  // Enabling a running timer keeps its deadline, yet the listener is still told.
  if (enabled && !enabled_) queue_.Start(*this);
  enabled_ = enabled;
  listener_.EnabledChanged(*this);
}

}  // namespace zen
