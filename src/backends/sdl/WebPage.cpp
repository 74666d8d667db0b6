#include "backends/sdl/WebPage.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// The page's inner size: the canvas covers it, and in full screen it is the screen's.
EM_JS(int, zen_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, zen_page_height, (), { return window.innerHeight | 0; });

namespace zen::sdl {

SDL_Rect WebPage::Bounds() {
  return SDL_Rect{0, 0, std::max(zen_page_width(), 1), std::max(zen_page_height(), 1)};
}

}  // namespace zen::sdl
