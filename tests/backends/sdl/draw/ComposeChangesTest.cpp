// Frames drawn over the last one where something changed: after every kind of change (points
// moved, boxes moved, hidden and shown, a label's text, message boxes opened and closed, a new
// base) the frame is pixel for pixel the one composed whole, and every pixel that differs from
// the last frame lies in the rectangles handed back. The grid those rectangles come from keeps
// them on the screen and covers what was marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backends/sdl/base/SdlColour.h"
#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/draw/DamageGrid.h"
#include "backends/sdl/draw/SdlFrameFixture.h"
#include "backends/sdl/window/SdlBackend.h"
#include "ui/Twips.h"

namespace zen::sdl::testing {
namespace {

bool Inside(const std::vector<SDL_Rect>& rects, int x, int y) {
  for (const SDL_Rect& r : rects) {
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  }
  return false;
}

class ComposeChangesTest : public SdlFrameFixture {
 protected:
  ComposeChangesTest() {
    kept.reset(SDL_CreateTexture(reader.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight));
    if (!kept) throw SdlError("SDL_CreateTexture(kept frame)");
  }

  // The same frames drawn a second way, as the game draws its window with SDL's software
  // renderer: into the window's own pixels, its draw calls queued, the points written straight.
  struct OwnPixels {
    OwnPixels()
        : window(SDL_CreateWindow("Zennovar own pixels", 0, 0, kScreenWidth, kScreenHeight,
                                  SDL_WINDOW_HIDDEN)) {
      if (!window) throw SdlError("SDL_CreateWindow(own pixels)");
      SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
      renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
      if (!renderer) throw SdlError("SDL_CreateRenderer(own pixels, software)");
      surface.emplace(renderer.get(), kScreenWidth, kScreenHeight);
      changes.emplace(renderer.get());
    }
    SDL_Surface* Pixels() const { return SDL_GetWindowSurface(window.get()); }
    std::vector<Colour> Read() {
      if (SDL_RenderFlush(renderer.get()) != 0) throw SdlError("SDL_RenderFlush");
      const SDL_Surface* pixels = Pixels();
      if (pixels == nullptr) throw SdlError("SDL_GetWindowSurface(own pixels)");
      std::vector<Colour> colours;
      for (int y = 0; y < kScreenHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < kScreenWidth; ++x) colours.push_back(ColourFromArgb(row[x]));
      }
      return colours;
    }
    // Released in reverse: what belongs to the renderer first, the window last.
    WindowHandle window;
    RendererHandle renderer;
    std::optional<DrawingSurface> surface;
    std::optional<SdlCompositor> changes;
    std::vector<Colour> last;
  };

  // The surfaces cleared to base, and on a backend's too.
  void Clear(Colour base, Backend* backend = nullptr) {
    surface.Clear(base);
    own.surface->Clear(base);
    if (backend != nullptr) backend->ClearSurface(base);
  }
  void Point(float x_twips, float y_twips, int width, Colour colour, Backend* backend = nullptr) {
    surface.DrawPoint(x_twips, y_twips, width, colour);
    own.surface->DrawPoint(x_twips, y_twips, width, colour);
    if (backend != nullptr) backend->DrawPoint(x_twips, y_twips, width, colour);
  }

  // A star field's tick: the surface cleared and 300 points of 1 to 4 pixels drawn, some off
  // the screen's edges.
  // The same on a backend's surface.
  void Stars(Colour base, Backend* backend = nullptr) {
    Clear(base, backend);
    std::uniform_real_distribution<float> x(-60, kScreenWidth + 60), y(-60, kScreenHeight + 60);
    std::uniform_int_distribution<int> width(1, 4);
    for (int i = 0; i < 300; ++i) {
      const float x_twips = x(random) * kTwipsPerPixel, y_twips = y(random) * kTwipsPerPixel;
      const int w = width(random);
      Point(x_twips, y_twips, w, 0xFFFFFF - static_cast<Colour>(i), backend);
    }
  }

  std::vector<Colour> KeptPixels() {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    SDL_SetRenderTarget(reader.Renderer(), kept.get());
    EXPECT_EQ(SDL_RenderReadPixels(reader.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   argb.data(), kScreenWidth * 4),
              0)
        << SDL_GetError();
    std::vector<Colour> colours(argb.size());
    for (std::size_t i = 0; i < argb.size(); ++i) colours[i] = ColourFromArgb(argb[i]);
    return colours;
  }

