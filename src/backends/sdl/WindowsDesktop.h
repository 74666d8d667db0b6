// What the game asks of a Windows desktop past SDL: the scale the monitor is set to, so that
// the game works on a screen that many times smaller and shows every frame enlarged, by the
// same whole-number rule as on an X11 desktop. The process declares itself aware of each
// monitor's DPI (SdlLibraries asks SDL for it before the video starts), so Windows neither
// stretches the window nor lies about its pixels. The counterpart of X11Desktop, built on
// Windows only.
#pragma once

#include <SDL.h>

#include <memory>

namespace zen::sdl {

class WindowsDesktop {
 public:
  // Nothing when the window is not on SDL's Windows driver (the headless drivers).
  static std::unique_ptr<WindowsDesktop> For(SDL_Window* window);

  // The monitor's effective DPI over 96, to the nearest whole number, within DesktopScale's
  // bounds for a screen of that many pixels.
  int Scale(int screen_width, int screen_height) const;

 private:
  explicit WindowsDesktop(void* window) : window_(window) {}

  void* window_;  // the HWND
};

}  // namespace zen::sdl
