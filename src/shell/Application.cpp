/*
 * Joins the platform's services to the window and routes the loop's events to it. Members are
 * built in declaration order, each from earlier ones, so the window comes last and is destroyed
 * first.
 */
#include "shell/Application.h"

#include "common/GameWindow.h"
#include "ui/Trace.h"

namespace zen {

Application::Application(const Platform& platform)
    : platform_(platform),
      timers_(platform.BackendClock()),
      loop_(platform.backend, timers_, scene_, platform.trace),
      display_(platform.backend, loop_, scene_, platform.trace, kCreatedGeometry),
      window_(display_, timers_, scene_, platform.media, platform.files, platform.BackendClock(),
              platform.time_of_day, platform.trace) {
  // The handlers capture this, so the object must stay at its address.
  loop_.SetHandlers(EventLoop::Handlers{
      .key_down = [this](int code, bool shift) { window_.KeyDown(code, shift); },
      .mouse_move = [this](float x, float y) { window_.MouseMove(x, y); },
      .media_notify = [this](int channel, int code) { window_.MediaNotify(channel, code); },
      .shutdown = [this] { window_.StopAllMedia(); },
  });
}

EventLoop::Outcome Application::Run() {
  return loop_.Run([this] {
    window_.Load();
    // Traced after Load, which sets the window's size.
    platform_.trace.Window(display_.Width(), display_.Height());
  });
}

}  // namespace zen
