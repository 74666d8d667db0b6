/*
 * Copies a spec into a picture box and reports each later move or change of visibility to its
 * listener, after storing it.
 */
#include "shell/PictureBox.h"

#include "shell/ElementListener.h"

namespace zen {

PictureBox::PictureBox(const PictureBoxSpec& spec, ElementListener& listener)
    : name_(spec.name),
      left_(spec.left),
      top_(spec.top),
      width_(spec.width),
      height_(spec.height),
      background_(spec.background),
      picture_(spec.picture),
      listener_(listener) {}

void PictureBox::SetLeft(float left) {
  // Each axis reports by itself, so a diagonal move gives two reports.
  left_ = left;
  listener_.Moved(*this);
}

void PictureBox::SetTop(float top) {
  top_ = top;
  listener_.Moved(*this);
}

void PictureBox::SetVisible(bool visible) {
  visible_ = visible;
  listener_.VisibleChanged(*this);
}

}  // namespace zen
