// Positions and sizes are twips, 1/1440 inch: 15 to a pixel at 96 dots per inch.
#pragma once

#include <cmath>

namespace zen {

inline constexpr float kTwipsPerPixel = 15.0f;

// The pixel that a twip coordinate falls in.
inline int TwipsToPixelFloor(float twips) {
  return static_cast<int>(std::floor(static_cast<double>(twips) / kTwipsPerPixel));
}
// A box edge in twips to the nearest pixel line.
inline int TwipsToPixelNearest(float twips) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace zen
