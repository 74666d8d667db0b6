// Where a window stands and how large it is, in twips: what the display services keep and a
// backend applies to its window.
#pragma once

namespace zen {

struct WindowGeometry {
  float left, top, width, height;  // twips
};

}  // namespace zen
