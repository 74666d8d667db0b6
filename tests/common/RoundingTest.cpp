#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <random>
#include <vector>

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

// The same value, sign of zero included, as the maths library's rounding, on both sides of
// the magnitude where the inline rounding hands over to it.
TEST(RoundHalfEven, AgreesWithTheLibraryEverywhere) {
  std::mt19937_64 generator(7);
  std::vector<double> values = {0.0,        -0.0,          0.49999999999999994, -0.49999999999999994,
                                0x1p51,     -0x1p51,       0x1p51 - 0.5,        -(0x1p51 - 0.5),
                                0x1p52 + 1, 2147483647.5,  -2147483648.5,       1e300,
                                -1e300,     HUGE_VAL,      -HUGE_VAL,           5e-324};
  for (int i = 0; i < 100000; ++i) {
    // Whole numbers and halves of every size, and values of any bit pattern.
    const auto bits = generator();
    const int shift = static_cast<int>(bits % 60);
    const auto whole = static_cast<double>(static_cast<std::int64_t>(bits >> 4) >> shift);
    values.push_back(whole + 0.5);
    values.push_back(-whole - 0.5);
    const std::uint64_t pattern = generator();
    double any = 0;
    std::memcpy(&any, &pattern, sizeof any);
    values.push_back(any);
  }
  for (const double value : values) {
    if (std::isnan(value)) continue;
    const double expected = std::nearbyint(value);
    const double rounded = RoundHalfEven(value);
    ASSERT_EQ(rounded, expected) << value;
    ASSERT_EQ(std::signbit(rounded), std::signbit(expected)) << value;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

}  // namespace
}  // namespace zen
