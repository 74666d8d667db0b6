// A text label of the window: its box filled with its background colour, its text drawn from the
// top left (or centred line by line), wrapped at spaces to the box's width and cut at its edges.
// A label never resizes itself.
#pragma once

#include <string>

#include "shell/SystemColour.h"

namespace zen {

class ElementListener;

enum class Font {
  kArial8,       // the window's font, "Arial" 8.25 pt
  kSansSerif12,  // "MS Sans Serif" 12 pt
};

struct LabelSpec {
  const char* name;
  float left, top, width, height;  // twips
  SystemColour background;
  SystemColour text_colour;
  Font font;
  bool centred;
  const char* text;  // UTF-8
};

class Label {
 public:
  Label(const LabelSpec& spec, ElementListener& listener);

  const std::string& Name() const { return name_; }
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool Visible() const { return visible_; }
  SystemColour Background() const { return background_; }
  SystemColour TextColour() const { return text_colour_; }
  enum Font Font() const { return font_; }
  bool Centred() const { return centred_; }
  const std::string& Text() const { return text_; }

  void SetText(std::string text);
  void SetVisible(bool visible);

 private:
  std::string name_;
  float left_, top_, width_, height_;
  bool visible_ = true;
  SystemColour background_, text_colour_;
  enum Font font_;
  bool centred_;
  std::string text_;
  ElementListener& listener_;
};

}  // namespace zen
