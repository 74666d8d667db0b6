// Gamepads on SDL's virtual joystick and the dummy video driver, through the real backend: the
// d-pad gives the arrow keys, repeated while held, the left stick the pointer's place across the
// screen, A and Start give Enter, Back gives Esc; pads plugged in before the start and while the
// game runs work, and one that is pulled out is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "backends/sdl/input/RecordingSink.h"
#include "backends/sdl/input/SdlGamepads.h"
#include "backends/sdl/window/SdlBackend.h"
#include "ui/KeyCode.h"
#include "ui/Twips.h"

namespace zen::sdl::testing {
namespace {

constexpr float kScreenWidthTwips = 1024 * kTwipsPerPixel;

// A pad of SDL's own making, with every button and axis of a game controller.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Set(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0), 0) << SDL_GetError();
  }
  void Set(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, axis, value), 0) << SDL_GetError();
  }
  void Unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // The virtual device is found by its instance among those attached now.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class SdlGamepadsTest : public ::testing::Test {
 protected:
  SdlGamepadsTest() {
    // The dummy driver's window never has the focus; SDL would hold a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }

  // Hands SDL's queue, and what the pads did meanwhile, to the backend without waiting.
  void Pump() { backend->Pump(sink, backend->NowMs()); }
  void StartBackend() {
    backend = std::make_unique<SdlBackend>(WindowSpec{"Zennovar", {615, 1020, 18930, 12120}},
                                           [this] { return now; });
    Pump();
  }
  void Press(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Set(button, true);
    Pump();
    pad.Set(button, false);
    Pump();
  }

  SdlBackend::SteadyClock::time_point now{};
  std::unique_ptr<SdlBackend> backend;
  RecordingSink sink;
};

TEST_F(SdlGamepadsTest, ButtonsGiveTheKeysOfTheKeyboard) {
  VirtualPad pad;
  StartBackend();
  ASSERT_EQ(backend->OpenGamepads(), 1);
  struct Case {
    SDL_GameControllerButton button;
    int code;  // 0: no key
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, key::kLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, key::kUp},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, key::kRight},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, key::kDown},
      {SDL_CONTROLLER_BUTTON_A, key::kEnter},
      {SDL_CONTROLLER_BUTTON_START, key::kEnter},
      {SDL_CONTROLLER_BUTTON_BACK, key::kEscape},
      {SDL_CONTROLLER_BUTTON_B, 0},
      {SDL_CONTROLLER_BUTTON_X, 0},
      {SDL_CONTROLLER_BUTTON_Y, 0},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0},
  };
  for (const Case& c : cases) {
    sink.keys.clear();
    Press(pad, c.button);
    if (c.code == 0) {
      EXPECT_TRUE(sink.keys.empty()) << "button " << c.button << " gave " << sink.keys[0].code;
    } else {
      // One key for a press, none for the release; the shift state is never held.
      EXPECT_EQ(sink.keys, (std::vector<RecordingSink::Key>{{c.code, false}}))
          << "button " << c.button;
    }
  }
  EXPECT_TRUE(sink.moves.empty());
}

TEST_F(SdlGamepadsTest, AHeldDpadRepeatsItsArrowAsAHeldKeyDoesAndAHeldAnswerDoesNot) {
  using std::chrono::milliseconds;
  VirtualPad pad;
  StartBackend();
  const auto keys = [this] { return static_cast<int>(sink.keys.size()); };
  const auto at = [this](std::int64_t ms) {
    now = SdlBackend::SteadyClock::time_point{} + milliseconds(ms);
    Pump();
  };
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  at(0);
  ASSERT_EQ(keys(), 1);
  at(SdlGamepads::kRepeatDelayMs - 1);
  EXPECT_EQ(keys(), 1);
  at(SdlGamepads::kRepeatDelayMs);
  EXPECT_EQ(keys(), 2);
  at(SdlGamepads::kRepeatDelayMs + SdlGamepads::kRepeatIntervalMs);
  EXPECT_EQ(keys(), 3);
  // A second of a busy machine brings one repeat, not the 25 it missed.
  at(SdlGamepads::kRepeatDelayMs + SdlGamepads::kRepeatIntervalMs + 1000);
  EXPECT_EQ(keys(), 4);
  for (const RecordingSink::Key& key : sink.keys) EXPECT_EQ(key.code, key::kLeft);

  // Let go: no more repeats.
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  at(3000);
  at(5000);
  EXPECT_EQ(keys(), 4);

  // A held A answers once.
  pad.Set(SDL_CONTROLLER_BUTTON_A, true);
  at(6000);
  at(8000);
  EXPECT_EQ(keys(), 5);
  EXPECT_EQ(sink.keys.back().code, key::kEnter);
  pad.Set(SDL_CONTROLLER_BUTTON_A, false);
  at(8100);

  // A pad pulled out with its d-pad held stops repeating.
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  at(9000);
  pad.Unplug();
  at(9100);
  at(12000);
  EXPECT_EQ(keys(), 6);
  EXPECT_EQ(backend->OpenGamepads(), 0);
}

