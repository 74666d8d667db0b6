#include "backends/sdl/SdlEvents.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <tuple>
#include <utility>

#include "backends/sdl/SdlError.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

constexpr Uint32 kNoEventType = static_cast<Uint32>(-1);
std::atomic<Uint32> g_media_event{kNoEventType};

std::mutex& PostLock() {
  static std::mutex lock;
  return lock;
}

// One for the process, never closed: a poster may come at any time until the end.
int WakeDescriptor() {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  // Only the X11 pump waits on a descriptor of its own; on Windows SDL's wait wakes on a post,
  // and in a browser every post comes on the page's own thread.
  return -1;
#else
  static const int descriptor = [] {
    const int made = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (made < 0) Warn("no wake-up descriptor (%s): the pump waits through SDL", std::strerror(errno));
    return made;
  }();
  return descriptor;
#endif
}

// Notifications SDL refused, the oldest first.
std::mutex g_held_mutex;
std::deque<std::pair<int, int>> g_held;

void Hold(int channel, int code, const std::string& why) {
  std::lock_guard lock(g_held_mutex);
  // One warning for each run of refusals, not one for each notification.
  if (g_held.empty()) Warn("a media notification is held back: %s", why.c_str());
  g_held.emplace_back(channel, code);
}

}  // namespace

void RegisterGameEvents() {
  WakeDescriptor();
  if (g_media_event.load() != kNoEventType) return;
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == kNoEventType) throw SdlError::Plain("SDL_RegisterEvents: no event type left");
  g_media_event.store(type);
}

void PostMediaNotify(int channel, int code) {
  const Uint32 type = g_media_event.load();
  const std::lock_guard<std::mutex> posting(PostLock());
  if (type == kNoEventType) {
    Hold(channel, code, "its event type is not registered");
  } else {
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(channel));
    if (SDL_PushEvent(&event) != 1) {
      Hold(channel, code, std::string("SDL_PushEvent: ") + SDL_GetError());
    }
  }
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  // After the push or the hold: a pump woken by the descriptor finds the notification.
  if (const int wake = WakeDescriptor(); wake >= 0) {
    const std::uint64_t one = 1;
    // Full only after 2^64 - 2 posts unread: then it is readable anyway.
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }
#endif
}

bool IsMediaNotify(const SDL_Event& event, int& channel, int& code) {
  const Uint32 type = g_media_event.load();
  if (type == kNoEventType || event.type != type) return false;
  channel = static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1));
  code = event.user.code;
  return true;
}

bool TakeHeldMediaNotify(int& channel, int& code) {
  std::lock_guard lock(g_held_mutex);
  if (g_held.empty()) return false;
  std::tie(channel, code) = g_held.front();
  g_held.pop_front();
  return true;
}

int PostWakeDescriptor() {
  return WakeDescriptor();
}

void ClearPostWake() {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  if (const int wake = WakeDescriptor(); wake >= 0) {
    std::uint64_t count = 0;
    // Nonblocking: nothing to read is not a failure.
    [[maybe_unused]] const ssize_t read_bytes = read(wake, &count, sizeof count);
  }
#endif
}

PostHold::PostHold() : lock_(PostLock()) {}

PostHold::~PostHold() = default;

}  // namespace zen::sdl
