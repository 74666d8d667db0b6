// The real media device: the two wave channels on SDL_mixer, the sequencer on FluidSynth
// rendered into the mixer's music hook, so that there is one audio device and one volume.
#pragma once

#include <memory>

#include "sound/MediaDevice.h"

namespace zen::sdl {

// Opens the audio device (falling back to SDL's dummy driver when there is none) and finds a
// soundfont. Never fails: without a device or soundfont its channels simply do not open.
std::unique_ptr<MediaDevice> CreateSdlMediaDevice();

}  // namespace zen::sdl
