// The backend's frames in a window that is no longer the game's size, as after the screen has
// changed size under a running game: the frame is fitted with its proportions kept between
// black bars, and the pointer comes back through the same transform.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "backends/sdl/draw/SdlFrameFixture.h"
#include "backends/sdl/window/SdlBackend.h"

namespace zen::sdl::testing {
namespace {

struct NullSink final : InputSink {
  void KeyDown(int, bool) override {}
  void MouseMove(float x, float y) override { moves.push_back({x, y}); }
  void DismissTopMessage() override {}
  void CloseRequested() override {}
  void MediaNotify(int, int) override {}
  std::vector<std::pair<float, float>> moves;
};

class SdlBackendPresentTest : public SdlFrameFixture {
 protected:
  SdlBackendPresentTest() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  std::vector<Colour> WindowPixels(int width, int height) {
    return SdlFrameFixture::WindowPixels(backend.Window(), width, height);
  }
  // The dummy driver has no screen to change: the window leaves full screen and takes the
  // size instead, which is what the backend sees of a screen that changed size. The next frame
  // comes a tenth of a second later, well past the frame interval, so it is shown at once.
  void Resize(int width, int height) {
    ASSERT_EQ(SDL_SetWindowFullscreen(backend.Window(), 0), 0) << SDL_GetError();
    SDL_SetWindowSize(backend.Window(), width, height);
    now += std::chrono::milliseconds(100);
    backend.Pump(sink, backend.NowMs());
    scene.Touch();
    backend.Present(scene);
  }
  // Pixels near the desktop colour, which the ship's strip shows (smoothing blurs its edges).
  static int NearDesktop(const std::vector<Colour>& frame) {
    int count = 0;
    for (Colour c : frame) {
      const int r = static_cast<int>(c & 0xFF);
      const int g = static_cast<int>((c >> 8) & 0xFF);
      const int b = static_cast<int>((c >> 16) & 0xFF);
      count += std::abs(r - 0x3A) < 24 && std::abs(g - 0x6E) < 24 && std::abs(b - 0xA5) < 24;
    }
    return count;
  }

  // The backend's time moves only when a test moves it: frame pacing never depends on how fast
  // the machine runs the test.
  SdlBackend::SteadyClock::time_point now{};
  SdlBackend backend{WindowSpec{"Zennovar", {615, 1020, 18930, 12120}}, [this] { return now; }};
  NullSink sink;
  Scene scene;
};

TEST_F(SdlBackendPresentTest, AWiderWindowShowsTheWholeFrameBetweenBlackBars) {
  scene = GameScene();
  backend.ShowWindow();
  backend.Present(scene);
  ASSERT_EQ(backend.FramesPresented(), 1u);
  ASSERT_TRUE(backend.Transform().Identity());
  const int desktop_one_to_one = NearDesktop(WindowPixels(kScreenWidth, kScreenHeight));
  ASSERT_GT(desktop_one_to_one, 300) << "the ship's strip in the desktop colour";

  Resize(1280, 720);
  ASSERT_EQ(backend.FramesPresented(), 2u);
  const auto& t = backend.Transform();
  EXPECT_EQ(t.Left(), 160);
  EXPECT_EQ(t.Width(), 960);
  EXPECT_EQ(t.Height(), 720);
  const auto shown = WindowPixels(1280, 720);
  ASSERT_EQ(shown.size(), std::size_t{1280} * 720);
  int lit_in_bars = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 160; ++x) {
      lit_in_bars += shown[static_cast<std::size_t>(y * 1280 + x)] != kBlack ? 1 : 0;
      lit_in_bars += shown[static_cast<std::size_t>(y * 1280 + 1279 - x)] != kBlack ? 1 : 0;
    }
  }
  EXPECT_EQ(lit_in_bars, 0);
  // What showed in the desktop colour is still there, shrunk with the frame.
  const double expected = desktop_one_to_one * 0.9375 * 0.9375;
  EXPECT_GT(NearDesktop(shown), expected * 0.8);
  EXPECT_LT(NearDesktop(shown), expected * 1.2);
}

TEST_F(SdlBackendPresentTest, ThePointerIsMappedThroughTheFit) {
  scene = GameScene();
  backend.ShowWindow();
  backend.Present(scene);
  Resize(1280, 720);
  struct Case {
    int x, y;
    float x_twips, y_twips;
  };
  // The frame is 960 pixels wide from 160 on, 0.9375 of the game's pixels to one.
  const Case cases[] = {{160, 0, 0.0f, 0.0f},
                        {640, 360, 512 * 15.0f, 384 * 15.0f},
                        {1120, 720, 1024 * 15.0f, 768 * 15.0f},
                        {0, 0, -160 / 0.9375f * 15.0f, 0.0f}};
  for (const Case& c : cases) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = c.x;
    event.motion.y = c.y;
    SDL_PushEvent(&event);
  }
  backend.Pump(sink, backend.NowMs());
  ASSERT_EQ(sink.moves.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FLOAT_EQ(sink.moves[i].first, cases[i].x_twips) << i;
    EXPECT_FLOAT_EQ(sink.moves[i].second, cases[i].y_twips) << i;
  }
}

}  // namespace
}  // namespace zen::sdl::testing
