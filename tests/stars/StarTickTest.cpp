// The star tick: reseeding, clearing, moving, re-entering and drawing all 300 stars, with the
// point width and colour that the depth gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "stars/StarFieldRig.h"

namespace zen::testing {
namespace {

class StarTickTest : public ::testing::Test, protected StarFieldRig {
 protected:
  // Every star far away at the centre seeds, so that no star re-enters for many ticks.
  void SetUp() override {
    field.StarX.fill(100000);
    field.StarZ.fill(100000);
    field.StarY.fill(352000);
  }
  // The first value the generator gives after being reseeded with these seconds.
  static float FirstDrawAfterReseed(float seconds) {
    RandomGenerator fresh(NoTrace());
    fresh.Reseed(seconds);
    return fresh.Next();
  }
};

TEST_F(StarTickTest, ClearsTheSurfaceThenDrawsEveryStar) {
  surface.DrawPoint(1, 2, 3);
  field.Tick();
  EXPECT_EQ(surface.clear_count, 1);
  // A clear after the stars would have left no point.
  EXPECT_EQ(surface.points.size(), 300u);
  EXPECT_EQ(field.StarIndex, 301);
}

TEST_F(StarTickTest, WidthAndColourFollowTheDepthAfterTheStep) {
  const struct {
    std::int32_t depth;
    int width_pixels, red_green, blue;
  } cases[] = {
      {350000, 1, 0, 0},     {348750, 1, 0, 1},    {346250, 1, 2, 3},     {300001, 1, 20, 38},
      {300000, 2, 20, 38},   {200000, 2, 60, 115}, {199999, 3, 60, 115},  {100001, 3, 100, 192},
      {100000, 4, 100, 192}, {19150, 4, 132, 254}, {19149, 4, 132, 255},  {17850, 4, 133, 255},
      {0, 4, 140, 255},      {-1, 5, 140, 255},    {-19999, 5, 148, 255},
  };
  for (const auto& c : cases) {
    field.StarY[1] = c.depth + 2000;
    field.Tick();
    // A star at -19999 has not passed the viewer yet and keeps its place.
    EXPECT_EQ(field.StarY[1], c.depth);
    ASSERT_EQ(surface.points.size(), 300u) << c.depth;
    const PointSurface::Point& drawn = surface.points[0];
    EXPECT_EQ(drawn.width_pixels, c.width_pixels) << c.depth;
    EXPECT_EQ(drawn.colour, MakeColour(c.red_green, c.red_green, c.blue)) << c.depth;
  }
}

TEST_F(StarTickTest, StarIsProjectedFromItsCentredSeeds) {
  // x = 100000 - 50000, z = 100000 - 80000, depth 100000 after the step: the worked example.
  field.StarX[2] = 50000;
  field.StarZ[2] = 80000;
  field.StarY[2] = 102000;
  field.Tick();
  ASSERT_EQ(surface.points.size(), 300u);
  EXPECT_EQ(surface.points[1].x, 13310);
  EXPECT_EQ(surface.points[1].y, 3860);
  EXPECT_EQ(field.ProjDivisor, 15360 + 350000);  // the last star's
}

TEST_F(StarTickTest, FirstTickAfterFillStarsGivesNoStarANewPosition) {
  field.FillStars();
  const StarField::StarArray x = field.StarX, y = field.StarY, z = field.StarZ;
  time_of_day.seconds = 36000.25f;
  field.Tick();
  for (int i = 1; i <= StarField::kStarCount; ++i) {
    ASSERT_EQ(field.StarY[i], y[i] - 2000) << "star " << i;
    ASSERT_EQ(field.StarX[i], x[i]) << "star " << i;
    ASSERT_EQ(field.StarZ[i], z[i]) << "star " << i;
  }
  // Reseeded, and not drawn from since.
  EXPECT_EQ(random.Next(), FirstDrawAfterReseed(36000.25f));
  EXPECT_EQ(surface.points.size(), 300u);
}

TEST_F(StarTickTest, StarFromDepthZeroReentersInTheTenthTickAndIsDrawnThere) {
  constexpr int kStar = 7;
  field.StarX[kStar] = 30000;
  field.StarZ[kStar] = 170000;
  field.StarY[kStar] = 0;
  for (int tick = 1; tick <= 9; ++tick) {
    time_of_day.seconds = 500 + 0.01f * static_cast<float>(tick);
    field.Tick();
    ASSERT_EQ(field.StarY[kStar], -2000 * tick);
    ASSERT_EQ(field.StarX[kStar], 30000);
  }
  time_of_day.seconds = 500.5f;
  RandomGenerator expected(NoTrace());
  expected.Reseed(500.5f);
  const double r_depth = expected.Next();
  const double r_x = expected.Next();
  const double r_z = expected.Next();

  field.Tick();

  const auto depth = static_cast<std::int32_t>(std::nearbyint(r_depth * 200000 + 150000));
  const auto seed_x = static_cast<std::int32_t>(std::nearbyint(r_x * 200000));
  const auto seed_z = static_cast<std::int32_t>(std::nearbyint(r_z * 200000));
  EXPECT_EQ(field.StarY[kStar], depth);
  EXPECT_EQ(field.StarX[kStar], seed_x);
  EXPECT_EQ(field.StarZ[kStar], seed_z);
  // Only this star drew from the generator in this tick.
  EXPECT_EQ(random.Next(), expected.Next());

  // Drawn where its new place projects, with the width and colour of its new depth.
  StarFieldRig oracle;
  oracle.field.XYZ(100000 - seed_x, depth, 100000 - seed_z, 0);
  ASSERT_EQ(oracle.surface.points.size(), 1u);
  ASSERT_EQ(surface.points.size(), 300u);
  const PointSurface::Point& drawn = surface.points[kStar - 1];
  EXPECT_EQ(drawn.x, oracle.surface.points[0].x);
  EXPECT_EQ(drawn.y, oracle.surface.points[0].y);
  const double nearness = 350000.0 - depth;
  EXPECT_EQ(drawn.width_pixels, static_cast<int>(std::nearbyint(nearness / 100000 + 1)));
  EXPECT_EQ(drawn.colour, MakeColour(static_cast<int>(std::nearbyint(nearness / 2500)),
                                     static_cast<int>(std::nearbyint(nearness / 2500)),
                                     static_cast<int>(std::nearbyint(nearness / 1300))));
}

TEST_F(StarTickTest, ReseedsFromTheTimeOfDayOnEveryTick) {
  for (const float seconds : {0.0f, 0.01f, 12.345f, 43200.5f, 86399.99f}) {
    // Draws taken elsewhere between ticks, as the falling objects do, do not carry over.
    random.Next();
    random.Next();
    time_of_day.seconds = seconds;
    field.Tick();
    EXPECT_EQ(random.Next(), FirstDrawAfterReseed(seconds)) << seconds;
  }
}

}  // namespace
}  // namespace zen::testing
