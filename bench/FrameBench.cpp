// What a frame costs with SDL's software renderer: one star tick through the real drawing
// surface and submitted to the renderer, one whole game frame (a star tick, the surface, the
// labels and the picture boxes composed, then presented) and, as the floor to read it against,
// a bare frame that only clears, copies one screen-sized texture and presents. Each at
// 1024x768, 1920x1080 and 3840x2160, in a window of that size on whatever video driver SDL has
// (bench/run.sh gives it an Xvfb big enough, so that presenting goes through XShm as in play).
// Goals: a star tick under 50 us; a game frame within 1.2 bare frames at every size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "SurfaceDisplay.h"
#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/draw/DrawingSurface.h"
#include "backends/sdl/draw/SdlCompositor.h"
#include "backends/sdl/window/SdlLibraries.h"
#include "common/RandomGenerator.h"
#include "stars/SetTimeOfDay.h"
#include "stars/StarField.h"
#include "support/GameHarness.h"
#include "tools/FrameReader.h"
#include "ui/PictureBox.h"
#include "ui/Trace.h"
#include "ui/Twips.h"

namespace zen::bench {
namespace {

// The renderer that the game gets in the tests and measurements: software, batched.
void PickSoftwareRenderer() {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

// A shown window of the given size with its software renderer, presented as the game's is.
class Screen {
 public:
  Screen(int width_pixels, int height_pixels) : width_(width_pixels), height_(height_pixels) {
    window_ = SDL_CreateWindow("Zennovar bench", 0, 0, width_, height_, SDL_WINDOW_BORDERLESS);
    if (window_ == nullptr) throw sdl::SdlError("SDL_CreateWindow");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) throw sdl::SdlError("SDL_CreateRenderer");
  }
  ~Screen() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The star field on a real drawing surface, ticking with a fresh time of day each time.
struct Stars {
  explicit Stars(sdl::DrawingSurface& surface)
      : display(surface), random(NoTrace()), field(display, random, time_of_day) {
    field.FillStars();
  }
  void Tick() {
    time_of_day.seconds += 0.01f;
    field.Tick();
  }
  SurfaceDisplay display;
  testing::SetTimeOfDay time_of_day;
  RandomGenerator random;
  StarField field;
};

// One star tick on the real drawing surface, its discs handed to the renderer's queue as the
// next frame does. With rasterise, the software renderer's carrying out of the queue (frame work)
// is timed too; without, only the tick's own work is: moving and projecting the 300 stars and
// submitting their discs.
void StarTickOnSdlSurface(benchmark::State& state, bool rasterise) {
  PickSoftwareRenderer();
  sdl::SdlLibraries libraries(false);
  sdl::FrameReader reader(1024, 768);
  sdl::DrawingSurface surface(reader.Renderer(), 1024, 768);
  Stars stars(surface);
  SDL_SetRenderTarget(reader.Renderer(), reader.Target());
  for (auto _ : state) {
    stars.Tick();
    surface.Paint();
    if (!rasterise) state.PauseTiming();
    SDL_RenderFlush(reader.Renderer());
    if (!rasterise) state.ResumeTiming();
  }
}

void BM_StarTickOnSdlSurface(benchmark::State& state) {
  StarTickOnSdlSurface(state, false);
}
BENCHMARK(BM_StarTickOnSdlSurface)->Unit(benchmark::kMicrosecond);

void BM_StarTickRasterised(benchmark::State& state) {
  StarTickOnSdlSurface(state, true);
}
BENCHMARK(BM_StarTickRasterised)->Unit(benchmark::kMicrosecond);

// A window of the benchmark's size (its two arguments) with the star field's surface, a
// compositor and the game's own elements as the window is created: every box and label shown.
struct GameScreen {
  explicit GameScreen(const benchmark::State& state)
      : screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
        surface(screen.Renderer(), screen.Width(), screen.Height()),
        compositor(screen.Renderer()),
        stars(surface),
        scene(game.app.Frame()) {}
  Screen screen;
  sdl::DrawingSurface surface;
  sdl::SdlCompositor compositor;
  Stars stars;
  testing::GameHarness game;
  const Scene& scene;
};

void BM_GameFrame(benchmark::State& state) {
  PickSoftwareRenderer();
  sdl::SdlLibraries libraries(false);
  GameScreen play(state);
  auto& [screen, surface, compositor, stars, game, scene] = play;
  for (auto _ : state) {
    stars.Tick();
    compositor.Compose(scene, surface, nullptr, screen.Width(), screen.Height());
    SDL_RenderPresent(screen.Renderer());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A frame of play as the game's window gets it with the software renderer, 50 a second: two star
// ticks (100 a second), the bomb falling a few pixels, then the frame drawn over the last
// one where it changed, straight into the window's pixels, and only those parts sent to the X
// server. Its real time includes the X server's work, which SDL waits for at every frame; the
// counters give the parts sent and their pixels per frame.
void BM_ChangedFrame(benchmark::State& state) {
  constexpr Uint32 kFrameIntervalMs = 20;
  PickSoftwareRenderer();
  sdl::SdlLibraries libraries(false);
  GameScreen play(state);
  auto& [screen, surface, compositor, stars, game, scene] = play;
  PictureBox& bomb = game.window().bomb;
  bomb.SetVisible(true);
  double rects = 0;
  double pixels = 0;
  int fall = 0;
  for (auto _ : state) {
    // Paced as in play, so that the X server, like the game, wakes for each frame from a wait.
    state.PauseTiming();
    SDL_Delay(kFrameIntervalMs);
    state.ResumeTiming();
    stars.Tick();
    stars.Tick();
    fall = (fall + 6) % screen.Height();
    bomb.SetTop(static_cast<float>(fall) * kTwipsPerPixel);
    const std::vector<SDL_Rect>& changed =
        compositor.ComposeChanges(scene, surface, nullptr, screen.Width(), screen.Height(),
                                  SDL_GetWindowSurface(screen.Window()));
    if (SDL_RenderFlush(screen.Renderer()) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    if (changed.empty()) continue;
    if (SDL_UpdateWindowSurfaceRects(screen.Window(), changed.data(),
                                     static_cast<int>(changed.size())) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    rects += static_cast<double>(changed.size());
    for (const SDL_Rect& rect : changed) pixels += static_cast<double>(rect.w) * rect.h;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["rects"] = rects / frames;
  state.counters["kpixels"] = pixels / frames / 1000.0;
}

void BM_BareFrame(benchmark::State& state) {
  PickSoftwareRenderer();
  sdl::SdlLibraries libraries(false);
  Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SDL_Texture* texture =
      SDL_CreateTexture(screen.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                        screen.Width(), screen.Height());
  if (texture == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(screen.Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(screen.Renderer());
    SDL_RenderCopy(screen.Renderer(), texture, nullptr, nullptr);
    SDL_RenderPresent(screen.Renderer());
  }
  SDL_DestroyTexture(texture);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ScreenSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});
  bench->ArgNames({"w", "h"})->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK(BM_GameFrame)->Apply(ScreenSizes);
BENCHMARK(BM_BareFrame)->Apply(ScreenSizes);
BENCHMARK(BM_ChangedFrame)
    ->Args({800, 600})
    ->Args({1920, 1080})
    ->ArgNames({"w", "h"})
    ->Iterations(250)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace zen::bench
