// The pixels of a round point of a given width, as horizontal spans around its centre pixel,
// worked out once per width. Width 1 is the centre pixel alone. An odd width w covers offsets
// -r..r (r = (w-1)/2) with dx*dx + dy*dy <= (w/2)^2; an even width covers -w/2..w/2-1 with
// (dx+0.5)^2 + (dy+0.5)^2 <= (w/2)^2, so the disc is symmetric about the centre pixel's corner
// and width 4 is a 4x4 square with its corners cut.
#pragma once

#include <vector>

namespace zen::sdl {

struct DiscSpan {
  int dy;      // row offset from the centre pixel
  int dx;      // first column offset
  int length;  // pixels
};

class DiscSpans {
 public:
  // The spans of a disc width_pixels across (at least 1), top row first.
  const std::vector<DiscSpan>& ForWidth(int width_pixels);

  static std::vector<DiscSpan> Compute(int width_pixels);

 private:
  std::vector<std::vector<DiscSpan>> by_width_;  // index: width; empty until first asked
};

}  // namespace zen::sdl