TEST_F(SdlGamepadsTest, ThePumpLooksOftenAtAnOpenPadAndNowAndThenForOnePluggedIn) {
  using std::chrono::milliseconds;
  StartBackend();
  // No pad: the pump looks for one now and then, whatever it waits for; an earlier timer's
  // wake stands.
  EXPECT_EQ(backend->PumpWakeMs(std::nullopt), SdlGamepads::kPlugPollIntervalMs);
  EXPECT_EQ(backend->PumpWakeMs(5000), SdlGamepads::kPlugPollIntervalMs);
  EXPECT_EQ(backend->PumpWakeMs(10), 10);

  // A pad: its input wakes no wait on the X connection, so the pump looks at it in time,
  // however far the next timer is; an earlier timer's wake stands.
  auto pad = std::make_unique<VirtualPad>();
  Pump();
  ASSERT_EQ(backend->OpenGamepads(), 1);
  now += milliseconds(1234);
  EXPECT_EQ(backend->PumpWakeMs(std::nullopt), 1234 + SdlGamepads::kPollIntervalMs);
  EXPECT_EQ(backend->PumpWakeMs(5000), 1234 + SdlGamepads::kPollIntervalMs);
  EXPECT_EQ(backend->PumpWakeMs(1235), 1235);
  // A held d-pad's repeat comes inside that.
  pad->Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Pump();
  now += milliseconds(SdlGamepads::kRepeatDelayMs - 2);
  EXPECT_EQ(backend->PumpWakeMs(std::nullopt), 1234 + SdlGamepads::kRepeatDelayMs);

  pad.reset();
  Pump();
  EXPECT_EQ(backend->PumpWakeMs(std::nullopt), backend->NowMs() + SdlGamepads::kPlugPollIntervalMs);
}

TEST_F(SdlGamepadsTest, TheLeftStickAcrossIsThePointerAcrossTheScreen) {
  VirtualPad pad;
  StartBackend();
  // The pointer's height stays where the mouse left it.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 300;
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  Pump();
  sink.moves.clear();

  struct Case {
    Sint16 value;
    float x_twips;
  };
  const Case cases[] = {
      {-32768, 0},
      {32767, kScreenWidthTwips},
      {0, kScreenWidthTwips / 2},
      {-32767 / 2 - SdlGamepads::kDeadZone / 2,
       SdlGamepads::StickX(-32767 / 2 - SdlGamepads::kDeadZone / 2, kScreenWidthTwips)},
  };
  for (const Case& c : cases) {
    sink.moves.clear();
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, c.value);
    Pump();
    ASSERT_EQ(sink.moves.size(), 1u) << "stick at " << c.value;
    EXPECT_FLOAT_EQ(sink.moves[0].first, c.x_twips) << "stick at " << c.value;
    EXPECT_FLOAT_EQ(sink.moves[0].second, 300 * kTwipsPerPixel) << "stick at " << c.value;
  }
  // Halfway out of the dead zone is a quarter of the way from the middle to the edge.
  EXPECT_NEAR(cases[3].x_twips, kScreenWidthTwips / 4, kTwipsPerPixel);

  // A stick at rest jitters inside the dead zone, and the other axes are not the pointer: the
  // ship stays with the mouse.
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  sink.moves.clear();
  for (const Sint16 jitter : {Sint16{1200}, Sint16{-900}, Sint16{SdlGamepads::kDeadZone}}) {
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, jitter);
    Pump();
  }
  pad.Set(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pad.Set(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  Pump();
  EXPECT_TRUE(sink.moves.empty()) << sink.moves.size() << " moves, the first to "
                                  << sink.moves[0].first;
}

TEST_F(SdlGamepadsTest, PadsPluggedInWhileTheGameRunsWorkAndAreLetGoWhenPulledOut) {
  StartBackend();
  EXPECT_EQ(backend->OpenGamepads(), 0);

  auto first = std::make_unique<VirtualPad>();
  Pump();
  ASSERT_EQ(backend->OpenGamepads(), 1);
  Press(*first, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

  VirtualPad second;
  Pump();
  ASSERT_EQ(backend->OpenGamepads(), 2);
  Press(second, SDL_CONTROLLER_BUTTON_BACK);

  first.reset();
  Pump();
  EXPECT_EQ(backend->OpenGamepads(), 1);
  Press(second, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(sink.keys, (std::vector<RecordingSink::Key>{
                           {key::kRight, false}, {key::kEscape, false}, {key::kLeft, false}}));
}

TEST(SdlGamepadsStickTest, TheStickMapsOntoTheWholeWidth) {
  struct Case {
    int value;
    float x_twips;
  };
  const Case cases[] = {
      {-32768, 0},
      {-32767, 0},
      {-SdlGamepads::kDeadZone, 7680},
      {0, 7680},
      {SdlGamepads::kDeadZone, 7680},
      {32767, 15360},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SdlGamepads::StickX(c.value, 15360), c.x_twips) << c.value;
  }
  // Out of the dead zone the pointer moves at once, and always toward the side pushed.
  EXPECT_GT(SdlGamepads::StickX(SdlGamepads::kDeadZone + 400, 15360), 7680);
  EXPECT_LT(SdlGamepads::StickX(-SdlGamepads::kDeadZone - 400, 15360), 7680);
}

}  // namespace
}  // namespace zen::sdl::testing
