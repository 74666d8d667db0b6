#include "backends/sdl/web/WebDesktop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

#include "backends/sdl/input/SdlEvents.h"

// The page's inner size: the canvas covers it, and in full screen it is the screen's.
EM_JS(int, zen_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, zen_page_height, (), { return window.innerHeight | 0; });

namespace zen::sdl {

std::unique_ptr<Desktop> MakeDesktop() {
  return std::make_unique<WebDesktop>();
}

// In a browser the page is the display.
void RequireDisplay() {}

// Every post comes on the page's own thread: nothing waits to be woken.
void PreparePumpWake() {}
void WakePump() {}

void WebDesktop::ReadScreen(int /*display_index*/, SDL_Rect& bounds, int& width,
                            int& height) const {
  bounds = SDL_Rect{0, 0, std::max(zen_page_width(), 1), std::max(zen_page_height(), 1)};
  width = bounds.w;
  height = bounds.h;
}

void WebDesktop::ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& /*geometry*/) {
  SDL_ShowWindow(window);
}

void WebDesktop::SleepBriefly(std::int64_t /*rest_us*/) const {
  SDL_Delay(1);
}

}  // namespace zen::sdl
