// Display services whose drawing goes to the SDL backend's real DrawingSurface, so that a star
// tick measured here projects its 300 stars and lays down their discs just as in the game. The
// screen is the surface's size; nothing else of a window is there.
#pragma once

#include <stdexcept>

#include "backends/sdl/draw/DrawingSurface.h"
#include "support/FakeDisplay.h"
#include "ui/Twips.h"

namespace zen::bench {

class SurfaceDisplay final : public testing::FakeDisplay {
 public:
  explicit SurfaceDisplay(sdl::DrawingSurface& surface)
      : FakeDisplay(static_cast<float>(surface.WidthPixels()) * kTwipsPerPixel,
                    static_cast<float>(surface.HeightPixels()) * kTwipsPerPixel),
        surface_(surface) {}

  void ClearSurface() override { surface_.Clear(0); }
  void DrawPoint(float x, float y, Colour colour) override {
    surface_.DrawPoint(x, y, point_width, colour);
  }
  void ShowMessage(const std::string&, const std::string&) override {
    throw std::logic_error("the star field shows no message");
  }
  [[noreturn]] void EndProgram() override {
    throw std::logic_error("the star field never ends the program");
  }

 private:
  sdl::DrawingSurface& surface_;
};

}  // namespace zen::bench
