// Input as the SDL backend gathers it: keys by their place on the keyboard, the keypad by the
// NumLock state, the pointer in twips, clicks on the top message box, the desktop's close
// request and media notifications; and frames composed only when something changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "backends/sdl/draw/SdlFrameFixture.h"
#include "backends/sdl/input/RecordingSink.h"
#include "backends/sdl/input/SdlEvents.h"
#include "backends/sdl/input/SdlGamepads.h"
#include "backends/sdl/input/SdlKeyCodes.h"
#include "backends/sdl/window/SdlBackend.h"
#include "ui/KeyCode.h"

namespace zen::sdl::testing {
namespace {

class SdlBackendInputTest : public SdlFrameFixture {
 protected:
  SdlBackendInputTest() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // Hands SDL's queue to the backend without waiting.
  void Pump() { backend.Pump(sink, backend.NowMs()); }

  static void PushKey(SDL_Scancode scancode, SDL_Keycode layout_key, Uint16 mod = KMOD_NONE,
                      Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = layout_key;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  static void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  void Click(int x, int y) {
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
    Pump();
  }
  // A scene with one message box, shown by the backend; the fixture's own compositor lays out
  // the same box, which tells where its OK button is.
  SDL_Point ShowMessageAndFindOk() {
    scene = GameScene();
    scene.messages.push_back(MessageBox{3, "Zennovar", "Нажмите ОК как будете готовы."});
    scene.Touch();
    backend.ShowWindow();
    backend.Present(scene);
    Compose(scene);
    const Bounds ok = BoundsOf(MessageBoxLayout::Hit::kOk);
    if (!ok.Found()) ADD_FAILURE() << "no OK button";
    return SDL_Point{ok.left + MessageBoxLayout::kButtonWidth / 2,
                     ok.top + MessageBoxLayout::kButtonHeight / 2};
  }

  // The backend's time stands still unless a test moves it, however busy the machine is.
  SdlBackend::SteadyClock::time_point now{};
  SdlBackend backend{WindowSpec{"Zennovar", {615, 1020, 18930, 12120}}, [this] { return now; }};
  RecordingSink sink;
  Scene scene;
};

TEST_F(SdlBackendInputTest, KeysAreMappedByTheirPlaceNotByTheLayout) {
  struct Case {
    SDL_Scancode scancode;
    int code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, key::kEscape},
      {SDL_SCANCODE_LEFT, key::kLeft},
      {SDL_SCANCODE_UP, key::kUp},
      {SDL_SCANCODE_RIGHT, key::kRight},
      {SDL_SCANCODE_DOWN, key::kDown},
      {SDL_SCANCODE_RETURN, key::kEnter},
      {SDL_SCANCODE_KP_ENTER, key::kEnter},
      {SDL_SCANCODE_SPACE, key::kSpace},
      {SDL_SCANCODE_A, 'A'},
      {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_Q, 'Q'},
      {SDL_SCANCODE_1, '1'},
      {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_LSHIFT, key::kShift},
      {SDL_SCANCODE_TAB, key::kTab},
  };
  // Whatever the layout calls the key (here the Cyrillic letter on Q), the place decides.
  for (const Case& c : cases) PushKey(c.scancode, 0x0439);
  Pump();
  ASSERT_EQ(sink.keys.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(sink.keys[i].code, cases[i].code) << "scancode " << cases[i].scancode;
  }
}

TEST_F(SdlBackendInputTest, TheKeypadIsDigitsWithNumLockOnAndArrowsWithItOff) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode layout_key;  // what SDL reports for the key in that NumLock state
    Uint16 mod;
    int code;
  };
  const Case cases[] = {
      // NumLock off: 4, 8, 6 and 2 are the arrows, Shift or not; the rest are what is printed
      // under their digits.
      {SDL_SCANCODE_KP_4, SDLK_LEFT, KMOD_NONE, key::kLeft},
      {SDL_SCANCODE_KP_8, SDLK_UP, KMOD_NONE, key::kUp},
      {SDL_SCANCODE_KP_6, SDLK_RIGHT, KMOD_NONE, key::kRight},
      {SDL_SCANCODE_KP_2, SDLK_DOWN, KMOD_NONE, key::kDown},
      {SDL_SCANCODE_KP_6, SDLK_RIGHT, KMOD_LSHIFT, key::kRight},
      {SDL_SCANCODE_KP_4, SDLK_LEFT, KMOD_CAPS, key::kLeft},
      {SDL_SCANCODE_KP_7, SDLK_HOME, KMOD_NONE, 36},
      {SDL_SCANCODE_KP_1, SDLK_END, KMOD_NONE, 35},
      {SDL_SCANCODE_KP_9, SDLK_PAGEUP, KMOD_NONE, 33},
      {SDL_SCANCODE_KP_3, SDLK_PAGEDOWN, KMOD_NONE, 34},
      {SDL_SCANCODE_KP_5, SDLK_CLEAR, KMOD_NONE, 12},
      {SDL_SCANCODE_KP_0, SDLK_INSERT, KMOD_NONE, 45},
      {SDL_SCANCODE_KP_PERIOD, SDLK_DELETE, KMOD_NONE, 46},
      // NumLock on: the keypad's digits, which move nothing.
      {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, 100},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 104},
      {SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM, 102},
      {SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, 98},
      {SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM | KMOD_LSHIFT, 102},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110},
      // The arrow keys themselves do not follow NumLock.
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NUM, key::kLeft},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NUM, key::kDown},
  };
  for (const Case& c : cases) PushKey(c.scancode, c.layout_key, c.mod);
  Pump();
  ASSERT_EQ(sink.keys.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(sink.keys[i].code, cases[i].code)
        << "scancode " << cases[i].scancode << " mod " << cases[i].mod;
  }
}

