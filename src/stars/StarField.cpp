#include "stars/StarField.h"

#include <limits>
#include <optional>

#include "common/RandomGenerator.h"
#include "common/Rounding.h"
#include "ui/DisplayServices.h"
#include "ui/TimeOfDay.h"

namespace zen {

namespace {

constexpr double kSeedSpan = 200000;       // seeds run 0 to this, and so does the first depth term
constexpr double kFillDepthSpan = 150000;  // FillStars' second, random depth term
constexpr double kRenewDepth = 150000;     // the nearest depth a re-entered star gets
constexpr std::int32_t kDepthStep = 2000;  // how much closer a star comes every tick
// A star nearer than this has passed the viewer; XYZ draws nothing for it.
constexpr std::int32_t kNearestDepth = -19999;
constexpr std::int32_t kCentreSeed = 100000;  // a seed of this lies at x = 0 or z = 0
constexpr double kFarthestDepth = 350000;
constexpr double kDepthPerPointWidth = 100000;
constexpr double kDepthPerRedGreen = 2500;
constexpr double kDepthPerBlue = 1300;
constexpr std::int64_t kRatioScale = 10000;  // the ratios count ten-thousandths

std::optional<std::int32_t> Fit32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// A double-precision value rounded half to even; nothing when it does not fit 32 bits.
std::optional<std::int32_t> Rounded(double value) {
  const double rounded = RoundHalfEven(value);
  // Written so that a NaN fails too.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

// numerator / denominator rounded half to even, exactly; the denominator is not 0.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  const std::int64_t remainder = numerator % denominator;
  const std::int64_t twice_remainder = 2 * (remainder < 0 ? -remainder : remainder);
  const std::int64_t magnitude = denominator < 0 ? -denominator : denominator;
  if (twice_remainder > magnitude || (twice_remainder == magnitude && quotient % 2 != 0)) {
    quotient += (numerator < 0) != (denominator < 0) ? -1 : 1;
  }
  return quotient;
}

// offset / divisor to the nearest ten-thousandth, as a count of them; nothing for divisor 0.
// Taken in integers rather than as the double quotient times 10000: the two agree except where
// the exact quotient is a tie, and there the double product often lands just off the half
// (2921 / 20000 gives 1460.5000000000002 and would round to 1461 instead of 1460).
std::optional<std::int64_t> Ratio(std::int32_t offset, std::int32_t divisor) {
  if (divisor == 0) return std::nullopt;
  return RoundedQuotient(static_cast<std::int64_t>(offset) * kRatioScale, divisor);
}

// y times a four-decimal ratio, exact until the final rounding to a whole number.
std::optional<std::int32_t> Shift(std::int32_t y, std::int64_t ratio) {
  std::int64_t product = 0;
  // A product beyond 64 bits is far beyond 32 bits after the division too.
  if (__builtin_mul_overflow(static_cast<std::int64_t>(y), ratio, &product)) return std::nullopt;
  return Fit32(RoundedQuotient(product, kRatioScale));
}

template <typename T>
void StoreIfDone(const std::optional<T>& result, T& member) {
  if (result) member = *result;
}

// The star tick's results are small and always fit.
std::int32_t Whole(double value) {
  return static_cast<std::int32_t>(RoundHalfEven(value));
}

}  // namespace

StarField::StarField(DisplayServices& display, RandomGenerator& random,
                     const TimeOfDay& time_of_day)
    : display_(display), random_(random), time_of_day_(time_of_day) {}

void StarField::FillStars() {
  for (StarIndex = 1; StarIndex <= kStarCount; ++StarIndex) {
    // Separate statements: the two depth draws must be taken in this order.
    const double first_depth_draw = random_.Next();
    const double second_depth_draw = random_.Next();
    StarY[StarIndex] = Whole(first_depth_draw * kSeedSpan + second_depth_draw * kFillDepthSpan);
    StarX[StarIndex] = Whole(random_.Next() * kSeedSpan);
    StarZ[StarIndex] = Whole(random_.Next() * kSeedSpan);
  }
}

void StarField::Tick() {
  random_.Reseed(time_of_day_.SecondsSinceMidnight());
  display_.ClearSurface();
  for (StarIndex = 1; StarIndex <= kStarCount; ++StarIndex) {
    const std::int32_t i = StarIndex;
    StarY[i] -= kDepthStep;
    if (StarY[i] < kNearestDepth) {
      StarY[i] = Whole(random_.Next() * kSeedSpan + kRenewDepth);
      StarX[i] = Whole(random_.Next() * kSeedSpan);
      StarZ[i] = Whole(random_.Next() * kSeedSpan);
    }
    const double nearness = kFarthestDepth - StarY[i];
    display_.SetPointWidth(Whole(nearness / kDepthPerPointWidth + 1));
    const std::int32_t red_green = Whole(nearness / kDepthPerRedGreen);
    const Colour colour = MakeColour(red_green, red_green, Whole(nearness / kDepthPerBlue));
    XYZ(kCentreSeed - StarX[i], StarY[i], kCentreSeed - StarZ[i], colour);
  }
}

void StarField::XYZ(std::int32_t x, const std::int32_t& y, std::int32_t z, Colour c) {
  if (y < kNearestDepth) return;
  const double screen_width = display_.ScreenWidth();
  const double width = display_.InnerWidth();
  const double height = display_.InnerHeight();

  StoreIfDone(Rounded(screen_width + y), ProjDivisor);
  StoreIfDone(Rounded(width / 2 - x), ProjOffsetX);
  StoreIfDone(Ratio(ProjOffsetX, ProjDivisor), ProjRatioX);
  StoreIfDone(Shift(y, ProjRatioX), ProjShiftX);
  StoreIfDone(Rounded(height - z), ProjBaseZ);
  StoreIfDone(Rounded(height / 2 - z), ProjOffsetZ);
  StoreIfDone(Ratio(ProjOffsetZ, ProjDivisor), ProjRatioZ);
  StoreIfDone(Shift(y, ProjRatioZ), ProjShiftZ);

  const auto point_x = Fit32(static_cast<std::int64_t>(x) + ProjShiftX);
  const auto point_y = Fit32(static_cast<std::int64_t>(ProjBaseZ) - ProjShiftZ);
  if (point_x && point_y) {
    display_.DrawPoint(static_cast<float>(*point_x), static_cast<float>(*point_y), c);
  }
}

}  // namespace zen
