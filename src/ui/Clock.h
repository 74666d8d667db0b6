// The loop's clock, in milliseconds since the window was created. The SDL backend reads a
// monotonic clock; the headless one keeps virtual time that jumps to the next due event.
#pragma once

#include <cstdint>

namespace zen {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

}  // namespace zen
