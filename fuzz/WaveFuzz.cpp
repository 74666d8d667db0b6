// The wave channel's open path on any bytes: the check, then SDL_mixer's decoding of what the
// check lets through, on an open mixer with SDL's silent audio driver, in the game's own output
// format, so that the check's bound on the decoded size holds here as it does in the game.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/sdl/audio/WaveFile.h"
#include "FuzzTarget.h"

namespace {

bool OpenMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
  return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool mixer_open = OpenMixer();
  if (!mixer_open) std::abort();
  std::string error;
  constexpr std::uint32_t kFrameBytes = 4;
  // The decoded sound, if any, is released as it goes.
  zen::sdl::DecodeWave({data, size}, kFrameBytes, error);
  return 0;
}
