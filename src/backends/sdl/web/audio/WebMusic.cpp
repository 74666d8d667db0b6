// The music in the browser: the page's synthesizer, with the soundfont the page fetched before
// the game started.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/web/audio/SpessaSynthMusic.h"

namespace zen::sdl {

std::vector<std::string> StandardSoundfontPaths() {
  return {};
}

std::unique_ptr<Sequencer> MakeMusicChannel(Sequencer::Setup setup, int rate_hz,
                                            SdlMediaDevice::Options /*options*/) {
  // The browser's build has no threads; its synthesizer loads at the first open, from the
  // soundfont the page has already parsed.
  return std::make_unique<Sequencer>(std::move(setup), std::make_unique<SpessaSynthMusic>(rate_hz));
}

}  // namespace zen::sdl
