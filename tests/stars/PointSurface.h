// A drawing surface for the star field without a window: it reports the sizes it is given and
// keeps the points drawn since the last clear, each with the point width it was drawn at. The
// point list is reserved up front, so drawing a tick's stars never allocates.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "stars/StarField.h"
#include "support/FakeDisplay.h"

namespace zen::testing {

class PointSurface final : public FakeDisplay {
 public:
  struct Point {
    float x;
    float y;
    int width_pixels;
    Colour colour;
  };

  // The worked example's screen: 1024 x 768 pixels, the window as large as the screen.
  PointSurface() : FakeDisplay(15360, 11520) { points.reserve(StarField::kStarCount); }

  void ClearSurface() override {
    ++clear_count;
    points.clear();
  }
  void DrawPoint(float x, float y, Colour colour) override {
    points.push_back(Point{x, y, point_width, colour});
  }

  void ShowMessage(const std::string&, const std::string&) override {
    throw std::logic_error("the star field shows no message");
  }
  [[noreturn]] void EndProgram() override {
    throw std::logic_error("the star field never ends the program");
  }

  int clear_count = 0;
  std::vector<Point> points;
};

}  // namespace zen::testing
