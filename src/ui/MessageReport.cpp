/*
 * Turns three trace events into lines written through Warn, leaving out the window's size.
 */
#include "ui/MessageReport.h"

#include "ui/Warning.h"

namespace zen {

void MessageReport::Window(float /*width_twips*/, float /*height_twips*/) {
  Warn("window loaded");
}

void MessageReport::Message(int depth, std::string_view title, std::string_view text) {
  // A string_view need not end in a null, so %.*s takes each length, as an int.
  Warn("message %d shown: %.*s: %.*s", depth, static_cast<int>(title.size()), title.data(),
       static_cast<int>(text.size()), text.data());
}

void MessageReport::Dismiss(int depth) {
  Warn("message %d dismissed", depth);
}

}  // namespace zen
