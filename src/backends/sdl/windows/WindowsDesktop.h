// The Windows desktop, asked past SDL for the scale the monitor is set to, so that the game
// works on a screen that many times smaller and shows every frame enlarged, by the same
// whole-number rule as on an X11 desktop. The process declares itself aware of each monitor's
// DPI (SdlLibraries asks SDL for it before the video starts), so Windows neither stretches the
// window nor lies about its pixels. The rest is SDL's plain desktop; SDL's own wait wakes on a
// post from another thread.
#pragma once

#include <SDL.h>

#include "backends/sdl/window/Desktop.h"

namespace zen::sdl {

class WindowsDesktop final : public Desktop {
 public:
  // Takes the window's HWND when it is on SDL's Windows driver (not on the headless drivers).
  void Attach(SDL_Window* window) override;
  void Detach() override { window_ = nullptr; }
  // The monitor's effective DPI over 96, to the nearest whole number, within DesktopScale's
  // bounds for a screen of that many pixels; 1 without a Windows window.
  int Scale(int width, int height) const override;

 private:
  void* window_ = nullptr;  // the HWND
};

}  // namespace zen::sdl