  // Draws the scene over the kept frame, over the own pixels and whole; all must agree, and
  // the pixels that changed since each one's last state must lie in what was handed back.
  // hidden: the change lies under message boxes, where nothing shows it.
  void Step(const std::string& what, const Scene& scene, bool hidden = false) {
    const std::vector<SDL_Rect> changed =
        changes.ComposeChanges(scene, surface, kept.get(), kScreenWidth, kScreenHeight);
    const std::vector<Colour> drawn = KeptPixels();
    const std::vector<SDL_Rect> own_changed = own.changes->ComposeChanges(
        scene, *own.surface, nullptr, kScreenWidth, kScreenHeight, own.Pixels());
    const std::vector<Colour> own_drawn = own.Read();
    Compose(scene);
    Check(what, drawn, changed, last, hidden);
    Check(what + " (own pixels)", own_drawn, own_changed, own.last, hidden);
    last_changed = changed;
    last = drawn;
    own.last = own_drawn;
  }

  void Check(const std::string& what, const std::vector<Colour>& drawn,
             const std::vector<SDL_Rect>& changed, const std::vector<Colour>& before,
             bool hidden) {
    ASSERT_EQ(drawn.size(), pixels.size());
    int wrong = 0, unreported = 0, differing = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
        wrong += drawn[i] != pixels[i] ? 1 : 0;
        if (!before.empty() && before[i] != drawn[i]) {
          ++differing;
          unreported += Inside(changed, x, y) ? 0 : 1;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << what << ": pixels unlike the frame composed whole";
    EXPECT_EQ(unreported, 0) << what << ": changed pixels outside the rectangles handed back";
    if (!before.empty() && !hidden) {
      EXPECT_GT(differing, 0) << what << ": the step changed nothing";
    }
    for (const SDL_Rect& r : changed) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= kScreenWidth &&
                  r.y + r.h <= kScreenHeight)
          << what << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
  }

  // The grey face of a message box alone on the screen.
  SDL_Rect FaceOf(const MessageBox& message) {
    Scene alone;
    alone.messages.push_back(message);
    surface.Clear(kBlack);
    Compose(alone);
    const Bounds face = BoundsWhere([this](int x, int y) { return At(x, y) == 0xC0C0C0u; });
    EXPECT_TRUE(face.Found());
    return SDL_Rect{face.left, face.top, face.right - face.left + 1, face.bottom - face.top + 1};
  }

