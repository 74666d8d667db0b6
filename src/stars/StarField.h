// The star field: 300 stars moving in depth, given their first places by FillStars and moved,
// re-entered and drawn through XYZ at every star tick.
#pragma once

#include <array>
#include <cstdint>

namespace zen {

class DisplayServices;
class RandomGenerator;
class TimeOfDay;

class StarField {
 public:
  StarField(DisplayServices& display, RandomGenerator& random, const TimeOfDay& time_of_day);

  void FillStars();
  // The Timer1 tick.
  void Tick();

 private:
  DisplayServices& display_;
  RandomGenerator& random_;
  const TimeOfDay& time_of_day_;
};

}  // namespace zen
