/*
 * Copies a spec into a label and reports later changes of text or visibility to its listener.
 */
#include "shell/Label.h"

#include <utility>

#include "shell/ElementListener.h"

namespace zen {

Label::Label(const LabelSpec& spec, ElementListener& listener)
    : name_(spec.name),
      left_(spec.left),
      top_(spec.top),
      width_(spec.width),
      height_(spec.height),
      background_(spec.background),
      text_colour_(spec.text_colour),
      font_(spec.font),
      centred_(spec.centred),
      text_(spec.text),
      listener_(listener) {}

void Label::SetText(std::string text) {
  // Stored before the call, as the listener reads Text(); setting an equal text is reported too.
  text_ = std::move(text);
  listener_.TextChanged(*this);
}

void Label::SetVisible(bool visible) {
  visible_ = visible;
  listener_.VisibleChanged(*this);
}

}  // namespace zen
