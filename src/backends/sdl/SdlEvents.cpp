#include "backends/sdl/SdlEvents.h"

#include <atomic>

namespace zen::sdl {

namespace {
std::atomic<Uint32> g_media_event{static_cast<Uint32>(-1)};
}

void RegisterGameEvents() {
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
  SDL_PushEvent(&event);
}

bool IsMediaNotify(const SDL_Event& event, int& channel, int& code) {
  const Uint32 type = g_media_event.load();
  if (type == static_cast<Uint32>(-1) || event.type != type) return false;
  channel = static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1));
  code = event.user.code;
  return true;
}

}  // namespace zen::sdl