  std::mt19937 random{21};
  TextureHandle kept;
  SdlCompositor changes{reader.Renderer()};
  OwnPixels own;
  std::vector<Colour> last;
  std::vector<SDL_Rect> last_changed;
};

TEST_F(ComposeChangesTest, EveryKindOfChangeGivesTheFrameComposedWhole) {
  auto& w = window();
  const auto place = [](PictureBox& box, int x, int y) {
    box.SetLeft(static_cast<float>(x) * kTwipsPerPixel);
    box.SetTop(static_cast<float>(y) * kTwipsPerPixel);
  };
  for (PictureBox* box : {&w.asteroid, &w.comet, &w.fuel, &w.bomb, &w.gg}) box->SetVisible(true);
  place(w.bomb, 300, 200);
  place(w.fuel, 320, 260);  // overlapping the bomb, behind or in front as the scene orders them
  Scene scene;
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"the first frame", [&] { Stars(kBlack); }},
      {"the stars moved", [&] { Stars(kBlack); }},
      {"boxes moved over each other", [&] {
         Stars(kBlack);
         place(w.bomb, 310, 240);
         place(w.asteroid, 500, -40);  // partly above the screen
         place(w.comet, kScreenWidth - 50, 600);  // partly past its right edge
       }},
      {"a box hidden, a label's text changed", [&] {
         Stars(kBlack);
         w.fuel.SetVisible(false);
         w.Label1.SetText("-12");
       }},
      {"a box shown again elsewhere, the logo hidden", [&] {
         w.fuel.SetVisible(true);
         place(w.fuel, 10, 700);
         w.Logo.SetVisible(false);
       }},
      {"message boxes opened", [&] {
         Stars(kBlack);
         scene.messages.push_back(MessageBox{1, "Zennovar", "Кончились жизни, вам капец"});
         scene.messages.push_back(MessageBox{2, "Zennovar", "Кончилось топливо!"});
         scene.messages.push_back(MessageBox{3, "Zennovar", "Кончились жизни, вам капец"});
       }},
      {"a box moved under the message boxes", [&] {
         Stars(kBlack);
         place(w.bomb, kScreenWidth / 2 - 20, kScreenHeight / 2 - 40);
       }},
      {"the stars gone", [&] { Clear(kBlack); }},
      {"one point under the bottom message box alone", [&] {
         // Where the bottom box shows at its lower left, below and left of the box over it:
         // drawing it again must not leave the box over it cut.
         const SDL_Rect bottom = FaceOf(scene.messages.front());
         Clear(kBlack);
         Point(static_cast<float>(bottom.x + 4) * kTwipsPerPixel,
               static_cast<float>(bottom.y + bottom.h - 4) * kTwipsPerPixel, 1, 0x00FF00);
       }},
      {"the bottom message box closed, the others moved down the stack", [&] {
         Stars(kBlack);
         scene.messages.erase(scene.messages.begin());
       }},
      {"the top message box closed", [&] { scene.messages.pop_back(); }},
      {"a new base colour", [&] { Stars(0x203040); }},
      {"the stars moved on the new base", [&] { Stars(0x203040); }},
  };
  for (const auto& [what, change] : steps) {
    change();
    const auto opened = scene.messages;
    scene = GameScene();
    scene.messages = opened;
    Step(what, scene, what.find("under the bottom message box") != std::string::npos);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_F(ComposeChangesTest, AfterForgetTheWholeFrameIsDrawnAndHandedBack) {
  Stars(kBlack);
  Step("the first frame", GameScene());
  // Something else drew on the targets: ComposeChanges cannot know what they hold.
  SDL_SetRenderTarget(reader.Renderer(), kept.get());
  for (SDL_Renderer* renderer : {reader.Renderer(), own.renderer.get()}) {
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  changes.Forget();
  own.changes->Forget();
  last.clear();
  own.last.clear();
  Step("after Forget", GameScene());
  ASSERT_EQ(last_changed.size(), 1u);
  EXPECT_EQ(last_changed[0].w, kScreenWidth);
  EXPECT_EQ(last_changed[0].h, kScreenHeight);
}

// The real window with SDL's software renderer, which draws each frame over the last one: what
// it shows is the frame composed whole, also after the window was exposed.
TEST_F(ComposeChangesTest, TheWindowShowsEveryFrameAsComposedWhole) {
  SdlBackend::SteadyClock::time_point now{};
  SdlBackend backend(WindowSpec{"Zennovar", {615, 1020, 18930, 12120}}, [&now] { return now; });
  backend.ShowWindow();
  ASSERT_TRUE(backend.Transform().Identity());
  ASSERT_TRUE(backend.DrawsChangesOnly());
  struct NoInput final : InputSink {
    void KeyDown(int, bool) override {}
    void MouseMove(float, float) override {}
    void DismissTopMessage() override {}
    void CloseRequested() override {}
    void MediaNotify(int, int) override {}
  } sink;
  for (int frame = 0; frame < 5; ++frame) {
    Stars(kBlack, &backend);
    window().gg.SetLeft(static_cast<float>(100 + 37 * frame) * kTwipsPerPixel);
    Scene scene = GameScene();
    if (frame >= 3) scene.messages.push_back(MessageBox{1, "Zennovar", "Кончилось топливо!"});
    if (frame == 2) {
      SDL_Event exposed{};
      exposed.type = SDL_WINDOWEVENT;
      exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
      exposed.window.windowID = SDL_GetWindowID(backend.Window());
      SDL_PushEvent(&exposed);
      backend.Pump(sink, backend.NowMs());
    }
    scene.generation = static_cast<std::uint64_t>(frame) + 1;
    backend.Present(scene);
    ASSERT_EQ(backend.FramesPresented(), static_cast<std::uint64_t>(frame) + 1);
    Compose(scene);
    EXPECT_EQ(WindowPixels(backend.Window(), kScreenWidth, kScreenHeight), pixels)
        << "frame " << frame;
    now += std::chrono::milliseconds(20);
  }
}

TEST(DamageGridTest, RectanglesCoverWhatWasMarkedInWholeTilesOnTheScreen) {
  constexpr int kTile = DamageGrid::kTilePixels;
  DamageGrid grid(100, 50);  // the last column and row of tiles cut short
  struct Case {
    std::vector<SDL_Rect> marked;
    std::vector<SDL_Rect> expected;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{{0, 0, 1, 1}}, {{0, 0, kTile, kTile}}},
      // Two tiles side by side make one run; the same run on the next row joins it.
      {{{kTile - 1, 3, 2, kTile}}, {{0, 0, 2 * kTile, 2 * kTile}}},
      // Off the screen and empty ones are dropped; one past the corner is cut at the edges.
      {{{-10, -10, 5, 5}, {200, 0, 5, 5}, {5, 5, 0, 9}, {95, 45, 400, 400}},
       {{5 * kTile, 2 * kTile, 100 - 5 * kTile, 50 - 2 * kTile}}},
      // Runs of different extent stay apart.
      {{{0, 0, 40, 1}, {0, kTile, 1, 1}},
       {{0, 0, 3 * kTile, kTile}, {0, kTile, kTile, kTile}}},
      // A rectangle far past the screen does not wrap round.
      {{{2147483000, 0, 2000, 10}, {0, 40, 2147483647, 5}}, {{0, 2 * kTile, 100, kTile}}},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    for (const SDL_Rect& r : cases[n].marked) grid.Add(r);
    const std::vector<SDL_Rect>& got = grid.Take();
    ASSERT_EQ(got.size(), cases[n].expected.size()) << "case " << n;
    for (std::size_t i = 0; i < got.size(); ++i) {
      const SDL_Rect& e = cases[n].expected[i];
      EXPECT_TRUE(got[i].x == e.x && got[i].y == e.y && got[i].w == e.w && got[i].h == e.h)
          << "case " << n << " rect " << i << ": " << got[i].x << "," << got[i].y << " "
          << got[i].w << "x" << got[i].h;
    }
  }
  // Clear forgets what was marked.
  grid.Add(SDL_Rect{20, 20, 1, 1});
  grid.Clear();
  EXPECT_TRUE(grid.Take().empty());
  grid.AddAll();
  const std::vector<SDL_Rect>& all = grid.Take();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].x == 0 && all[0].y == 0 && all[0].w == 100 && all[0].h == 50);
}

