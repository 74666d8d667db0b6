// The music on Linux: FluidSynth, with the first soundfont found in the standard places.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/x11/audio/FluidSynthMusic.h"
#include "backends/sdl/x11/audio/SoundfontLocator.h"

namespace zen::sdl {

// Each call builds the list anew, so it follows XDG_DATA_DIRS as it is then.
std::vector<std::string> StandardSoundfontPaths() {
  return SoundfontLocator::StandardPaths();
}

std::unique_ptr<Sequencer> MakeMusicChannel(Sequencer::Setup setup, int rate_hz,
                                            SdlMediaDevice::Options options) {
  FluidSynthMusic::Setup synth;
  synth.rate_hz = rate_hz;
  synth.gain = options.music_gain;
  synth.reverb = options.music_reverb;
  // This list replaces the locator's default one: if it is empty, only SDL_SOUNDFONTS and
  // FluidSynth's own default remain to be tried.
  synth.locator = SoundfontLocator(std::move(options.soundfont_paths));
  synth.ask_synth_default = options.ask_synth_default_soundfont;
  // The sequencer takes ownership of the synthesizer, whose constructor only stores its setup; the
  // soundfont is searched for and read in Load.
  auto music =
      std::make_unique<Sequencer>(std::move(setup), std::make_unique<FluidSynthMusic>(std::move(synth)));
  if (options.preload_soundfont) music->Preload();
  return music;
}

}  // namespace zen::sdl
