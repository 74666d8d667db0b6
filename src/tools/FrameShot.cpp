/*
 * Replays a list of points onto a cleared surface, composes it with the scene into a FrameReader's
 * target and saves that as PNG, all within one call.
 */
#include "tools/FrameShot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/draw/DrawingSurface.h"
#include "backends/sdl/draw/SdlCompositor.h"
#include "backends/sdl/window/SdlLibraries.h"
#include "tools/FrameReader.h"

namespace zen::sdl {

void WriteFramePng(const zen::Scene& scene, const std::vector<zen::DrawnPoint>& points,
                   zen::Colour surface_colour, int width_pixels, int height_pixels,
                   const std::string& path) {
  // Declared before the reader so that it is destroyed after the reader's window and renderer.
  const SdlLibraries libraries(false);
  FrameReader reader(width_pixels, height_pixels);
  {
    // Surface and compositor are given the reader's renderer, so this block ends them first.
    DrawingSurface surface(reader.Renderer(), width_pixels, height_pixels);
    SdlCompositor compositor(reader.Renderer());
    surface.Clear(surface_colour);
    for (const auto& point : points) {
      surface.DrawPoint(point.x, point.y, point.width, point.colour);
    }
    compositor.Compose(scene, surface, reader.Target(), width_pixels, height_pixels);
    reader.Save(path);
  }
}

}  // namespace zen::sdl
