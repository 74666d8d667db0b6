/*
 * Stores the visibility, then tells the listener, even when nothing changed.
 */
#include "ui/Element.h"

#include "ui/ElementListener.h"

namespace zen {

void Element::SetVisible(bool visible) {
  visible_ = visible;
  listener_.VisibleChanged(*this);
}

}  // namespace zen
