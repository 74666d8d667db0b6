// The window's drawing surface, the size of the screen, keeping what was drawn on it until it is
// cleared. The star field clears it and draws 300 points at every tick, so neither may cost a
// screen's worth of pixels: the surface is kept as a base (one colour, or a texture once many
// points have piled up) and the points drawn on it since, each as the rows of its disc clipped
// to the surface. A frame paints the base and replays the points in their order, so that a
// later point covers an earlier one; a point wholly outside is never stored.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "backends/sdl/base/CHandle.h"
#include "backends/sdl/draw/DiscSpans.h"
#include "backends/sdl/draw/FramePixels.h"
#include "ui/SystemColour.h"

namespace zen::sdl {

class DrawingSurface {
 public:
  // Points kept before they are baked into the texture; a game that never clears stays bounded.
  static constexpr std::size_t kMaxPendingRects = 16384;

  DrawingSurface(SDL_Renderer* renderer, int width_pixels, int height_pixels);
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  void Clear(Colour colour);
  void DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour);

  // Paints the surface onto the renderer's current target at its top-left corner.
  void Paint() const;
  // Only the points drawn since the base, over whatever the target holds.
  void PaintPoints() const;
  // Only those of them that shown holds (by their place in PointBounds' order); their rows
  // are appended to rows. With pixels, written straight there rather than through the
  // renderer, whose queue must hold nothing to be drawn over them.
  void PaintPoints(const std::vector<bool>& shown, std::vector<SDL_Rect>& rows,
                   const FramePixels* pixels = nullptr) const;

  // Whether the base is one colour (BaseColour) rather than a texture of baked points.
  bool PlainBase() const { return !base_is_texture_; }
  Colour BaseColour() const { return base_colour_; }
  // The rows of the points drawn since the base, in drawing order.
  const std::vector<SDL_Rect>& PointRows() const { return rects_; }
  // Each point's bounding rectangle, in drawing order, appended to bounds.
  void PointBounds(std::vector<SDL_Rect>& bounds) const;

  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }

 private:
  struct Point {
    Colour colour;
    std::size_t first_rect;
    std::size_t rect_count;
  };

  void Bake();

  SDL_Renderer* renderer_;
  TextureHandle texture_;  // the base, while base_is_texture_
  int width_;
  int height_;
  Colour base_colour_ = 0;
  bool base_is_texture_ = false;
  DiscSpans spans_;
  std::vector<Point> points_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace zen::sdl
