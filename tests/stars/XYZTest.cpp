// XYZ, the projection of one star: the worked example, each step failing on its own, the
// depth cut-off and the half-to-even rounding of the ratios and the shifts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "stars/StarFieldRig.h"

namespace zen::testing {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr Colour kColour = 0x123456;

// The worked example: 1024 x 768 screen and window, x 50000, depth 100000, z 20000.
constexpr Projection kWorked{115360, -42320, -3669, -36690, -8480, -14240, -1234, -12340};

// Where a point should land, before it goes to DrawPoint in single precision.
struct Drawn {
  std::int32_t x, y;
};

class XYZTest : public ::testing::Test, protected StarFieldRig {
 protected:
  void Project(std::int32_t x, std::int32_t y, std::int32_t z) { field.XYZ(x, y, z, kColour); }
  void ExpectDrawnOnce(std::optional<Drawn> expected) {
    if (!expected) {
      EXPECT_TRUE(surface.points.empty());
      return;
    }
    ASSERT_EQ(surface.points.size(), 1u);
    EXPECT_EQ(surface.points[0].x, static_cast<float>(expected->x));
    EXPECT_EQ(surface.points[0].y, static_cast<float>(expected->y));
    EXPECT_EQ(surface.points[0].colour, kColour);
  }
};

TEST_F(XYZTest, AllWorkingValuesAreZeroWhenTheFieldIsCreated) {
  EXPECT_EQ(Projection::Of(field), (Projection{}));
  EXPECT_EQ(field.StarIndex, 0);
  for (int i = 0; i <= StarField::kStarCount; ++i) {
    EXPECT_EQ(field.StarX[i], 0);
    EXPECT_EQ(field.StarY[i], 0);
    EXPECT_EQ(field.StarZ[i], 0);
  }
}

TEST_F(XYZTest, WorkedExampleSetsEveryStepAndDrawsItsPoint) {
  surface.point_width = 3;
  Project(50000, 100000, 20000);
  EXPECT_EQ(Projection::Of(field), kWorked);
  ExpectDrawnOnce(Drawn{13310, 3860});
  EXPECT_EQ(surface.points[0].width_pixels, 3);
}

TEST_F(XYZTest, ReadsTheSizesAfreshAndDividesByTheScreenWidth) {
  Project(50000, 100000, 20000);
  // A window narrower than the screen changes the offsets but not the divisor.
  surface.width = 7680;
  surface.height = 5760;
  surface.points.clear();
  Project(50000, 100000, 20000);
  EXPECT_EQ(field.ProjDivisor, 115360);
  EXPECT_EQ(field.ProjOffsetX, 3840 - 50000);
  EXPECT_EQ(field.ProjBaseZ, 5760 - 20000);
  EXPECT_EQ(field.ProjOffsetZ, 2880 - 20000);
}

TEST_F(XYZTest, FirstProjectionWithDivisorZeroDrawsAtTheDepthZeroPlace) {
  Project(50000, -15360, 20000);
  EXPECT_EQ(Projection::Of(field), (Projection{0, -42320, 0, 0, -8480, -14240, 0, 0}));
  ExpectDrawnOnce(Drawn{50000, -8480});
}

TEST_F(XYZTest, DepthCutOffIsBetweenMinus20000AndMinus19999) {
  Project(50000, 100000, 20000);
  for (const std::int32_t passed : {-20000, -20001, kMin}) {
    surface.points.clear();
    Project(1, passed, 2);
    EXPECT_EQ(Projection::Of(field), kWorked) << passed;
    EXPECT_TRUE(surface.points.empty()) << passed;
  }
  Project(50000, -19999, 20000);
  EXPECT_EQ(Projection::Of(field),
            (Projection{-4639, -42320, 91227, -182445, -8480, -14240, 30696, -61389}));
  ExpectDrawnOnce(Drawn{-132445, 52909});
}

// After the worked example, one more call in which some step fails: that member keeps the
// worked example's value and the later steps run with it.
TEST_F(XYZTest, FailedStepKeepsItsMemberAndTheLaterStepsUseIt) {
  const struct {
    std::string what;
    std::int32_t x, y, z;
    Projection after;
    std::optional<Drawn> drawn;
  } cases[] = {
      {"divisor 0: both ratios kept",
       50000,
       -15360,
       20000,
       {0, -42320, -3669, 5636, -8480, -14240, -1234, 1895},
       Drawn{55636, -10375}},
      {"step 4 product too large: horizontal shift kept",
       -200000,
       -15359,
       20000,
       {1, 207680, 2076800000, -36690, -8480, -14240, -142400000, 218712160},
       Drawn{-236690, -218720640}},
      {"step 8 product too large: vertical shift kept",
       50000,
       -15359,
       200000,
       {1, -42320, -423200000, 649992880, -188480, -194240, -1942400000, -12340},
       Drawn{650042880, -176140}},
      {"step 1 sum too large: divisor kept",
       50000,
       kMax,
       20000,
       {115360, -42320, -3669, -787911750, -8480, -14240, -1234, -264999482},
       Drawn{-787861750, 264991002}},
      {"step 2 too large: horizontal offset kept",
       kMin,
       -10000,
       20000,
       {5360, -42320, -78955, 78955, -8480, -14240, -26567, 26567},
       Drawn{kMin + 78955, -35047}},
      {"step 5 too large: base kept",
       50000,
       100000,
       -2147477647,
       {115360, -42320, -3669, -36690, -8480, 2147483407, 186154942, 1861549420},
       Drawn{13310, -1861557900}},
      {"steps 5 and 6 too large: base and vertical offset kept", 50000, 100000, kMin, kWorked,
       Drawn{13310, 3860}},
      {"horizontal sum too large: nothing drawn",
       2147483000,
       -1,
       0,
       {15359, -2147475320, -1398186939, 139819, 11520, 5760, 3750, 0},
       std::nullopt},
      {"vertical sum too large: nothing drawn",
       0,
       -1,
       -2147470000,
       {15359, 7680, 5000, 0, 2147481520, 2147475760, 1398187226, -139819},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StarFieldRig rig;
    rig.field.XYZ(50000, 100000, 20000, kColour);
    rig.surface.points.clear();
    rig.field.XYZ(c.x, c.y, c.z, kColour);
    EXPECT_EQ(Projection::Of(rig.field), c.after);
    if (c.drawn) {
      ASSERT_EQ(rig.surface.points.size(), 1u);
      EXPECT_EQ(rig.surface.points[0].x, static_cast<float>(c.drawn->x));
      EXPECT_EQ(rig.surface.points[0].y, static_cast<float>(c.drawn->y));
    } else {
      EXPECT_TRUE(rig.surface.points.empty());
    }
  }
}

// Divisor 20000, depth 0: the ratio is offset / 20000, and these offsets put it exactly half
// way between two ten-thousandths. The double quotient times 10000 misses the half for 2921
// and 2991.
TEST_F(XYZTest, RatioExactlyHalfWayGoesToTheEvenTenThousandth) {
  surface.screen_width = 20000;
  const struct {
    std::int32_t offset;
    std::int64_t ratio;
  } cases[] = {{1, 0}, {3, 2}, {5, 2}, {-3, -2}, {2921, 1460}, {2991, 1496}, {-2921, -1460}};
  for (const auto& c : cases) {
    Project(7680 - c.offset, 0, 5760 - c.offset);
    EXPECT_EQ(field.ProjRatioX, c.ratio) << c.offset;
    EXPECT_EQ(field.ProjRatioZ, c.ratio) << c.offset;
  }
}

// Divisor 10000 for every depth; horizontal ratio 0.1, vertical ratio 0.3, so each shift is
// a tenth-multiple that may be exactly half way.
TEST_F(XYZTest, ShiftExactlyHalfWayGoesToTheEvenWholeNumber) {
  const struct {
    std::int32_t y, shift_x, shift_z;
  } cases[] = {{5, 0, 2},   {15, 2, 4},    {25, 2, 8},   {35, 4, 10},
               {-5, 0, -2}, {-15, -2, -4}, {-25, -2, -8}};
  for (const auto& c : cases) {
    surface.screen_width = static_cast<float>(10000 - c.y);
    Project(7680 - 1000, c.y, 5760 - 3000);
    ASSERT_EQ(field.ProjRatioX, 1000) << c.y;
    ASSERT_EQ(field.ProjRatioZ, 3000) << c.y;
    EXPECT_EQ(field.ProjShiftX, c.shift_x) << c.y;
    EXPECT_EQ(field.ProjShiftZ, c.shift_z) << c.y;
  }
}

}  // namespace
}  // namespace zen::testing
