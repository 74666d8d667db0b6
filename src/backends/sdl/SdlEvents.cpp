#include "backends/sdl/SdlEvents.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "ui/Warning.h"

namespace zen::sdl {

namespace {
std::atomic<Uint32> g_media_event{static_cast<Uint32>(-1)};

std::mutex& PostLock() {
  static std::mutex lock;
  return lock;
}

// One for the process, never closed: a poster may come at any time until the end.
int WakeDescriptor() {
  static const int descriptor = [] {
    const int made = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (made < 0) Warn("no wake-up descriptor (%s): the pump waits through SDL", std::strerror(errno));
    return made;
  }();
  return descriptor;
}
}  // namespace

void RegisterGameEvents() {
  WakeDescriptor();
  if (g_media_event.load() != static_cast<Uint32>(-1)) return;
  g_media_event.store(SDL_RegisterEvents(1));
}

void PostMediaNotify(int channel, int code) {
  const Uint32 type = g_media_event.load();
  if (type == static_cast<Uint32>(-1)) return;
  SDL_Event event{};
  event.type = type;
  event.user.code = code;
  event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(channel));
  const std::lock_guard<std::mutex> posting(PostLock());
  SDL_PushEvent(&event);
  // After the push: a pump woken by the descriptor finds the event queued.
  if (const int wake = WakeDescriptor(); wake >= 0) {
    const std::uint64_t one = 1;
    // Full only after 2^64 - 2 posts unread: then it is readable anyway.
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }
}

bool IsMediaNotify(const SDL_Event& event, int& channel, int& code) {
  const Uint32 type = g_media_event.load();
  if (type == static_cast<Uint32>(-1) || event.type != type) return false;
  channel = static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1));
  code = event.user.code;
  return true;
}

int PostWakeDescriptor() {
  return WakeDescriptor();
}

void ClearPostWake() {
  if (const int wake = WakeDescriptor(); wake >= 0) {
    std::uint64_t count = 0;
    // Nonblocking: nothing to read is not a failure.
    [[maybe_unused]] const ssize_t read_bytes = read(wake, &count, sizeof count);
  }
}

PostHold::PostHold() : lock_(PostLock()) {}

PostHold::~PostHold() = default;

}  // namespace zen::sdl
