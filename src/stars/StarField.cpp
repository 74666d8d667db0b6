#include "stars/StarField.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <type_traits>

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
constexpr std::int32_t kFarthestDepth = 350000;
constexpr std::int32_t kDepthPerPointWidth = 100000;
constexpr std::int32_t kDepthPerRedGreen = 2500;
constexpr std::int32_t kDepthPerBlue = 1300;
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

// numerator / denominator rounded half to even, exactly; the denominator is not 0, and the
// quotient is not the one that overflows (the type's lowest value over -1).
template <typename Int>
constexpr Int RoundedQuotient(Int numerator, Int denominator) {
  using Unsigned = std::make_unsigned_t<Int>;
  const auto magnitude = [](Int value) {
    return value < 0 ? Unsigned{0} - static_cast<Unsigned>(value) : static_cast<Unsigned>(value);
  };
  const Int quotient = numerator / denominator;
  // Unsigned: twice a remainder need not fit the signed type.
  const Unsigned twice_remainder = 2 * magnitude(numerator % denominator);
  const Unsigned denominator_magnitude = magnitude(denominator);
  // Worked out without branches: whether to round away from zero is as good as random.
  const bool away = (twice_remainder > denominator_magnitude) |
                    ((twice_remainder == denominator_magnitude) & ((quotient & 1) != 0));
  const Int step = (numerator < 0) != (denominator < 0) ? -1 : 1;
  return quotient + (away ? step : 0);
}

// offset / divisor to the nearest ten-thousandth, as a count of them; nothing for divisor 0.
// Taken in integers rather than as the double quotient times 10000: the two agree except where
// the exact quotient is a tie, and there the double product often lands just off the half
// (2921 / 20000 gives 1460.5000000000002 and would round to 1461 instead of 1460).
std::optional<std::int64_t> Ratio(std::int32_t offset, std::int32_t divisor) {
  if (divisor == 0) return std::nullopt;
  return RoundedQuotient<std::int64_t>(static_cast<std::int64_t>(offset) * kRatioScale, divisor);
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

// nearness / depth_per_step rounded, for a whole nearness: the double quotient of two whole
// numbers is exact at the halves and lies far from them elsewhere, so the whole-number
// quotient rounds the same way, and its constant divisor compiles to a multiply.
constexpr std::int32_t NearnessSteps(std::int32_t nearness, std::int32_t depth_per_step) {
  return RoundedQuotient(nearness, depth_per_step);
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
  const Sizes sizes = ReadSizes();
  std::size_t count = 0;
  int point_width = 0;
  for (StarIndex = 1; StarIndex <= kStarCount; ++StarIndex) {
    const std::int32_t i = StarIndex;
    StarY[i] -= kDepthStep;
    if (StarY[i] < kNearestDepth) {
      // The draws are traced, so the points before them go to the display before they are
      // taken: a traced run sees points and draws in the order they happen.
      if (count > 0) display_.DrawPoints(points_.data(), count);
      count = 0;
      StarY[i] = Whole(random_.Next() * kSeedSpan + kRenewDepth);
      StarX[i] = Whole(random_.Next() * kSeedSpan);
      StarZ[i] = Whole(random_.Next() * kSeedSpan);
    }
    // At most 369999: the depth is -19999 or more here.
    const std::int32_t nearness = kFarthestDepth - StarY[i];
    // Adding one step before rounding, not after: the halves go to even from there.
    point_width = NearnessSteps(nearness + kDepthPerPointWidth, kDepthPerPointWidth);
    const std::int32_t red_green = NearnessSteps(nearness, kDepthPerRedGreen);
    DrawnPoint& point = points_[count];
    point.width = point_width;
    point.colour = MakeColour(red_green, red_green, NearnessSteps(nearness, kDepthPerBlue));
    if (Project(kCentreSeed - StarX[i], StarY[i], kCentreSeed - StarZ[i], sizes, point)) ++count;
  }
  if (count > 0) display_.DrawPoints(points_.data(), count);
  // The width set for the last star, drawn or not.
  display_.SetPointWidth(point_width);
}

StarField::Sizes StarField::ReadSizes() const {
  const double width = display_.InnerWidth();
  const double height = display_.InnerHeight();
  return Sizes{display_.ScreenWidth(), width / 2, height, height / 2};
}

void StarField::XYZ(std::int32_t x, const std::int32_t& y, std::int32_t z, Colour c) {
  if (y < kNearestDepth) return;
  DrawnPoint point{};
  // Drawn at the current point width, whatever the tick set.
  if (Project(x, y, z, ReadSizes(), point)) display_.DrawPoint(point.x, point.y, c);
}

bool StarField::Project(std::int32_t x, const std::int32_t& y, std::int32_t z, const Sizes& sizes,
                        DrawnPoint& point) {
  if (y < kNearestDepth) return false;
  StoreIfDone(Rounded(sizes.screen_width + y), ProjDivisor);
  StoreIfDone(Rounded(sizes.half_width - x), ProjOffsetX);
  StoreIfDone(Ratio(ProjOffsetX, ProjDivisor), ProjRatioX);
  StoreIfDone(Shift(y, ProjRatioX), ProjShiftX);
  StoreIfDone(Rounded(sizes.height - z), ProjBaseZ);
  StoreIfDone(Rounded(sizes.half_height - z), ProjOffsetZ);
  StoreIfDone(Ratio(ProjOffsetZ, ProjDivisor), ProjRatioZ);
  StoreIfDone(Shift(y, ProjRatioZ), ProjShiftZ);

  const auto point_x = Fit32(static_cast<std::int64_t>(x) + ProjShiftX);
  const auto point_y = Fit32(static_cast<std::int64_t>(ProjBaseZ) - ProjShiftZ);
  if (!point_x || !point_y) return false;
  point.x = static_cast<float>(*point_x);
  point.y = static_cast<float>(*point_y);
  return true;
}

}  // namespace zen
