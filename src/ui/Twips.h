// Positions and sizes are twips, 1/1440 inch: 15 to a pixel at 96 dots per inch.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace zen {

inline constexpr float kTwipsPerPixel = 15.0f;

// A whole pixel coordinate for drawing. Nothing clamps a stored position, so one can be absurd
// (far off the screen, infinite or not a number); drawing saturates it at a bound well beyond
// any screen instead, where pixel arithmetic on it (adding a width) cannot overflow either.
inline int SaturatedPixel(double pixels) {
  constexpr double kBound = std::numeric_limits<int>::max() / 4;
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::clamp(pixels, -kBound, kBound));
}

// The pixel that a twip coordinate falls in.
inline int TwipsToPixelFloor(float twips) {
  return SaturatedPixel(std::floor(static_cast<double>(twips) / kTwipsPerPixel));
}
// A box edge in twips to the nearest pixel line.
inline int TwipsToPixelNearest(float twips) {
  return SaturatedPixel(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace zen
