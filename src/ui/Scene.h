// What a frame shows, for the backend that composes it: the boxes and labels front to back,
// the open message boxes bottom to top, and a generation that grows with every visible change,
// so that a frame is composed only when something changed. While the window's Load runs, a
// frame shows only the message boxes that Load opens, on the window's background colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/SystemColour.h"

namespace zen {

class Label;
class PictureBox;

struct MessageBox {
  int id;
  std::string title;
  std::string text;  // UTF-8
};

struct Scene {
  std::vector<const PictureBox*> boxes;  // front to back
  std::vector<const Label*> labels;      // front to back
  std::vector<MessageBox> messages;      // bottom to top
  Colour background = 0;
  // The window's Load has begun and not yet ended: nothing of the game is seen.
  bool loading = false;
  std::uint64_t generation = 0;

  void Touch() { ++generation; }
};

}  // namespace zen
