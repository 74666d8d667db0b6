// A picture box of the window: an opaque rectangle showing one embedded picture at 1:1 from its
// top-left corner, its background colour where the picture does not reach. Its size never
// changes; moving it or hiding it is seen at once.
#pragma once

#include "ui/Element.h"
#include "ui/SystemColour.h"

namespace zen {

enum class Picture { kLogo, kAsteroid, kComet, kFuel, kBomb, kShip };

struct PictureBoxSpec {
  const char* name;
  ElementBox box;
  SystemColour background;
  Picture picture;
};

class PictureBox final : public Element {
 public:
  PictureBox(const PictureBoxSpec& spec, ElementListener& listener)
      : Element(spec.name, spec.box, listener),
        background_(spec.background),
        picture_(spec.picture) {}

  SystemColour Background() const { return background_; }
  enum Picture Picture() const { return picture_; }

  void SetLeft(float left);
  void SetTop(float top);

 private:
  SystemColour background_;
  enum Picture picture_;
};

}  // namespace zen
