// The window's drawing surface: a render-target texture the size of the screen that keeps what
// was drawn on it until it is cleared. Points go to it as batches of filled rectangles, one
// rectangle per row of a disc, clipped to the surface; a point wholly outside draws nothing.
// Drawing leaves the renderer's target on the surface; whoever composes a frame sets it back.
#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/DiscSpans.h"
#include "shell/SystemColour.h"

namespace zen::sdl {

class DrawingSurface {
 public:
  DrawingSurface(SDL_Renderer* renderer, int width_pixels, int height_pixels);
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  void Clear(Colour colour);
  void DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour);

  SDL_Texture* Texture() const { return texture_; }
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }

 private:
  void Target();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_;
  int height_;
  DiscSpans spans_;
  std::vector<SDL_Rect> rects_;  // reused so that a point allocates nothing
};

}  // namespace zen::sdl
