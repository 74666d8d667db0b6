// The star tick and XYZ written the plain way, to hold the star field to: every size read
// afresh for each star, all arithmetic in double precision and 64-bit whole numbers, and each
// star's point width and point handed to the display one call at a time. Its members mirror
// the star field's own.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/RandomGenerator.h"
#include "stars/StarField.h"
#include "ui/DisplayServices.h"
#include "ui/TimeOfDay.h"

namespace zen::testing {

// Moves 300 stars toward the viewer and projects each onto the display, as a yardstick for the
// star field. Tick reseeds, clears, then steps, re-enters or keeps each star and hands its centred
// seeds and depth to XYZ. The Proj members outlive each call: a step whose result does not fit
// leaves its member alone and later steps use the old value, so the order of steps in XYZ is part
// of the result. The display, generator and time of day are held by reference and must outlive
// this object.
struct ReferenceStars {
  ReferenceStars(DisplayServices& display_services, RandomGenerator& generator,
                 const TimeOfDay& time)
      : display(display_services), random(generator), time_of_day(time) {}

  std::int64_t ProjRatioX = 0;
  std::int64_t ProjRatioZ = 0;
  std::int32_t ProjOffsetX = 0;
  std::int32_t ProjOffsetZ = 0;
  std::int32_t ProjDivisor = 0;
  std::int32_t ProjShiftX = 0;
  std::int32_t ProjShiftZ = 0;
  std::int32_t ProjBaseZ = 0;
  StarField::StarArray StarX{};
  StarField::StarArray StarZ{};
  StarField::StarArray StarY{};
  std::int32_t StarIndex = 0;

  DisplayServices& display;
  RandomGenerator& random;
  const TimeOfDay& time_of_day;

  static std::optional<std::int32_t> Fit(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
  }
  static std::optional<std::int32_t> Round(double value) {
    const double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
  }
  // Has no range check, unlike Round, so the value must already fit 32 bits.
  static std::int32_t Whole(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }
  // n / d to the nearest whole number, a half to even; d is not 0.
  static std::int64_t Quotient(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    const std::int64_t magnitude = d < 0 ? -d : d;
    // Division truncates toward zero, so q may need one step outward: -423200000 / 115360 gives
    // -3668 with remainder -59520, and 119040 > 115360 makes it -3669. The direction comes from
    // the operands because q may be 0.
    if (twice > magnitude || (twice == magnitude && q % 2 != 0)) q += (n < 0) != (d < 0) ? -1 : 1;
    return q;
  }
  template <typename T>
  static void Store(std::optional<T> result, T& member) {
    if (result) member = *result;
  }

  void Tick() {
    random.Reseed(time_of_day.SecondsSinceMidnight());
    display.ClearSurface();
    for (StarIndex = 1; StarIndex <= StarField::kStarCount; ++StarIndex) {
      const std::int32_t i = StarIndex;
      StarY[i] -= 2000;
      // From -18000 a star steps to -20000 and re-enters; from -17999 it stays at -19999. The
      // draws must stay in the order depth, horizontal, vertical.
      if (StarY[i] < -19999) {
        const double r_depth = random.Next();
        StarY[i] = Whole(r_depth * 200000 + 150000);
        const double r_x = random.Next();
        StarX[i] = Whole(r_x * 200000);
        const double r_z = random.Next();
        StarZ[i] = Whole(r_z * 200000);
      }
      const double nearness = 350000.0 - StarY[i];
      // Depth 100000 gives 3.5, rounded to the even width 4; depth 200000 gives 2.5, so 2.
      display.SetPointWidth(Whole(nearness / 100000 + 1));
      const std::int32_t red_green = Whole(nearness / 2500);
      const Colour colour = MakeColour(red_green, red_green, Whole(nearness / 1300));
      XYZ(100000 - StarX[i], StarY[i], 100000 - StarZ[i], colour);
    }
  }

  void XYZ(std::int32_t x, const std::int32_t& y, std::int32_t z, Colour c) {
    if (y < -19999) return;
    const double screen_width = display.ScreenWidth();
    const double width = display.InnerWidth();
    const double height = display.InnerHeight();
    Store(Round(screen_width + y), ProjDivisor);
    Store(Round(width / 2 - x), ProjOffsetX);
    // The ratio is in ten-thousandths; a zero divisor keeps the previous one.
    if (ProjDivisor != 0) ProjRatioX = Quotient(std::int64_t{ProjOffsetX} * 10000, ProjDivisor);
    Store(Shifted(y, ProjRatioX), ProjShiftX);
    Store(Round(height - z), ProjBaseZ);
    Store(Round(height / 2 - z), ProjOffsetZ);
    if (ProjDivisor != 0) ProjRatioZ = Quotient(std::int64_t{ProjOffsetZ} * 10000, ProjDivisor);
    Store(Shifted(y, ProjRatioZ), ProjShiftZ);
    const auto point_x = Fit(std::int64_t{x} + ProjShiftX);
    const auto point_y = Fit(std::int64_t{ProjBaseZ} - ProjShiftZ);
    if (point_x && point_y) {
      display.DrawPoint(static_cast<float>(*point_x), static_cast<float>(*point_y), c);
    }
  }

  static std::optional<std::int32_t> Shifted(std::int32_t y, std::int64_t ratio) {
    std::int64_t product = 0;
    // With a divisor of 1 the ratio can pass 32 bits, so its product with a large depth may
    // overflow even 64.
    if (__builtin_mul_overflow(std::int64_t{y}, ratio, &product)) return std::nullopt;
    return Fit(Quotient(product, 10000));
  }
};

}  // namespace zen::testing
