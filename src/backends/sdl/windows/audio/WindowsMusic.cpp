// The music on Windows: the system's own MIDI sequencer, which needs no soundfont.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/windows/audio/NativeMidiSynth.h"

namespace zen::sdl {

std::vector<std::string> StandardSoundfontPaths() {
  return {};
}

std::unique_ptr<Sequencer> MakeMusicChannel(Sequencer::Setup setup, int rate_hz,
                                            SdlMediaDevice::Options options) {
  auto music = std::make_unique<Sequencer>(std::move(setup), std::make_unique<NativeMidiSynth>(rate_hz));
  if (options.preload_soundfont) music->Preload();
  return music;
}

}  // namespace zen::sdl
