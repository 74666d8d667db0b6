// A picture box of the window: an opaque rectangle showing one embedded picture at 1:1 from its
// top-left corner, its background colour where the picture does not reach. Its size never
// changes; moving it or hiding it is seen at once.
#pragma once

#include <string>

#include "shell/SystemColour.h"

namespace zen {

class ElementListener;

enum class Picture { kLogo, kAsteroid, kComet, kFuel, kBomb, kShip };

struct PictureBoxSpec {
  const char* name;
  float left, top, width, height;  // twips
  SystemColour background;
  Picture picture;
};

class PictureBox {
 public:
  PictureBox(const PictureBoxSpec& spec, ElementListener& listener);

  const std::string& Name() const { return name_; }
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool Visible() const { return visible_; }
  SystemColour Background() const { return background_; }
  enum Picture Picture() const { return picture_; }

  void SetLeft(float left);
  void SetTop(float top);
  void SetVisible(bool visible);

 private:
  std::string name_;
  float left_, top_, width_, height_;
  bool visible_ = true;
  SystemColour background_;
  enum Picture picture_;
  ElementListener& listener_;
};

}  // namespace zen
