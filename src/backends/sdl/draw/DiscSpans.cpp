/*
 * Tests every pixel of the square against the circle, a cost quadratic in the width, which
 * ForWidth pays only on a width's first use.
 */
#include "backends/sdl/draw/DiscSpans.h"

#include <algorithm>

namespace zen::sdl {

std::vector<DiscSpan> DiscSpans::Compute(int width_pixels) {
  const int w = std::max(width_pixels, 1);
  std::vector<DiscSpan> spans;
  if (w == 1) {
    spans.push_back(DiscSpan{0, 0, 1});
    return spans;
  }
  const double radius_squared = (w / 2.0) * (w / 2.0);
  const bool even = w % 2 == 0;
  const int low = even ? -w / 2 : -(w - 1) / 2;
  const int high = even ? w / 2 - 1 : (w - 1) / 2;
  // Width 4: offsets -2..1 become -1.5..1.5, so a corner gives 4.5, over the 4 allowed, and is
  // cut.
  const double shift = even ? 0.5 : 0.0;
  for (int dy = low; dy <= high; ++dy) {
    const double fy = dy + shift;
    int first = 0;
    int count = 0;
    for (int dx = low; dx <= high; ++dx) {
      const double fx = dx + shift;
      if (fx * fx + fy * fy <= radius_squared) {
        if (count == 0) first = dx;
        ++count;
      }
    }
    // A disc's row is one run, so the first hit and the count describe it.
    if (count > 0) spans.push_back(DiscSpan{dy, first, count});
  }
  return spans;
}

const std::vector<DiscSpan>& DiscSpans::ForWidth(int width_pixels) {
  const auto w = static_cast<std::size_t>(std::max(width_pixels, 1));
  // Growing may move the table's entries, so a reference returned earlier must not be kept across
  // a call with a larger width.
  if (by_width_.size() <= w) by_width_.resize(w + 1);
  if (by_width_[w].empty()) by_width_[w] = Compute(static_cast<int>(w));
  return by_width_[w];
}

}  // namespace zen::sdl
