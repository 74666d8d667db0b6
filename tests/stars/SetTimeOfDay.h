// A time of day for tests of the star tick's reseeding.
#pragma once

#include "ui/TimeOfDay.h"

namespace zen::testing {

// A time of day that stands still until the test moves it.
class SetTimeOfDay final : public TimeOfDay {
 public:
  float SecondsSinceMidnight() const override { return seconds; }
  float seconds = 0;
};

}  // namespace zen::testing
