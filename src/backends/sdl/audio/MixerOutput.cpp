#include "backends/sdl/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "ui/Warning.h"

namespace zen::sdl {

namespace {
constexpr int kRequestedRateHz = 44100;
constexpr int kRequestedChannels = 2;
}  // namespace

MixerOutput::MixerOutput(int buffer_frames) {
  if (Start(buffer_frames)) return;
  Warn("no sound device (%s); the game goes on silently", SDL_GetError());
  Finish();
  // The hint overrides SDL_AUDIODRIVER for this one start only.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool started = Start(buffer_frames);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) {
    Warn("not even the silent audio driver starts (%s)", SDL_GetError());
    Finish();
  }
}

MixerOutput::~MixerOutput() {
  Finish();
}

bool MixerOutput::Start(int buffer_frames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  // Only the rate may differ from what is asked: the music is rendered straight into the
  // mixer's buffer as 16-bit stereo.
  if (Mix_OpenAudioDevice(kRequestedRateHz, AUDIO_S16SYS, kRequestedChannels, buffer_frames,
                          nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    return false;
  }
  open_ = true;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate_hz_, &format, &channels_) == 0 || format != AUDIO_S16SYS ||
      channels_ != kRequestedChannels) {
    SDL_SetError("the mixer opened in an unexpected format");
    return false;
  }
  buffer_frames_ = buffer_frames;
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver != nullptr ? driver : "";
  return true;
}

void MixerOutput::Finish() {
  if (open_) Mix_CloseAudio();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  subsystem_ = false;
}

}  // namespace zen::sdl
