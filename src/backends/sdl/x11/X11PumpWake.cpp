#include "backends/sdl/x11/X11PumpWake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "backends/sdl/input/SdlEvents.h"
#include "ui/Warning.h"

namespace zen::sdl {

int PumpWakeDescriptor() {
  // One for the process, never closed: a poster may come at any time until the end.
  static const int descriptor = [] {
    const int made = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (made < 0) Warn("no wake-up descriptor (%s): the pump waits through SDL", std::strerror(errno));
    return made;
  }();
  return descriptor;
}

void ClearPumpWake() {
  if (const int wake = PumpWakeDescriptor(); wake >= 0) {
    std::uint64_t count = 0;
    // Nonblocking: nothing to read is not a failure.
    [[maybe_unused]] const ssize_t read_bytes = read(wake, &count, sizeof count);
  }
}

void PreparePumpWake() {
  PumpWakeDescriptor();
}

void WakePump() {
  if (const int wake = PumpWakeDescriptor(); wake >= 0) {
    const std::uint64_t one = 1;
    // Full only after 2^64 - 2 posts unread: then it is readable anyway.
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }
}

}  // namespace zen::sdl