// Scattered marks on a wide grid, as a star field's frame gives them (runs starting and ending
// anywhere along rows longer than a machine word): the rectangles cover each marked tile's
// pixels exactly once, and nothing else, on the screen.
TEST(DamageGridTest, ScatteredMarksAreCoveredExactlyOnceAndNothingElse) {
  constexpr int kTile = DamageGrid::kTilePixels;
  constexpr int kWidth = 70 * kTile + 5, kHeight = 9 * kTile + 3;
  constexpr int kColumns = 71, kRows = 10;
  DamageGrid grid(kWidth, kHeight);
  std::mt19937 random{7};
  std::uniform_int_distribution<int> x(-30, kWidth + 30), y(-30, kHeight + 30), size(1, 3 * kTile);
  for (int frame = 0; frame < 50; ++frame) {
    std::vector<bool> tile(kColumns * kRows, false);
    const int marks = frame % 10 * 8;
    for (int m = 0; m < marks; ++m) {
      const SDL_Rect r{x(random), y(random), size(random), frame % 2 == 0 ? 1 : size(random)};
      grid.Add(r);
      const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
      const int x1 = std::min(r.x + r.w, kWidth), y1 = std::min(r.y + r.h, kHeight);
      if (x0 >= x1 || y0 >= y1) continue;
      for (int ty = y0 / kTile; ty * kTile < y1; ++ty) {
        for (int tx = x0 / kTile; tx * kTile < x1; ++tx) {
          tile[static_cast<std::size_t>(ty * kColumns + tx)] = true;
        }
      }
    }
    std::vector<int> covered(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (const SDL_Rect& r : grid.Take()) {
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= kWidth &&
                  r.y + r.h <= kHeight)
          << "frame " << frame << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
      for (int py = r.y; py < r.y + r.h; ++py) {
        for (int px = r.x; px < r.x + r.w; ++px) {
          ++covered[static_cast<std::size_t>(py * kWidth + px)];
        }
      }
    }
    int wrong = 0;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        const bool marked = tile[static_cast<std::size_t>(py / kTile * kColumns + px / kTile)];
        wrong += covered[static_cast<std::size_t>(py * kWidth + px)] != (marked ? 1 : 0) ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "frame " << frame << " with " << marks << " marks";
  }
}

TEST_F(ComposeChangesTest, AFrameWhileTheWindowLoadsAndTheOneAfterAreAsComposedWhole) {
  Stars(kBlack);
  Scene scene = GameScene();
  Step("the intro with stars", scene);
  scene.messages.push_back(
      MessageBox{1, "Error", "Не найден файл zennovar.dat, будете в тишине играть"});
  scene.loading = true;
  scene.Touch();
  Step("while loading: the box alone on the background", scene);
  scene.messages.clear();
  scene.loading = false;
  scene.Touch();
  Step("loaded: the intro and the stars again", scene);
}

}  // namespace
}  // namespace zen::sdl::testing
