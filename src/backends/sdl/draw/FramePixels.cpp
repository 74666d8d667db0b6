/*
 * Fills rectangles by writing 32-bit values straight into a surface's memory; Of checks the
 * surface first, so FillRows can count on four-byte pixels and take no lock.
 */
#include "backends/sdl/draw/FramePixels.h"

#include <algorithm>
#include <cstdint>

#include "backends/sdl/base/SdlColour.h"

namespace zen::sdl {

std::optional<FramePixels> FramePixels::Of(SDL_Surface* surface) {
  if (surface == nullptr || surface->pixels == nullptr || SDL_MUSTLOCK(surface) ||
      surface->format->BytesPerPixel != 4) {
    return std::nullopt;
  }
  return FramePixels(surface);
}

void FramePixels::FillRows(const SDL_Rect* rows, std::size_t count, Colour colour) const {
  const SDL_Color c = ToSdlColour(colour);
  const Uint32 value = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
  auto* const base = static_cast<std::uint8_t*>(surface_->pixels);
  for (std::size_t i = 0; i < count; ++i) {
    const SDL_Rect& row = rows[i];
    const int x0 = std::max(row.x, 0);
    const int x1 = std::min(row.x + row.w, surface_->w);
    const int y0 = std::max(row.y, 0);
    const int y1 = std::min(row.y + row.h, surface_->h);
    for (int y = y0; y < y1 && x0 < x1; ++y) {
      // The pitch is in bytes and may be more than four times the width, so the line is found on
      // the byte pointer before the cast.
      auto* const line = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * surface_->pitch);
      std::fill(line + x0, line + x1, value);
    }
  }
}

}  // namespace zen::sdl
