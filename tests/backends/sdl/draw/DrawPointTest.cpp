// Points on the drawing surface as the frame shows them: their exact pixels, clipping and colour.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "backends/sdl/draw/DiscSpans.h"
#include "backends/sdl/draw/SdlFrameFixture.h"
#include "ui/Twips.h"

namespace zen::sdl::testing {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

class DrawPointTest : public SdlFrameFixture {
 protected:
  // The lit pixels of the frame after one point on a black surface with nothing else.
  PixelSet Draw(float x, float y, int width, Colour colour = 0xFFFFFF) {
    surface.Clear(kBlack);
    surface.DrawPoint(x, y, width, colour);
    Compose(EmptyScene());
    PixelSet lit;
    for (int py = 0; py < kScreenHeight; ++py) {
      for (int px = 0; px < kScreenWidth; ++px) {
        if (At(px, py) != kBlack) lit.insert({px, py});
      }
    }
    return lit;
  }
};

TEST_F(DrawPointTest, WidthOneSetsExactlyThePixelTheTwipsFallIn) {
  // 1514.9 twips is still pixel 100; 2999 still pixel 199.
  EXPECT_EQ(Draw(1514.9f, 2999.0f, 1), (PixelSet{{100, 199}}));
  EXPECT_EQ(Draw(0.0f, 0.0f, 1), (PixelSet{{0, 0}}));
}

TEST_F(DrawPointTest, WidthFourIsAFourByFourDiscWithItsCornersCut) {
  const PixelSet lit = Draw(100 * kTwipsPerPixel, 50 * kTwipsPerPixel, 4);
  PixelSet expected;
  for (int dy = -2; dy <= 1; ++dy) {
    for (int dx = -2; dx <= 1; ++dx) {
      const bool corner = (dx == -2 || dx == 1) && (dy == -2 || dy == 1);
      if (!corner) expected.insert({100 + dx, 50 + dy});
    }
  }
  ASSERT_EQ(expected.size(), 12u);
  EXPECT_EQ(lit, expected);
}

TEST_F(DrawPointTest, DiscAreasFollowTheRoundingRule) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 4}, {3, 9}, {4, 12}, {5, 21}, {6, 32}, {8, 52}};
  for (const auto& [width, area] : cases) {
    int count = 0;
    for (const DiscSpan& span : DiscSpans::Compute(width)) count += span.length;
    EXPECT_EQ(count, area) << "width " << width;
    EXPECT_EQ(static_cast<int>(Draw(300 * kTwipsPerPixel, 300 * kTwipsPerPixel, width).size()),
              area)
        << "width " << width;
  }
}

TEST_F(DrawPointTest, APointAcrossTheEdgeIsClippedAndOneWhollyOutsideDrawsNothing) {
  // Centred on the top-left pixel, only the offsets 0..1 are on screen, (1, 1) being a corner.
  EXPECT_EQ(Draw(0, 0, 4), (PixelSet{{0, 0}, {1, 0}, {0, 1}}));
  // At the bottom-right corner the disc's offsets -2..-1 stay: its upper-left corner is cut.
  EXPECT_EQ(Draw(1024 * kTwipsPerPixel, 768 * kTwipsPerPixel, 4),
            (PixelSet{{1023, 766}, {1022, 767}, {1023, 767}}));
  const std::pair<float, float> outside[] = {{-100 * kTwipsPerPixel, 10},
                                             {10, -100 * kTwipsPerPixel},
                                             {1030 * kTwipsPerPixel, 10},
                                             {10, 800 * kTwipsPerPixel},
                                             {-1e9f, -1e9f},
                                             {1e9f, 1e9f}};
  for (const auto& [x, y] : outside) {
    EXPECT_TRUE(Draw(x, y, 4).empty()) << x << "," << y;
  }
}

TEST_F(DrawPointTest, AComponentAbove255IsDrawnAs255) {
  Draw(150, 150, 1, MakeColour(148, 148, 284));
  EXPECT_EQ(At(10, 10), MakeColour(148, 148, 255));
}

TEST_F(DrawPointTest, PointsStayUntilTheSurfaceIsClearedInItsColour) {
  surface.Clear(kBlack);
  surface.DrawPoint(150, 150, 1, 0x00FF00);
  surface.DrawPoint(450, 150, 1, 0x0000FF);
  Compose(EmptyScene());
  EXPECT_EQ(At(10, 10), 0x00FF00u);
  EXPECT_EQ(At(30, 10), 0x0000FFu);
  surface.Clear(0x123456);
  Compose(EmptyScene());
  EXPECT_EQ(CountNot(0x123456), 0);
}

TEST_F(DrawPointTest, ManyPointsWithoutAClearAreAllKeptInTheirOrder) {
  surface.Clear(kBlack);
  const int count = static_cast<int>(DrawingSurface::kMaxPendingRects) + 5000;
  for (int i = 0; i < count; ++i) {
    surface.DrawPoint(static_cast<float>(i % kScreenWidth) * kTwipsPerPixel,
                      static_cast<float>(i / kScreenWidth) * kTwipsPerPixel, 1, 0x0000FF);
  }
  // Drawn after the first ones were put away: it still covers them.
  surface.DrawPoint(0, 0, 1, 0x00FF00);
  Compose(EmptyScene());
  EXPECT_EQ(CountNot(kBlack), count);
  EXPECT_EQ(At(0, 0), 0x00FF00u);
  EXPECT_EQ(At(1, 0), 0x0000FFu);
  const int last = count - 1;
  EXPECT_EQ(At(last % kScreenWidth, last / kScreenWidth), 0x0000FFu);
  surface.Clear(0x112233);
  Compose(EmptyScene());
  EXPECT_EQ(CountNot(0x112233), 0);
}

}  // namespace
}  // namespace zen::sdl::testing
