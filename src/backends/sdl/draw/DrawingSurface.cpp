/*
 * Drawing is mostly recording: DrawPoint appends a disc's clipped one-pixel-high rows to rects_
 * and a Point naming its slice of them, which the paint methods replay later. Clear drops the
 * records and goes back to a plain colour. When the rows reach kMaxPendingRects, Bake draws base
 * and points into the texture, which becomes the new base. A slice is a start index and a count
 * into rects_, so points_ and rects_ have to be emptied together.
 */
#include "backends/sdl/draw/DrawingSurface.h"

#include <algorithm>

#include "backends/sdl/base/SdlColour.h"
#include "backends/sdl/base/SdlError.h"
#include "ui/Twips.h"

namespace zen::sdl {

DrawingSurface::DrawingSurface(SDL_Renderer* renderer, int width_pixels, int height_pixels)
    : renderer_(renderer), width_(std::max(width_pixels, 1)), height_(std::max(height_pixels, 1)) {
  // SDL refuses a texture with a zero side, hence the minimum of 1 above; target access lets Bake
  // render into it.
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_, height_));
  if (!texture_) throw SdlError("SDL_CreateTexture(drawing surface)");
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::Clear(Colour colour) {
  base_colour_ = colour;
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
  for (const DiscSpan& span : spans_.ForWidth(w)) {
    const int y = cy + span.dy;
    if (y < 0 || y >= height_) continue;
    // With cx 1, dx -2 and length 4 on a wide surface, x0 is raised from -1 to 0 and x1 is 3,
    // leaving three pixels.
    const int x0 = std::max(cx + span.dx, 0);
    const int x1 = std::min(cx + span.dx + span.length, width_);
    if (x0 < x1) rects_.push_back(SDL_Rect{x0, y, x1 - x0, 1});
  }
  // A disc clipped away entirely gets no Point, so PointBounds can read rows[0] without checking
  // for an empty slice.
  if (rects_.size() == first) return;
  points_.push_back(Point{colour, first, rects_.size() - first});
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
  for (const Point& point : points_) {
    const SDL_Rect* rows = rects_.data() + point.first_rect;
    // The rows go top to bottom; the widest one may be any of them.
    int left = rows[0].x;
    int right = rows[0].x + rows[0].w;
    for (std::size_t i = 1; i < point.rect_count; ++i) {
      left = std::min(left, rows[i].x);
      right = std::max(right, rows[i].x + rows[i].w);
    }
    const int top = rows[0].y;
    // One past the last row: rows at y 10 to 13 give a bottom of 14 and a height of 4.
    const int bottom = rows[point.rect_count - 1].y + 1;
    bounds.push_back(SDL_Rect{left, top, right - left, bottom - top});
  }
}

void DrawingSurface::PaintPoints(const std::vector<bool>& shown, std::vector<SDL_Rect>& rows,
                                 const FramePixels* pixels) const {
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
    // SdlCompositor keeps these rows and fills them with the base colour to erase the points in
    // its next partial frame.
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
  SDL_Texture* const previous_target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture_.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Once baked, the texture already holds the earlier points; clearing it again would lose them,
  // so later bakes only add to it.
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
