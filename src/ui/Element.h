// What the window's visible elements share: a name, a box in twips on the window's surface and
// whether it is shown. Picture boxes and labels add what is their own; neither changes its size.
#pragma once

#include <string>

namespace zen {

class ElementListener;

struct ElementBox {
  float left, top, width, height;  // twips
};

class Element {
 public:
  Element(const char* name, const ElementBox& box, ElementListener& listener)
      : name_(name), box_(box), listener_(listener) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& Name() const { return name_; }
  float Left() const { return box_.left; }
  float Top() const { return box_.top; }
  float Width() const { return box_.width; }
  float Height() const { return box_.height; }
  bool Visible() const { return visible_; }

  void SetVisible(bool visible);

 protected:
  ~Element() = default;

  std::string name_;
  ElementBox box_;
  bool visible_ = true;
  ElementListener& listener_;
};

}  // namespace zen
