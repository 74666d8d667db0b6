// Display services without a window or a loop, for tests of one subsystem: a screen and a
// window of sizes the test sets, and nothing drawn. Subclasses add what their subsystem uses.
#pragma once

#include "ui/DisplayServices.h"

namespace zen::testing {

class FakeDisplay : public DisplayServices {
 public:
  FakeDisplay(float screen_width_twips, float screen_height_twips)
      : screen_width(screen_width_twips),
        screen_height(screen_height_twips),
        width(screen_width_twips),
        height(screen_height_twips) {}

  float ScreenWidth() const override { return screen_width; }
  float ScreenHeight() const override { return screen_height; }
  float Left() const override { return 0; }
  float Top() const override { return 0; }
  float Width() const override { return width; }
  float Height() const override { return height; }
  void SetLeft(float) override {}
  void SetTop(float) override {}
  void SetWidth(float w) override { width = w; }
  void SetHeight(float h) override { height = h; }
  void ClearSurface() override {}
  int PointWidth() const override { return point_width; }
  void SetPointWidth(int width_pixels) override { point_width = width_pixels; }
  void DrawPoint(float, float, Colour) override {}
  void YieldEvents() override {}

  float screen_width;
  float screen_height;
  float width;  // the window's, as large as the screen unless a test says otherwise
  float height;
  int point_width = 1;
};

}  // namespace zen::testing
