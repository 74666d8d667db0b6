// A drawing surface for the star field without a window: it reports the sizes it is given and
// keeps the points drawn since the last clear, each with the point width it was drawn at. The
// point list is reserved up front, so drawing a tick's stars never allocates.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "shell/DisplayServices.h"
#include "stars/StarField.h"

namespace zen::testing {

class PointSurface final : public DisplayServices {
 public:
  struct Point {
    float x;
    float y;
    int width_pixels;
    Colour colour;
  };

  PointSurface() { points.reserve(StarField::kStarCount); }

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

  void ClearSurface() override {
    ++clear_count;
    points.clear();
  }
  int PointWidth() const override { return point_width; }
  void SetPointWidth(int width_pixels) override { point_width = width_pixels; }
  void DrawPoint(float x, float y, Colour colour) override {
    points.push_back(Point{x, y, point_width, colour});
  }

  void ShowMessage(const std::string&, const std::string&) override {
    throw std::logic_error("the star field shows no message");
  }
  [[noreturn]] void EndProgram() override {
    throw std::logic_error("the star field never ends the program");
  }
  void YieldEvents() override {}

  // The worked example's screen: 1024 x 768 pixels, the window as large as the screen.
  float screen_width = 15360;
  float screen_height = 11520;
  float width = 15360;
  float height = 11520;
  int point_width = 1;
  int clear_count = 0;
  std::vector<Point> points;
};

}  // namespace zen::testing
