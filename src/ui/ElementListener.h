// Told of every change to an element, so that the window can trace it and repaint.
#pragma once

namespace zen {

class Element;
class PictureBox;
class Label;
class Timer;

class ElementListener {
 public:
  virtual ~ElementListener() = default;
  virtual void Moved(const PictureBox& box) = 0;
  virtual void VisibleChanged(const Element& element) = 0;
  virtual void TextChanged(const Label& label) = 0;
  virtual void EnabledChanged(const Timer& timer) = 0;
};

}  // namespace zen
