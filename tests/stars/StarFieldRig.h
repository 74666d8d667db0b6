// A star field on a PointSurface with its own generator and a time of day the test sets, and
// the eight working values of XYZ taken together so that a test can compare them at once.
#pragma once

#include <cstdint>
#include <ostream>

#include "common/RandomGenerator.h"
#include "stars/PointSurface.h"
#include "stars/SetTimeOfDay.h"
#include "stars/StarField.h"
#include "ui/Trace.h"

namespace zen::testing {

struct Projection {
  std::int32_t divisor, offset_x;
  std::int64_t ratio_x;
  std::int32_t shift_x, base_z, offset_z;
  std::int64_t ratio_z;
  std::int32_t shift_z;

  static Projection Of(const StarField& f) {
    return {f.ProjDivisor, f.ProjOffsetX, f.ProjRatioX, f.ProjShiftX,
            f.ProjBaseZ,   f.ProjOffsetZ, f.ProjRatioZ, f.ProjShiftZ};
  }
  bool operator==(const Projection&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Projection& p) {
    return out << "{divisor " << p.divisor << ", offset_x " << p.offset_x << ", ratio_x "
               << p.ratio_x << ", shift_x " << p.shift_x << ", base_z " << p.base_z << ", offset_z "
               << p.offset_z << ", ratio_z " << p.ratio_z << ", shift_z " << p.shift_z << "}";
  }
};

struct StarFieldRig {
  PointSurface surface;
  SetTimeOfDay time_of_day;
  RandomGenerator random{NoTrace()};
  StarField field{surface, random, time_of_day};
};

}  // namespace zen::testing