TEST_F(SdlBackendInputTest, NoOtherKeyGivesTheCodesOfEscOrTheArrows) {
  for (const bool num_lock : {false, true}) {
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
      const auto s = static_cast<SDL_Scancode>(scancode);
      if (s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_LEFT || s == SDL_SCANCODE_UP ||
          s == SDL_SCANCODE_RIGHT || s == SDL_SCANCODE_DOWN) {
        continue;
      }
      if (!num_lock && (s == SDL_SCANCODE_KP_4 || s == SDL_SCANCODE_KP_8 ||
                        s == SDL_SCANCODE_KP_6 || s == SDL_SCANCODE_KP_2)) {
        continue;
      }
      const int code = KeyCodeForScancode(s, num_lock);
      EXPECT_TRUE(code != key::kEscape && (code < key::kLeft || code > key::kDown))
          << "scancode " << scancode << " NumLock " << num_lock << " gives " << code;
    }
  }
}

TEST_F(SdlBackendInputTest, ShiftIsPassedAndRepeatsAreDelivered) {
  PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 1);
  PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RSHIFT, 1);
  Pump();
  EXPECT_THAT(sink.keys, ::testing::ElementsAre(RecordingSink::Key{key::kRight, true},
                                                RecordingSink::Key{key::kRight, false},
                                                RecordingSink::Key{key::kRight, true}));
}

TEST_F(SdlBackendInputTest, PointerMotionArrivesInTwips) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 512;
  event.motion.y = 3;
  SDL_PushEvent(&event);
  Pump();
  ASSERT_EQ(sink.moves.size(), 1u);
  EXPECT_FLOAT_EQ(sink.moves[0].first, 7680.0f);
  EXPECT_FLOAT_EQ(sink.moves[0].second, 45.0f);
}

TEST_F(SdlBackendInputTest, AClickOnOkDismissesTheTopMessageAndAClickElsewhereDoesNot) {
  const SDL_Point ok = ShowMessageAndFindOk();
  Click(kScreenWidth / 2, ok.y - 40);  // on the text
  Click(10, 10);                       // off the box
  PushButton(SDL_MOUSEBUTTONDOWN, ok.x, ok.y, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONUP, ok.x, ok.y, SDL_BUTTON_RIGHT);
  // Pressed on OK, released off it: a desktop button does not act.
  PushButton(SDL_MOUSEBUTTONDOWN, ok.x, ok.y);
  PushButton(SDL_MOUSEBUTTONUP, ok.x, ok.y + 100);
  Pump();
  EXPECT_EQ(sink.dismissed, 0);
  Click(ok.x, ok.y);
  EXPECT_EQ(sink.dismissed, 1);
}

TEST_F(SdlBackendInputTest, ThePointerIsAnArrowOverAMessageBoxAndACrosshairElsewhere) {
  using Pointer = SdlBackend::Pointer;
  const auto move_to = [this](int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    Pump();
  };
  EXPECT_EQ(backend.PointerShape(), Pointer::kCrosshair);
  const SDL_Point ok = ShowMessageAndFindOk();
  struct Case {
    int x, y;
    Pointer shape;
  };
  const Case cases[] = {
      {ok.x, ok.y, Pointer::kArrow},                   // the OK button
      {10, 10, Pointer::kCrosshair},                   // the game's surface
      {kScreenWidth / 2, ok.y - 40, Pointer::kArrow},  // the text
      {kScreenWidth / 2, kScreenHeight - 5, Pointer::kCrosshair},
  };
  for (const Case& c : cases) {
    move_to(c.x, c.y);
    EXPECT_EQ(backend.PointerShape(), c.shape) << c.x << "," << c.y;
  }

  // A box that closes from under a pointer that stands still gives the surface's crosshair back,
  // and one that opens under it the arrow.
  move_to(ok.x, ok.y);
  ASSERT_EQ(backend.PointerShape(), Pointer::kArrow);
  scene.messages.clear();
  scene.Touch();
  now += std::chrono::milliseconds(100);
  backend.Present(scene);
  EXPECT_EQ(backend.PointerShape(), Pointer::kCrosshair);
  scene.messages.push_back(MessageBox{4, "Error", "Не найден файл zennova1.dat"});
  scene.Touch();
  now += std::chrono::milliseconds(100);
  backend.Present(scene);
  EXPECT_EQ(backend.PointerShape(), Pointer::kArrow);
}

