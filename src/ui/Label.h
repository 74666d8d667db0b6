// A text label of the window: its box filled with its background colour, its text drawn from the
// top left (or centred line by line), wrapped at spaces to the box's width and cut at its edges.
// A label never resizes itself.
#pragma once

#include <string>

#include "ui/Element.h"
#include "ui/SystemColour.h"

namespace zen {

enum class FontFace {
  kArial8,       // the window's font, "Arial" 8.25 pt
  kSansSerif12,  // "MS Sans Serif" 12 pt
};

struct LabelSpec {
  const char* name;
  ElementBox box;
  SystemColour background;
  SystemColour text_colour;
  FontFace font;
  bool centred;
  const char* text;  // UTF-8
};

class Label final : public Element {
 public:
  Label(const LabelSpec& spec, ElementListener& listener)
      : Element(spec.name, spec.box, listener),
        background_(spec.background),
        text_colour_(spec.text_colour),
        font_(spec.font),
        centred_(spec.centred),
        text_(spec.text) {}

  SystemColour Background() const { return background_; }
  SystemColour TextColour() const { return text_colour_; }
  FontFace Font() const { return font_; }
  bool Centred() const { return centred_; }
  const std::string& Text() const { return text_; }

  void SetText(std::string text);

 private:
  SystemColour background_, text_colour_;
  FontFace font_;
  bool centred_;
  std::string text_;
};

}  // namespace zen
