// What the real program tells a test that watches it, when the test asks (ZEN_REPORT_MESSAGES=1
// in its environment): the window loaded, and each message box as it is shown and as it is
// dismissed, one line each on stderr. A test reads from these what the game did, not from the
// pixels of a screenshot. Nothing else of the trace is written.
#pragma once

#include <string_view>

#include "ui/Trace.h"

namespace zen {

class MessageReport final : public Trace {
 public:
  // "window loaded"
  void Window(float width_twips, float height_twips) override;
  // "message DEPTH shown: TITLE: TEXT"
  void Message(int depth, std::string_view title, std::string_view text) override;
  // "message DEPTH dismissed", the depth it had while open
  void Dismiss(int depth) override;
};

}  // namespace zen
