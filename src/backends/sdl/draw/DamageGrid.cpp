#include "backends/sdl/draw/DamageGrid.h"

#include <algorithm>
#include <cstring>

namespace zen::sdl {

DamageGrid::DamageGrid(int width_pixels, int height_pixels)
    : width_(std::max(width_pixels, 1)),
      height_(std::max(height_pixels, 1)),
      columns_((width_ + kTilePixels - 1) / kTilePixels),
      rows_((height_ + kTilePixels - 1) / kTilePixels),
      marked_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

bool DamageGrid::TilesOf(const SDL_Rect& rect, Tiles& tiles) const {
  const int x0 = std::max(rect.x, 0);
  const int y0 = std::max(rect.y, 0);
  // In 64 bits: a rectangle reaching far past the screen must not wrap round.
  const long long x1 = std::min<long long>(static_cast<long long>(rect.x) + rect.w, width_);
  const long long y1 = std::min<long long>(static_cast<long long>(rect.y) + rect.h, height_);
  if (rect.w <= 0 || rect.h <= 0 || x0 >= x1 || y0 >= y1) return false;
  tiles = Tiles{x0 / kTilePixels, static_cast<int>((x1 - 1) / kTilePixels), y0 / kTilePixels,
                static_cast<int>((y1 - 1) / kTilePixels)};
  return true;
}

void DamageGrid::Add(const SDL_Rect& rect) {
  Tiles t{};
  if (!TilesOf(rect, t)) return;
  for (int r = t.r0; r <= t.r1; ++r) {
    std::uint8_t* row = marked_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
    std::fill(row + t.c0, row + t.c1 + 1, std::uint8_t{1});
  }
}

void DamageGrid::Clear() {
  std::fill(marked_.begin(), marked_.end(), std::uint8_t{0});
}

void DamageGrid::AddAll() {
  std::fill(marked_.begin(), marked_.end(), std::uint8_t{1});
}

std::vector<SDL_Rect>& DamageGrid::Take() {
  rects_.clear();
  // The rectangles still growing downwards: those that ended on the row above.
  std::size_t open_from = 0;
  for (int r = 0; r < rows_; ++r) {
    const std::uint8_t* row = marked_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
    const std::size_t this_row_from = rects_.size();
    std::size_t open = open_from;
    const int top = r * kTilePixels;
    const int bottom = std::min(top + kTilePixels, height_);
    // Most of a row is unmarked: the runs are found with memchr, which skips whole words.
    const std::uint8_t* const row_end = row + columns_;
    for (int c = 0; c < columns_;) {
      const auto* first = static_cast<const std::uint8_t*>(
          std::memchr(row + c, 1, static_cast<std::size_t>(columns_ - c)));
      if (first == nullptr) break;
      c = static_cast<int>(first - row);
      const auto* past = static_cast<const std::uint8_t*>(
          std::memchr(first, 0, static_cast<std::size_t>(row_end - first)));
      const int end = past == nullptr ? columns_ : static_cast<int>(past - row);
      const int left = c * kTilePixels;
      const int right = std::min(end * kTilePixels, width_);
      // Runs are in order along each row: the open rectangles left of this run end here.
      while (open < this_row_from && rects_[open].x < left) ++open;
      if (open < this_row_from && rects_[open].x == left && rects_[open].w == right - left) {
        rects_[open].h = bottom - rects_[open].y;
        // Keeps the rows' order: the grown rectangle now ends on this row.
        rects_.push_back(rects_[open]);
        rects_[open].w = 0;
        ++open;
      } else {
        rects_.push_back(SDL_Rect{left, top, right - left, bottom - top});
      }
      c = end;
    }
    open_from = this_row_from;
  }
  std::erase_if(rects_, [](const SDL_Rect& rect) { return rect.w == 0; });
  Clear();
  return rects_;
}

}  // namespace zen::sdl
