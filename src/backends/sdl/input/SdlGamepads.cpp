#include "backends/sdl/input/SdlGamepads.h"

#include <algorithm>
#include <cstdlib>

#include "ui/KeyCode.h"
#include "ui/Twips.h"
#include "ui/Warning.h"

namespace zen::sdl {

SdlGamepads::SdlGamepads() {
  // SDL hands on a pad's events only while the game's window has the focus, as the keyboard's.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Warn("no gamepads (SDL_InitSubSystem(GAMECONTROLLER): %s); keyboard and mouse still play",
         SDL_GetError());
    return;
  }
  ready_ = true;
  // The pads already plugged in are announced as added, like those plugged in later.
}

SdlGamepads::~SdlGamepads() {
  pads_.clear();
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<int> SdlGamepads::KeyForButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return key::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return key::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return key::kRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return key::kDown;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
      return key::kEnter;
    case SDL_CONTROLLER_BUTTON_BACK:
      return key::kEscape;
    default:
      return std::nullopt;
  }
}

float SdlGamepads::StickX(int axis_value, float width_twips) {
  // Outside the dead zone the stick's travel is stretched so that its ends reach the edges.
  const int magnitude = std::min(std::abs(axis_value), 32767);
  double position = 0;
  if (magnitude > kDeadZone) {
    position = static_cast<double>(magnitude - kDeadZone) / (32767 - kDeadZone);
    if (axis_value < 0) position = -position;
  }
  return static_cast<float>((1.0 + position) * width_twips / 2.0);
}

void SdlGamepads::Open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || pads_.contains(id)) return;
  GameControllerHandle pad(SDL_GameControllerOpen(device_index));
  if (!pad) {
    Warn("a gamepad could not be opened (SDL_GameControllerOpen: %s)", SDL_GetError());
    return;
  }
  pads_.emplace(id, std::move(pad));
}

std::optional<std::int64_t> SdlGamepads::NextWakeMs(std::int64_t now_ms) const {
  if (!ready_) return std::nullopt;
  if (pads_.empty()) return now_ms + kPlugPollIntervalMs;
  const std::int64_t look_ms = now_ms + kPollIntervalMs;
  return held_ ? std::min(held_->next_ms, look_ms) : look_ms;
}

void SdlGamepads::Repeat(InputSink& sink, std::int64_t now_ms) {
  if (!held_ || now_ms < held_->next_ms) return;
  sink.KeyDown(held_->code, false);
  held_->next_ms += kRepeatIntervalMs;
  // Behind by more than a repeat (the machine was busy): the next comes a whole interval on.
  if (held_->next_ms <= now_ms) held_->next_ms = now_ms + kRepeatIntervalMs;
}

bool SdlGamepads::Handle(const SDL_Event& event, InputSink& sink, float width_twips, float y_twips,
                         std::int64_t now_ms) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (ready_) Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.erase(event.cdevice.which);
      if (held_ && held_->pad == event.cdevice.which) held_.reset();
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto code = KeyForButton(event.cbutton.button);
      if (!code) return true;
      sink.KeyDown(*code, false);
      // Only the arrows repeat: a held A must not answer one message after another.
      if (*code != key::kEnter && *code != key::kEscape) {
        held_ = Held{event.cbutton.which, event.cbutton.button, *code, now_ms + kRepeatDelayMs};
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
      if (held_ && held_->pad == event.cbutton.which && held_->button == event.cbutton.button) {
        held_.reset();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
      const float x = StickX(event.caxis.value, width_twips);
      const int pixel = TwipsToPixelNearest(x);
      if (stick_pixel_ == pixel) return true;
      stick_pixel_ = pixel;
      sink.MouseMove(x, y_twips);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

}  // namespace zen::sdl
