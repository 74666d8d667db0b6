/*
 * Carries media notifications, each a channel and a code, from the posting thread to the pump. A
 * post becomes an SDL user event that IsMediaNotify unpacks; one SDL refuses waits in g_held until
 * TakeHeldMediaNotify takes it. Posts run one at a time under PostLock, but g_held has its own
 * mutex, so held notifications can still be taken during a PostHold.
 */
#include "backends/sdl/input/SdlEvents.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <tuple>
#include <utility>

#include "backends/sdl/base/SdlError.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

constexpr Uint32 kNoEventType = static_cast<Uint32>(-1);
std::atomic<Uint32> g_media_event{kNoEventType};

std::mutex& PostLock() {
  static std::mutex lock;
  return lock;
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
  PreparePumpWake();
  if (g_media_event.load() != kNoEventType) return;
  const Uint32 type = SDL_RegisterEvents(1);
  // The stored type stays unset here, so posts are held and a later call tries again.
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
    // The number itself travels in the pointer, so there is nothing to free.
    event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(channel));
    // 0, an event dropped by a filter, counts as refused just as a negative error does.
    if (SDL_PushEvent(&event) != 1) {
      Hold(channel, code, std::string("SDL_PushEvent: ") + SDL_GetError());
    }
  }
  // After the push or the hold: a pump woken by it finds the notification.
  WakePump();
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

// The mutex is not recursive: a thread must not post while it has a PostHold itself.
PostHold::PostHold() : lock_(PostLock()) {}

PostHold::~PostHold() = default;

}  // namespace zen::sdl
