// Colours. The window and its elements name system colours by index; these are fixed to the
// standard desktop scheme. Run-time colours are red + 256 * green + 65536 * blue.
#pragma once

#include <cstdint>

namespace zen {

using Colour = std::uint32_t;

enum class SystemColour : int {
  kDesktop = 1,
  kMenuText = 7,
  kWindowText = 8,
  kInactiveBorder = 11,
  kButtonText = 18,
};

// The colour value of a system colour in the standard scheme.
Colour SystemColourValue(SystemColour index);

// Composes a colour; a component above 255 counts as 255, one below 0 as 0.
Colour MakeColour(int red, int green, int blue);

inline int RedOf(Colour c) {
  return static_cast<int>(c & 0xFFu);
}
inline int GreenOf(Colour c) {
  return static_cast<int>((c >> 8) & 0xFFu);
}
inline int BlueOf(Colour c) {
  return static_cast<int>((c >> 16) & 0xFFu);
}

}  // namespace zen
