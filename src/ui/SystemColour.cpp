/*
 * Maps system colour indices to fixed values and packs three components into one number.
 */
#include "ui/SystemColour.h"

#include <algorithm>

namespace zen {

Colour SystemColourValue(SystemColour index) {
  switch (index) {
    case SystemColour::kDesktop:
      return MakeColour(0x3A, 0x6E, 0xA5);
    case SystemColour::kInactiveBorder:
      return MakeColour(0xC0, 0xC0, 0xC0);
    case SystemColour::kMenuText:
    case SystemColour::kWindowText:
    case SystemColour::kButtonText:
      return MakeColour(0, 0, 0);
  }
  // Reached only by a value that is none of the enumerators; it gives black.
  return 0;
}

Colour MakeColour(int red, int green, int blue) {
  const auto clamp = [](int c) { return static_cast<Colour>(std::clamp(c, 0, 255)); };
  // Clamping keeps each component within its own byte: (58, 110, 165) gives 58 + 28160 + 10813440
  // = 10841658.
  return clamp(red) + 256u * clamp(green) + 65536u * clamp(blue);
}

}  // namespace zen
