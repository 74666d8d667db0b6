#include "backends/sdl/DrawingSurface.h"

#include <algorithm>

#include "backends/sdl/SdlColour.h"
#include "backends/sdl/SdlError.h"
#include "ui/Twips.h"

namespace zen::sdl {

DrawingSurface::DrawingSurface(SDL_Renderer* renderer, int width_pixels, int height_pixels)
    : renderer_(renderer), width_(std::max(width_pixels, 1)), height_(std::max(height_pixels, 1)) {
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_, height_));
  if (!texture_) throw SdlError("SDL_CreateTexture(drawing surface)");
  // Without blending, copying the base replaces what the target held, whatever alpha the texture
  // carries.
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::Clear(Colour colour) {
  base_colour_ = colour;
  // The texture keeps its old pixels, which are not shown again: the next Bake fills it with the
  // base colour first.
  base_is_texture_ = false;
  points_.clear();
  rects_.clear();
}

void DrawingSurface::DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) {
  const int cx = TwipsToPixelFloor(x_twips);
  const int cy = TwipsToPixelFloor(y_twips);
  const int w = std::max(width_pixels, 1);
  // Cheap reject before any work: the disc reaches at most w pixels from its centre.
  if (cx + w < 0 || cy + w < 0 || cx - w >= width_ || cy - w >= height_) return;
  const std::size_t first = rects_.size();
  const Disc& disc = spans_.ForWidth(w);
  if (cx + disc.left >= 0 && cy + disc.top >= 0 && cx + disc.right <= width_ &&
      cy + disc.bottom <= height_) {
    // Wholly on the surface, as nearly every star is: its rows and box as they stand.
    for (const DiscSpan& span : disc.spans) {
      rects_.push_back(SDL_Rect{cx + span.dx, cy + span.dy, span.length, 1});
    }
    points_.push_back(Point{colour, first, disc.spans.size(),
                            SDL_Rect{cx + disc.left, cy + disc.top, disc.right - disc.left,
                                     disc.bottom - disc.top}});
  } else {
    int left = width_, right = 0;
    for (const DiscSpan& span : disc.spans) {
      const int y = cy + span.dy;
      if (y < 0 || y >= height_) continue;
      const int x0 = std::max(cx + span.dx, 0);
      const int x1 = std::min(cx + span.dx + span.length, width_);
      if (x0 >= x1) continue;
      rects_.push_back(SDL_Rect{x0, y, x1 - x0, 1});
      left = std::min(left, x0);
      right = std::max(right, x1);
    }
    if (rects_.size() == first) return;
    // The rows go top to bottom; the widest one may be any of them.
    const int top = rects_[first].y;
    const int bottom = rects_.back().y + 1;
    points_.push_back(
        Point{colour, first, rects_.size() - first, SDL_Rect{left, top, right - left, bottom - top}});
  }
  if (rects_.size() >= kMaxPendingRects) Bake();
}

void DrawingSurface::PaintPoints() const {
  for (const Point& point : points_) {
    SetDrawColour(renderer_, point.colour);
    SDL_RenderFillRects(renderer_, rects_.data() + point.first_rect,
                        static_cast<int>(point.rect_count));
  }
}

void DrawingSurface::PointBounds(std::vector<SDL_Rect>& bounds) const {
  for (const Point& point : points_) bounds.push_back(point.bounds);
}

void DrawingSurface::PaintPoints(const std::vector<bool>& shown, std::vector<SDL_Rect>& rows,
                                 const FramePixels* pixels) const {
  // Points beyond the end of shown count as not shown.
  for (std::size_t i = 0; i < points_.size() && i < shown.size(); ++i) {
    if (!shown[i]) continue;
    const Point& point = points_[i];
    if (pixels != nullptr) {
      pixels->FillRows(rects_.data() + point.first_rect, point.rect_count, point.colour);
    } else {
      SetDrawColour(renderer_, point.colour);
      SDL_RenderFillRects(renderer_, rects_.data() + point.first_rect,
                          static_cast<int>(point.rect_count));
    }
    rows.insert(rows.end(), rects_.begin() + static_cast<std::ptrdiff_t>(point.first_rect),
                rects_.begin() + static_cast<std::ptrdiff_t>(point.first_rect + point.rect_count));
  }
}

void DrawingSurface::Paint() const {
  const SDL_Rect whole{0, 0, width_, height_};
  if (base_is_texture_) {
    SDL_RenderCopy(renderer_, texture_.get(), nullptr, &whole);
  } else {
    SetDrawColour(renderer_, base_colour_);
    SDL_RenderFillRect(renderer_, &whole);
  }
  PaintPoints();
}

void DrawingSurface::Bake() {
  // The caller may be drawing to another target, so it is put back once the points are in the
  // texture.
  SDL_Texture* const previous_target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture_.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // A texture that is already the base holds the points of earlier bakes; clearing it would lose
  // them.
  if (!base_is_texture_) {
    SetDrawColour(renderer_, base_colour_);
    SDL_RenderClear(renderer_);
  }
  PaintPoints();
  SDL_SetRenderTarget(renderer_, previous_target);
  base_is_texture_ = true;
  points_.clear();
  rects_.clear();
}

}  // namespace zen::sdl
