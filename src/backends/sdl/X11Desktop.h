// What the game asks of an X11 desktop directly, past SDL: the desktop's resources (its scale),
// full screen asked for in the window's initial state before it is first shown, so that no
// window manager has to be waited for, the screen's changes of size, and the wait for input.
// SDL's own requests for the first three poll the window's geometry with sleeps of 10 ms until
// it changes, which it may never do; its wait is woken by posts through the window. Only for a window on SDL's X11 driver; nothing of X shows beyond this type.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct _XDisplay;

namespace zen::sdl {

class X11Desktop {
 public:
  struct ScreenChange {
    int old_width, old_height, width, height;
  };

  // Nothing when the window is not on SDL's X11 driver (Wayland, the headless drivers).
  static std::unique_ptr<X11Desktop> For(SDL_Window* window);

  // The resource manager's text as the X server held it when SDL connected; empty if none.
  std::string Resources() const;
  // Adds full screen to the state the window asks for when it is mapped, and lets it take
  // another size; call before showing.
  void AskFullscreenWhenShown();
  // From now on the screen's changes of size come as SDL_SYSWMEVENT events.
  void WatchScreenSize();
  // The screen's old and new size, when message is the screen's change of size.
  std::optional<ScreenChange> ScreenChanged(const SDL_SysWMmsg& message);
  // Moves and sizes the window without waiting for a window manager to answer.
  void Place(const SDL_Rect& rect);
  // Waits until the X connection has input, the descriptor wake is readable or timeout_us
  // (none: no limit) has passed, whichever comes first; the caller then pumps SDL's events.
  // SDL's own wait would have a post from another thread wake it through X. False only when
  // it waited the whole timeout and nothing came (nor a signal).
  bool WaitForInput(int wake, std::optional<std::int64_t> timeout_us);

 private:
  X11Desktop(_XDisplay* display, unsigned long window);

  _XDisplay* display_;
  unsigned long window_;
  unsigned long root_;
  int screen_width_ = 0;
  int screen_height_ = 0;
};

}  // namespace zen::sdl
