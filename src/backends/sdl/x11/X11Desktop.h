// The X11 desktop, asked directly past SDL: the desktop's resources (its scale), full screen
// asked for in the window's initial state before it is first shown, so that no window manager
// has to be waited for, the screen's changes of size, and the wait for input on the X connection
// and a descriptor of the game's own that each post wakes. SDL's own requests for the first
// three poll the window's geometry with sleeps of 10 ms until it changes, which it may never do;
// its wait is woken by posts through the window, with an event sent over another X connection
// that the server may handle only after the window has gone at the end (BadWindow, and Xlib
// ends the process). A window on SDL's Wayland driver is WaylandWindow's; on the headless ones it
// has SDL's plain desktop. Nothing of X shows beyond this folder.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "backends/sdl/window/Desktop.h"

struct _XDisplay;

namespace zen::sdl {

class X11Desktop final : public Desktop {
 public:
  // Connects to the window's X display when the window is on SDL's X11 driver, and from then on
  // has the screen's changes of size come as SDL_SYSWMEVENT events.
  void Attach(SDL_Window* window) override;
  void Detach() override { x11_.reset(); }
  // An address-space limit (ulimit -v): Mesa sizes what it reserves by the machine (llvmpipe a
  // stack and a malloc arena for each of its threads, one per core), not by the limit, and a
  // reservation that fails ends the process (a crash, or an X error) instead of the call.
  std::optional<std::string> SoftwareDrawingReason() const override;
  // With the X errors that come meanwhile taken as make's failure: Mesa's GLX without a driver
  // it can load asks the X server for a context it refuses, and Xlib's own handler would end
  // the process at that error.
  SDL_Renderer* TryOpenGl(SDL_Window* window,
                          const std::function<SDL_Renderer*()>& make) const override;
  // Natively on Wayland a window with the output's own pixels.
  Uint32 WindowFlags() const override;
  // GDK_SCALE or the desktop's resources, unless on XWayland at the output's logical size.
  int Scale(int width, int height) const override;
  // On X11: at the geometry the game gave it, with full screen in the state it is mapped with;
  // natively on Wayland: full screen on the output the compositor chooses.
  void ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& geometry) override;
  // Natively on Wayland, and on X11 under a window manager.
  bool PlacesWindow() const override;
  // On X11 once the window manager has answered the map (taking the window into its frame, or
  // placing it) and the window covers a display; natively on Wayland once the
  // compositor has made it full screen and has had a frame of it since.
  bool Placed(SDL_Window* window) override;
  bool WaitsForInput() const override;
  // Until the X connection has input, a post has woken the descriptor or timeout_us has passed
  // (a signal, Ctrl+C, ends it as input does: the pump turns it into SDL's quit event).
  bool WaitForInput(std::optional<std::int64_t> timeout_us) override;
  std::optional<ScreenChange> ScreenChanged(const SDL_SysWMmsg& message) override;
  void Place(SDL_Window* window, const SDL_Rect& rect) override;

 private:
  struct Connection {
    _XDisplay* display;
    unsigned long window;
    unsigned long root;
    SDL_Window* sdl_window;
    bool xwayland;  // the X server is XWayland
    bool window_manager;  // a window manager holds the screen's WM_Sn selection
    int screen_width = 0;
    int screen_height = 0;
  };

  // The resource manager's text as the X server held it when SDL connected; empty if none.
  std::string Resources() const;
  // Adds full screen to the state the window asks for when it is mapped, and lets it take
  // another size; call before showing.
  void AskFullscreenWhenShown();
  // Asks the window manager for full screen and no task-bar entry for the window it has mapped.
  void AskFullscreenOfManager();
  void WatchScreenSize();
  // The wait itself: false when the whole timeout passed and nothing came.
  bool Poll(std::optional<std::int64_t> timeout_us);

  std::optional<Connection> x11_;  // when the window is on SDL's X11 driver
  bool managed_ = false;           // the window manager has answered the window's map
  int full_screen_frames_ = 0;     // natively, frames presented since full screen was given
};

}  // namespace zen::sdl
