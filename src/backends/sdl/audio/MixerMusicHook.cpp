/*
 * Mix_HookMusic keeps the sequencer's address as untyped user data, which Render casts back to
 * hand each buffer to Mix.
 */
#include "backends/sdl/audio/MixerMusicHook.h"

#include <SDL_mixer.h>

namespace zen::sdl {

MixerMusicHook::MixerMusicHook(Sequencer& music) {
  Mix_HookMusic(&MixerMusicHook::Render, &music);
}

MixerMusicHook::~MixerMusicHook() {
  Mix_HookMusic(nullptr, nullptr);
}

void MixerMusicHook::Render(void* music, std::uint8_t* stream, int bytes) {
  static_cast<Sequencer*>(music)->Mix(stream, bytes);
}

}  // namespace zen::sdl
