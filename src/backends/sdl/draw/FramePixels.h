// A frame's own pixels, written without the renderer: the software renderer draws the window
// straight into a surface the program can reach, and the star discs, a few hundred rows of one
// to four pixels each, cost far less written there than queued one by one as renderer fills.
// Only a surface of 32 bits a pixel that needs no locking is taken.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>

#include "ui/SystemColour.h"

namespace zen::sdl {

class FramePixels {
 public:
  // None when surface is null or cannot be written as it stands.
  static std::optional<FramePixels> Of(SDL_Surface* surface);

  // Fills each row (any rectangle) with colour, cut at the surface's edges.
  void FillRows(const SDL_Rect* rows, std::size_t count, Colour colour) const;

 private:
  explicit FramePixels(SDL_Surface* surface) : surface_(surface) {}

  SDL_Surface* surface_;
};

}  // namespace zen::sdl
