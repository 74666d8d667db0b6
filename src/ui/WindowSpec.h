// What a backend that shows a real window is told of it by whoever starts the program: plain
// data, so that the backend needs nothing of the game.
#pragma once

#include <string>

#include "ui/WindowGeometry.h"

namespace zen {

struct WindowSpec {
  std::string caption;
  WindowGeometry created;
  // The id of the desktop entry that starts the program: the window's class (X11) and app id
  // (Wayland), by which a task switcher or a dock matches the window to its entry and icon.
  // Empty: the library's own choice.
  std::string app_id = {};
  // The least screen the game's layout needs, its width and height in twips (left and top 0;
  // none: 0). A backend whose screen can be made larger than its display's (the browser's page,
  // whose canvas the browser shows at the page's size) makes it at least this.
  WindowGeometry least_screen = {0, 0, 0, 0};
};

}  // namespace zen
