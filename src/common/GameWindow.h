// The game's own facts about its window, which the framework and the backends are handed as
// plain data by whoever starts the game: the title its messages bear, the caption of the window,
// where the window stands as it is made, before Load sizes it to the screen, and the id that
// matches it to its desktop entry.
#pragma once

#include "ui/WindowGeometry.h"
#include "ui/WindowSpec.h"

namespace zen {

inline constexpr const char* kApplicationTitle = "Zennovar";
inline constexpr const char* kWindowCaption = "Vrolde's Zennovar";
// The reverse-DNS id the desktop entry and the metainfo are named after.
inline constexpr const char* kApplicationId = "org.zennovar.Zennovar";
inline constexpr WindowGeometry kCreatedGeometry{615, 1020, 18930, 12120};

// The window as a backend that shows one is to make it.
inline WindowSpec GameWindowSpec() {
  return WindowSpec{kWindowCaption, kCreatedGeometry, kApplicationId};
}

}  // namespace zen
