#include "backends/sdl/DrawingSurface.h"

#include <algorithm>

#include "backends/sdl/SdlError.h"
#include "shell/Twips.h"

namespace zen::sdl {

DrawingSurface::DrawingSurface(SDL_Renderer* renderer, int width_pixels, int height_pixels)
    : renderer_(renderer), width_(std::max(width_pixels, 1)), height_(std::max(height_pixels, 1)) {
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               width_, height_);
  if (texture_ == nullptr) throw SdlError("SDL_CreateTexture(drawing surface)");
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  Clear(0);
}

DrawingSurface::~DrawingSurface() {
  SDL_DestroyTexture(texture_);
}

void DrawingSurface::Target() {
  if (SDL_GetRenderTarget(renderer_) != texture_) SDL_SetRenderTarget(renderer_, texture_);
}

void DrawingSurface::Clear(Colour colour) {
  Target();
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(RedOf(colour)),
                         static_cast<Uint8>(GreenOf(colour)), static_cast<Uint8>(BlueOf(colour)),
                         255);
  SDL_RenderClear(renderer_);
}

void DrawingSurface::DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) {
  const int cx = TwipsToPixelFloor(x_twips);
  const int cy = TwipsToPixelFloor(y_twips);
  const int w = std::max(width_pixels, 1);
  // Cheap reject before any work: the disc reaches at most w pixels from its centre.
  if (cx + w < 0 || cy + w < 0 || cx - w >= width_ || cy - w >= height_) return;
  rects_.clear();
  for (const DiscSpan& span : spans_.ForWidth(w)) {
    const int y = cy + span.dy;
    if (y < 0 || y >= height_) continue;
    const int x0 = std::max(cx + span.dx, 0);
    const int x1 = std::min(cx + span.dx + span.length, width_);
    if (x0 < x1) rects_.push_back(SDL_Rect{x0, y, x1 - x0, 1});
  }
  if (rects_.empty()) return;
  Target();
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(RedOf(colour)),
                         static_cast<Uint8>(GreenOf(colour)), static_cast<Uint8>(BlueOf(colour)),
                         255);
  SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace zen::sdl
