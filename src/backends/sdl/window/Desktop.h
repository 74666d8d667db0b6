// What differs between the platforms the SDL backend runs on, declared once. A Desktop is what
// a window stands on: the screen it is made at, the desktop's scale, going full screen, the
// wait for input and the system's own events. Its defaults are SDL's plain way, which a
// platform's own desktop overrides where it does better. Each platform has its folder (x11/,
// windows/, web/) with its one factory, MakeDesktop, and the other functions declared here for
// the whole process; the build takes the target's folder only, and the code outside it asks
// here and never tests which platform it is.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zen::sdl {

class Desktop {
 public:
  // The screen's old and new size, from a change of it that the system reported.
  struct ScreenChange {
    int old_width, old_height, width, height;
  };

  virtual ~Desktop() = default;

  // The least screen the game's layout needs, in the game's pixels, told before the first
  // ReadScreen. A desktop that can give the game a larger screen than its display (the page,
  // whose canvas the browser shows shrunk) reports at least this; the others their display.
  virtual void NeedScreen(int /*width*/, int /*height*/) {}

  // The screen of the display: its place and size in SDL's coordinates (bounds) and its size in
  // pixels. Throws SdlError when SDL cannot tell.
  virtual void ReadScreen(int display_index, SDL_Rect& bounds, int& width, int& height) const;
  // Why the window is drawn with SDL's software renderer before OpenGL is tried, if it is: where
  // trying could end the process rather than fail.
  virtual std::optional<std::string> SoftwareDrawingReason() const { return std::nullopt; }
  // Runs make, which tries OpenGL for window, so that the system's OpenGL failing fails make
  // (nullptr) where the platform would end the process instead.
  virtual SDL_Renderer* TryOpenGl(SDL_Window* /*window*/,
                                  const std::function<SDL_Renderer*()>& make) const {
    return make();
  }
  // What the window is made with besides borderless, hidden and without a task-bar entry.
  virtual Uint32 WindowFlags() const { return 0; }
  // The window made at ReadScreen's bounds, from its renderer's making until Detach.
  virtual void Attach(SDL_Window* /*window*/) {}
  virtual void Detach() {}
  // The window, made or resized by the system, sized anew where the desktop does so that the
  // game's frame (frame_* of the game's pixels) lands in it one to one.
  virtual void FitWindow(SDL_Window* /*window*/, int /*frame_width*/, int /*frame_height*/) {}
  // Each of the game's pixels is this many of the screen's across (width x height pixels).
  virtual int Scale(int /*width*/, int /*height*/) const { return 1; }
  // Shows the window full screen on its display; geometry is where the game placed it while
  // it was hidden, if anywhere.
  virtual void ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& geometry);
  // Whether the system chooses the display a window goes to as it is shown (a window manager, a
  // Wayland compositor): the window is then shown before the game's screen is measured, and the
  // screen is the display it was put on. Elsewhere it stays on the display it was made on.
  virtual bool PlacesWindow() const { return false; }
  // After ShowFullScreen, each time a frame has been presented and SDL's events pumped: whether
  // the system has placed the window, so that the display it is on now is the one it keeps.
  virtual bool Placed(SDL_Window* /*window*/) { return true; }

  // Whether the pump waits through WaitForInput rather than through SDL.
  virtual bool WaitsForInput() const { return false; }
  // Waits until input may have come or timeout_us (none: no limit) has passed; false only when
  // the whole wait passed and nothing came. Only when WaitsForInput.
  virtual bool WaitForInput(std::optional<std::int64_t> /*timeout_us*/) { return true; }
  // Sleeps a moment shorter than SDL's millisecond, at most rest_us.
  virtual void SleepBriefly(std::int64_t rest_us) const;

  // The screen's change of size, when the system's event message is one.
  virtual std::optional<ScreenChange> ScreenChanged(const SDL_SysWMmsg& /*message*/) {
    return std::nullopt;
  }
  // Moves and sizes the window, without waiting for anyone to answer where the platform can.
  virtual void Place(SDL_Window* window, const SDL_Rect& rect);
};

// The platform's desktop (its folder's factory).
std::unique_ptr<Desktop> MakeDesktop();
// Throws SdlError when the platform has no display that SDL could show a window on, before
// SDL's video starts (called when no video driver was asked for by name).
void RequireDisplay();

// Moves and sizes the window through SDL unless it stands there already.
void PlaceWindow(SDL_Window* window, const SDL_Rect& rect);
// Where the window stands and its size.
SDL_Rect WindowRect(SDL_Window* window);

}  // namespace zen::sdl
