/*
 * Stores the new visibility first, because the listener reads it back.
 */
#include "shell/Element.h"

#include "shell/ElementListener.h"

namespace zen {

void Element::SetVisible(bool visible) {
  visible_ = visible;
  listener_.VisibleChanged(*this);
}

}  // namespace zen
