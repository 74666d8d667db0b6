#include "backends/sdl/window/Desktop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "backends/sdl/base/SdlError.h"

namespace zen::sdl {

void Desktop::ReadScreen(int display_index, SDL_Rect& bounds, int& width, int& height) const {
  if (SDL_GetDisplayBounds(display_index, &bounds) != 0) throw SdlError("SDL_GetDisplayBounds");
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(display_index, &mode) != 0) {
    throw SdlError("SDL_GetDesktopDisplayMode");
  }
  width = mode.w;
  height = mode.h;
}

void Desktop::ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& /*geometry*/) {
  // Load's geometry is not applied first: the window goes full screen on its display at once.
  // SDL for Windows leaves that resize to its Windows driver, so a driver without one (the
  // dummy one) would keep a window placed here at Load's size, with the frame fitted into it.
  SDL_ShowWindow(window);
  // Desktop full screen keeps the desktop's panels off the game where a screen-sized window
  // would not; the window already stands on its display, so it goes full screen there.
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    throw SdlError("SDL_SetWindowFullscreen");
  }
}

void Desktop::SleepBriefly(std::int64_t rest_us) const {
  std::this_thread::sleep_for(std::chrono::microseconds(std::min<std::int64_t>(rest_us, 1000)));
}

void Desktop::Place(SDL_Window* window, const SDL_Rect& rect) {
  PlaceWindow(window, rect);
}

SDL_Rect WindowRect(SDL_Window* window) {
  SDL_Rect rect{};
  SDL_GetWindowPosition(window, &rect.x, &rect.y);
  SDL_GetWindowSize(window, &rect.w, &rect.h);
  return rect;
}

void PlaceWindow(SDL_Window* window, const SDL_Rect& rect) {
  const SDL_Rect now = WindowRect(window);
  if (SDL_RectEquals(&now, &rect)) return;
  SDL_SetWindowPosition(window, rect.x, rect.y);
  SDL_SetWindowSize(window, rect.w, rect.h);
}

}  // namespace zen::sdl
