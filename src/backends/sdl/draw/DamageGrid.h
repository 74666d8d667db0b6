// The parts of the screen a frame changed, gathered as a grid of square tiles and handed out as
// few rectangles: each marked tile row's runs of tiles, a run joined with the same run of the
// rows below it. A frame that changes a few hundred scattered points then sends the X server a
// few hundred small rectangles, not the whole screen, and never more than the screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zen::sdl {

class DamageGrid {
 public:
  static constexpr int kTilePixels = 16;

  DamageGrid(int width_pixels, int height_pixels);

  // Marks every tile the rectangle touches; what lies off the screen is dropped.
  void Add(const SDL_Rect& rect);
  void AddAll();
  // The marked tiles as rectangles cut at the screen's edges, then nothing marked.
  std::vector<SDL_Rect>& Take();
  void Clear();

 private:
  struct Tiles {
    int c0, c1, r0, r1;  // inclusive
  };
  // The tiles a rectangle touches on the screen; none when it lies off it.
  bool TilesOf(const SDL_Rect& rect, Tiles& tiles) const;

  int width_;
  int height_;
  int columns_;
  int rows_;
  std::vector<std::uint8_t> marked_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace zen::sdl
