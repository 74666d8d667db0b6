/*
 * Stores the new text before telling the listener, which receives the label itself.
 */
#include "ui/Label.h"

#include <utility>

#include "ui/ElementListener.h"

namespace zen {

void Label::SetText(std::string text) {
  text_ = std::move(text);
  listener_.TextChanged(*this);
}

}  // namespace zen
