// A composed frame that tests can read: the real game's elements in their created state (the
// game on the headless backend, never run), the SDL compositor and drawing surface on a
// readable software target the size of a 1024x768 screen, and a look at single pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "backends/sdl/base/SdlColour.h"
#include "backends/sdl/draw/DrawingSurface.h"
#include "backends/sdl/draw/MessageBoxLayout.h"
#include "backends/sdl/draw/SdlCompositor.h"
#include "backends/sdl/window/SdlLibraries.h"
#include "support/GameHarness.h"
#include "tools/FrameReader.h"
#include "ui/Scene.h"
#include "ui/SystemColour.h"

namespace zen::sdl::testing {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kDesktop = 0xA56E3A;  // #3A6EA5 as red + 256 green + 65536 blue

// The smallest rectangle holding every screen pixel where a test holds, edges included; none is
// found when right < left.
struct Bounds {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  bool Found() const { return right >= left; }
};

template <typename Predicate>
Bounds BoundsWhere(Predicate holds) {
  Bounds bounds;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!holds(x, y)) continue;
      bounds.left = std::min(bounds.left, x), bounds.right = std::max(bounds.right, x);
      bounds.top = std::min(bounds.top, y), bounds.bottom = std::max(bounds.bottom, y);
    }
  }
  return bounds;
}

class SdlFrameFixture : public ::testing::Test {
 protected:
  SdlFrameFixture()
      : reader(kScreenWidth, kScreenHeight),
        surface(reader.Renderer(), kScreenWidth, kScreenHeight),
        compositor(reader.Renderer()) {}

  Zennovar& window() { return game.window(); }
  // The game's scene as it stands, to compose or to add message boxes to.
  Scene GameScene() { return game.app.Frame(); }

  // A scene with nothing on it but the surface.
  static Scene EmptyScene() { return Scene{}; }

  void Compose(const Scene& scene) {
    compositor.Compose(scene, surface, reader.Target(), kScreenWidth, kScreenHeight);
    pixels = reader.ReadPixels();
  }
  void Compose() { Compose(GameScene()); }

  // A window's pixels as last presented, read from its renderer.
  static std::vector<Colour> WindowPixels(SDL_Window* window, int width, int height) {
    // The whole output is read: it must be the size the buffer is made for.
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &output_width, &output_height);
    if (output_width != width || output_height != height) {
      ADD_FAILURE() << "the window shows " << output_width << "x" << output_height << ", not "
                    << width << "x" << height;
      return {};
    }
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
    EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   argb.data(), width * 4),
              0)
        << SDL_GetError();
    std::vector<Colour> colours(argb.size());
    for (std::size_t i = 0; i < argb.size(); ++i) colours[i] = ColourFromArgb(argb[i]);
    return colours;
  }

  Colour At(int x, int y) const {
    return pixels.at(static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x));
  }
  // Where the frame has exactly that colour, and where a click hits that part of the top box.
  Bounds BoundsOf(Colour colour) const {
    return BoundsWhere([this, colour](int x, int y) { return At(x, y) == colour; });
  }
  Bounds BoundsOf(MessageBoxLayout::Hit part) const {
    return BoundsWhere(
        [this, part](int x, int y) { return compositor.HitTopMessage(x, y) == part; });
  }
  // Pixels of the frame that differ from colour.
  int CountNot(Colour colour) const {
    int count = 0;
    for (Colour c : pixels) count += c != colour ? 1 : 0;
    return count;
  }

  SdlLibraries libraries{false};
  FrameReader reader;
  DrawingSurface surface;
  SdlCompositor compositor;
  zen::testing::GameHarness game;
  std::vector<Colour> pixels;
};

}  // namespace zen::sdl::testing
