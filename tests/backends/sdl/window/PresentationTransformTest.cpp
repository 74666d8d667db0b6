// The frame's place in the window and the pointer's way back: one to one, enlarged by a whole
// factor, fitted with bars when the screen shrinks, grows or changes its shape; and the least
// output of an area's shape that holds a frame whole, for a page that the browser shrinks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "backends/sdl/window/PresentationTransform.h"

namespace zen::sdl {
namespace {

TEST(PresentationTransformTest, PlacesTheFrameInTheOutput) {
  struct Case {
    const char* what;
    int frame_w, frame_h, output_w, output_h;
    double scale;
    bool whole;
    int left, top, width, height;
  };
  const Case cases[] = {
      {"same size", 1024, 768, 1024, 768, 1.0, true, 0, 0, 1024, 768},
      {"200 % desktop", 1920, 1080, 3840, 2160, 2.0, true, 0, 0, 3840, 2160},
      {"300 % desktop", 1280, 720, 3840, 2160, 3.0, true, 0, 0, 3840, 2160},
      // An odd display width leaves a pixel over: the whole factor stays, centred.
      {"one pixel over", 682, 384, 1365, 768, 2.0, true, 0, 0, 1364, 768},
      {"shrunk, same shape", 1024, 768, 800, 600, 0.78125, false, 0, 0, 800, 600},
      {"shrunk, wider", 1024, 768, 1280, 720, 0.9375, false, 160, 0, 960, 720},
      {"shrunk, taller", 1024, 768, 600, 800, 0.5859375, false, 0, 175, 600, 450},
      {"grown", 800, 600, 1024, 768, 1.28, false, 0, 0, 1024, 768},
      {"grown, bars at the sides", 1024, 768, 1920, 1080, 1.40625, false, 240, 0, 1440, 1080},
      {"same width, taller", 1024, 768, 1024, 1024, 1.0, true, 0, 128, 1024, 768},
      {"200 % on a 16:10 screen", 1920, 1080, 3840, 2400, 2.0, true, 0, 120, 3840, 2160},
      // Bars of an odd width: the frame stays on the grid of its enlarged pixels.
      {"bars on the enlarged grid", 1000, 500, 2000, 1102, 2.0, true, 0, 50, 2000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = PresentationTransform::Fit(c.frame_w, c.frame_h, c.output_w, c.output_h);
    EXPECT_DOUBLE_EQ(t.Scale(), c.scale);
    EXPECT_EQ(t.WholeScale(), c.whole);
    EXPECT_EQ(t.WholeFactor(), c.whole ? static_cast<int>(c.scale) : 0);
    EXPECT_EQ(t.Left(), c.left);
    EXPECT_EQ(t.Top(), c.top);
    EXPECT_EQ(t.Width(), c.width);
    EXPECT_EQ(t.Height(), c.height);
    EXPECT_EQ(t.Identity(), c.scale == 1.0 && c.left == 0 && c.top == 0 && c.width == c.output_w &&
                                c.height == c.output_h);
  }
}

TEST(PresentationTransformTest, MapsThePointerBackToTheFrame) {
  struct Case {
    const char* what;
    int frame_w, frame_h, output_w, output_h;
    double output_x, output_y, frame_x, frame_y;
  };
  const Case cases[] = {
      {"one to one", 1024, 768, 1024, 768, 300, 200, 300, 200},
      {"200 %: the left edge", 1920, 1080, 3840, 2160, 0, 0, 0, 0},
      {"200 %: the last pixel", 1920, 1080, 3840, 2160, 3839, 2159, 1919.5, 1079.5},
      {"200 %: the centre", 1920, 1080, 3840, 2160, 1920, 1080, 960, 540},
      {"shrunk: the right edge", 1024, 768, 800, 600, 800, 600, 1024, 768},
      {"shrunk: the middle", 1024, 768, 800, 600, 400, 300, 512, 384},
      // Over a bar the pointer lies off the frame, as a pointer off the window would.
      {"bars: left bar", 1024, 768, 1280, 720, 0, 360, -160 / 0.9375, 384},
      {"bars: frame's left edge", 1024, 768, 1280, 720, 160, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = PresentationTransform::Fit(c.frame_w, c.frame_h, c.output_w, c.output_h);
    EXPECT_DOUBLE_EQ(t.FrameX(c.output_x), c.frame_x);
    EXPECT_DOUBLE_EQ(t.FrameY(c.output_y), c.frame_y);
  }
}

TEST(PresentationTransformTest, AnEmptyOutputOrFrameShowsTheFrameAsItIs) {
  for (const auto& [fw, fh, ow, oh] :
       {std::array{0, 0, 800, 600}, std::array{1024, 768, 0, 0}, std::array{1024, 768, -5, 600}}) {
    const auto t = PresentationTransform::Fit(fw, fh, ow, oh);
    EXPECT_DOUBLE_EQ(t.Scale(), 1.0);
    EXPECT_EQ(t.Left(), 0);
    EXPECT_EQ(t.Top(), 0);
    EXPECT_FALSE(t.Identity());
  }
  EXPECT_TRUE(PresentationTransform().Identity());
}

TEST(PresentationTransformTest, CoversAFrameWithTheAreasShape) {
  struct Case {
    const char* what;
    int frame_w, frame_h, area_w, area_h, width, height;
  };
  const Case cases[] = {
      {"fits: the area itself", 1097, 898, 1920, 1080, 1920, 1080},
      {"fits exactly", 1097, 898, 1097, 898, 1097, 898},
      {"a phone on its side: the frame's height", 1097, 898, 851, 393, 1945, 898},
      {"a phone upright: the frame's width", 1097, 898, 393, 851, 1097, 2375},
      {"too low only", 1097, 898, 1280, 720, 1596, 898},
      {"too narrow only", 1097, 898, 1000, 2000, 1097, 2194},
      {"4:3, too small both ways", 1097, 898, 1024, 768, 1197, 898},
      {"the area's shape already", 1945, 898, 851, 393, 1945, 898},
      {"no area", 1097, 898, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PresentationTransform::Cover(c.frame_w, c.frame_h, c.area_w, c.area_h),
              (PresentationTransform::Size{c.width, c.height}));
  }
}

TEST(PresentationTransformTest, AFrameMadeToCoverAnAreaFillsTheOutputCoveringItOneToOne) {
  // Every page from a small phone's to a large desktop's, either way up: the game's screen
  // made for the least it needs, then the canvas made for that screen on the same page.
  const int least_w = 1097;
  const int least_h = 898;
  for (int area_w = 200; area_w <= 2600; area_w += 37) {
    for (int area_h = 200; area_h <= 2600; area_h += 41) {
      SCOPED_TRACE(::testing::Message() << area_w << "x" << area_h);
      const auto screen = PresentationTransform::Cover(least_w, least_h, area_w, area_h);
      ASSERT_GE(screen.width, least_w);
      ASSERT_GE(screen.height, least_h);
      ASSERT_TRUE(screen.width == area_w || screen.width == least_w || screen.height == least_h);
      // The area's shape, to within half a pixel on one side.
      ASSERT_TRUE(
          std::abs(screen.width - static_cast<double>(screen.height) * area_w / area_h) <= 0.5 ||
          std::abs(screen.height - static_cast<double>(screen.width) * area_h / area_w) <= 0.5);
      const auto output = PresentationTransform::Cover(screen.width, screen.height, area_w, area_h);
      ASSERT_EQ(output, screen);
      ASSERT_TRUE(
          PresentationTransform::Fit(screen.width, screen.height, output.width, output.height)
              .Identity());
    }
  }
}

}  // namespace
}  // namespace zen::sdl
