// One point drawn on the window's surface, as a backend that keeps its surface's points holds
// it, for pictures of a frame.
#pragma once

#include "ui/SystemColour.h"

namespace zen {

struct DrawnPoint {
  float x, y;  // twips
  int width;   // pixels
  Colour colour;
};

}  // namespace zen
