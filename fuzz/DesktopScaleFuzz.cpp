// The reading of the desktop's scale: the bytes before the first NUL stand for
// GDK_SCALE's value (no NUL: GDK_SCALE unset), the rest for the X resources. Whatever comes,
// the factor stays within its bounds, those of the screen too, and a dpi read is a positive
// number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "FuzzTarget.h"
#include "backends/sdl/window/DesktopScale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::optional<std::string_view> gdk_scale;
  std::string_view resources = input;
  if (const std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
    gdk_scale = input.substr(0, nul);
    resources = input.substr(nul + 1);
  }
  using zen::sdl::DesktopScale;
  struct Screen {
    int width, height, most;
  };
  for (const Screen screen : {Screen{16384, 16384, DesktopScale::kMaxScale}, Screen{1024, 768, 1},
                              Screen{2560, 1080, 2}, Screen{1, 1, 1}}) {
    const int factor = DesktopScale::Factor(gdk_scale, resources, screen.width, screen.height);
    if (factor < 1 || factor > screen.most) std::abort();
  }
  if (const auto dpi = DesktopScale::XftDpi(resources); dpi && !(*dpi > 0 && std::isfinite(*dpi))) {
    std::abort();
  }
  return 0;
}
