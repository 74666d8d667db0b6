// Gamepads, through SDL's game controller API, as the keyboard and the pointer: the d-pad gives
// the arrow keys, repeated while it is held as a held key is, the left stick's position across
// gives the pointer's across the screen (the stick at rest: the middle), A and Start give Enter
// and Back gives Esc. The game sees only those keys and moves. Pads plugged in before the start or
// while the game runs are opened as SDL announces them and closed when they go. Without SDL's game
// controller part the game plays without pads, and says so once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "backends/sdl/base/CHandle.h"
#include "ui/Backend.h"

namespace zen::sdl {

class SdlGamepads {
 public:
  // Stick positions this near the middle are the middle: a stick at rest never reads exactly 0,
  // and it must not pull the ship away from the mouse.
  static constexpr int kDeadZone = 8000;
  // A held d-pad repeats its arrow key as a desktop repeats a held key: after a pause, then
  // steadily. A repeat that the game was too busy to take is not made up later.
  static constexpr std::int64_t kRepeatDelayMs = 500;
  static constexpr std::int64_t kRepeatIntervalMs = 40;

  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Takes a game controller event that came at now_ms and hands what it means to the sink:
  // keys, or a pointer move to the stick's place across width_twips at the pointer's height
  // y_twips. False for any other event.
  bool Handle(const SDL_Event& event, InputSink& sink, float width_twips, float y_twips,
              std::int64_t now_ms);
  // SDL reads a pad, and finds one plugged in, only when its events are pumped, and the
  // backend's wait on the X connection does not wake for either: with a pad open the pump
  // looks this often, and without one this often for a pad plugged in.
  static constexpr std::int64_t kPollIntervalMs = 5;
  static constexpr std::int64_t kPlugPollIntervalMs = 500;

  // When the pump is to look again at now_ms at the latest: the held d-pad's next repeat, or
  // the next look at the pads; none without SDL's game controller part.
  std::optional<std::int64_t> NextWakeMs(std::int64_t now_ms) const;
  // Hands the held d-pad's repeat to the sink if it is due at now_ms.
  void Repeat(InputSink& sink, std::int64_t now_ms);

  // The key code a pad's button gives, if any.
  static std::optional<int> KeyForButton(int button);
  // Where across a screen width_twips wide the stick's horizontal axis puts the pointer.
  static float StickX(int axis_value, float width_twips);

  int OpenPads() const { return static_cast<int>(pads_.size()); }

 private:
  void Open(int device_index);
  // The d-pad's direction held down: on which pad, its button, its next repeat.
  struct Held {
    SDL_JoystickID pad;
    int button;
    int code;
    std::int64_t next_ms;
  };

  bool ready_ = false;
  std::map<SDL_JoystickID, GameControllerHandle> pads_;
  // The pointer's place the stick last gave, in whole pixels: a stick that moves within one
  // pixel, or jitters inside the dead zone, moves nothing.
  std::optional<int> stick_pixel_;
  std::optional<Held> held_;
};

}  // namespace zen::sdl