TEST_F(SdlBackendInputTest, TheCloseButtonDismissesTheTopMessage) {
  ShowMessageAndFindOk();
  const Bounds close = BoundsOf(MessageBoxLayout::Hit::kClose);
  ASSERT_TRUE(close.Found());
  Click(close.left + 3, close.top + 3);
  EXPECT_EQ(sink.dismissed, 1);
}

TEST_F(SdlBackendInputTest, TheDesktopsCloseRequestAndMediaNotificationsReachTheSink) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PostMediaNotify(2, 1);
  Pump();
  EXPECT_EQ(sink.closes, 1);
  EXPECT_THAT(sink.media, ::testing::ElementsAre(std::pair<int, int>{2, 1}));
}

TEST_F(SdlBackendInputTest, ANotificationTheFullQueueRefusesIsReportedAndStillDelivered) {
  // SDL's queue holds a bounded number of events; fill it to the brim.
  SDL_Event filler{};
  filler.type = SDL_LASTEVENT - 1;  // no type the backend knows
  int pushed = 0;
  while (pushed < 1'000'000 && SDL_PushEvent(&filler) == 1) ++pushed;
  ASSERT_LT(pushed, 1'000'000) << "SDL's queue never filled";
  ::testing::internal::CaptureStderr();
  PostMediaNotify(3, 1);
  PostMediaNotify(2, 1);
  const std::string warned = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 1) << warned;
  EXPECT_THAT(warned, ::testing::HasSubstr("SDL_PushEvent")) << "SDL's own error is named";
  Pump();
  EXPECT_THAT(sink.media, ::testing::ElementsAre(std::pair<int, int>{3, 1},
                                                 std::pair<int, int>{2, 1}));
  // The queue has room again: the next one is posted, and comes once.
  PostMediaNotify(1, 1);
  Pump();
  EXPECT_EQ(sink.media.size(), 3u);
  EXPECT_EQ(sink.media.back(), (std::pair<int, int>{1, 1}));
}

TEST_F(SdlBackendInputTest, AFrameIsComposedOnlyForAChangeAndAtMostAtTheRefreshRate) {
  scene = GameScene();
  backend.Present(scene);
  EXPECT_EQ(backend.FramesPresented(), 0u) << "nothing is presented before the window is shown";
  backend.ShowWindow();
  backend.Present(scene);
  ASSERT_EQ(backend.FramesPresented(), 1u);
  backend.Present(scene);
  EXPECT_EQ(backend.FramesPresented(), 1u) << "no change, no frame";
  const std::int64_t first_frame_ms = backend.NowMs();
  now += std::chrono::milliseconds(5);
  scene.Touch();
  backend.Present(scene);
  EXPECT_EQ(backend.FramesPresented(), 1u) << "a change right after a frame waits";
  // The dummy driver reports no refresh rate: 60 frames a second, one due 17 ms after the last.
  const std::int64_t due_ms = first_frame_ms + 17;
  EXPECT_EQ(backend.PumpWakeMs(backend.NowMs() + 5000), due_ms) << "the pump wakes for it";
  EXPECT_EQ(backend.PumpWakeMs(std::nullopt), due_ms) << "also when nothing else is due";
  EXPECT_EQ(backend.PumpWakeMs(due_ms - 4), due_ms - 4) << "an earlier tick comes first";
  EXPECT_EQ(backend.PumpWakeMs(due_ms + 2), due_ms + 2)
      << "a frame due just before a tick waits for the tick";
  now += std::chrono::milliseconds(10);
  backend.Present(scene);
  EXPECT_EQ(backend.FramesPresented(), 1u) << "still within the refresh interval";
  now += std::chrono::milliseconds(2);
  backend.Pump(sink, backend.NowMs());
  backend.Present(scene);
  EXPECT_EQ(backend.FramesPresented(), 2u);
  EXPECT_EQ(backend.PumpWakeMs(std::nullopt), backend.NowMs() + SdlGamepads::kPlugPollIntervalMs)
      << "no frame waits any more, only the look for a gamepad plugged in";
}

}  // namespace
}  // namespace zen::sdl::testing
