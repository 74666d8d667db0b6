/*
 * Stands between callers and Xlib's XSendEvent: Keep arms it for one thread, whose sends are then
 * counted and the first copied, and SendLate disarms it and passes that copy on. Other threads'
 * sends go straight through without taking the lock.
 */
#include "SentWakeUps.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace {

using XSendEventFunction = Status (*)(Display*, Window, Bool, long, XEvent*);

XSendEventFunction RealXSendEvent() {
  // RTLD_NEXT skips this program's own definition; a plain call would recurse.
  static const auto real = reinterpret_cast<XSendEventFunction>(dlsym(RTLD_NEXT, "XSendEvent"));
  return real;
}

struct Kept {
  std::mutex lock;
  std::atomic<bool> keeping{false};
  std::thread::id poster;
  int count = 0;
  Display* display = nullptr;
  Window window = 0;
  Bool propagate = False;
  long mask = 0;
  XEvent event{};
};
Kept g_kept;

}  // namespace

extern "C" Status XSendEvent(Display* display, Window window, Bool propagate, long mask,
                             XEvent* event) {
  if (g_kept.keeping.load() && std::this_thread::get_id() == g_kept.poster) {
    const std::lock_guard<std::mutex> lock(g_kept.lock);
    if (g_kept.count++ == 0) {
      g_kept.display = display;
      g_kept.window = window;
      g_kept.propagate = propagate;
      g_kept.mask = mask;
      g_kept.event = *event;
    }
    // Nonzero is XSendEvent's success, so the sender carries on as if the event had gone out.
    return 1;
  }
  return RealXSendEvent()(display, window, propagate, mask, event);
}

namespace zen::sdl::testing {

void SentWakeUps::Keep(std::thread::id poster) {
  const std::lock_guard<std::mutex> lock(g_kept.lock);
  g_kept.poster = poster;
  g_kept.count = 0;
  // Stored last: the hook reads poster without the lock once it sees this flag.
  g_kept.keeping.store(true);
}

int SentWakeUps::Kept() {
  const std::lock_guard<std::mutex> lock(g_kept.lock);
  return g_kept.count;
}

void SentWakeUps::SendLate() {
  const std::lock_guard<std::mutex> lock(g_kept.lock);
  g_kept.keeping.store(false);
  if (g_kept.count == 0) return;
  // The display kept must still be open here.
  RealXSendEvent()(g_kept.display, g_kept.window, g_kept.propagate, g_kept.mask, &g_kept.event);
  XFlush(g_kept.display);
}

}  // namespace zen::sdl::testing
