// Rounding shared by the whole game: a fractional value that becomes a whole number goes to the
// nearest one, a half to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
#pragma once

#include <cmath>

namespace zen {

// Inline, since the star tick rounds a few thousand values a tick. The default floating-point
// environment rounds to nearest, ties to even; nothing in the game changes it.
inline double RoundHalfEven(double value) {
  // Below 2^51 in magnitude, adding 1.5 * 2^52 leaves no fraction bits, so the sum is the
  // value rounded as the environment rounds, without a call into the maths library (which
  // x86-64's baseline instructions cannot round in). The sign is put back for -0.
  constexpr double kNoFractionBits = 0x1.8p52;
  if (std::fabs(value) < 0x1p51) {
    return std::copysign((value + kNoFractionBits) - kNoFractionBits, value);
  }
  return std::nearbyint(value);
}

}  // namespace zen
