#include "common/Rounding.h"

#include <cmath>

namespace zen {

double RoundHalfEven(double value) {
  // The default floating-point environment rounds to nearest, ties to even; nothing in the game
  // changes it.
  return std::nearbyint(value);
}

}  // namespace zen
