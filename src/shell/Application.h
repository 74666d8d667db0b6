// One run of the game on a platform: the thread's timers and event loop, the display services
// and the window. Run creates nothing more: it loads the window, shows it and serves events
// until the program ends.
#pragma once

#include "shell/Zennovar.h"
#include "ui/Display.h"
#include "ui/EventLoop.h"
#include "ui/Platform.h"
#include "ui/Scene.h"
#include "ui/TimerQueue.h"

namespace zen {

class Application {
 public:
  explicit Application(const Platform& platform);

  EventLoop::Outcome Run();

  Zennovar& Window() { return window_; }
  EventLoop& Loop() { return loop_; }
  DisplayServices& Services() { return display_; }
  const Scene& Frame() const { return scene_; }

 private:
  Platform platform_;
  TimerQueue timers_;
  Scene scene_;
  EventLoop loop_;
  Display display_;
  Zennovar window_;
};

}  // namespace zen
