#include "sim/SimShot.h"

#include <cstdlib>

#include "backends/headless/HeadlessBackend.h"
#include "tools/FrameShot.h"
#include "ui/Capabilities.h"

namespace zen {

void WriteShot(const Scene& scene, const HeadlessBackend& backend, const std::string& path) {
  // No X server is needed for a picture: SDL's dummy driver renders in software.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
#if ZEN_HAS_POSIX
    setenv("SDL_VIDEODRIVER", "dummy", 0);
#else
    _putenv_s("SDL_VIDEODRIVER", "dummy");
#endif
  }
  sdl::WriteFramePng(scene, backend.Points(), backend.SurfaceColour(), backend.ScreenWidthPixels(),
                     backend.ScreenHeightPixels(), path);
}

}  // namespace zen
