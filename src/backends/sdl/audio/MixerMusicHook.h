// The sequencer channel on SDL_mixer's music hook: while one lives, the mixer's audio thread
// has the channel render each buffer before the effects are mixed over it. The mixer must be
// open; the hook goes before the channel does.
#pragma once

#include <cstdint>

#include "backends/sdl/audio/Sequencer.h"

namespace zen::sdl {

class MixerMusicHook {
 public:
  explicit MixerMusicHook(Sequencer& music);
  // After this the audio thread is out of the channel and never comes back.
  ~MixerMusicHook();
  MixerMusicHook(const MixerMusicHook&) = delete;
  MixerMusicHook& operator=(const MixerMusicHook&) = delete;

 private:
  static void Render(void* music, std::uint8_t* stream, int bytes);
};

}  // namespace zen::sdl
