/*
 * Takes the window's HWND from SDL and reads the DPI of its monitor, from which the whole-number
 * scale is made. Until Attach has found an HWND, Scale answers 1.
 */
#include "backends/sdl/windows/WindowsDesktop.h"

#include <SDL_syswm.h>
#include <shellscalingapi.h>
#include <windows.h>

#include <cstring>
#include <memory>

#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/window/DesktopScale.h"

namespace zen::sdl {

std::unique_ptr<Desktop> MakeDesktop() {
  return std::make_unique<WindowsDesktop>();
}

// Windows always has its desktop.
void RequireDisplay() {}

void WindowsDesktop::Attach(SDL_Window* window) {
  // Cleared first, so an early return or a throw leaves no earlier window's handle for Scale to
  // use.
  window_ = nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "windows") != 0) return;
  SDL_SysWMinfo info;
  // SDL checks this version before it fills info, so it must be set ahead of the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) throw SdlError("SDL_GetWindowWMInfo");
  if (info.subsystem == SDL_SYSWM_WINDOWS) window_ = info.info.win.window;
}

int WindowsDesktop::Scale(int screen_width, int screen_height) const {
  if (window_ == nullptr) return 1;
  const HMONITOR monitor =
      MonitorFromWindow(static_cast<HWND>(window_), MONITOR_DEFAULTTOPRIMARY);
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  // A monitor whose DPI cannot be had is taken at 96 dpi, unscaled.
  if (monitor == nullptr || GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y) != S_OK) {
    return 1;
  }
  // The effective DPI is the same across and down, so dpi_x is enough: 192 over 96 gives 2, if the
  // screen's size allows it.
  return DesktopScale::FromDpi(static_cast<double>(dpi_x), screen_width, screen_height);
}

}  // namespace zen::sdl
