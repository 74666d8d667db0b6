/*
 * Moves a box by writing one coordinate, then passing the box to the listener.
 */
#include "ui/PictureBox.h"

#include "ui/ElementListener.h"

namespace zen {

void PictureBox::SetLeft(float left) {
  box_.left = left;
  listener_.Moved(*this);
}

void PictureBox::SetTop(float top) {
  box_.top = top;
  listener_.Moved(*this);
}

}  // namespace zen
