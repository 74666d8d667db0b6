#include <gtest/gtest.h>

#include "common/Rounding.h"

namespace zen {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {-0.5, -0}, {-1.5, -2},
               {-2.5, -2}, {3.49, 3}, {3.51, 4}, {4.5, 4},   {-36690.0, -36690}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zen
