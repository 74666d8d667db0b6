// What a backend that shows a real window is told of it by whoever starts the program: plain
// data, so that the backend needs nothing of the game.
#pragma once

#include <string>

#include "ui/WindowGeometry.h"

namespace zen {

struct WindowSpec {
  std::string caption;
  WindowGeometry created;
};

}  // namespace zen
