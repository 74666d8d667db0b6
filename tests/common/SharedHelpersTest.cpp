/*
 * Pins down three small helpers: counters kept as text, colours packed into one number, and a
 * random generator whose sequence must repeat exactly from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/CounterText.h"
#include "common/RandomGenerator.h"
#include "ui/SystemColour.h"
#include "ui/Trace.h"

namespace zen {
namespace {

TEST(CounterText, ReadsDecimalTextAndWritesTheShortestForm) {
  const struct {
    const char* text;
    double value;
    const char* written;
  } cases[] = {{"3", 3, "3"},    {"0", 0, "0"}, {"-1", -1, "-1"}, {"10", 10, "10"},
               {"29", 29, "29"}, {"", 0, "0"},  {"x", 0, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCounter(c.text), c.value) << c.text;
    // Text that is no number reads as 0, so it is written back as "0" and not as it stood.
    EXPECT_EQ(FormatCounter(ParseCounter(c.text)), c.written) << c.text;
  }
  EXPECT_EQ(FormatCounter(ParseCounter("3") + 1), "4");
  EXPECT_EQ(FormatCounter(ParseCounter("0") - 1), "-1");
}

TEST(MakeColour, ComposesAndCountsAComponentAbove255As255) {
  // The first component is the lowest byte; 284 is cut to 255, since it would otherwise carry
  // beyond its own byte.
  EXPECT_EQ(MakeColour(148, 148, 284), 148u + 256u * 148u + 65536u * 255u);
  EXPECT_EQ(MakeColour(0, 0, 0), 0u);
  EXPECT_EQ(MakeColour(1, 2, 3), 1u + 512u + 3u * 65536u);
  EXPECT_EQ(SystemColourValue(SystemColour::kDesktop), MakeColour(0x3A, 0x6E, 0xA5));
  EXPECT_EQ(SystemColourValue(SystemColour::kInactiveBorder), MakeColour(192, 192, 192));
  EXPECT_EQ(SystemColourValue(SystemColour::kMenuText), 0u);
}

TEST(RandomGenerator, StartsTheSameEveryRunStaysBelowOneAndReseedsRepeatably) {
  RandomGenerator a(NoTrace()), b(NoTrace());
  std::set<float> seen;
  for (int i = 0; i < 1 << 24; ++i) {  // the whole period: 1 is never reached
    const float r = a.Next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    if (i < 1000) {
      EXPECT_EQ(r, b.Next());
      seen.insert(r);
    }
  }
  EXPECT_GT(seen.size(), 990u);
  // By now a has drawn 2^24 values and b only 1000, yet the same seed must bring them together.
  a.Reseed(43200.5f);
  b.Reseed(43200.5f);
  EXPECT_EQ(a.Next(), b.Next());
  RandomGenerator c(NoTrace());
  // Floats near 43200 lie 1/256 apart, so this seed does differ from 43200.5f.
  c.Reseed(43200.51f);
  a.Reseed(43200.5f);
  EXPECT_NE(a.Next(), c.Next());
}

}  // namespace
}  // namespace zen
