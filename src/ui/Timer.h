// A periodic timer of the window. While enabled it ticks every Interval milliseconds, scheduled
// against deadlines so that it does not drift; an Interval below 10 counts as 10. Enabling starts
// a full period, disabling stops it at once. Ticks that were missed are dropped: at most one
// waits. Timers belong to the thread's TimerQueue, not to one run of the loop, so a timer ticks
// again while its own handler still waits in a nested loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zen {

class ElementListener;
class TimerQueue;

class Timer {
 public:
  static constexpr int kMinimumIntervalMs = 10;

  Timer(std::string name, int interval_ms, TimerQueue& queue, ElementListener& listener);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_ms_; }
  int PeriodMs() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  void Fire() const {
    if (handler_) handler_();
  }

 private:
  friend class TimerQueue;
  std::string name_;
  int interval_ms_;
  bool enabled_ = false;
  std::int64_t deadline_ms_ = 0;
  std::function<void()> handler_;
  TimerQueue& queue_;
  ElementListener& listener_;
};

}  // namespace zen
