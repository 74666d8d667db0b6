#include "backends/sdl/web/WebDesktop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/input/SdlEvents.h"
#include "backends/sdl/window/PresentationTransform.h"

// The page's inner size: the canvas covers it, and in full screen it is the screen's.
EM_JS(int, zen_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, zen_page_height, (), { return window.innerHeight | 0; });

namespace zen::sdl {

namespace {

// The canvas SDL draws on.
constexpr const char* kCanvas = "#canvas";

}  // namespace

std::unique_ptr<Desktop> MakeDesktop() {
  return std::make_unique<WebDesktop>();
}

// In a browser the page is the display.
void RequireDisplay() {}

// Every post comes on the page's own thread: nothing waits to be woken.
void PreparePumpWake() {}
void WakePump() {}

void WebDesktop::NeedScreen(int width, int height) {
  least_width_ = width;
  least_height_ = height;
}

void WebDesktop::ReadScreen(int /*display_index*/, SDL_Rect& bounds, int& width,
                            int& height) const {
  const auto screen = PresentationTransform::Cover(
      least_width_, least_height_, std::max(zen_page_width(), 1), std::max(zen_page_height(), 1));
  bounds = SDL_Rect{0, 0, screen.width, screen.height};
  width = bounds.w;
  height = bounds.h;
}

void WebDesktop::FitWindow(SDL_Window* window, int frame_width, int frame_height) {
  // The canvas's size on the page, as SDL measures it to map the pointer.
  double css_width = 0;
  double css_height = 0;
  if (emscripten_get_element_css_size(kCanvas, &css_width, &css_height) !=
      EMSCRIPTEN_RESULT_SUCCESS) {
    throw SdlError::Plain("emscripten_get_element_css_size: the canvas is not on the page");
  }
  const int page_w = std::max(static_cast<int>(std::lround(css_width)), 1);
  const int page_h = std::max(static_cast<int>(std::lround(css_height)), 1);
  auto canvas = PresentationTransform::Cover(frame_width, frame_height, page_w, page_h);
  // A page of another shape than the frame's (a phone turned upright, where the page covers the
  // game and asks to turn it) would take a canvas many times the frame: the page's own size
  // then, the frame shrunk into it between bars.
  if (static_cast<std::int64_t>(canvas.width) * canvas.height >
      2 * static_cast<std::int64_t>(frame_width) * frame_height) {
    canvas = PresentationTransform::Size{page_w, page_h};
  }
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width != canvas.width || height != canvas.height) {
    SDL_SetWindowSize(window, canvas.width, canvas.height);
  }
}

void WebDesktop::ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& /*geometry*/) {
  SDL_ShowWindow(window);
}

void WebDesktop::SleepBriefly(std::int64_t /*rest_us*/) const {
  SDL_Delay(1);
}

}  // namespace zen::sdl
