// FillStars: four draws a star in the order depth, depth, horizontal seed, vertical seed, star
// 1 first, from the generator as it stands (never reseeded).
#include <gtest/gtest.h>

#include <cmath>

#include "stars/StarFieldRig.h"

namespace zen::testing {
namespace {

TEST(FillStars, TakesFourDrawsAStarInOrderWithoutReseeding) {
  StarFieldRig rig;
  // The time of day must not matter: FillStars does not reseed.
  rig.time_of_day.seconds = 4321.5f;
  RandomGenerator copy = rig.random;

  rig.field.FillStars();

  for (int i = 1; i <= StarField::kStarCount; ++i) {
    const double r1 = copy.Next();
    const double r2 = copy.Next();
    const double r3 = copy.Next();
    const double r4 = copy.Next();
    ASSERT_EQ(rig.field.StarY[i], std::nearbyint(r1 * 200000 + r2 * 150000)) << "star " << i;
    ASSERT_EQ(rig.field.StarX[i], std::nearbyint(r3 * 200000)) << "star " << i;
    ASSERT_EQ(rig.field.StarZ[i], std::nearbyint(r4 * 200000)) << "star " << i;
  }
  // Exactly 1200 draws: both generators are now in the same state.
  EXPECT_EQ(rig.random.Next(), copy.Next());
  EXPECT_EQ(rig.field.StarIndex, 301);
  EXPECT_EQ(rig.field.StarX[0], 0);
  EXPECT_EQ(rig.field.StarY[0], 0);
  EXPECT_EQ(rig.field.StarZ[0], 0);
  // The field draws nothing and changes none of the working values of XYZ.
  EXPECT_EQ(rig.surface.clear_count, 0);
  EXPECT_TRUE(rig.surface.points.empty());
  EXPECT_EQ(Projection::Of(rig.field), (Projection{}));
}

TEST(FillStars, OpeningFieldIsTheSameOnEveryRunAndInRange) {
  StarFieldRig first;
  StarFieldRig second;
  second.time_of_day.seconds = 80000;
  first.field.FillStars();
  second.field.FillStars();
  EXPECT_EQ(first.field.StarX, second.field.StarX);
  EXPECT_EQ(first.field.StarY, second.field.StarY);
  EXPECT_EQ(first.field.StarZ, second.field.StarZ);
  for (int i = 1; i <= StarField::kStarCount; ++i) {
    EXPECT_GE(first.field.StarY[i], 0);
    EXPECT_LE(first.field.StarY[i], 350000);
    EXPECT_GE(first.field.StarX[i], 0);
    EXPECT_LE(first.field.StarX[i], 200000);
    EXPECT_GE(first.field.StarZ[i], 0);
    EXPECT_LE(first.field.StarZ[i], 200000);
  }
}

}  // namespace
}  // namespace zen::testing
