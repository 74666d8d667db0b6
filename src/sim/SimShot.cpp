#include "sim/SimShot.h"

#include <cstdlib>

#include "backends/headless/HeadlessBackend.h"
#include "tools/FrameShot.h"

namespace zen {

void WriteShot(const Scene& scene, const HeadlessBackend& backend, const std::string& path) {
  // No X server is needed for a picture: SDL's dummy driver renders in software.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
#ifdef _WIN32
    _putenv_s("SDL_VIDEODRIVER", "dummy");
#else
    setenv("SDL_VIDEODRIVER", "dummy", 0);
#endif
  }
  sdl::WriteFramePng(scene, backend.Points(), backend.SurfaceColour(), backend.ScreenWidthPixels(),
                     backend.ScreenHeightPixels(), path);
}

}  // namespace zen
