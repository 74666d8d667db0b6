// The star field: 300 stars moving in depth, given their first places by FillStars and moved,
// re-entered and drawn through XYZ at every star tick.
//
// Every member below is the window's own, zero at creation and kept for the whole run. The eight
// working values of XYZ are members on purpose: a projection step that fails leaves its member as
// the last successful run of that step set it, and the later steps of the same call use that
// older value. The ratios are fixed-point numbers held as counts of ten-thousandths; all other
// values are signed 32-bit whole numbers, and a step whose result does not fit one fails.
#pragma once

#include <array>
#include <cstdint>

#include "stars/StarArray.h"
#include "ui/DrawnPoint.h"
#include "ui/SystemColour.h"

namespace zen {

class DisplayServices;
class RandomGenerator;
class TimeOfDay;

class StarField {
 public:
  static constexpr int kStarCount = 300;
  using StarArray = zen::StarArray<kStarCount>;

  StarField(DisplayServices& display, RandomGenerator& random, const TimeOfDay& time_of_day);

  // Gives every star its first place: four draws a star, star 1 first; never reseeds.
  void FillStars();
  // The Timer1 tick: reseed, clear, bring every star closer, re-enter the ones that passed the
  // viewer and draw them all.
  void Tick();
  // Projects one star onto the window and draws it with the current point width. Each step
  // that fails is skipped on its own; nothing is drawn for y at -20000 or less.
  void XYZ(std::int32_t x, const std::int32_t& y, std::int32_t z, Colour c);

  std::int64_t ProjRatioX = 0;  // ten-thousandths
  std::int64_t ProjRatioZ = 0;  // ten-thousandths
  std::int32_t ProjOffsetX = 0;
  std::int32_t ProjOffsetZ = 0;
  std::int32_t ProjDivisor = 0;
  std::int32_t ProjShiftX = 0;
  std::int32_t ProjShiftZ = 0;
  std::int32_t ProjBaseZ = 0;
  StarArray StarX{};
  StarArray StarZ{};
  StarArray StarY{};
  // The loop counter shared by FillStars and the tick; 301 after a completed pass.
  std::int32_t StarIndex = 0;

 private:
  // The sizes XYZ reads, in double precision as its steps use them. Nothing a tick does
  // changes them, so the tick reads them once.
  struct Sizes {
    double screen_width;
    double half_width;
    double height;
    double half_height;
  };
  Sizes ReadSizes() const;
  // XYZ's steps 1 to 9 for these sizes: the members set, and where the point goes, if
  // anywhere.
  bool Project(std::int32_t x, const std::int32_t& y, std::int32_t z, const Sizes& sizes,
               DrawnPoint& point);

  DisplayServices& display_;
  RandomGenerator& random_;
  const TimeOfDay& time_of_day_;
  // The tick's points not yet handed to the display.
  std::array<DrawnPoint, kStarCount> points_{};
};

}  // namespace zen
