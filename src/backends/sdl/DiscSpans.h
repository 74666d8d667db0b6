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

// A disc's spans and the box they fill, as offsets from the centre pixel (right and bottom
// exclusive).
struct Disc {
  std::vector<DiscSpan> spans;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class DiscSpans {
 public:
  // The disc width_pixels across (at least 1), its spans top row first.
  const Disc& ForWidth(int width_pixels);

  static std::vector<DiscSpan> Compute(int width_pixels);

 private:
  std::vector<Disc> by_width_;  // index: width; no spans until first asked
};

}  // namespace zen::sdl
