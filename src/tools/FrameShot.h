// A picture of a composed frame, for the simulator: the same compositor as the game's window,
// on a hidden window of whatever video driver SDL has (the simulator picks the dummy one, so no
// X server is needed) with the software renderer, read back and written as PNG.
#pragma once

#include <string>
#include <vector>

#include "ui/DrawnPoint.h"
#include "ui/Scene.h"

namespace zen::sdl {

// points: what the surface holds since it was last cleared to surface_colour. Throws SdlError
// when the frame cannot be made or the file cannot be written.
void WriteFramePng(const zen::Scene& scene, const std::vector<zen::DrawnPoint>& points,
                   zen::Colour surface_colour, int width_pixels, int height_pixels,
                   const std::string& path);

}  // namespace zen::sdl
