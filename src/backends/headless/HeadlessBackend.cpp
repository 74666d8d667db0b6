#include "backends/headless/HeadlessBackend.h"

#include <algorithm>

namespace zen {

HeadlessBackend::HeadlessBackend(int screen_width_pixels, int screen_height_pixels,
                                 std::optional<std::int64_t> until_ms)
    : screen_width_(screen_width_pixels),
      screen_height_(screen_height_pixels),
      until_ms_(until_ms) {}

void HeadlessBackend::At(std::int64_t at_ms, std::function<void(InputSink&)> action) {
  scheduled_.emplace(std::max(at_ms, now_ms_), std::move(action));
}

void HeadlessBackend::ClearSurface(Colour colour) {
  surface_colour_ = colour;
  points_.clear();
}

void HeadlessBackend::DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) {
  points_.push_back(DrawnPoint{x_twips, y_twips, width_pixels, colour});
}

void HeadlessBackend::AdvanceTo(std::int64_t at_ms) {
  if (until_ms_ && at_ms > *until_ms_) {
    now_ms_ = std::max(now_ms_, *until_ms_);
    throw LoopStopped{};
  }
  now_ms_ = std::max(now_ms_, at_ms);
}

void HeadlessBackend::DeliverDue(InputSink& sink) {
  while (!scheduled_.empty() && scheduled_.begin()->first <= now_ms_) {
    auto action = std::move(scheduled_.begin()->second);
    scheduled_.erase(scheduled_.begin());
    action(sink);
  }
}

void HeadlessBackend::Pump(InputSink& sink, std::optional<std::int64_t> wake_ms) {
  if (!wake_ms || *wake_ms > now_ms_) {
    std::optional<std::int64_t> next = wake_ms;
    if (!scheduled_.empty() && (!next || scheduled_.begin()->first < *next)) {
      next = scheduled_.begin()->first;
    }
    // Nothing will ever happen again: the run is over.
    if (!next) throw LoopStopped{};
    AdvanceTo(*next);
  }
  DeliverDue(sink);
}

void HeadlessBackend::Idle() {
  // A poll loop on a real machine lets time pass; so does this one, a millisecond a poll, never
  // past an event that is due.
  std::int64_t next = now_ms_ + 1;
  if (!scheduled_.empty()) next = std::min(next, std::max(scheduled_.begin()->first, now_ms_));
  AdvanceTo(next);
}

}  // namespace zen
