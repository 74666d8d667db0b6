/*
 * Ties an SDL window to the Win32 monitor it stands on. For takes the HWND out of SDL once SDL's
 * windows driver is confirmed, and Scale looks the monitor up at each call, so a window moved to
 * another monitor gets that monitor's DPI.
 */
#include "backends/sdl/WindowsDesktop.h"

#include <SDL_syswm.h>
#include <shellscalingapi.h>
#include <windows.h>

#include <cstring>

#include "backends/sdl/DesktopScale.h"
#include "backends/sdl/SdlError.h"

namespace zen::sdl {

std::unique_ptr<WindowsDesktop> WindowsDesktop::For(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "windows") != 0) return nullptr;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version to know the layout of the struct, and fails when it is
  // not set.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) throw SdlError("SDL_GetWindowWMInfo");
  if (info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return std::unique_ptr<WindowsDesktop>(new WindowsDesktop(info.info.win.window));
}

int WindowsDesktop::Scale(int screen_width, int screen_height) const {
  const HMONITOR monitor =
      MonitorFromWindow(static_cast<HWND>(window_), MONITOR_DEFAULTTOPRIMARY);
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  // A monitor whose DPI cannot be had is taken at 96 dpi, unscaled.
  if (monitor == nullptr || GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y) != S_OK) {
    return 1;
  }
  return DesktopScale::FromDpi(static_cast<double>(dpi_x), screen_width, screen_height);
}

}  // namespace zen::sdl
